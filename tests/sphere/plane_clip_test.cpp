// A convex ring clipped to regions of rings as an interrupted map's outline makes them: pieces parted by a cut
// stay apart with no edge across the cut, holes stay holes, and a ring's winding changes nothing.
#include "sphere/plane_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace klux {
namespace {

PlanePath Circle(double x, double y, double r, int points = 72) {
  PlanePath out;
  for (int i = 0; i < points; ++i) {
    const double t = 2 * std::numbers::pi * i / points;
    out.push_back({x + r * std::cos(t), y + r * std::sin(t)});
  }
  return out;
}

PlanePath Reversed(PlanePath ring) {
  std::reverse(ring.begin(), ring.end());
  return ring;
}

bool Inside(const PlanePath& ring, PlaneXY p) {
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const PlaneXY& a = ring[i];
    const PlaneXY& b = ring[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

bool InsideEvenOdd(const std::vector<PlanePath>& rings, PlaneXY p) {
  bool inside = false;
  for (const PlanePath& ring : rings) inside = inside != Inside(ring, p);
  return inside;
}

// The share of a grid of samples over the box -3..3 where the rings,
// filled even-odd, and the region `expected` says disagree.
template <class Expected>
double Disagreement(const std::vector<PlanePath>& rings, Expected expected) {
  int differ = 0, all = 0;
  for (double y = -2.99; y < 3; y += 0.02)
    for (double x = -2.99; x < 3; x += 0.02, ++all) differ += InsideEvenOdd(rings, {x, y}) != expected(PlaneXY{x, y});
  return double(differ) / all;
}

// Two lobes of a map parted by a cut from the top down to y = -2, |x| < 0.2:
// as one ring round the cut, and as two rings meeting below it.
const PlanePath kNotched = {{-3, -3}, {3, -3}, {3, 3}, {0.2, 3}, {0.2, -2}, {-0.2, -2}, {-0.2, 3}, {-3, 3}};
const PlanePath kWest = {{-3, -3}, {-0.2, -3}, {-0.2, 3}, {-3, 3}};
const PlanePath kEast = {{0.2, -3}, {3, -3}, {3, 3}, {0.2, 3}};
// A square with a square hole.
const PlanePath kOuter = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
const PlanePath kHole = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};

TEST(PlaneClip, PiecesPartedByACutStayApartWithNoEdgeAcrossIt) {
  const struct {
    const char* name;
    std::vector<PlanePath> region;
  } cases[] = {
      {"one ring round the cut", {kNotched}},
      {"one ring round the cut, clockwise", {Reversed(kNotched)}},
      {"two lobes", {kWest, kEast}},
      {"two lobes, one clockwise", {Reversed(kWest), kEast}},
  };
  for (const auto& c : cases) {
    for (const PlanePath& ellipse : {Circle(0, 0, 1), Reversed(Circle(0.1, 0.3, 1.5))}) {
      SCOPED_TRACE(c.name);
      const std::vector<PlanePath> oriented = OrientRings(c.region);
      const std::vector<PlanePath> clipped = ClipConvexToRegion(ellipse, oriented);
      ASSERT_EQ(clipped.size(), 2u) << c.name;
      for (const PlanePath& ring : clipped) {
        for (size_t i = 0; i < ring.size(); ++i) {
          const PlaneXY a = ring[i], b = ring[(i + 1) % ring.size()];
          const PlaneXY middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
          EXPECT_FALSE(std::fabs(middle.X) < 0.2 - 1e-9 && middle.Y > -2 + 1e-9)
              << c.name << ": an edge across the cut from " << a.X << ", " << a.Y << " to " << b.X << ", " << b.Y;
        }
      }
      // What is filled is the ellipse less the cut.
      const auto expected = [&](PlaneXY p) { return Inside(ellipse, p) && !(std::fabs(p.X) < 0.2 && p.Y > -2); };
      EXPECT_LT(Disagreement(clipped, expected), 1e-3) << c.name;
    }
  }
}

TEST(PlaneClip, WholeInsideOutsideAroundAndAroundAHole) {
  const std::vector<PlanePath> square = OrientRings({kOuter});
  const std::vector<PlanePath> holed = OrientRings({kOuter, Reversed(kHole)});
  const std::vector<PlanePath> turned = OrientRings({kOuter, kHole});
  ASSERT_EQ(turned.size(), 2u);
  for (size_t i = 0; i < kHole.size(); ++i) EXPECT_EQ(turned[1][i].X, holed[1][i].X);
  // Inside whole: the ellipse itself.
  std::vector<PlanePath> out = ClipConvexToRegion(Circle(1, 1, 0.5), square);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].size(), 72u);
  EXPECT_EQ(out[0][5].X, Circle(1, 1, 0.5)[5].X);
  // Outside whole, in the hole whole: nothing.
  EXPECT_TRUE(ClipConvexToRegion(Circle(10, 0, 1), square).empty());
  EXPECT_TRUE(ClipConvexToRegion(Circle(0, 0, 0.3), holed).empty());
  // Round the hole: the ellipse and the hole, filled even-odd.
  out = ClipConvexToRegion(Circle(0, 0, 2), holed);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_LT(Disagreement(out, [](PlaneXY p) { return Inside(Circle(0, 0, 2), p) && !Inside(kHole, p); }), 1e-3);
  // Across the hole's corner and the square's edge at once.
  const PlanePath across = Circle(1.5, 0.5, 1.6);
  out = ClipConvexToRegion(across, holed);
  EXPECT_LT(Disagreement(out, [&](PlaneXY p) { return Inside(across, p) && !Inside(kHole, p) && p.X < 3; }), 1e-3);
  // A small lobe inside the ellipse whole, and a lobe across its edge.
  const PlanePath small = {{2.5, 2.5}, {2.8, 2.5}, {2.8, 2.8}}, big = {{-3, -3}, {1, -3}, {1, 1}, {-3, 1}};
  const PlanePath ellipse = Circle(2, 2, 1.5);
  out = ClipConvexToRegion(ellipse, OrientRings({small, big}));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_LT(Disagreement(out, [&](PlaneXY p) { return Inside(small, p) || (Inside(ellipse, p) && Inside(big, p)); }),
            1e-3);
}

}  // namespace
}  // namespace klux
