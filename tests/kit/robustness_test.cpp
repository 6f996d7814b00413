// Random keys and mouse steps on the kit's windows: the screen always comes back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/kit_fixture.h"
#include "platform/kit/kit.h"

namespace klux {
namespace {

using kittest::Desk;

// A fixed stream of every kind of key and mouse step, some off the screen.
std::string RandomScript(uint32_t seed, int steps) {
  static const char* const names[] = {
      "<Enter>", "<Esc>", "<Tab>", "<S-Tab>", "<Bksp>", "<Del>", "<Ins>", "<Home>", "<End>", "<PgUp>",
      "<PgDn>",  "<Up>",  "<Down>", "<Left>", "<Right>", "<Space>", "<Alt>", "<Alt-P>", "<Alt-M>", "<Alt-Z>",
      "<F1>",    "<Char 251>", "<Char 1>", "<Char 255>", "a", "P", "x", "7", "."};
  std::string s;
  // A linear congruential generator modulo 2^32; the shift drops its low bits, whose periods are
  // short.
  uint32_t x = seed;
  auto next = [&] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  for (int i = 0; i < steps; ++i) {
    const uint32_t r = next();
    // About one step in five is a mouse step, a click or a press by the parity of r, at
    // coordinates that reach past the screen.
    if (r % 5 == 0) {
      const int px = int(next() % 1200), py = int(next() % 900);
      s += (r % 2 ? "<Click " : "<Press ") + std::to_string(px) + " " + std::to_string(py) + ">";
    } else {
      s += names[next() % (sizeof(names) / sizeof(names[0]))];
    }
  }
  return s;
}

// Twelve seeds of 300 steps, each with and without a mouse; one script drives a menu bar, a
// dialog, two pick lists and a viewer in turn until it runs out.
TEST(KitRobustness, AnyInputLeavesTheScreenAsItWas) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const std::string script = RandomScript(seed, 300);
    for (bool mouse : {false, true}) {
      Desk d(script.c_str(), mouse);
      d.Paint();
      d.kit.ShowPointer();
      d.kit.HidePointer();
      const std::vector<uint8_t> pixels = d.screen.Pixels();
      const std::vector<Cell> cells = d.AllCells();
      try {
        // The menus hold a separator, a title near the right edge with no items, and an empty
        // title at column 250 whose only item's hot letter lies past its text.
        MenuBar bar(d.kit, {Menu{"Projection", 1, 0, {{"Mercator", 1}, {}, {"Exit", 2}}}, Menu{"Map", 1, 78, {}},
                            Menu{"", 9, 250, {{"x", 40}}}},
                    {});
        // Each stage takes a fixed number of Waits whatever they return, so the rest of the script
        // falls to the next stage.
        for (int i = 0; i < 40; ++i) bar.Wait();
        Window w(d.kit, {5, 3, 70, 25}, 1, 0x70, "T", true);
        Dialog dialog(w, {});
        dialog.AddListBox(1, 1, 12, 4, {{"", false}, {"\xFB a"}, {"  b"}, {"", false}}, 0, CheckMarks{true});
        // Zero sizes, an empty item list and a zero-width field test the smallest controls.
        dialog.AddListBox(20, 1, 0, 0, {});
        dialog.AddField(30, 2, 3, "xyz", FieldRules{5, "", true});
        dialog.AddField(30, 3, 0, "", FieldRules{0, "", false});
        dialog.AddButton(10, 9, 6, "< ok >");
        for (int i = 0; i < 60; ++i) dialog.Wait();
        // An initial line past the two lines given, then an empty list.
        PickList(w, 1, 12, 10, {"a", "b"}, 7, {});
        PickList(w, 1, 12, 10, {}, 0, {});
        TextViewer viewer(w, {"l1", "l2"}, 0x70);
        for (;;) viewer.Wait();
      } catch (const SessionEnd&) {
      }
      // Whatever was left open has closed on the way out.
      d.kit.HidePointer();
      EXPECT_EQ(d.screen.Pixels(), pixels) << seed;
      EXPECT_EQ(d.AllCells(), cells) << seed;
    }
  }
}

// A backwards rect, one off the screen and a 1 by 1 one must all leave pixels and cells unchanged;
// the backwards one has no inner columns.
TEST(KitRobustness, WindowsWithoutAreaDrawNothing) {
  Desk d;
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  const std::vector<Cell> cells = d.AllCells();
  {
    Window back(d.kit, {10, 5, 5, 3}, 1, 0x70, "BACKWARDS", true);
    back.Print(0, 0, "x", 0x70);
    back.Clear();
    EXPECT_EQ(back.InnerCols(), 0);
    EXPECT_EQ(d.screen.Pixels(), pixels);
    Window off(d.kit, {200, 100, 220, 120}, 2, 0x70, "OFF", true);
    Window tiny(d.kit, {1, 1, 1, 1}, 1, 0x70, "TINY", true);
  }
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.AllCells(), cells);
}

}  // namespace
}  // namespace klux
