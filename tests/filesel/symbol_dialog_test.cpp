// The symbol dialog on a started VGA program: where everything stands, the
// marks, and what OK and Esc leave in the setting.
#include "filesel/symbol_dialog.h"

#include "platform/cp437.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

// Inner cells of the dialog on the VGA screen: the frame's top left corner
// is at 0-based column 14 and row 6 (3 + the screen's 4 rows of offset).
struct SymbolScreen {
  std::vector<std::string> rows;
  std::string Inner(int col, int row, int length) const {
    const size_t r = size_t(7 + row);
    return r < rows.size() ? CellText(rows[r], 15 + col, length) : std::string();
  }
};

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

TEST(SymbolDialog, LayoutAndMarks) {
  StartedProgram s("<Cells 1><Tab><Tab><Tab><Cells 2><Esc>");
  SymbolSetting setting{9, 12, "05"};  // a red cross of size 5
  ASSERT_TRUE(s.Run([&](Program& p) { ChooseSymbol(p, setting); }));
  const SymbolScreen screen{s.Dump(1)};
  ASSERT_GT(screen.rows.size(), 30u);
  // Frame from column 15 to 65 and row 3 to 21, 4 rows down on VGA.
  EXPECT_EQ(CellText(screen.rows[6], 14, 1), Utf8("\xDA"));
  EXPECT_EQ(CellText(screen.rows[6], 64, 1), Utf8("\xBF"));
  EXPECT_NE(screen.rows[6].find(" ENTER SYMBOL TYPE, COLOR, & SIZE "), std::string::npos);
  EXPECT_EQ(CellText(screen.rows[24], 14, 1), Utf8("\xC0"));  // bottom frame on row 21 + 4
  EXPECT_EQ(screen.Inner(1, 1, 46), Utf8("TAB between boxes.  Move in box with \x18\x19, press"));
  EXPECT_EQ(screen.Inner(1, 2, 44), "ENTER to select item.  Size has no effect on");
  EXPECT_EQ(screen.Inner(1, 3, 48), "line or point symbol types.  Press OK when done.");
  EXPECT_EQ(screen.Inner(4, 5, 42), "Symbol Type             Color         Size");
  EXPECT_EQ(screen.Inner(40, 6, 8), "(pixels)");
  const char* symbols[] = {"  Line",          "  Point",         "\xFB Cross",
                           "  Open square",   "  Solid square",  "  Open diamond",
                           "  Solid diamond", "  Open triangle", "  Solid triangle"};
  for (int i = 0; i < 9; ++i) {
    std::string row = symbols[i];
    row.resize(18, ' ');
    EXPECT_EQ(screen.Inner(1, 6 + i, 18), Utf8(row)) << i;
  }
  const char* colors[] = {"  White", "  Green", "  Cyan", "\xFB Red", "  Magenta", "  Yellow"};
  for (int i = 0; i < 6; ++i) {
    std::string row = colors[i];
    row.resize(11, ' ');
    EXPECT_EQ(screen.Inner(25, 6 + i, 11), Utf8(row)) << i;
  }
  EXPECT_EQ(screen.Inner(43, 8, 2), "05");
  EXPECT_EQ(screen.Inner(29, 15, 6), "< ok >");
  // With the focus on it the button reads OK in capitals.
  EXPECT_EQ(SymbolScreen{s.Dump(2)}.Inner(29, 15, 6), "< OK >");
  // Esc stored nothing.
  EXPECT_EQ(setting.SymbolType, 9);
  EXPECT_EQ(setting.Color, 12);
  EXPECT_EQ(setting.SymbolSize, "05");
}

struct ChoiceCase {
  const char* keys;
  const char* video;
  SymbolSetting before;
  bool confirmed;
  SymbolSetting after;
};

TEST(SymbolDialog, WhatIsStored) {
  const ChoiceCase cases[] = {
      // Cross, then Red, size 7 typed and entered, OK.
      {"<Down><Down><Enter><Down><Down><Enter><Del><Del>7<Enter><Enter>", "VGA", {1, 10, "03"}, true, {9, 12, "7"}},
      // A row only moved to, not chosen with ENTER, is not taken.
      {"<Down><Down><Tab><Down><Tab><Tab><Enter>", "VGA", {1, 10, "03"}, true, {1, 10, "03"}},
      // A size typed but not entered stays out.
      {"<Tab><Tab><Del><Del>9<Tab><Enter>", "VGA", {2, 10, "03"}, true, {2, 10, "03"}},
      // Esc after choosing a new style keeps the old one, but an entered size stays.
      {"<Down><Down><Enter><Tab><Del><Del>6<Enter><Esc>", "VGA", {1, 10, "03"}, false, {1, 10, "6"}},
      // A solid diamond with size 0: "01" on EGA, "02" on CGA.
      {"<End><Up><Up><Enter><Tab><Del><Del>0<Enter><Enter>", "EGA", {1, 10, "03"}, true, {6, 10, "01"}},
      {"<End><Up><Up><Enter><Tab><Del><Del>0<Enter><Enter>", "CGA", {1, 10, "03"}, true, {6, 10, "02"}},
      // A solid triangle with size 1 gets "02".
      {"<End><Enter><Tab><Del><Del>1<Enter><Enter>", "VGA", {1, 10, "03"}, true, {8, 10, "02"}},
      // On the monochrome EGA a white symbol is stored as colour 0.
      {"<Tab><Home><Enter><Tab><Enter>", "EGAMONO", {1, 0, "03"}, true, {1, 0, "03"}},
      // A slot without a file starts at "  Line".
      {"<Tab><Tab><Tab><Enter>", "VGA", {0, 10, "03"}, true, {1, 10, "03"}},
      // A size typed over the full field replaces it, character by character.
      {"<Tab><Tab>12<Enter><Enter>", "VGA", {1, 10, "03"}, true, {1, 10, "12"}},
      {"<Tab><Tab>5<Enter><Enter>", "VGA", {1, 10, "03"}, true, {1, 10, "53"}},
      {"<Tab><Tab><Right>7<Enter><Enter>", "VGA", {1, 10, "03"}, true, {1, 10, "07"}},
      {"<Tab><Tab>456<Enter><Enter>", "VGA", {1, 10, "03"}, true, {1, 10, "45"}},
  };
  for (const ChoiceCase& c : cases) {
    StartedProgram s(c.keys, c.video);
    SymbolSetting setting = c.before;
    bool confirmed = false;
    ASSERT_TRUE(s.Run([&](Program& p) { confirmed = ChooseSymbol(p, setting); })) << c.keys;
    EXPECT_EQ(confirmed, c.confirmed) << c.keys;
    EXPECT_EQ(setting.SymbolType, c.after.SymbolType) << c.keys << " " << c.video;
    EXPECT_EQ(setting.Color, c.after.Color) << c.keys << " " << c.video;
    EXPECT_EQ(setting.SymbolSize, c.after.SymbolSize) << c.keys << " " << c.video;
  }
}

TEST(SymbolDialog, ReopenedMarksTheStoredCross) {
  StartedProgram s("<Down><Down><Enter><Tab><Tab><Enter><Cells 1><Esc>");
  SymbolSetting setting{1, 10, "03"};
  ASSERT_TRUE(s.Run([&](Program& p) {
    ChooseSymbol(p, setting);
    ChooseSymbol(p, setting);
  }));
  EXPECT_EQ(setting.SymbolType, 9);
  EXPECT_EQ(SymbolScreen{s.Dump(1)}.Inner(1, 8, 7), Utf8("\xFB Cross"));
}

TEST(SymbolDialog, ClickOutsideCloses) {
  StartedProgram s("<Down><Enter><Click 4 470>", "VGA", true);
  SymbolSetting setting{1, 10, "03"};
  bool confirmed = true;
  ASSERT_TRUE(s.Run([&](Program& p) { confirmed = ChooseSymbol(p, setting); }));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(setting.SymbolType, 1);
}

}  // namespace
}  // namespace klux::testing
