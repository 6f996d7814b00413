// The symbol dialog on a running program: its lists, size field and what OK stores.
#include "filesel/symbol_dialog.h"

#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

// Item numbers in the order the items are added below: symbol list, colour list, size field, OK.
// SetFocus(e.item + 1) depends on this order.
constexpr int kSymbolItem = 1, kColorItem = 2, kSizeItem = 3, kOkItem = 4;

// Copies each text and overwrites its first character with the mark on the 1-based marked row;
// other rows keep their first character, so each text needs at least one.
std::vector<ListRow> MarkedRows(const std::vector<std::string>& texts, int markedRow) {
  std::vector<ListRow> rows;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string text = texts[i];
    if (int(i) + 1 == markedRow) text[0] = char(251);
    rows.push_back({text, true, true});
  }
  return rows;
}

std::vector<std::string> SymbolTexts() {
  std::vector<std::string> texts;
  for (int row = 1; row <= kSymbolRowCount; ++row) texts.push_back(SymbolRowText(row));
  return texts;
}

}  // namespace

bool ChooseSymbol(Program& p, SymbolSetting& setting) {
  WindowKit& kit = *p.Kit;
  Window window = OpenDialog(p, TextRect{kSymbolWindowLeft, kSymbolWindowTop, kSymbolWindowRight, kSymbolWindowBottom},
                             "ENTER SYMBOL TYPE, COLOR, & SIZE");
  const uint8_t textAttr = p.Colors.WindowText();
  window.Print(1, 1, "TAB between boxes.  Move in box with \x18\x19, press", textAttr);
  window.Print(1, 2, "ENTER to select item.  Size has no effect on", textAttr);
  window.Print(1, 3, "line or point symbol types.  Press OK when done.", textAttr);
  window.Print(4, 5, "Symbol Type             Color         Size", textAttr);
  window.Print(40, 6, "(pixels)", textAttr);

  // A type or colour not found starts the lists on row 1.
  int symbolRow = SymbolRowOfType(setting.SymbolType);
  int colorRow = ColorRowOfColor(setting.Color, p.Colors);
  // Neither Space nor Enter toggles a mark, so marks change only through CheckOnly below, which
  // keeps one mark per list.
  CheckMarks marks;
  marks.enabled = true;
  marks.toggleOnSpace = false;
  marks.toggleOnEnter = false;
  Dialog dialog(window, p.Colors.DialogItems());
  ListBox& symbols =
      dialog.AddListBox(kSymbolListColumn, kListRow, 18, kSymbolRowCount, MarkedRows(SymbolTexts(), symbolRow),
                        symbolRow - 1, marks);
  ListBox& colors = dialog.AddListBox(kColorListColumn, kListRow, 11, kColorRowCount,
                                      MarkedRows(TextColorRows(p.VideoWord), colorRow), colorRow - 1, marks);
  TextField& size =
      dialog.AddField(kSizeFieldColumn, kSizeFieldRow, 2, setting.SymbolSize, FieldRules{2, "0123456789", true});
  dialog.AddButton(kSymbolOkColumn, kSymbolOkRow, 6, "< ok >", "< OK >");

  // The cursor's earlier state is restored before the window closes.
  const bool cursorWasShown = kit.CursorShown();
  kit.ShowCursor();
  dialog.RedrawAll();
  bool confirmed = false;
  for (;;) {
    const DialogEvent e = dialog.Wait();
    if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
    // Only Chosen events act here; moving within a list or typing in the field stays inside the
    // dialog.
    if (e.kind != DialogEvent::Chosen) continue;
    if (e.item == kSymbolItem || e.item == kColorItem) {
      ListBox& list = e.item == kSymbolItem ? symbols : colors;
      // Current() is 0-based: choosing the third row gives 2, stored as row 3.
      list.CheckOnly(list.Current());
      (e.item == kSymbolItem ? symbolRow : colorRow) = list.Current() + 1;
      // Focus moves on: symbol list to colour list, colour list to size field.
      dialog.SetFocus(e.item + 1);
      dialog.Redraw(e.item);
    } else if (e.item == kSizeItem) {
      // The size is stored into the caller's setting at once, so it survives Esc.
      setting.SymbolSize = size.Text();
      dialog.SetFocus(kOkItem);
    } else if (e.item == kOkItem) {
      confirmed = true;
      break;
    }
  }
  // The size passed is the last one entered with ENTER; digits typed in the field without ENTER
  // are not used.
  if (confirmed) setting = ConfirmedSymbol(symbolRow, colorRow, setting.SymbolSize, p.VideoWord, p.Colors);
  if (!cursorWasShown) kit.HideCursor();
  window.Close();
  return confirmed;
}

}  // namespace klux
