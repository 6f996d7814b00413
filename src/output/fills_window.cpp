// The FILLS window: two lists of the display's fill choices with their swatches, and OK.
#include "output/fills_window.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "platform/text_cells.h"
#include "ui/dialogs.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {
namespace {

// Item numbers follow the order the controls are added (land list, water list, OK), so item+1 is
// the next control.
constexpr int kLandItem = 1, kWaterItem = 2, kOkItem = 3;
// Rows a list shows at once; the rest scroll.
constexpr int kVisibleRows = 9;
// A row's swatch: two cells after the mark and its blank.
constexpr int kSwatchColumn = 2, kSwatchCells = 2;
// The character code written into the first cell of the chosen row as its mark.
constexpr uint8_t kCheck = 251;

std::vector<ListRow> MarkedRows(std::span<const FillChoice> choices, size_t chosen) {
  std::vector<ListRow> rows;
  for (const std::string& text : FillListTexts(choices, chosen)) rows.push_back({text, true, true});
  return rows;
}

// The swatches of a list's rows in view, drawn over the cells kept for
// them: the fill itself framed in the colour of the window's text, a pixel
// inside the cells' edges, so that a fill in the window's own colour shows.
void DrawSwatches(Program& p, Window& window, const ListBox& list, int listColumn,
                  std::span<const FillChoice> choices) {
  // Row 0 is "Off" and has no swatch; list row r shows choices[r-1]. Cells are 8 pixels wide and
  // charHeight high. For example, at x 80 the frame spans 81..94 and the fill 82..93.
  Screen& screen = p.GetScreen();
  const int charHeight = p.Kit->CharHeight();
  FillInk frame;
  // Ink and ground are both the text colour, so the frame is solid whatever the display's
  // patterns.
  frame.Ink = frame.Ground = AttributeColors(screen.Mode(), p.Colors.WindowText()).fg;
  for (int i = 0; i < kVisibleRows; ++i) {
    const int row = list.Top() + i;
    if (row < 1 || row >= list.Count()) continue;
    const int x = window.ScreenCol(listColumn + kSwatchColumn) * 8,
              y = window.ScreenRow(kFillsListRow + i) * charHeight;
    const int right = x + kSwatchCells * 8 - 2, bottom = y + charHeight - 2;
    FillInkRectangle(screen, x + 1, y + 1, right, bottom, frame);
    FillInkRectangle(screen, x + 2, y + 2, right - 1, bottom - 1, choices[size_t(row - 1)].Ink);
  }
}

}  // namespace

// Row 0 is "Off"; each choice is indented five cells: mark, blank, two swatch cells, blank. A
// chosen value past the last row marks nothing.
std::vector<std::string> FillListTexts(std::span<const FillChoice> choices, size_t chosen) {
  std::vector<std::string> texts{"  Off"};
  for (const FillChoice& c : choices) texts.push_back(std::string(2 + kSwatchCells + 1, ' ') + c.Name);
  if (chosen < texts.size()) texts[chosen][0] = char(kCheck);
  return texts;
}

size_t FillRowOf(std::span<const FillChoice> choices, const std::optional<MapRgb>& fill) {
  // An unset fill, or a display with no choices, shows as "Off"; otherwise the nearest choice's
  // index is shifted by one for the "Off" row.
  if (!fill || choices.empty()) return 0;
  return NearestFillChoice(choices, *fill) + 1;
}

std::optional<MapRgb> FillOfRow(std::span<const FillChoice> choices, size_t row, const std::optional<MapRgb>& before) {
  if (row == 0 || row > choices.size()) return std::nullopt;
  // Keeping the old colour means an untouched list leaves a shade between two choices as it was.
  if (FillRowOf(choices, before) == row) return before;
  return choices[row - 1].Rgb;
}

bool ChooseFills(Program& p) {
  WindowKit& kit = *p.Kit;
  // The choices depend on the screen and the map's background colour.
  const std::vector<FillChoice> choices = FillChoicesFor(p.GetScreen(), MapBackgroundColor(p));
  MapFills& fills = p.Design.Fills;
  size_t landRow = FillRowOf(choices, fills.Land), waterRow = FillRowOf(choices, fills.Water);

  Window window =
      OpenDialog(p, TextRect{kFillsWindowLeft, kFillsWindowTop, kFillsWindowRight, kFillsWindowBottom}, "FILLS");
  const uint8_t textAttr = p.Colors.WindowText();
  {
    WindowKit::DrawScope hidden(kit);
    window.Print(1, 1, "TAB between boxes.  Move in box with \x18\x19, press", textAttr);
    window.Print(1, 2, "ENTER to select item.  Land and water are filled", textAttr);
    window.Print(1, 3, "under the map's lines.  Press OK when done.", textAttr);
    window.Print(kLandListColumn + kSwatchColumn, 5, "Land", textAttr);
    window.Print(kWaterListColumn + kSwatchColumn, 5, "Water", textAttr);
  }

  CheckMarks marks;
  marks.enabled = true;
  marks.toggleOnSpace = false;
  marks.toggleOnEnter = false;
  Dialog dialog(window, p.Colors.DialogItems());
  // The lists are at most 9 rows tall, fewer when "Off" plus the choices need less.
  const int visible = std::min<int>(kVisibleRows, int(choices.size()) + 1);
  ListBox& land = dialog.AddListBox(kLandListColumn, kFillsListRow, kFillsListWidth, visible,
                                    MarkedRows(choices, landRow), int(landRow), marks);
  ListBox& water = dialog.AddListBox(kWaterListColumn, kFillsListRow, kFillsListWidth, visible,
                                     MarkedRows(choices, waterRow), int(waterRow), marks);
  dialog.AddButton(kFillsOkColumn, kFillsOkRow, 6, "< ok >", "< OK >");
  auto swatches = [&] {
    WindowKit::DrawScope hidden(kit);
    DrawSwatches(p, window, land, kLandListColumn, choices);
    DrawSwatches(p, window, water, kWaterListColumn, choices);
  };
  swatches();

  bool confirmed = false;
  for (;;) {
    const DialogEvent e = dialog.Wait();
    // Esc or a click outside the window closes it with the design left as it was.
    if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
    if (e.kind == DialogEvent::Chosen && (e.item == kLandItem || e.item == kWaterItem)) {
      ListBox& list = e.item == kLandItem ? land : water;
      // The lists do not toggle on Space or Enter, so the mark moves only here, to the one chosen
      // row.
      list.CheckOnly(list.Current());
      (e.item == kLandItem ? landRow : waterRow) = size_t(list.Current());
      // Focus moves on after a choice: land to water, water to OK.
      dialog.SetFocus(e.item + 1);
      dialog.Redraw(e.item);
    } else if (e.kind == DialogEvent::Chosen && e.item == kOkItem) {
      confirmed = true;
      break;
    }
    // Swatches are redrawn after every event because list drawing and scrolling repaint their
    // cells.
    swatches();
  }
  window.Close();
  if (!confirmed) return false;
  const MapFills before = fills;
  fills.Land = FillOfRow(choices, landRow, before.Land);
  fills.Water = FillOfRow(choices, waterRow, before.Water);
  // The result is true only when OK changed the land or water fill.
  return !(fills == before);
}

}  // namespace klux
