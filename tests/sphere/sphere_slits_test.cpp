// An interrupted map's clip region: lines and rings cut along each interruption (a meridian from
// the equator to a pole) and not elsewhere, each piece in one lobe and off the slit by the gap, the
// rings of a lobe closed along its edges, the outline round every lobe; and a ring whose longitudes
// start again where it closes, clipped to a circle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sphere/sphere_clip.h"

namespace klux {
namespace {

// Goode's land-centred lobes, as the stage lays them out for a picture.
ClipRegion Goode(double gap = 1e-6) {
  ClipRegion r;
  r.West = -180 + gap, r.East = 180 - gap;
  r.Slits = {{-40, true}, {-100, false}, {-20, false}, {80, false}};
  r.SlitGap = gap;
  return r;
}

std::vector<LonLat> Parallel(double lat, double west, double east) {
  std::vector<LonLat> line;
  for (double lon = west; lon <= east + 1e-9; lon += 0.5) line.push_back({lon, lat});
  return line;
}

// The plane area of a path of longitudes and latitudes, counter-clockwise
// positive.
double Area(const ViewPath& ring) {
  double a = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const ViewPoint& p = ring[i];
    const ViewPoint& q = ring[(i + 1) % ring.size()];
    a += (p.Lon - q.Lon) * (p.Lat + q.Lat);
  }
  return a / 2;
}

TEST(SphereSlits, ALineIsCutWhereItCrossesAnInterruptionAndNowhereElse) {
  const ClipRegion r = Goode();
  struct Case {
    std::vector<LonLat> line;
    int pieces;
  };
  const Case cases[] = {
      {Parallel(30, -60, -20), 2},    // across the northern cut at 40 W
      {Parallel(-30, -60, -30), 1},   // the same longitudes in the south, between its cuts
      {Parallel(-30, -110, -10), 3},  // across two southern cuts
      {Parallel(30, -110, -90), 1},   // the south's cut at 100 W does not reach the north
      {Parallel(0, -60, -20), 1},     // along the equator, where the lobes meet
      {{{-40, 10}, {-40, -10}}, 1},   // down the northern cut into the south: from its western side
      {{{-50, 5}, {-30, -15}}, 1},    // past the cut's end, south of the equator
      {{{-45, 10}, {-35, 10}, {-35, -10}, {-45, -10}}, 2},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    std::vector<ViewPath> out;
    ClipLine(r, cases[k].line, out);
    ASSERT_EQ(int(out.size()), cases[k].pieces) << "case " << k;
    for (const ViewPath& piece : out) {
      for (const ViewPoint& p : piece) {
        EXPECT_TRUE(RegionContains(r, {p.Lon, p.Lat})) << "case " << k << " at " << p.Lon << ", " << p.Lat;
        for (const ClipRegion::Slit& slit : r.Slits) {
          const bool beside = slit.North ? p.Lat > 0 : p.Lat < 0;
          EXPECT_TRUE(!beside || std::fabs(p.Lon - slit.Lon) >= r.SlitGap - 1e-12) << p.Lon << ", " << p.Lat;
        }
      }
    }
  }
  // The pieces of a cut line end on the sides of the slit.
  std::vector<ViewPath> out;
  ClipLine(r, Parallel(30, -60, -20), out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(out[0].back().Lon, -40 - r.SlitGap);
  EXPECT_DOUBLE_EQ(out[1].front().Lon, -40 + r.SlitGap);
}

TEST(SphereSlits, ARingAcrossAnInterruptionIsFilledInEachLobeToItsEdge) {
  const ClipRegion r = Goode(1e-3);
  // A square astride the northern cut and the equator.
  const std::vector<LonLat> square = {{-50, -10}, {-30, -10}, {-30, 10}, {-50, 10}};
  std::vector<ViewPath> out;
  ClipRing(r, square, out);
  // Its northern part falls in the two northern lobes, its southern part in
  // one southern lobe: three pieces, which together cover it but the slot.
  ASSERT_EQ(out.size(), 3u);
  double area = 0;
  for (const ViewPath& piece : out) {
    area += Area(piece);
    for (const ViewPoint& p : piece) EXPECT_TRUE(RegionContains(r, {p.Lon, p.Lat})) << p.Lon << ", " << p.Lat;
  }
  EXPECT_NEAR(area, 400 - 2 * r.SlitGap * 10, 1e-6);
}

TEST(SphereSlits, ARingRoundAPoleIsClosedThroughItInEveryLobe) {
  const ClipRegion r = Goode();
  // A ring round the south pole at 60 S: its smaller side is the cap about
  // the pole, as Antarctica's.
  std::vector<LonLat> ring;
  for (int k = 0; k < 360; ++k) ring.push_back({180.0 - k, -60});
  std::vector<ViewPath> out;
  ClipRing(r, ring, out);
  ASSERT_EQ(out.size(), 4u);  // one in each southern lobe
  double area = 0;
  for (const ViewPath& piece : out) area += std::fabs(Area(piece));
  EXPECT_NEAR(area, 30 * (360 - 2 * r.SlitGap * 3 - 2 * r.SlitGap), 1e-3);
}

TEST(SphereSlits, TheOutlineGoesRoundEveryLobe) {
  const ClipRegion r = Goode();
  const ViewPath outline = RegionOutline(r);
  // Up and down each slit to the equator and across its end.
  for (const ClipRegion::Slit& slit : r.Slits) {
    int sides = 0, ends = 0;
    for (const ViewPoint& p : outline) {
      if (std::fabs(std::fabs(p.Lon - slit.Lon) - r.SlitGap) < 1e-12) ++sides;
      if (std::fabs(std::fabs(p.Lon - slit.Lon) - r.SlitGap) < 1e-12 && p.Lat == 0) ++ends;
    }
    EXPECT_EQ(sides, 4) << slit.Lon;
    EXPECT_EQ(ends, 2) << slit.Lon;
  }
  // Counter-clockwise round the region: its area, the globe's less the slots.
  EXPECT_NEAR(Area(outline), 360.0 * 180 - 2 * r.SlitGap * (90 * 4) - 2 * r.SlitGap * 180, 1e-6);
  EXPECT_FALSE(RegionContains(r, {-40, 30}));
  EXPECT_TRUE(RegionContains(r, {-40, -30}));
  EXPECT_TRUE(RegionContains(r, {-40, 0}));
  EXPECT_TRUE(RegionContains(r, {-40 - r.SlitGap, 30}));
  EXPECT_EQ(RegionLobes(r).size(), 6u);
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// A ring round a pole given from 180 W to 180 E (its first and last points
// one place), clipped to a circle whose rim passes through that place: the
// piece inside runs from one side of the circle to the other, not back to
// where it began.
TEST(SphereCircle, ARingClosedOnTheAntimeridianLeavesWhereItShould) {
  ClipRegion circle;
  circle.Kind = ClipRegion::Shape::Circle;
  circle.Centre = {0, 0};
  circle.Radius = std::numbers::pi / 2;
  std::vector<LonLat> ring;
  for (int k = 0; k <= 360; ++k) ring.push_back({-90.0 + k, -75});
  std::vector<ViewPath> out;
  ClipRing(circle, ring, out);
  ASSERT_EQ(out.size(), 1u);
  const ViewPath& piece = out[0];
  ASSERT_GE(piece.size(), 3u);
  EXPECT_NEAR(std::fabs(piece.front().Lon), 90, 1e-6);
  EXPECT_NEAR(std::fabs(piece.back().Lon), 90, 1e-6);
  EXPECT_NEAR(std::remainder(piece.front().Lon - piece.back().Lon, 360.0), 180, 1e-6)
      << piece.front().Lon << " " << piece.back().Lon;
}

}  // namespace
}  // namespace klux
