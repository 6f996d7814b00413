// Dialogs driven by key scripts: focus order, how focus looks, check lists and scrolling.
#include <gtest/gtest.h>

#include "kit/kit_fixture.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"

namespace klux {
namespace {

using kittest::Desk;

// The four colours go to normal, focus, current and cursor, in the order the visibility test below
// builds ItemColors.
constexpr ItemColors kColors{0x17, 0x70, 0x1F, 0x4F};
const TextRect kRect{11, 4, 70, 20};  // inner area: screen columns 11.., rows 4..

// A dialog like the printer and feature lists: a check list, a field and a button.
struct Form {
  // The window's inner area puts the list at screen cell (12,5), the field at (31,6) and the
  // button at (41,9). The field shows 6 cells but holds at most 4 characters and types over. Each
  // row gives text, whether it can be chosen and whether it carries a mark; only Coast starts
  // checked.
  explicit Form(Desk& d)
      : window(d.kit, kRect, 1, 0x74, "FORM", true),
        dialog(window, kColors),
        list(dialog.AddListBox(1, 1, 12, 4,
                               {{"  Proceed", true, false},
                                {"", false, false},
                                {"\xFB Coast", true, true},
                                {"  Rivers", true, true},
                                {"  Borders", true, true},
                                {"", false, false},
                                {"  Lakes", true, true}},
                               0, CheckMarks{true})),
        field(dialog.AddField(20, 2, 6, "03.3", FieldRules{4, "0123456789.", true})),
        button(dialog.AddButton(30, 5, 6, "< ok >", "  OK  ")) {}
  // Window is declared before dialog and the three item references, so it is built first and
  // destroyed last.
  Window window;
  Dialog dialog;
  ListBox& list;
  TextField& field;
  Button& button;
};

// Kind 0 is a plain key and kind 1 a choice, as the field test's ENTER step shows.
struct Step {
  int item, kind, key;
};

// Runs exactly count waits; each consumes part of the Desk's key script.
std::vector<Step> RunSteps(Dialog& dialog, int count) {
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) {
    const DialogEvent e = dialog.Wait();
    steps.push_back({e.item, e.kind, e.key});
  }
  return steps;
}

// ASSERT on the size stops the test before indexing past a shorter result.
void ExpectSteps(const std::vector<Step>& got, const std::vector<Step>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].item, want[i].item) << what << " step " << i;
    EXPECT_EQ(got[i].kind, want[i].kind) << what << " step " << i;
    EXPECT_EQ(got[i].key, want[i].key) << what << " step " << i;
  }
}

// Items are numbered from 1 and the focus starts on the list. Tab cycles 2, 3, and wraps to 1, and
// Shift-Tab walks back 3, 2, 1. Each move comes out as a kind-0 event from the newly focused item.
TEST(Dialog, TabAndShiftTabGoRoundTheItems) {
  Desk d("<Tab><Tab><Tab><S-Tab><S-Tab><S-Tab>");
  Form f(d);
  EXPECT_EQ(f.dialog.Count(), 3);
  EXPECT_EQ(f.dialog.Focus(), 1);
  const int T = key::Tab, S = key::ShiftTab;
  ExpectSteps(RunSteps(f.dialog, 6), {{2, 0, T}, {3, 0, T}, {1, 0, T}, {3, 0, S}, {2, 0, S}, {1, 0, S}}, "tab");
}

TEST(Dialog, FocusChangesHowItemsLook) {
  Desk d("<Tab><Tab>");
  Form f(d);
  // Start: the list's current row in the focus colour, button plain.
  EXPECT_EQ(d.Row(5, 12, 12), "  Proceed   ");
  EXPECT_EQ(d.AttrAt(12, 5), 0x70);
  EXPECT_EQ(d.Row(9, 41, 6), "< ok >");
  EXPECT_EQ(d.AttrAt(41, 9), 0x17);
  EXPECT_EQ(d.Row(6, 31, 6), "03.3  ");
  EXPECT_EQ(d.AttrAt(31, 6), 0x17);
  // Once focus leaves the list, its current row takes the current colour 0x1F. The field's cursor
  // cell uses 0x4F and its other cells the focus colour 0x70.
  f.dialog.Wait();  // to the field: focus colour, cursor on its first character
  EXPECT_EQ(d.AttrAt(12, 5), 0x1F);
  EXPECT_EQ(d.AttrAt(31, 6), 0x4F);
  EXPECT_EQ(d.AttrAt(32, 6), 0x70);
  EXPECT_EQ(d.kit.CursorCol(), 31);
  EXPECT_EQ(d.kit.CursorRow(), 6);
  // A focused button shows its second label, "  OK  ", instead of "< ok >".
  f.dialog.Wait();  // to the button
  EXPECT_EQ(d.Row(9, 41, 6), "  OK  ");
  EXPECT_EQ(d.AttrAt(43, 9), 0x70);
  EXPECT_EQ(d.AttrAt(31, 6), 0x17);
  // With the hardware cursor hidden, the focused field draws no cursor cell, so column 31 shows
  // the plain focus colour.
  d.kit.HideCursor();
  f.dialog.SetFocus(2);
  EXPECT_EQ(d.AttrAt(31, 6), 0x70);  // no cursor cell while the cursor is off
  EXPECT_EQ(d.Row(9, 41, 6), "< ok >");
}

// WithVisibleFocus changes only the focus attribute, and only where the mode shows normal and
// focus alike. The fg/bg check confirms that each result can be told apart from normal.
TEST(Dialog, FocusStaysVisibleWhereTheModeFoldsItIntoTheNormalColours) {
  struct Case {
    const char* mode;
    uint8_t normal, focus, shownFocus;
  } cases[] = {
      {"VGA", 112, 240, 240},     // they differ: kept
      {"CGA", 112, 240, 0x07},    // both black on white: reversed
      {"HGC", 112, 240, 0x07},
      {"MCGA", 0x17, 0x1F, 0x71},  // both white on black
      {"EGAMONO", 240, 240, 0x0F},
      {"EGA64", 252, 60, 0xCF},   // both black on grey
      {"EGA64", 252, 243, 243},   // grey text differs from black: kept
  };
  for (const Case& c : cases) {
    const VideoMode mode = *ModeForWord(c.mode);
    const ItemColors shown = WithVisibleFocus(ItemColors{c.normal, c.focus, c.normal, 64}, mode);
    EXPECT_EQ(int(shown.focus), int(c.shownFocus)) << c.mode << " " << int(c.focus);
    EXPECT_EQ(shown.normal, c.normal);
    EXPECT_EQ(shown.current, c.normal);
    EXPECT_EQ(shown.cursor, 64);
    const CellColors n = AttributeColors(mode, shown.normal), f = AttributeColors(mode, shown.focus);
    EXPECT_TRUE(n.fg != f.fg || n.bg != f.bg) << c.mode;
  }
  // A dialog on such a screen draws its focus reversed.
  Desk d("", false, "CGA", 8);
  Window w(d.kit, kRect, 1, 112);
  Dialog dialog(w, ItemColors{112, 240, 112, 64});
  dialog.AddListBox(0, 0, 10, 3, {{"  one"}, {"  two"}});
  EXPECT_EQ(d.AttrAt(11, 4), 0x07);
  EXPECT_EQ(d.AttrAt(11, 5), 112);
}

// Down from Proceed skips the empty row 1 to Coast, and SPACE clears it. Down reaches Rivers, and
// ENTER checks it. Two Downs pass Borders and skip row 5 to Lakes, and SPACE checks Lakes. Home
// and ENTER choose Proceed without a mark change, and Up at the top stays a plain key.
TEST(Dialog, CheckListTogglesAndSkipsRowsThatCannotBeChosen) {
  Desk d("<Down><Space><Down><Enter><Down><Down><Space><Home><Enter><Up>");
  Form f(d);
  const int Sp = key::Space, E = key::Enter, Dn = key::Down;
  ExpectSteps(RunSteps(f.dialog, 10),
              {{1, 0, Dn}, {1, 1, Sp}, {1, 0, Dn}, {1, 1, E}, {1, 0, Dn}, {1, 0, Dn}, {1, 1, Sp},
               {1, 0, key::Home}, {1, 1, E}, {1, 0, key::Up}},
              "check list");
  EXPECT_FALSE(f.list.Checked(2));  // Coast cleared
  EXPECT_TRUE(f.list.Checked(3));   // Rivers checked
  EXPECT_FALSE(f.list.Checked(4));
  EXPECT_TRUE(f.list.Checked(6));   // Lakes, past the empty row
  EXPECT_EQ(f.list.Row(0).text, "  Proceed");  // not checkable: unchanged
  EXPECT_EQ(f.list.Current(), 0);
  EXPECT_EQ(f.list.LastChoiceKey(), E);
  // Rows 0..3 are in view again, Rivers marked.
  EXPECT_EQ(d.Row(8, 12, 12), "\xFB Rivers    ");
  EXPECT_EQ(d.Row(6, 12, 12), std::string(12, ' '));
}

TEST(Dialog, ToggleKeysAreTheCallersChoice) {
  Desk d("<Space><Enter>");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  // Marks 'X' and '-' stand for checked and unchecked. With these two flags neither SPACE nor
  // ENTER toggles, as the events below show.
  CheckMarks marks{true, 'X', '-', false, false};
  ListBox& list = dialog.AddListBox(0, 0, 10, 3, {{"- one"}, {"X two"}}, 1, marks);
  EXPECT_TRUE(list.Checked(1));
  const DialogEvent space = dialog.Wait();
  EXPECT_EQ(space.kind, DialogEvent::Key);  // SPACE unused
  const DialogEvent enter = dialog.Wait();
  EXPECT_EQ(enter.kind, DialogEvent::Chosen);  // chosen, mark kept
  EXPECT_TRUE(list.Checked(1));
  // CheckOnly marks row 0 and clears every other mark.
  list.CheckOnly(0);
  EXPECT_EQ(list.Row(0).text, "X one");
  EXPECT_EQ(list.Row(1).text, "- two");
  list.SetChecked(7, true);  // out of range: ignored
  EXPECT_FALSE(list.Checked(7));
}

// Twelve rows in a three-row box: four Downs leave current 4 with top 2 (4-3+1). PgDn moves three
// rows at a time, and End gives 11 with top 9, the last full page. End then PgUp gives 8 with top
// 6.
TEST(Dialog, ListScrollsToKeepTheCurrentRowVisible) {
  struct Case {
    const char* script;
    int current, top;
  } cases[] = {
      {"<Down><Down><Down><Down>", 4, 2}, {"<PgDn>", 3, 3},        {"<PgDn><PgDn><PgDn><PgDn>", 11, 9},
      {"<End>", 11, 9},                   {"<End><PgUp>", 8, 6},   {"<End><Up><Up><Up><Home>", 0, 0},
      {"<Up>", 0, 0},                     {"<End><Down>", 11, 9},
  };
  for (const Case& c : cases) {
    Desk d(c.script);
    Window w(d.kit, kRect, 1, 0x74);
    Dialog dialog(w, kColors);
    std::vector<ListRow> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({"row " + std::to_string(i)});
    ListBox& list = dialog.AddListBox(2, 1, 8, 3, rows);
    // Wait throws SessionEnd once the key script is used up, which ends the endless loop.
    EXPECT_THROW(for (;;) dialog.Wait(), SessionEnd);
    EXPECT_EQ(list.Current(), c.current) << c.script;
    EXPECT_EQ(list.Top(), c.top) << c.script;
    EXPECT_EQ(d.Row(5, 13, 8), ("row " + std::to_string(c.top) + "    ").substr(0, 8)) << c.script;
    // The highlighted screen row is the box's first row 5 plus the current row's place in view,
    // e.g. 5+4-2 = 7.
    const int highlighted = 5 + c.current - c.top;
    EXPECT_EQ(d.AttrAt(13, highlighted), 0x70) << c.script;
  }
}

TEST(Dialog, FlaggedRowsSayWhichCanBeChosen) {
  // A leading byte 1 marks a row as choosable and a 0 byte as not, and the byte is stripped from
  // the text. An empty string becomes a row that cannot be chosen.
  const std::vector<ListRow> rows = RowsFromFlaggedTexts({std::string("\x01" "A:"), std::string("\0" "NOTE", 5), ""});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "A:");
  EXPECT_TRUE(rows[0].choosable);
  EXPECT_EQ(rows[1].text, "NOTE");
  EXPECT_FALSE(rows[1].choosable);
  EXPECT_FALSE(rows[2].choosable);

  Desk d("<Down><Enter>");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  ListBox& list = dialog.AddListBox(0, 0, 10, 5, RowsFromFlaggedTexts({"\x01" "A:", std::string("\0x", 2), "\x01" "C:"}));
  dialog.Wait();
  // Down skips the unchoosable middle row straight to row 2.
  EXPECT_EQ(list.Current(), 2);
  EXPECT_EQ(dialog.Wait().kind, DialogEvent::Chosen);
}

// With no choosable row, Down, ENTER and SPACE all come back as plain keys, and the current row
// stays at its start index 1. An empty list takes focus without failing.
TEST(Dialog, ListsWithNothingToChooseStayQuiet) {
  Desk d("<Down><Enter><Space>");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  ListBox& list = dialog.AddListBox(0, 0, 10, 3, {{"", false}, {"x", false}}, 1, CheckMarks{true});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.Wait().kind, DialogEvent::Key);
  ListBox& empty = dialog.AddListBox(0, 4, 10, 3, {});
  dialog.SetFocus(2);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_THROW(dialog.Wait(), SessionEnd);
  EXPECT_EQ(list.Current(), 1);
}

// Tab reaches the field, and 9 overtypes the first 0. Two Rights bring the cursor to column 3, 7
// overtypes the last 3, x is filtered out, and ENTER is step 6.
TEST(Dialog, FieldEditsThroughTheWait) {
  Desk d("<Tab>9<Right><Right>7x<Enter><Tab><Tab><Tab><End><Bksp><Bksp>12.5<Tab>");
  Form f(d);
  std::vector<Step> steps = RunSteps(f.dialog, 7);
  EXPECT_EQ(f.field.Text(), "93.7");  // typed over; x filtered out
  EXPECT_TRUE(f.field.Changed());
  EXPECT_EQ(steps[6].item, 2);
  EXPECT_EQ(steps[6].kind, 1);  // ENTER chooses the field
  f.field.ClearChanged();
  // Three Tabs come back round to the field. End then two Backspaces leave "93", the 1 and 2
  // append, and the field then refuses 5 and '.'.
  RunSteps(f.dialog, 10);
  EXPECT_EQ(f.field.Text(), "9312");  // the fourth place took the 2; 5 and . found it full
  EXPECT_EQ(d.Row(6, 31, 6), "9312  ");
  EXPECT_EQ(RunSteps(f.dialog, 1)[0].item, 3);  // TAB leaves the field
  // SetText cuts to the four-character maximum and leaves Changed false, even after the edits
  // above.
  f.field.SetText("12345");
  EXPECT_EQ(f.field.Text(), "1234");  // cut to the maximum
  EXPECT_FALSE(f.field.Changed());
}

// Typed small letters become capitals through the filter. The 17-character text scrolls the 8-cell
// view to start at 10, so the cursor lands at screen column 13+7 = 20 in the cursor colour.
TEST(Dialog, FieldTakesCapitalsAndScrollsSideways) {
  Desk d("c:\\maps\\world.cnf");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  TextField& field = dialog.AddField(2, 3, 8, "", FieldRules{64, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:\\", false});
  EXPECT_THROW(for (;;) dialog.Wait(), SessionEnd);
  EXPECT_EQ(field.Text(), "C:\\MAPS\\WORLD.CNF");
  EXPECT_EQ(field.Cursor(), 17);
  EXPECT_EQ(d.Row(7, 13, 8), "RLD.CNF ");  // the last 7 characters and the cursor place
  EXPECT_EQ(d.AttrAt(20, 7), 0x4F);
}

TEST(Dialog, EndPushedBeforeTypingStartsAtTheEndOfTheText) {
  Desk d("X");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  TextField& field = dialog.AddField(2, 3, 20, "C:\\", FieldRules{48, "", false});
  // The pushed End is read before the script's X, so the cursor moves to 3 and X is appended
  // rather than put in front.
  d.kit.PushKey(key::End);
  dialog.Wait();
  dialog.Wait();
  EXPECT_EQ(field.Text(), "C:\\X");
}

TEST(Dialog, ButtonsAreChosenByEnterSpaceOrClick) {
  Desk d("<Enter><Space>q");
  Window w(d.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  // A button with no labels only claims its cells, so nothing is drawn at screen row 8 from column
  // 16.
  dialog.AddButton(5, 4, 6);  // a place only: the caller draws it
  EXPECT_EQ(d.Row(8, 16, 6), std::string(6, ' '));
  EXPECT_EQ(dialog.Wait().kind, DialogEvent::Chosen);
  EXPECT_EQ(dialog.Wait().kind, DialogEvent::Chosen);
  const DialogEvent q = dialog.Wait();
  EXPECT_EQ(q.kind, DialogEvent::Key);
  EXPECT_EQ(q.key, 'q');
  EXPECT_EQ(q.item, 1);
}

// Desk probe only converts cells to pixel centres. Clicks land on the button, twice on Coast, on
// field column 33 (cursor 2), on frame column 10, outside at column 5, and inside on no item at
// (40,15).
TEST(Dialog, MouseClicksOnItemsFrameAndOutside) {
  Desk probe;
  const auto click = [&](int col, int row) {
    return "<Click " + std::to_string(probe.X(col)) + " " + std::to_string(probe.Y(row)) + ">";
  };
  // Screen cells: list rows at 12.. of rows 5..8, field at 31..36 row 6,
  // button at 41..46 row 9; the frame is column 10 and row 3.
  const std::string script = click(42, 9) + click(13, 7) + click(13, 7) + click(33, 6) + click(10, 6) +
                             click(5, 6) + click(40, 15) + "k";
  Desk d(script.c_str(), true);
  Form f(d);
  DialogEvent e = f.dialog.Wait();
  EXPECT_TRUE(e.click);
  EXPECT_EQ(e.item, 3);
  EXPECT_EQ(e.kind, DialogEvent::Chosen);
  EXPECT_EQ(f.dialog.Focus(), 3);
  e = f.dialog.Wait();  // onto Coast: moves there
  EXPECT_EQ(e.item, 1);
  EXPECT_EQ(e.kind, DialogEvent::Key);
  EXPECT_EQ(f.list.Current(), 2);
  e = f.dialog.Wait();  // again: chosen, toggled
  EXPECT_EQ(e.kind, DialogEvent::Chosen);
  EXPECT_FALSE(f.list.Checked(2));
  e = f.dialog.Wait();
  EXPECT_EQ(e.item, 2);
  EXPECT_EQ(f.field.Cursor(), 2);
  e = f.dialog.Wait();
  EXPECT_EQ(e.where, MouseWhere::OnFrame);
  EXPECT_FALSE(e.ClickedOutside());
  EXPECT_EQ(e.item, 2);  // the focus stays
  e = f.dialog.Wait();
  EXPECT_TRUE(e.ClickedOutside());
  EXPECT_EQ(e.key, 0);
  e = f.dialog.Wait();  // inside, on no item
  EXPECT_EQ(e.where, MouseWhere::Inside);
  EXPECT_EQ(e.kind, DialogEvent::Key);
  EXPECT_EQ(f.dialog.Wait().key, 'k');  // releases and moves are not events
}

// Clicking the mark column of a row toggles it at once, even when the row is not current, and
// records SPACE as the choice key. A click on the row's text or on an unmarked row only moves the
// current row.
TEST(Dialog, ClickOnAMarkTogglesItAsSpaceDoes) {
  Desk probe;
  const auto click = [&](int col, int row) {
    return "<Click " + std::to_string(probe.X(col)) + " " + std::to_string(probe.Y(row)) + ">";
  };
  // Rows on screen: Proceed 5, Coast 7, Rivers 8; the mark column is 12.
  const std::string script = click(12, 8) + click(12, 8) + click(13, 7) + click(12, 5);
  Desk d(script.c_str(), true);
  Form f(d);
  ASSERT_FALSE(f.list.Checked(3));
  DialogEvent e = f.dialog.Wait();  // Rivers, not current: toggled at once
  EXPECT_EQ(e.kind, DialogEvent::Chosen);
  EXPECT_EQ(f.list.Current(), 3);
  EXPECT_TRUE(f.list.Checked(3));
  EXPECT_EQ(f.list.LastChoiceKey(), key::Space);
  e = f.dialog.Wait();  // and back
  EXPECT_EQ(e.kind, DialogEvent::Chosen);
  EXPECT_FALSE(f.list.Checked(3));
  e = f.dialog.Wait();  // on Coast's text: only moves
  EXPECT_EQ(e.kind, DialogEvent::Key);
  EXPECT_EQ(f.list.Current(), 2);
  EXPECT_TRUE(f.list.Checked(2));
  e = f.dialog.Wait();  // Proceed has no mark: only moves
  EXPECT_EQ(e.kind, DialogEvent::Key);
  EXPECT_EQ(f.list.Current(), 0);
  EXPECT_EQ(f.list.Row(0).text, "  Proceed");

  // Where SPACE does not toggle, neither does the mark column.
  Desk s((click(11, 5)).c_str(), true);
  Window w(s.kit, kRect, 1, 0x74);
  Dialog dialog(w, kColors);
  // This list sits at screen column 11, so click (11,5) is row 1's mark column. With SPACE not
  // toggling, the click only moves.
  CheckMarks marks{true, 251, ' ', false, false};
  ListBox& list = dialog.AddListBox(0, 0, 10, 3, {{"\xFB one"}, {"  two"}}, 0, marks);
  EXPECT_EQ(dialog.Wait().kind, DialogEvent::Key);
  EXPECT_EQ(list.Current(), 1);
  EXPECT_FALSE(list.Checked(1));
  EXPECT_TRUE(list.Checked(0));
}

TEST(Dialog, TabCanBeLeftToTheCaller) {
  Desk d("<Tab><S-Tab>");
  Form f(d);
  // With Tab moves off, Tab and Shift-Tab reach the caller as keys, and the focus stays on item 2.
  f.dialog.SetTabMoves(false);
  f.dialog.SetFocus(2);
  ExpectSteps(RunSteps(f.dialog, 2), {{2, 0, key::Tab}, {2, 0, key::ShiftTab}}, "tab to caller");
  // Items are numbered 1 to 3, so SetFocus with 0 or 4 leaves the focus where it was.
  f.dialog.SetFocus(0);  // no such item: ignored
  f.dialog.SetFocus(4);
  EXPECT_EQ(f.dialog.Focus(), 2);
}

TEST(Dialog, ClosingTheDialogWindowRestoresTheScreen) {
  Desk d("<Tab>55<Tab><Space><Down><Space>", true);
  d.Paint();
  d.kit.ShowPointer();
  // Pixel (100,100) is cell (12,7) at 14-line text, inside the window's area, so the pointer
  // overlaps what the window covers.
  d.kit.PlacePointer(100, 100);  // inside the window to come
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  const std::vector<Cell> cells = d.AllCells();
  {
    Form f(d);
    // The block ends the Form, so its window is destroyed before the screen and cells are compared
    // with the snapshot.
    EXPECT_THROW(for (;;) f.dialog.Wait(), SessionEnd);
  }
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.AllCells(), cells);
}

// The shape of the message and question windows built on the kit: a loop
// over the wait that ends on Esc, ENTER, a chosen button or a click outside.
int AskWithTwoButtons(WindowKit& kit) {
  kit.SetShadowAttr(0x00);
  kit.SetWideShadow(true);
  Window w(kit, {22, 7, 59, 13}, 1, 0x74, "PLEASE TURN ON YOUR PRINTER!", true);
  w.Print(8, 4, "< ok >  < cancel >", 0x70);
  Dialog dialog(w, kColors);
  dialog.AddButton(8, 4, 6);
  dialog.AddButton(16, 4, 10);
  for (;;) {
    const DialogEvent e = dialog.Wait();
    // The click check keeps a mouse event from counting as Esc or ENTER. Esc or a click outside
    // means the first answer, whatever has the focus.
    if ((!e.click && e.key == key::Esc) || e.ClickedOutside()) return 1;
    if (e.kind == DialogEvent::Chosen || (!e.click && e.key == key::Enter)) return e.item;
  }
}

TEST(Dialog, TwoButtonQuestionComposedFromTheKit) {
  Desk probe;
  // The window's inner area starts at (22,7), so the second button covers columns 38 to 47 of row
  // 11, and (40,11) hits it.
  const std::string outside = "<Click " + std::to_string(probe.X(5)) + " " + std::to_string(probe.Y(5)) + ">";
  const std::string onCancel = "<Click " + std::to_string(probe.X(40)) + " " + std::to_string(probe.Y(11)) + ">";
  struct Case {
    std::string script;
    int choice;
  } cases[] = {{"<Enter>", 1},        {"<Tab><Enter>", 2}, {"<Tab><Tab><Enter>", 1}, {"<S-Tab><Space>", 2},
               {"<Tab><Esc>", 1},     {outside, 1},        {onCancel, 2}};
  // Tab Tab ENTER wraps back to button 1, and Shift-Tab from 1 wraps to 2. Every case must also
  // leave pixels and cells as painted.
  for (const Case& c : cases) {
    Desk d(c.script.c_str(), true);
    d.Paint();
    const std::vector<uint8_t> pixels = d.screen.Pixels();
    const std::vector<Cell> cells = d.AllCells();
    EXPECT_EQ(AskWithTwoButtons(d.kit), c.choice) << c.script;
    EXPECT_EQ(d.screen.Pixels(), pixels) << c.script;
    EXPECT_EQ(d.AllCells(), cells) << c.script;
  }
}

}  // namespace
}  // namespace klux
