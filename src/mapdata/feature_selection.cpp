// The feature list dialog: a list record's window, help and rows, and the GIS layer list in the same dialog.
#include "mapdata/feature_selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/feature_rows.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

std::vector<ListRow> ListRows(const std::vector<std::string>& texts, int proceedRow) {
  std::vector<ListRow> rows;
  rows.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) rows.push_back({"", false, false});
    else rows.push_back({texts[i], true, int(i) != proceedRow});
  }
  return rows;
}

// Shows the list and returns its rows as the user left them on Proceed;
// nothing when the user left with Esc or a click outside the window.
std::optional<std::vector<std::string>> RunFeatureList(Program& p, const FeatureListRecord& layout,
                                                       const std::vector<std::string>& texts) {
  Window window = OpenDialog(p, TextRect{layout.Left, layout.Top, layout.Right, layout.Bottom}, layout.Title);
  for (const auto& help : layout.Help) window.Print(1, help.Row, help.Text, p.Colors.WindowText());

  CheckMarks marks;
  marks.enabled = true;
  Dialog dialog(window, p.Colors.DialogItems());
  ListBox& list = dialog.AddListBox(layout.ListCol, layout.ListRow, layout.ListWidth, layout.ListVisible,
                                    ListRows(texts, layout.ProceedRow), 0, marks);
  dialog.RedrawAll();
  std::optional<std::vector<std::string>> chosen;
  for (;;) {
    const DialogEvent e = dialog.Wait();
    if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
    // SPACE on Proceed toggles nothing and confirms nothing.
    if (e.kind != DialogEvent::Chosen || list.Current() != layout.ProceedRow || list.LastChoiceKey() == key::Space)
      continue;
    std::vector<std::string> rows;
    for (int r = 0; r < list.Count(); ++r) rows.push_back(list.Row(r).text);
    chosen = std::move(rows);
    break;
  }
  window.Close();
  return chosen;
}

InputFileSlot* SlotOf(Program& p, int slot) {
  if (slot < 1 || slot > kInputSlotCount) return nullptr;
  return &p.Design.InputFiles[size_t(slot)];
}

constexpr FeatureListHelpLine kGisLayerHelp[] = {
    {1, "This file has more than"},    {2, "one layer."},
    {4, "Move through list box with"}, {5, "up and down cursor keys."},
    {6, "Toggle layers on and off"},   {7, "with the SPACE BAR or"},
    {8, "ENTER key."},                 {10, "Layers marked by a check"},
    {11, "(\xFB) will be plotted."},   {12, "Press ENTER on Proceed."},
};

// Its rows are the file's layers, not a slot's: the list shows them and
// SelectGisLayers stores them.
constexpr FeatureListRecord kGisLayerList{
    "SELECT GIS LAYERS", 6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow, kGisLayerHelp, nullptr, nullptr};

}  // namespace

void SelectGisLayers(Program& p, int slot, const std::vector<std::string>& layerNames,
                     const std::vector<std::string>& details) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s) return;
  if (auto rows = RunFeatureList(p, kGisLayerList, GisLayerListRows(layerNames, *s, details)))
    s->HiddenLayers = HiddenLayersFromRows(layerNames, *rows);
}

void SelectCodedFeatures(Program& p, const FeatureListRecord& list, int slot) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s || !list.Rows || !list.Store) return;
  if (auto rows = RunFeatureList(p, list, list.Rows(*s))) list.Store(*rows, *s);
}

void SelectMwdbFeatures(Program& p, int slot) { SelectCodedFeatures(p, kMwdbFeatureList, slot); }

}  // namespace klux
