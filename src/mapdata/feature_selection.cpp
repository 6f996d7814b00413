// The three feature list dialogs: their layouts, help lines and what Proceed stores.
#include "mapdata/feature_selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/feature_rows.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/program.h"

namespace klux {
namespace {

// Where one list stands and what it says: the window in screen positions
// before the screen's centring offsets, the rest in inner window positions.
struct FeatureListLayout {
  std::string_view Title;
  int Left, Top, Right, Bottom;
  int ListCol, ListRow, ListWidth, ListVisible;
  int ProceedRow;
  struct HelpLine {
    int Row;
    std::string_view Text;
  };
  std::vector<HelpLine> Help;
};

const std::vector<FeatureListLayout::HelpLine> kCodedListHelp = {
    {1, "Move through list box with"},   {2, "up and down cursor keys."},
    {3, "Toggle features on and off"},   {4, "with the SPACE BAR or"},
    {5, "ENTER key."},                   {7, "Features marked by a check"},
    {8, "(\xFB) will be plotted."},      {10, "Press ENTER when Proceed"},
    {11, "is highlighted to select"},    {12, "the checked features."},
};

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
std::optional<std::vector<std::string>> RunFeatureList(Program& p, const FeatureListLayout& layout,
                                                       const std::vector<std::string>& texts) {
  WindowKit& kit = *p.Kit;
  const int dx = p.Geometry.ScreenLeftCol, dy = p.Geometry.ScreenTopRow;
  kit.SetShadowAttr(p.Colors.WindowShadow());
  kit.SetWideShadow(true);
  Window window(kit, TextRect{layout.Left + dx, layout.Top + dy, layout.Right + dx, layout.Bottom + dy}, 1,
                p.Colors.WindowFrame(), layout.Title, true);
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

const FeatureListLayout& MwdbListLayout() {
  static const FeatureListLayout layout{
      "SELECT MICRO WORLD DATA BANK II FEATURES",
      6, 5, 68, 19, 45, 1, 13, 11, kMwdbProceedRow,
      {{1, "Various geographical features from Micro"},
       {2, "World Data Bank II files may be plotted."},
       {3, "The defaults plot all features."},
       {5, "Move through the list box with the up (\x18)"},
       {6, "and down (\x19) cursor keys.  Toggle features"},
       {7, "on/off with the SPACE BAR or ENTER key."},
       {8, "Features marked by a check (\xFB) will be"},
       {9, "plotted."},
       {11, "Pressing ENTER when Proceed is highlighted"},
       {12, "will select the checkmarked features."}}};
  return layout;
}

const FeatureListLayout& WdbListLayout() {
  static const FeatureListLayout layout{
      "SELECT WORLD DATA BANK II FEATURES", 6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow, kCodedListHelp};
  return layout;
}

const FeatureListLayout& DlgListLayout() {
  static const FeatureListLayout layout{
      "SELECT USGS DIGITAL LINE GRAPH FEATURES", 6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow, kCodedListHelp};
  return layout;
}

const FeatureListLayout& GisLayerListLayout() {
  static const FeatureListLayout layout{
      "SELECT GIS LAYERS", 6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow,
      {{1, "This file has more than"},    {2, "one layer."},
       {4, "Move through list box with"}, {5, "up and down cursor keys."},
       {6, "Toggle layers on and off"},   {7, "with the SPACE BAR or"},
       {8, "ENTER key."},                 {10, "Layers marked by a check"},
       {11, "(\xFB) will be plotted."},   {12, "Press ENTER on Proceed."}}};
  return layout;
}

}  // namespace

void SelectGisLayers(Program& p, int slot, const std::vector<std::string>& layerNames,
                     const std::vector<std::string>& details) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s) return;
  if (auto rows = RunFeatureList(p, GisLayerListLayout(), GisLayerListRows(layerNames, *s, details)))
    s->HiddenLayers = HiddenLayersFromRows(layerNames, *rows);
}

void SelectMwdbFeatures(Program& p, int slot) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s) return;
  if (auto rows = RunFeatureList(p, MwdbListLayout(), MwdbListRows(*s))) StoreMwdbRows(*rows, *s);
}

void SelectWdbFeatures(Program& p, int slot) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s) return;
  if (auto rows = RunFeatureList(p, WdbListLayout(), WdbListRows(*s))) StoreWdbRows(*rows, *s);
}

void SelectDlgFeatures(Program& p, int slot) {
  InputFileSlot* s = SlotOf(p, slot);
  if (!s) return;
  if (auto rows = RunFeatureList(p, DlgListLayout(), DlgListRows(*s))) StoreDlgRows(*rows, *s);
}

bool SelectCodedFeatures(Program& p, FeatureList list, int slot) {
  switch (list) {
    case FeatureList::Mwdb: SelectMwdbFeatures(p, slot); return true;
    case FeatureList::Wdb: SelectWdbFeatures(p, slot); return true;
    case FeatureList::Dlg: SelectDlgFeatures(p, slot); return true;
    case FeatureList::GisLayers:
    case FeatureList::None: return false;
  }
  return false;
}

}  // namespace klux
