// The MAP PLACEMENT ON PAGE IN INCHES window on a started VGA program.
#include "output/print_map.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

// Frame from column 15 to 65 and row 6 to 20, four rows down on VGA: the
// first inner cell is at 0-based column 15, row 10.
std::string Inner(const std::vector<std::string>& rows, int col, int row, int length) {
  const size_t r = size_t(10 + row);
  return r < rows.size() ? CellText(rows[r], 15 + col, length) : std::string();
}

const PagePlacement kVgaDefault{334, 125, 600, 433};

TEST(PlaceMapOnPage, Layout) {
  StartedProgram s("<Cells 1><Tab><Cells 2><Esc>");
  PagePlacement pl = kVgaDefault;
  ASSERT_TRUE(s.Run([&](Program& p) { PlaceMapOnPage(p, pl); }));
  const auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 25u);
  EXPECT_NE(rows[9].find("MAP PLACEMENT ON PAGE IN INCHES"), std::string::npos);
  EXPECT_EQ(CellText(rows[9], 14, 1), "\u250C");
  EXPECT_EQ(CellText(rows[9], 64, 1), "\u2510");
  EXPECT_EQ(CellText(rows[23], 14, 1), "\u2514");
  EXPECT_EQ(Inner(rows, 1, 1, 47), "Position map on page with TOP and LEFT MARGINS.");
  EXPECT_EQ(Inner(rows, 1, 2, 47), "Adjust size of printed map with MAP WIDTH.  MAP");
  EXPECT_EQ(Inner(rows, 1, 3, 43), "HEIGHT is controlled by MAP WIDTH.  Default");
  EXPECT_EQ(Inner(rows, 1, 4, 43), "values place map in center of printed page.");
  EXPECT_EQ(Inner(rows, 1, 6, 45), "TAB between items.  Press ENTER on the < OK >");
  EXPECT_EQ(Inner(rows, 1, 7, 20), "button to print map.");
  EXPECT_EQ(Inner(rows, 5, 9, 38), "TOP MARGIN:  03.3    LEFT MARGIN: 01.3");
  EXPECT_EQ(Inner(rows, 5, 10, 38), " MAP WIDTH:  06.0     MAP HEIGHT: 04.3");
  // The button has the focus first.
  EXPECT_EQ(Inner(rows, 21, 12, 6), "< OK >");
  EXPECT_EQ(Inner(s.Dump(2), 21, 12, 6), "< ok >");
  EXPECT_EQ(s.p.Result, ResultCode::CancelPrintMap);
}

TEST(PlaceMapOnPage, WhatIsHandedOn) {
  struct Case {
    const char* keys;
    PagePlacement after;
    ResultCode result;
  } cases[] = {
      // Unchanged: the margins and width as the fields read (1.25 inches
      // showed as 01.3), the height exact.
      {"<Enter>", {330, 130, 600, 433}, ResultCode::None},
      // A narrower map keeps its shape: 3 x 433 / 600 = 2.165 inches, 216 (half to even).
      {"<Tab><Tab><Tab>03.0<Tab><Enter>", {330, 130, 300, 216}, ResultCode::None},
      // ENTER settles a field and moves on; the third character becomes ".".
      {"<Tab>0612<Enter><Tab><Tab><Enter>", {620, 130, 600, 433}, ResultCode::None},
      {"<Tab><Tab>2<Del><Del><Del><Tab><Tab><Enter>", {330, 200, 600, 433}, ResultCode::None},
      // Esc, even after changes, hands back what came in.
      {"<Tab><Tab><Tab>03.0<Tab><Esc>", kVgaDefault, ResultCode::CancelPrintMap},
  };
  for (const Case& c : cases) {
    StartedProgram s(c.keys);
    PagePlacement pl = kVgaDefault;
    ASSERT_TRUE(s.Run([&](Program& p) { PlaceMapOnPage(p, pl); })) << c.keys;
    EXPECT_EQ(pl.Top, c.after.Top) << c.keys;
    EXPECT_EQ(pl.Left, c.after.Left) << c.keys;
    EXPECT_EQ(pl.Width, c.after.Width) << c.keys;
    EXPECT_EQ(pl.Height, c.after.Height) << c.keys;
    EXPECT_EQ(s.p.Result, c.result) << c.keys;
  }
}

TEST(PlaceMapOnPage, WidthRedrawsTheHeight) {
  StartedProgram s("<Tab><Tab><Tab>03.0<Cells 1><Tab><Cells 2><Esc>");
  PagePlacement pl = kVgaDefault;
  ASSERT_TRUE(s.Run([&](Program& p) { PlaceMapOnPage(p, pl); }));
  // Typing alone changes nothing else; leaving the field does.
  EXPECT_EQ(Inner(s.Dump(1), 5, 10, 38), " MAP WIDTH:  03.0     MAP HEIGHT: 04.3");
  EXPECT_EQ(Inner(s.Dump(2), 5, 10, 38), " MAP WIDTH:  03.0     MAP HEIGHT: 02.2");
}

}  // namespace
}  // namespace klux::testing
