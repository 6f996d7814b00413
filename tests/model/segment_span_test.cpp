// The part of a segment inside a box, as the sphere's cuts and the page's
// layout take it: through, touching, along a side, outside, and a segment of
// no length.
#include "model/segment_span.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klux {
namespace {

TEST(SegmentSpan, KeepsThePartInsideTheBox) {
  struct Case {
    const char* What;
    double X, Y, Dx, Dy;
    bool Meets;
    double T0, T1;
  };
  // The box is 0..10 by 0..10.
  const Case cases[] = {
      {"inside", 2, 2, 6, 6, true, 0, 1},
      {"through from west to east", -10, 5, 30, 0, true, 1.0 / 3, 2.0 / 3},
      {"in from the south-west corner", -5, -5, 10, 10, true, 0.5, 1},
      {"touching the east side", 10, -5, 0, 20, true, 0.25, 0.75},
      {"along the north side", -10, 10, 30, 0, true, 1.0 / 3, 2.0 / 3},
      {"outside, parallel", -10, 11, 30, 0, false, 0, 1},
      {"outside, past a corner", -5, 8, 8, 10, false, 0, 1},
      {"ending on the west side", -5, 5, 5, 0, true, 1, 1},
      {"no length, inside", 3, 3, 0, 0, true, 0, 1},
      {"no length, outside", 13, 3, 0, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SegmentSpan span;
    ASSERT_EQ(span.KeepBox(c.X, c.Y, c.Dx, c.Dy, 0, 10, 0, 10), c.Meets);
    if (!c.Meets) continue;
    EXPECT_NEAR(span.T0, c.T0, 1e-12);
    EXPECT_NEAR(span.T1, c.T1, 1e-12);
  }
}

TEST(SegmentSpan, HalfPlanesAloneMakeASlot) {
  // A slot open to the north, 4 <= x <= 6 and y >= 0 (an interruption's
  // gap), and the segment from (0, -5) to (10, 5).
  SegmentSpan span;
  ASSERT_TRUE(span.Keep(-10, -5 - 0));
  ASSERT_TRUE(span.Keep(-10, 0 - 4) && span.Keep(10, 6 - 0));
  EXPECT_NEAR(span.T0, 0.5, 1e-12);
  EXPECT_NEAR(span.T1, 0.6, 1e-12);
  // A NaN leaves the span as it was rather than poisoning it.
  SegmentSpan kept;
  EXPECT_TRUE(kept.Keep(1, std::nan("")));
  EXPECT_EQ(kept.T0, 0);
  EXPECT_EQ(kept.T1, 1);
}

}  // namespace
}  // namespace klux
