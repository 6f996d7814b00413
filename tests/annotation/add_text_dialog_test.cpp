// The ADD TEXT TO MAP dialog on a started VGA program: where everything
// stands, how a record is shown and chosen, and what OK and Esc leave in
// the records.
#include "annotation/add_text_dialog.h"

#include "annotation/font_selection.h"
#include "annotation/map_texts.h"
#include "platform/cp437.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

void LoadFace(Program& p, const char* file) {
  p.Design.FontFileName = file;
  SelectFontFace(p, Mode::Cnf);
  ASSERT_NE(p.LoadedFace, kNoFace);
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

// Inner cells of the dialog on the VGA screen: the frame's top left corner
// is at 0-based column 9 and row 7 (4 + the screen's 4 rows of offset).
struct TextDialogScreen {
  std::vector<std::string> rows;
  std::string Inner(int col, int row, int length) const {
    const size_t r = size_t(8 + row);
    return r < rows.size() ? CellText(rows[r], 10 + col, length) : std::string();
  }
};

struct Editing {
  StartedProgram s;
  int16_t number = 1;
  bool finished = false;
  Editing(const std::string& keys, const char* face = "COUR_VGA.FON", bool mouse = false) : s(keys, "VGA", mouse) {
    if (face) LoadFace(s.p, face);
  }
  Editing& Run() {
    finished = s.Run([&](Program& p) { AddTextDialog(p, number); });
    return *this;
  }
  MapText& Text(int n) { return s.p.Design.Texts[size_t(n)]; }
  TextDialogScreen Screen(int dump) const { return {s.Dump(dump)}; }
};

const std::string kTabs5 = "<Tab><Tab><Tab><Tab><Tab>";

TEST(AddTextDialog, Layout) {
  Editing e("<Cells 1>" + kTabs5 + "<Tab><Cells 2><Esc>");
  ASSERT_TRUE(e.Run().finished);
  const TextDialogScreen screen = e.Screen(1);
  ASSERT_GT(screen.rows.size(), 30u);
  // Frame from column 10 to 70 and row 4 to 22, 4 rows down on VGA.
  EXPECT_EQ(CellText(screen.rows[7], 9, 1), Utf8("\xDA"));
  EXPECT_EQ(CellText(screen.rows[7], 69, 1), Utf8("\xBF"));
  EXPECT_EQ(CellText(screen.rows[25], 9, 1), Utf8("\xC0"));
  EXPECT_NE(screen.rows[7].find(" ADD TEXT TO MAP "), std::string::npos);
  EXPECT_EQ(screen.Inner(1, 1, 55), Utf8("TAB between boxes.  Move in box with \x18\x19, press ENTER to"));
  EXPECT_EQ(screen.Inner(1, 2, 33), "select item.  Press OK when done.");
  EXPECT_EQ(screen.Inner(1, 4, 56), Utf8("In the Text box, the symbol \xF8 can be selected by holding"));
  EXPECT_EQ(screen.Inner(1, 5, 56), "down the ALT key and entering 248 on the numeric keypad.");
  EXPECT_EQ(screen.Inner(0, 7, 56), "      Text #      Size        Color        Angle     PIC");
  EXPECT_EQ(screen.Inner(53, 8, 4), "Font");
  EXPECT_EQ(screen.Inner(0, 12, 4), "Text");
  struct ListRows {
    int col, row, width;
    std::vector<std::string> rows;
  } lists[] = {
      {5, 8, 6, {"\xFB 1", "  2", "  3"}},
      {15, 8, 8, {"\xFB  8 pt", "  10 pt", "  12 pt"}},
      {27, 8, 10, {"\xFB White", "  Green", "  Cyan"}},
      {41, 8, 7, {"\xFB   0\xF8", "   90\xF8", "  180\xF8"}},
      {52, 9, 4, {"\xFB 1", "  2"}},
  };
  for (const auto& list : lists) {
    for (size_t i = 0; i < list.rows.size(); ++i) {
      std::string row = list.rows[i];
      row.resize(size_t(list.width), ' ');
      EXPECT_EQ(screen.Inner(list.col, list.row + int(i), list.width), Utf8(row)) << list.col << " " << i;
    }
  }
  EXPECT_EQ(screen.Inner(1, 13, 56), std::string(56, ' '));
  EXPECT_EQ(screen.Inner(26, 16, 6), "< ok >");
  // With the focus on it the button's caption reads OK in capitals.
  EXPECT_EQ(e.Screen(2).Inner(26, 16, 6), "< OK >");
}

TEST(AddTextDialog, MovingInTheNumberListShowsThatRecord) {
  Editing e("<Down><Cells 1><Enter><Cells 2><Esc>", "HELV_VGA.FON");
  e.Text(2) = MapText{"Lima", 5, 4, 3, 0, 0, 0, 0, 0, 0, 2};
  ASSERT_TRUE(e.Run().finished);
  const TextDialogScreen moved = e.Screen(1);
  EXPECT_EQ(moved.Inner(5, 8, 6), Utf8("\xFB 1   "));  // the mark stays until ENTER
  EXPECT_EQ(moved.Inner(5, 9, 6), "  2   ");
  EXPECT_EQ(moved.Inner(1, 13, 56), "Lima" + std::string(52, ' '));
  EXPECT_EQ(moved.Inner(15, 10, 8), Utf8("\xFB 18 pt "));  // the list scrolled to size 5
  EXPECT_EQ(moved.Inner(27, 10, 10), Utf8("\xFB Red     "));
  EXPECT_EQ(moved.Inner(41, 10, 7), Utf8("\xFB 180\xF8 "));
  EXPECT_EQ(moved.Inner(52, 10, 4), Utf8("\xFB 2 "));
  EXPECT_EQ(e.Screen(2).Inner(5, 9, 6), Utf8("\xFB 2   "));
  // ENTER made it the current number; Esc changed no record.
  EXPECT_EQ(e.number, 2);
  EXPECT_EQ(e.Text(2).Text, "Lima");
  EXPECT_EQ(e.Text(1).Text, "");
}

TEST(AddTextDialog, ThereIsNoHundredAndFirstText) {
  Editing e("<End><Down><PgDn><Enter><Cells 1><Esc>");
  ASSERT_TRUE(e.Run().finished);
  EXPECT_EQ(e.number, 100);
  const TextDialogScreen screen = e.Screen(1);
  EXPECT_EQ(screen.Inner(5, 10, 6), Utf8("\xFB 100 "));
  EXPECT_EQ(screen.Inner(5, 9, 6), "  99  ");
}

TEST(AddTextDialog, OkStoresTheChoicesAndPlaces) {
  // Size 2, colour 4, angle 2, PIC font 2, the text, OK; then Esc ends the placing.
  Editing e("<Tab><Down><Enter><Down><Down><Down><Enter><Down><Enter><Down><Enter>  Quito <Enter><Enter><Esc>");
  e.number = 5;
  e.Text(5).Left = 100, e.Text(5).Bottom = 200;
  ASSERT_TRUE(e.Run().finished);
  const MapText& r = e.Text(5);
  EXPECT_EQ(r.Text, "Quito");
  EXPECT_EQ(r.Size, 2);
  EXPECT_EQ(r.Color, 4);
  EXPECT_EQ(r.Angle, 2);
  EXPECT_EQ(r.PicFont, 2);
  // Esc before any ENTER kept the anchor; the centre goes with the new measures.
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Bottom, 200);
  EXPECT_GT(r.PixelHeight, 0);
  EXPECT_EQ(r.CenterX, 100 + r.PixelHeight / 2);
  EXPECT_LT(r.CenterY, 200);
}

TEST(AddTextDialog, ADoubleQuoteIsRefusedWithTheErrorBeep) {
  // Typed, and as a character code; everything else around it is taken.
  Editing e(kTabs5 + "Say \"hi<Char 34>, Bob<Enter><Enter><Esc>");
  ASSERT_TRUE(e.Run().finished);
  EXPECT_EQ(e.Text(1).Text, "Say hi, Bob");
  EXPECT_EQ(e.s.terminal.TonesPlayed(), 4);  // two error beeps of two tones
}

TEST(AddTextDialog, MapTextCharacters) {
  EXPECT_FALSE(MapTextAccepts('"'));
  for (int ch : {int(' '), int('a'), int(','), int('\''), 248, 255}) EXPECT_TRUE(MapTextAccepts(ch)) << ch;
  for (int ch : {0, 13, 27, 127, 256}) EXPECT_FALSE(MapTextAccepts(ch)) << ch;
  EXPECT_EQ(MapTextCharacters().size(), 256u - 32 - 2);
}

TEST(AddTextDialog, CourierShowsAndStoresALargeSizeAsTheFirst) {
  Editing e(kTabs5 + "Rome<Enter><Enter><Esc>");
  e.Text(1) = MapText{"", 5, 1, 1, 0, 0, 0, 0, 0, 0, 1};
  ASSERT_TRUE(e.Run().finished);
  EXPECT_EQ(e.Text(1).Text, "Rome");
  EXPECT_EQ(e.Text(1).Size, 1);
}

TEST(AddTextDialog, LeavingWithoutAText) {
  struct Case {
    const char* what;
    std::string keys;
    bool mouse;
  } cases[] = {
      {"Esc after typing", kTabs5 + "Oslo<Enter><Esc>", false},
      {"OK with a blank text", kTabs5 + "<Tab><Enter>", false},
      {"a click outside the window", kTabs5 + "Oslo<Click 4 400>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editing e(c.keys, "COUR_VGA.FON", c.mouse);
    e.Text(1).Size = 2;
    // The dialog ends with the script's last key: nothing is placed.
    ASSERT_TRUE(e.Run().finished);
    EXPECT_EQ(e.Text(1).Text, "");
    EXPECT_EQ(e.Text(1).Size, 2);
    EXPECT_EQ(e.Text(1).PixelHeight, 0);
  }
}

TEST(AddTextDialog, WithoutAFaceTheFontIsChosenFirst) {
  // The pick list left with Esc: no face, no dialog.
  Editing none("<Esc>", nullptr);
  ASSERT_TRUE(none.Run().finished);
  EXPECT_EQ(none.s.p.LoadedFace, kNoFace);
  // Courier picked: the dialog follows.
  Editing picked("<Enter><Cells 1><Esc>", nullptr);
  ASSERT_TRUE(picked.Run().finished);
  EXPECT_EQ(picked.s.p.LoadedFace, kCourierFace);
  EXPECT_NE(picked.s.Dump(1)[7].find(" ADD TEXT TO MAP "), std::string::npos);
}

}  // namespace
}  // namespace klux::testing
