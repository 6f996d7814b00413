// The menu bar: hot letters, drawing, keys and mouse, checks and the screen given back.
#include <gtest/gtest.h>

#include "kit/kit_fixture.h"
#include "platform/keys.h"
#include "platform/kit/menu_bar.h"

namespace klux {
namespace {

using kittest::Desk;

constexpr MenuColors kColors{0x70, 0x07, 0x0F, 0x7F};

std::string Coded(int hot, const char* text) { return std::string(1, char(hot)) + text; }
std::string CodedTitle(int hot, int col, const char* text) { return std::string{char(hot), char(col)} + text; }

std::vector<Menu> TestMenus() {
  return {
      MenuFromCoded(CodedTitle(1, 0, "Projection"), {Coded(1, "Mercator"), Coded(1, "Equirectangular"), "",
                                                     Coded(5, "Equidistant conic"), Coded(2, "Exit")}),
      MenuFromCoded(CodedTitle(1, 16, "Map Design"), {Coded(1, "Map Boundaries"), Coded(10, "Standard Parallels")}),
      MenuFromCoded(CodedTitle(1, 50, "Run     "), {Coded(6, "Size 100%"), Coded(7, "Size  70%")}),
  };
}

TEST(MenuCoding, HotLetterAndColumnCodes) {
  const Menu m = TestMenus()[1];
  EXPECT_EQ(m.title, "Map Design");
  EXPECT_EQ(m.hot, 1);
  EXPECT_EQ(m.column, 16);
  EXPECT_EQ(m.items[1].text, "Standard Parallels");
  EXPECT_EQ(HotLetter(m.items[1].text, m.items[1].hot), 'P');
  EXPECT_TRUE(TestMenus()[0].items[2].IsSeparator());
  EXPECT_EQ(HotLetter("Exit", 2), 'X');
  EXPECT_EQ(HotLetter("Exit", 0), 0);
  EXPECT_EQ(HotLetter("Exit", 5), 0);
  EXPECT_TRUE(MenuItemFromCoded("\x05").IsSeparator());  // too short: no text
}

// A letter chooses the first item that has it: a repeated one is found,
// whatever case it is written in, and separators and items without a hot
// letter repeat nothing.
TEST(MenuCoding, ARepeatedHotLetterIsFound) {
  EXPECT_EQ(RepeatedHotLetter(TestMenus()[0]), 0);
  EXPECT_EQ(RepeatedTitleHotLetter(TestMenus()), 0);
  const Menu repeated =
      MenuFromCoded(CodedTitle(1, 0, "Projection"), {Coded(1, "Mercator"), "", Coded(1, "Equirectangular"),
                                                     Coded(0, "Nothing"), Coded(0, "None"), Coded(5, "Equal Earth")});
  EXPECT_EQ(RepeatedHotLetter(repeated), 0);
  const Menu equalEarth =
      MenuFromCoded(CodedTitle(1, 0, "Projection"), {Coded(1, "Equirectangular"), Coded(1, "equal Earth")});
  EXPECT_EQ(RepeatedHotLetter(equalEarth), 'E');
  std::vector<Menu> titles = TestMenus();
  titles.push_back(MenuFromCoded(CodedTitle(2, 60, "Print"), {}));
  EXPECT_EQ(RepeatedTitleHotLetter(titles), 'R');
}

// The bar takes no menu whose hot letters repeat: the test build stops at
// once, wherever the menu came from.
TEST(MenuBarDeathTest, ARepeatedHotLetterStopsTheTestBuild) {
  std::vector<Menu> menus = TestMenus();
  menus[0].items.push_back(MenuItemFromCoded(Coded(1, "Equal Earth")));
  EXPECT_DEBUG_DEATH(
      {
        Desk d("");
        MenuBar bar(d.kit, menus, kColors);
      },
      "RepeatedHotLetter");
}

TEST(MenuBar, KeyScriptsChooseOrHandKeysBack) {
  struct Case {
    const char* script;
    int menu, item, key;
  } cases[] = {
      {"<Alt>P<Down><Enter>", 1, 2, 0},
      {"<Alt-P>x", 1, 5, 0},
      {"<Alt-p>X", 1, 5, 0},
      {"<Alt>R<Enter>", 3, 1, 0},
      {"<Alt>r7", 3, 2, 0},
      {"<Alt-M>p", 2, 2, 0},
      {"<Alt-P><Down><Down><Enter>", 1, 4, 0},  // over the separator
      {"<Alt-P><Up><Enter>", 1, 5, 0},          // round from the first to the last
      {"<Alt-P><End><Home><Enter>", 1, 1, 0},
      {"<Alt-P><Right><Enter>", 2, 1, 0},
      {"<Alt-P><Left><Down><Enter>", 3, 2, 0},
      {"<Alt-P><Alt-R><Enter>", 3, 1, 0},
      {"<Alt><Right><Right><Enter><Enter>", 3, 1, 0},
      {"<Alt><Down><Enter>", 1, 1, 0},
      {"<Alt-P><Esc>M<Enter>", 2, 1, 0},  // Esc goes back to the bar
      {"<Alt-P>q<Enter>", 1, 1, 0},       // no item with that letter
      {"<Alt-P><Alt-X>", 1, 5, 0},        // Alt still held for the item: Alt+P+X
      {"<Alt-P><Alt-E>", 1, 2, 0},
      {"<Alt-P><Alt-M><Enter>", 2, 1, 0},  // a title's letter opens that menu
      {"<Alt-P><Alt-Q><Enter>", 1, 1, 0},
      {"<Alt-P><Esc><Esc>T", 0, 0, 'T'},
      {"<Alt-P><Alt>t", 0, 0, 't'},
      {"<Alt><Alt>b", 0, 0, 'b'},
      {"T", 0, 0, 'T'},
      {"<F1>", 0, 0, key::F1},
      {"<Alt-Q>", 0, 0, key::AltLetter('Q')},
  };
  for (const Case& c : cases) {
    Desk d(c.script);
    MenuBar bar(d.kit, TestMenus(), kColors);
    bar.SetOn(true);
    const MenuEvent ev = bar.Wait();
    EXPECT_EQ(ev.menu, c.menu) << c.script;
    EXPECT_EQ(ev.item, c.item) << c.script;
    EXPECT_EQ(ev.key, c.key) << c.script;
    EXPECT_EQ(ev.IsChoice(), c.menu != 0) << c.script;
  }
}

TEST(MenuBar, BarIsDrawnOnTheTopRow) {
  Desk d;
  MenuBar bar(d.kit, TestMenus(), kColors);
  EXPECT_EQ(d.Row(0, 0, 12), std::string(12, ' '));  // nothing before it is on
  EXPECT_EQ(d.text.GetCell(0, 0), Cell{});
  bar.SetOn(true);
  EXPECT_EQ(d.Row(0, 0, 12), " Projection ");
  EXPECT_EQ(d.Row(0, 16, 12), " Map Design ");
  EXPECT_EQ(d.Row(0, 50, 10), " Run      ");
  EXPECT_EQ(d.AttrAt(0, 0), 0x70);
  EXPECT_EQ(d.AttrAt(1, 0), 0x7F);  // hot letter P
  EXPECT_EQ(d.AttrAt(2, 0), 0x70);
  EXPECT_EQ(d.AttrAt(17, 0), 0x7F);
  EXPECT_EQ(d.AttrAt(79, 0), 0x70);  // the bar spans the screen
  bar.SetOn(false);
  d.text.PutText(0, 0, " Esc: goto menu", 0x70);
  EXPECT_EQ(d.Row(0, 0, 15), " Esc: goto menu");
}

TEST(MenuBar, OpenPullDownShowsItemsSeparatorsAndChecks) {
  Desk d("<Alt-P><Down>");
  MenuBar bar(d.kit, TestMenus(), kColors);
  bar.SetOn(true);
  bar.SetCheck(1, 1, true);
  EXPECT_THROW(bar.Wait(), SessionEnd);  // the script ends with the menu open
  // Title highlighted, hot letter in its own colour.
  EXPECT_EQ(d.AttrAt(0, 0), 0x07);
  EXPECT_EQ(d.AttrAt(1, 0), 0x0F);
  // The pull-down: widest item 17 characters, frame from column 0 to 20.
  EXPECT_EQ(d.text.GetCell(0, 1).ch, 218);
  EXPECT_EQ(d.text.GetCell(20, 1).ch, 191);
  EXPECT_EQ(d.Row(2, 1, 19), "\xFBMercator          ");
  EXPECT_EQ(d.Row(3, 1, 19), " Equirectangular   ");
  EXPECT_EQ(d.Row(4, 0, 21), "\xC3" + std::string(19, '\xC4') + "\xB4");
  EXPECT_EQ(d.Row(5, 1, 19), " Equidistant conic ");
  EXPECT_EQ(d.text.GetCell(20, 7).ch, 217);
  // Item 2 is highlighted, its hot letter too; the others are plain.
  EXPECT_EQ(d.AttrAt(1, 3), 0x07);
  EXPECT_EQ(d.AttrAt(2, 3), 0x0F);
  EXPECT_EQ(d.AttrAt(3, 3), 0x07);
  EXPECT_EQ(d.AttrAt(2, 2), 0x7F);
  EXPECT_EQ(d.AttrAt(3, 2), 0x70);
  EXPECT_EQ(d.AttrAt(6, 5), 0x7F);  // "d" of Equidistant
  EXPECT_EQ(d.AttrAt(3, 6), 0x7F);  // "x" of Exit
}

TEST(MenuBar, ChoosingClosesTheMenuAndRestoresTheScreen) {
  Desk d("<Alt-P><Down><Enter>");
  d.Paint();
  MenuBar bar(d.kit, TestMenus(), kColors);
  bar.SetOn(true);
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  const std::vector<Cell> cells = d.AllCells();
  EXPECT_TRUE(bar.Wait().IsChoice());
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.AllCells(), cells);
}

TEST(MenuBar, ChecksStayUntilCleared) {
  Desk d("<Alt-P><Enter><Alt-P><Down><Enter>");
  MenuBar bar(d.kit, TestMenus(), kColors);
  bar.SetOn(true);
  EXPECT_EQ(bar.Wait().item, 1);
  EXPECT_FALSE(bar.Checked(1, 1));  // marking is the caller's
  EXPECT_EQ(bar.Wait().item, 2);
  bar.SetCheck(1, 2, true);
  EXPECT_TRUE(bar.Checked(1, 2));
  bar.SetCheck(1, 2, false);
  EXPECT_FALSE(bar.Checked(1, 2));
  bar.SetCheck(9, 1, true);  // out of range: ignored
  bar.SetCheck(1, 99, true);
  EXPECT_FALSE(bar.Checked(9, 1));
}

TEST(MenuBar, MenuOpensOnTheItemLastChosen) {
  struct Case {
    int lastChosen;
    const char* script;
    int item;
  } cases[] = {
      {4, "<Alt-P><Enter>", 4},       {4, "<Alt-P><Down><Enter>", 5}, {4, "<Alt-P><Up><Enter>", 2},
      {3, "<Alt-P><Enter>", 1},       // a separator
      {9, "<Alt-P><Enter>", 1},       // out of range
      {0, "<Alt-P><Enter>", 1},       {5, "<Alt><Down><Enter>", 5},   {2, "<Alt-P><Esc><Down><Enter>", 2},
  };
  for (const Case& c : cases) {
    Desk d(c.script);
    MenuBar bar(d.kit, TestMenus(), kColors);
    bar.SetLastChosen(1, c.lastChosen);
    bar.SetLastChosen(7, 1);  // no such menu: ignored
    bar.SetOn(true);
    const MenuEvent ev = bar.Wait();
    EXPECT_EQ(ev.menu, 1) << c.script;
    EXPECT_EQ(ev.item, c.item) << c.lastChosen << " " << c.script;
  }
  // The highlight is drawn there when the menu opens.
  Desk d("<Alt-P>");
  MenuBar bar(d.kit, TestMenus(), kColors);
  bar.SetLastChosen(1, 4);
  bar.SetOn(true);
  EXPECT_THROW(bar.Wait(), SessionEnd);
  EXPECT_EQ(d.AttrAt(3, 2), 0x70);  // Mercator
  EXPECT_EQ(d.AttrAt(3, 5), 0x07);  // Equidistant conic
}

TEST(MenuBar, SwitchedOffBarHandsBackEveryKey) {
  Desk d("<Alt><Alt-P>x");
  MenuBar bar(d.kit, TestMenus(), kColors);
  EXPECT_EQ(bar.Wait().key, key::AltAlone);
  EXPECT_EQ(bar.Wait().key, key::AltLetter('P'));
  EXPECT_EQ(bar.Wait().key, 'x');
}

TEST(MenuBar, MouseOpensTitlesAndChoosesItems) {
  Desk probe;
  const auto click = [&](int col, int row) {
    return "<Click " + std::to_string(probe.X(col)) + " " + std::to_string(probe.Y(row)) + ">";
  };
  struct Case {
    std::string script;
    int menu, item, key;
  } cases[] = {
      // Map Design's menu opens under its title at column 16; item 2 on row 3.
      {click(20, 0) + click(20, 3), 2, 2, 0},
      {click(55, 0) + click(52, 2), 3, 1, 0},
      // A click on the separator does nothing; one beside the menu closes it.
      {click(3, 0) + click(5, 4) + click(5, 5), 1, 4, 0},
      {click(3, 0) + click(60, 20) + "k", 0, 0, 'k'},
  };
  for (const Case& c : cases) {
    Desk d(c.script.c_str(), true);
    d.Paint();
    MenuBar bar(d.kit, TestMenus(), kColors);
    bar.SetOn(true);
    const std::vector<uint8_t> pixels = d.screen.Pixels();
    const MenuEvent ev = bar.Wait();
    EXPECT_EQ(ev.menu, c.menu) << c.script;
    EXPECT_EQ(ev.item, c.item) << c.script;
    EXPECT_EQ(ev.key, c.key) << c.script;
    EXPECT_EQ(d.screen.Pixels(), pixels) << c.script;
  }
}

// With the bar idle, a press away from its titles and the wheel are the
// caller's (a map under the bar turns with them); neither is a key. With a
// menu open the wheel does nothing and a click away closes it.
TEST(MenuBar, IdleHandsBackPressesAndTheWheel) {
  Desk probe;
  const std::string away = std::to_string(probe.X(40)) + " " + std::to_string(probe.Y(20));
  Desk d(("<Press " + away + "><Wheel -2>k<Alt><Wheel 1><Esc>m").c_str(), true);
  MenuBar bar(d.kit, TestMenus(), kColors);
  bar.SetOn(true);
  const MenuEvent press = bar.Wait();
  ASSERT_TRUE(press.mouse.has_value());
  EXPECT_EQ(press.mouse->kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(press.mouse->x, probe.X(40));
  EXPECT_EQ(press.mouse->y, probe.Y(20));
  EXPECT_EQ(press.key, 0);
  EXPECT_FALSE(press.IsChoice());
  const MenuEvent wheel = bar.Wait();
  ASSERT_TRUE(wheel.mouse.has_value());
  EXPECT_EQ(wheel.mouse->kind, InputEvent::Kind::Wheel);
  EXPECT_EQ(wheel.mouse->steps, -2);
  EXPECT_EQ(bar.Wait().key, 'k');
  // On the bar the wheel is passed over.
  const MenuEvent onBar = bar.Wait();
  EXPECT_FALSE(onBar.mouse.has_value());
  EXPECT_EQ(onBar.key, 'm');
}

TEST(MenuBar, MenuNearTheRightEdgeStaysOnScreen) {
  std::vector<Menu> menus = {MenuFromCoded(CodedTitle(1, 75, "Last"), {Coded(1, "A rather long item")})};
  Desk d("<Alt-L>");
  MenuBar bar(d.kit, menus, kColors);
  bar.SetOn(true);
  EXPECT_THROW(bar.Wait(), SessionEnd);
  EXPECT_EQ(d.text.GetCell(79, 1).ch, 191);
  EXPECT_EQ(d.text.GetCell(58, 1).ch, 218);  // 22 columns wide
}

}  // namespace
}  // namespace klux
