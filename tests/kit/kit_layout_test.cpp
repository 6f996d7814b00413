// The kit's layout arithmetic: scrolling, centring, shadows and cells.
#include "platform/kit/kit_layout.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

TEST(KitLayout, ScrolledTopKeepsCurrentInView) {
  struct Case {
    int top, current, visible, count, expect;
  } cases[] = {
      {0, 0, 3, 10, 0}, {0, 3, 3, 10, 1}, {5, 2, 3, 10, 2}, {0, 9, 3, 10, 7},
      {8, 9, 3, 10, 7},  // never past the last full page
      {0, 1, 5, 2, 0},  {0, 0, 0, 4, 0}, {0, 0, 3, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrolledTop(c.top, c.current, c.visible, c.count), c.expect) << c.top << " " << c.current;
}

TEST(KitLayout, CenteredColumn) {
  EXPECT_EQ(CenteredColumn(18, 3), 7);
  EXPECT_EQ(CenteredColumn(10, 10), 0);
  EXPECT_EQ(CenteredColumn(4, 10), 0);
}

TEST(KitLayout, ShadowShape) {
  const TextRect w{3, 2, 10, 6};
  EXPECT_FALSE(ShadowShape{0}.Covers(w, 11, 3));
  EXPECT_EQ(ShadowShape{0}.Bounds(w).right, 10);
  const ShadowShape wide{2};
  EXPECT_TRUE(wide.Covers(w, 11, 3));
  EXPECT_TRUE(wide.Covers(w, 12, 7));
  EXPECT_FALSE(wide.Covers(w, 11, 2));  // the top row casts none
  EXPECT_FALSE(wide.Covers(w, 4, 7));   // nor the first columns below
  EXPECT_TRUE(wide.Covers(w, 5, 7));
  EXPECT_FALSE(wide.Covers(w, 8, 4));  // the window itself
  const TextRect b = wide.Bounds(w);
  EXPECT_EQ(b.right, 12);
  EXPECT_EQ(b.bottom, 7);
}

TEST(KitLayout, LocateCell) {
  const TextRect w{3, 2, 10, 6};
  EXPECT_EQ(LocateCell(w, true, 3, 4), MouseWhere::OnFrame);
  EXPECT_EQ(LocateCell(w, false, 3, 4), MouseWhere::Inside);
  EXPECT_EQ(LocateCell(w, true, 4, 3), MouseWhere::Inside);
  EXPECT_EQ(LocateCell(w, true, 11, 3), MouseWhere::Outside);
}

}  // namespace
}  // namespace klux
