// The pick list and the text viewer with keys and clicks.
#include <gtest/gtest.h>

#include "kit/kit_fixture.h"
#include "platform/keys.h"
#include "platform/kit/pick_list.h"
#include "platform/kit/text_viewer.h"

namespace klux {
namespace {

using kittest::Desk;

// The highlight check below finds 0x07 on the current line and 0x70, the window's own attribute,
// on the others.
constexpr ItemColors kColors{0x70, 0x07, 0x70, 0x70};
const std::vector<std::string> kLines = {" one ", " two ", " three ", " four ", " five "};

TEST(PickList, KeysAndClicksChooseOrLeave) {
  Desk probe;
  // Window inner area starts at screen column 20, row 5; lines at inner row 2.
  const auto click = [&](int col, int row) {
    return "<Click " + std::to_string(probe.X(col)) + " " + std::to_string(probe.Y(row)) + ">";
  };
  struct Case {
    std::string script;
    int initial, line;
    bool escaped;
  } cases[] = {
      {"<Enter>", 2, 2, false},
      {"<Down><Down><Enter>", 2, 4, false},
      {"<Down><Down><Down><Down><Enter>", 2, 5, false},
      {"<Up><Home><Enter>", 3, 1, false},
      {"<End><Enter>", 1, 5, false},
      {"<Down><Esc>", 1, 2, true},
      {"x<F1><Enter>", 1, 1, false},  // other keys do nothing
      {click(22, 10) + click(22, 10), 1, 4, false},
      {click(22, 8) + click(70, 30), 1, 2, true},
      {click(19, 7) + "<Enter>", 3, 3, false},  // the frame is not leaving
  };
  for (const Case& c : cases) {
    Desk d(c.script.c_str(), true);
    Window w(d.kit, {20, 5, 40, 14}, 1, 0x70, "SELECT");
    const PickResult r = PickList(w, 1, 2, 10, kLines, c.initial, kColors);
    EXPECT_EQ(r.line, c.line) << c.script;
    EXPECT_EQ(r.escaped, c.escaped) << c.script;
  }
}

TEST(PickList, LinesAreShownWithTheCurrentOneHighlighted) {
  Desk d("<Down>");
  Window w(d.kit, {20, 5, 40, 14}, 1, 0x70, "SELECT");
  // With only one Down scripted, PickList throws SessionEnd before a choice, leaving the list
  // drawn for the checks.
  EXPECT_THROW(PickList(w, 1, 2, 10, kLines, 3, kColors), SessionEnd);
  EXPECT_EQ(d.Row(7, 21, 10), " one      ");
  EXPECT_EQ(d.Row(11, 21, 10), " five     ");
  EXPECT_EQ(d.AttrAt(21, 10), 0x07);  // line 4 after one Down from line 3
  EXPECT_EQ(d.AttrAt(21, 9), 0x70);
}

// Thirty numbered lines in the viewer tests' 10-row window allow a highest top of 30 - 10 = 20.
std::vector<std::string> ReportLines(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(TextViewer, ScrollsAndHandsBackOtherKeys) {
  // key is what Wait hands back and top the first line shown after it: PgDn moves 10 and End goes
  // to 20, so End, PgUp, Up gives 20 - 10 - 1 = 9, and Home then Up stays at 0.
  struct Case {
    const char* script;
    int key, top;
  } cases[] = {
      {"<F1>", key::Fn(1), 0},     {"<Down><Down><Esc>", key::Esc, 2}, {"<PgDn>x", 'x', 10},
      {"<PgDn><PgDn><PgDn>x", 'x', 20}, {"<End><Down>x", 'x', 20},       {"<End><PgUp><Up>x", 'x', 9},
      {"<Down><Home><Up>x", 'x', 0},
  };
  for (const Case& c : cases) {
    Desk d(c.script);
    Window w(d.kit, {1, 2, 80, 13}, 1, 0x17);  // 10 inner rows
    TextViewer viewer(w, ReportLines(30), 0x17);
    const ViewerEvent e = viewer.Wait();
    EXPECT_EQ(e.key, c.key) << c.script;
    EXPECT_FALSE(e.closedByMouse);
    EXPECT_EQ(viewer.Top(), c.top) << c.script;
    // Screen row 2 from column 1 is the first inner row, so it shows the top line.
    EXPECT_EQ(d.Row(2, 1, 8), ("line " + std::to_string(c.top) + "   ").substr(0, 8)) << c.script;
  }
}

TEST(TextViewer, ContinuesWhereItStoodAndClosesOnAClickOutside) {
  Desk probe;
  const std::string script = "<Down><F1><Down>" + std::string("<Click ") + std::to_string(probe.X(40)) + " " +
                             std::to_string(probe.Y(20)) + ">";
  Desk d(script.c_str(), true);
  Window w(d.kit, {1, 2, 80, 13}, 1, 0x17);
  TextViewer viewer(w, ReportLines(30), 0x17);
  EXPECT_EQ(viewer.Wait().key, key::Fn(1));
  // This Wait continues from top 1 rather than restarting: one more Down makes 2 before the click
  // outside closes the viewer.
  const ViewerEvent e = viewer.Wait();
  EXPECT_TRUE(e.closedByMouse);
  EXPECT_EQ(viewer.Top(), 2);
}

TEST(TextViewer, FewerLinesThanRowsDoNotScroll) {
  Desk d("<PgDn><End>x");
  Window w(d.kit, {1, 2, 80, 13}, 1, 0x17);
  TextViewer viewer(w, ReportLines(4), 0x17);
  EXPECT_EQ(viewer.Wait().key, 'x');
  EXPECT_EQ(viewer.Top(), 0);
  // Screen row 6 is inner row 4, below the last of the four lines, so it stays blank.
  EXPECT_EQ(d.Row(6, 1, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace klux
