// The message, question and pick windows drawn from the program's message list and run.
#include "ui/dialogs.h"

#include <algorithm>

#include "model/dialog_layout.h"
#include "model/numeric.h"
#include "platform/ascii.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/pick_list.h"
#include "ui/program.h"

namespace klux {
namespace {

// Returns a copy with each character passed through AsciiUpper or AsciiLower; ShowQuestion uses it
// to show the highlighted button's caption in capitals.
std::string CaseConverted(std::string s, bool upper) {
  for (char& c : s) c = upper ? AsciiUpper(c) : AsciiLower(c);
  return s;
}

// Strips only spaces, at both ends; a string of spaces alone, or an empty one, gives "". Example:
// "  Courier  " gives "Courier".
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A framed window with its shadow, in the colours every dialog shares; rect
// is where it stands on the display.
Window OpenFramedWindow(Program& p, TextRect rect, std::string_view title, bool wideShadow) {
  // The shadow colour and width are set on the shared kit before the Window is built, and they
  // stay set on the kit after this returns.
  WindowKit& kit = *p.Kit;
  kit.SetShadowAttr(p.Colors.WindowShadow());
  kit.SetWideShadow(wideShadow);
  return Window(kit, rect, 1, p.Colors.WindowFrame(), title, true);
}

// Esc or a click outside the window ends any of these dialogs; ShowQuestion treats this as a
// separate answer from Enter.
bool LeavesDialog(const DialogEvent& e) {
  return (e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside();
}

}  // namespace

// The rect is taken relative to the screen area and shifted by its top-left corner. For example,
// left 5 with ScreenLeftCol 2 opens at column 7.
Window OpenDialog(Program& p, TextRect rect, std::string_view title, bool wideShadow) {
  const int dx = p.Geometry.ScreenLeftCol, dy = p.Geometry.ScreenTopRow;
  return OpenFramedWindow(p, TextRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy}, title,
                          wideShadow);
}

void WaitMouseRelease(Program& p) { p.Kit->WaitMouseRelease(); }

// Messages[0] is the title, Messages[1..LineCount] the text lines and Messages[5] the single
// button's caption; the layout decides where each goes.
void ShowMessage(Program& p, int topRow) {
  WindowKit& kit = *p.Kit;
  WaitMouseRelease(p);
  const MessageLayout l =
      LayoutMessage(p.Messages, topRow, p.Geometry.TextCols, p.Geometry.ScreenTopRow, p.Geometry.CharHeight);
  kit.PlacePointer(l.MouseX, l.MouseY);
  // CurrentWindow is 3 while the message is open; the previous value is restored after Close.
  const int16_t previousWindow = p.CurrentWindow;
  p.CurrentWindow = 3;
  kit.ErrorBeep();
  Window window = OpenFramedWindow(p, TextRect{l.Left, l.Top, l.Right, l.Bottom}, p.Messages[0], true);
  // The first line starts at LineColumn, and each later line starts one column further in.
  for (int i = 1; i <= l.LineCount; ++i)
    window.Print(i == 1 ? l.LineColumn : l.LineColumn + 1, i, p.Messages[size_t(i)], p.Colors.WindowText());

  const std::string& caption = p.Messages[5];
  const int k = int(caption.size()), d = l.CaptionColumn, b = l.ButtonRow;
  {
    // The brackets and caption are printed inside one DrawScope of the kit.
    WindowKit::DrawScope hidden(kit);
    window.Print(d - 1, b, "<", p.Colors.ButtonBracket());
    window.Print(d, b, caption, p.Colors.ButtonCaption());
    window.Print(d + k, b, ">", p.Colors.ButtonBracket());
  }
  Dialog dialog(window, ItemColors{});
  dialog.AddButton(d - 2, b, k + 2);
  // The only exits are Esc, a click outside, Enter, or choosing item 1, the one button added.
  for (;;) {
    DialogEvent e = dialog.Wait();
    if (LeavesDialog(e) || (e.kind == DialogEvent::Key && e.key == key::Enter) ||
        (e.kind == DialogEvent::Chosen && e.item == 1))
      break;
  }
  window.Close();
  p.CurrentWindow = previousWindow;
  // A mouse release is awaited both before and after, so the dialog starts and ends with no button
  // held.
  WaitMouseRelease(p);
}

// Messages[0] is the title, Messages[1] and [2] the button captions, Messages[3] the button line
// and Messages[4] and [5] the help lines. Returns the chosen item, or the leaving answer.
int ShowQuestion(Program& p, int topRow, Mode mode) {
  WindowKit& kit = *p.Kit;
  WaitMouseRelease(p);
  const QuestionLayout q = LayoutQuestion(p.Messages, topRow, p.Geometry.TextCols, p.Geometry.ScreenTopRow);
  auto placePointerAt = [&](int button) {
    int x, y;
    QuestionButtonMouse(q, p.ButtonColumn[size_t(button)], p.ButtonRow[size_t(button)],
                        int(p.Messages[size_t(button)].size()), p.Geometry.CharHeight, x, y);
    kit.PlacePointer(x, y);
  };
  placePointerAt(1);
  const int16_t previousWindow = p.CurrentWindow;
  p.CurrentWindow = 3;
  // Every question beeps except the one with exactly this title.
  if (p.Messages[0] != "ARE YOU FINISHED EDITING THIS SCREEN?") kit.ErrorBeep();
  Window window = OpenFramedWindow(p, TextRect{q.Left, q.Top, q.Right, q.Bottom}, p.Messages[0], true);
  const int row1 = p.ButtonRow[1];
  window.Print(q.Help1Column, row1 - 3, p.Messages[4], p.Colors.WindowText());
  window.Print(q.Help2Column, row1 - 2, p.Messages[5], p.Colors.WindowText());
  window.Print(q.ButtonLineColumn, row1, p.Messages[3], p.Colors.WindowText());

  Dialog dialog(window, ItemColors{});
  for (int i = 1; i <= 2; ++i)
    dialog.AddButton(p.ButtonColumn[size_t(i)] - 1, p.ButtonRow[size_t(i)], int(p.Messages[size_t(i)].size()) + 2);

  auto drawButton = [&](int i, bool highlighted) {
    const std::string& caption = p.Messages[size_t(i)];
    const int col = p.ButtonColumn[size_t(i)], row = p.ButtonRow[size_t(i)];
    const uint8_t bracket = highlighted ? p.Colors.ButtonBracket() : p.Colors.WindowText();
    window.Print(col - 1, row, "<", bracket);
    window.Print(col, row, CaseConverted(caption, highlighted),
                 highlighted ? p.Colors.ButtonCaption() : p.Colors.WindowText());
    window.Print(col + int(caption.size()), row, ">", bracket);
  };

  // A highlighted value of 0 means no button is yet drawn highlighted; choice stays 1 unless an
  // event sets it.
  int highlighted = 0, choice = 1;
  for (;;) {
    DialogEvent e = dialog.Wait();
    if (LeavesDialog(e)) {
      // Leaving answers 2 in Cnf and Pcx modes and 1 in every other mode.
      choice = (mode == Mode::Cnf || mode == Mode::Pcx) ? 2 : 1;
      break;
    }
    const int i = e.item;
    // Enter returns whatever item the event carries, not necessarily the highlighted button.
    if ((e.kind == DialogEvent::Key && e.key == key::Enter) || e.kind == DialogEvent::Chosen) {
      choice = i;
      break;
    }
    // Only items 1 and 2 move the highlight. The old button is redrawn plain, the new one is drawn
    // capitalised in button colours, and the pointer follows it.
    if (i != highlighted && (i == 1 || i == 2)) {
      kit.HideCursor();
      {
        WindowKit::DrawScope hidden(kit);
        if (highlighted) drawButton(highlighted, false);
        drawButton(i, true);
      }
      placePointerAt(i);
      highlighted = i;
    }
  }
  window.Close();
  p.CurrentWindow = previousWindow;
  WaitMouseRelease(p);
  return choice;
}

// Only the three modes in the table open a window; any other mode returns "" with nothing drawn.
// The chosen line, 1-based, is stored in the design field, and the result is that line trimmed and
// upper-cased.
std::string PickWindow(Program& p, Mode mode) {
  struct Kind {
    Mode word;
    const char* title;
    std::vector<std::string> lines;
    int margin;
    int16_t* field;
  };
  MapDesign& d = p.Design;
  const Kind kinds[] = {
      {Mode::GridType,
       "SELECT GRATICULE",
       {"  Outside boundary connected by lines, interior grid points shown",
        " Outside boundary connected by lines, no interior grid points shown ",
        "                 All grid points connected by lines",
        "         Grid points only, no lines connecting grid points",
        "   No grid (the map will have no latitude or longitude markings)"},
       0,
       &d.GraticuleType},
      {Mode::AsciiOutput,
       "SELECT ASCII MAP OR GRID OUTPUT",
       {" Output map  data in ASCII format ", " Output grid data in ASCII format "},
       15,
       &d.AsciiOutputKind},
      {Mode::FontSelect, "SELECT FONT", {"  Courier  ", " Helvetica "}, 17, &d.FontFace},
  };
  const Kind* kind = nullptr;
  for (const Kind& k : kinds)
    if (mode == k.word) kind = &k;
  if (!kind) return "";

  WindowKit& kit = *p.Kit;
  const int n = int(kind->lines.size()), top = p.Geometry.ScreenTopRow, left = p.Geometry.ScreenLeftCol;
  // A stored value outside 1..n starts the list at its nearest end.
  const int initial = std::clamp<int>(*kind->field, 1, n);
  kit.SetShadowAttr(p.Colors.WindowShadow());
  kit.SetWideShadow(false);
  // The margin narrows the window on both sides. With margin 17 it spans columns left+22 to
  // left+59, and it is n+12 rows deep from top+6.
  Window window(kit, TextRect{kind->margin + left + 5, top + 6, left - kind->margin + 76, top + n + 12}, 1,
                p.Colors.WindowText(), kind->title, true);
  window.PrintCentered(1, std::string("Use \x18\x19 to move through the menu."), p.Colors.WindowText());
  window.PrintCentered(2, "Press ENTER to select item.", p.Colors.WindowText());
  kit.PlacePointer(312, nint((top + 6 + 3.5 + initial) * p.Geometry.CharHeight));
  size_t width = 0;
  for (const auto& line : kind->lines) width = std::max(width, line.size());
  // The list is centred on its widest line, never left of column 0.
  const int col = std::max(0, (window.InnerCols() - int(width)) / 2);
  ItemColors colors;
  colors.normal = p.Colors.WindowText();
  colors.focus = p.Colors.Selection();
  colors.current = p.Colors.Selection();
  PickResult r = PickList(window, col, 4, int(width), kind->lines, initial, colors);
  // Escaping records ExitWindow, but the returned line is still stored below.
  if (r.escaped) p.Result = ResultCode::ExitWindow;
  window.Close();
  const int line = std::clamp(r.line, 1, n);
  *kind->field = int16_t(line);
  if (kind->field == &d.GraticuleType) {
    if (line == 5) p.Runs.RunGridName.clear(), p.Runs.RunGridName2.clear();
    if (line >= 2 && line <= 4) p.Runs.RunGridName2.clear();
  }
  // For example, the font line " Helvetica " returns "HELVETICA".
  return CaseConverted(Trimmed(kind->lines[size_t(line - 1)]), true);
}

}  // namespace klux
