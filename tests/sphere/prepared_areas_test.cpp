// Areas made ready for many views: the levels a ring is thinned to, and the
// view's scale that chooses among them.
#include "sphere/prepared_areas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/sphere_views.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// A wiggly ring round a centre: a circle of `radius` degrees with a ripple
// of a tenth of a degree, a point every tenth of a degree of its turn.
std::vector<LonLat> Wiggly(LonLat centre, double radius) {
  const CentredFrame frame(centre);
  std::vector<LonLat> ring;
  for (int i = 0; i < 3600; ++i) ring.push_back(frame.At((radius + 0.1 * std::sin(i * 0.7)) * kDeg, i * 0.1 * kDeg));
  return ring;
}

TEST(PreparedAreas, EachLevelKeepsFewerPointsTheSameWayRoundAndNoLongEdge) {
  for (const LonLat centre : {LonLat{0, 0}, LonLat{180, 60}, LonLat{-120, -80}}) {
    std::vector<LonLat> ring = Wiggly(centre, 20);
    // Given clockwise: made ready, its smaller side is on its left all the same.
    std::reverse(ring.begin(), ring.end());
    const PreparedArea area = PrepareArea(std::vector<std::vector<LonLat>>{ring});
    ASSERT_EQ(area.Rings.size(), 1u);
    const PreparedRing& r = area.Rings[0];
    ASSERT_EQ(r.Levels.size(), kAreaDetailDegrees.size());
    EXPECT_LT(LeftArea(r.Levels[0]), 2 * std::numbers::pi);
    for (size_t level = 1; level < r.Levels.size(); ++level) {
      SCOPED_TRACE(level);
      EXPECT_LE(r.Levels[level].size(), r.Levels[level - 1].size());
      EXPECT_EQ(PoleTurns(r.Levels[level]), r.PoleTurns);
      EXPECT_LT(LeftArea(r.Levels[level]), 2 * std::numbers::pi);
      for (size_t i = 0; i + 1 < r.Levels[level].size(); ++i) {
        EXPECT_LE(std::fabs(r.Levels[level][i + 1].Lon - r.Levels[level][i].Lon), 10.0);
        EXPECT_LE(std::fabs(r.Levels[level][i + 1].Lat - r.Levels[level][i].Lat), 10.0);
      }
    }
    EXPECT_LT(r.Levels.back().size() * 4, r.Levels[0].size());
    // Its caps hold every point.
    for (const LonLat& p : r.Levels[0]) {
      const double from = std::acos(std::clamp(Dot(ToVector(p), r.Whole.Centre), -1.0, 1.0));
      EXPECT_LE(from, r.Whole.Radius);
    }
  }
}

TEST(PreparedAreas, RingsThinnerThanALevelLeaveItAndRingsOfNoAreaAreDropped) {
  const std::vector<std::vector<LonLat>> rings = {
      {{10, 10}, {10.03, 10}, {10.03, 10.03}, {10, 10.03}},  // three hundredths of a degree
      {{0, 0}, {1, 1}, {2, 2}, {1, 1}},                      // out and back: no inside
      {{5, 5}, {5, 5}},                                      // not a ring
  };
  const PreparedArea area = PrepareArea(rings);
  ASSERT_EQ(area.Rings.size(), 1u);
  EXPECT_EQ(area.Rings[0].Levels.size(), 3u);  // whole, 0.01 and 0.02 degrees
}

TEST(PreparedAreas, ARingRoundAPoleIsLookedAtEverywhere) {
  std::vector<LonLat> ring;
  for (int lon = -180; lon < 180; lon += 2) ring.push_back({double(lon), -70 + 2 * std::sin(lon * kDeg * 5)});
  const PreparedArea area = PrepareArea(std::vector<std::vector<LonLat>>{ring});
  ASSERT_EQ(area.Rings.size(), 1u);
  EXPECT_TRUE(area.Rings[0].Everywhere);
  EXPECT_NE(area.Rings[0].PoleTurns, 0);
  EXPECT_EQ(area.Rings[0].Whole.Radius, std::numbers::pi);
}

// A Mercator map of the world stretches most at its limits, by the secant
// of their latitude; the scale where a ring lies is the grid's near it.
TEST(ViewScale, MercatorStretchesTowardsItsLimits) {
  const MapDesign d = test::ViewDesign({"Mercator", ProjectionKind::Mercator, {}});
  ASSERT_NE(d.Projection, 0);
  ASSERT_EQ(d.North, 80.0);
  const SphereStage stage(d, ResolveProjection(d), SphereStage::Options{});
  ViewScale scale(stage);
  const double equator = kDeg;  // map units of a degree at the equator on the unit sphere
  EXPECT_NEAR(scale.Most() / equator, 1 / std::cos(80 * kDeg), 0.05 * scale.Most() / equator);
  EXPECT_LT(scale.Within(-10, 10, -5, 5) / equator, 1.2);
  EXPECT_GT(scale.Within(-10, 10, 70, 78) / equator, 5.0);
  EXPECT_EQ(DetailLevelFor(scale.Most(), 0), 0u);
  EXPECT_EQ(DetailLevelFor(0, 1), 0u);
  EXPECT_EQ(DetailLevelFor(equator, 0.2 * equator), 5u);  // 0.16 of a degree
}

}  // namespace
}  // namespace klux
