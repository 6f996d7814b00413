// Windows larger than the screen.
#include <gtest/gtest.h>

#include <climits>

#include "kit/kit_fixture.h"
#include "platform/kit/kit.h"

namespace klux {
namespace {

using kittest::Desk;

// The rects reach far past every screen edge, some deep into negative cells; the last spans 200
// million cells each way.
TEST(OddWindows, HugeWindowsDrawOnlyTheScreenAndGiveItBack) {
  const TextRect rects[] = {{1, 1, 100000, 100000}, {-100000, -100000, 100000, 100000}, {-5, 3, 2000000, 9},
                            {-100000000, -100000000, 100000000, 100000000}};
  for (const TextRect& rect : rects) {
    Desk d("<Down><PgDn><End>x", false);
    d.Paint();
    const std::vector<uint8_t> pixels = d.screen.Pixels();
    const std::vector<Cell> cells = d.AllCells();
    try {
      Window w(d.kit, rect, 1, 0x70, "HUGE", true);
      w.Print(0, 0, "x", 0x70);
      w.PrintCentered(1, "centre", 0x70);
      w.Clear();
      TextViewer viewer(w, {"a", "b"}, 0x70);
      // Wait never returns here: the script runs out, the kit throws SessionEnd, and unwinding
      // destroys the viewer and then the window before the checks below.
      for (;;) viewer.Wait();
    } catch (const SessionEnd&) {
    }
    EXPECT_EQ(d.screen.Pixels(), pixels) << rect.left;
    EXPECT_EQ(d.AllCells(), cells) << rect.left;
  }
}

}  // namespace
}  // namespace klux
