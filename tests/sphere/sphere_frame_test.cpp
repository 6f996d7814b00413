// Which side of a ring is its inside, decided on the sphere whatever way the
// ring is wound, and the degenerate rings that break plane geometry: points
// on the antimeridian and at the poles, repeats, a ring along the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sphere/sphere_clip.h"
#include "sphere/sphere_frame.h"

namespace klux {
namespace {

constexpr double kPi = std::numbers::pi;

std::vector<LonLat> Reversed(std::vector<LonLat> r) {
  std::reverse(r.begin(), r.end());
  return r;
}

TEST(SphereFrame, TheSmallerSideIsInsideWhateverTheWinding) {
  struct Case {
    const char* name;
    std::vector<LonLat> ring;
    LonLat inside, outside;
    double area;  // steradians of the smaller side
  };
  // Antarctica as the world map gives it: round the pole, with points on
  // both sides of the antimeridian and GDAL's 180.00000000000006.
  std::vector<LonLat> antarctica;
  for (int lon = -180; lon < 180; lon += 5) antarctica.push_back({double(lon), -70});
  antarctica.push_back({180.00000000000006, -70});
  const double capArea = 2 * kPi * (1 - std::sin(70 * kPi / 180));
  const std::vector<Case> cases = {
      {"BoxAcrossTheDateLine", {{170, -10}, {-170, -10}, {-170, 10}, {170, 10}}, {180, 0}, {0, 0}, 0},
      {"Antarctica", antarctica, {0, -90}, {0, 0}, capArea},
      {"AVertexAtThePole", {{0, 90}, {-30, 60}, {30, 60}}, {0, 75}, {180, 75}, 0},
      {"RepeatedPoints", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}}, {5, 5}, {15, 5}, 0},
  };
  for (const Case& c : cases) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reverse ? " reversed" : ""));
      std::vector<LonLat> ring = reverse ? Reversed(c.ring) : c.ring;
      // Turned so that its smaller side is on its left, as the stage turns rings.
      if (LeftArea(ring) > 2 * kPi) std::reverse(ring.begin(), ring.end());
      EXPECT_LE(LeftArea(ring), 2 * kPi);
      if (c.area > 0) {
        EXPECT_NEAR(LeftArea(ring), c.area, c.area * 1e-3);
      }
      EXPECT_TRUE(LeftContains(ring, c.inside));
      EXPECT_FALSE(LeftContains(ring, c.outside));
    }
  }
}

TEST(SphereFrame, PoleTurnsCountTheRingsRoundAPole) {
  std::vector<LonLat> round;
  for (int lon = -180; lon < 180; lon += 10) round.push_back({double(lon), 80});
  EXPECT_EQ(PoleTurns(round), 1);
  EXPECT_EQ(PoleTurns(Reversed(round)), -1);
  // Across the cut and back three times, still once round.
  std::vector<LonLat> zigzag = round;
  zigzag.insert(zigzag.end(), {{179, 81}, {-179, 82}, {179, 83}, {-179, 84}});
  EXPECT_EQ(PoleTurns(zigzag), 1);
  EXPECT_EQ(PoleTurns(std::vector<LonLat>{{0, 0}, {10, 0}, {10, 10}}), 0);
}

TEST(SphereClip, ALineAcrossTheCutEndsOnBothEdges) {
  ClipRegion world;  // -180..180 about the central meridian
  std::vector<ViewPath> pieces;
  const std::vector<LonLat> line = {{170, 10}, {-170, 20}};
  ClipLine(world, line, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  if (pieces[0].front().Lon < 0) std::swap(pieces[0], pieces[1]);
  EXPECT_DOUBLE_EQ(pieces[0].back().Lon, 180);
  EXPECT_DOUBLE_EQ(pieces[0].back().Lat, 15);
  EXPECT_DOUBLE_EQ(pieces[1].front().Lon, -180);
  EXPECT_DOUBLE_EQ(pieces[1].front().Lat, 15);
  // A line along the cut itself lies on both edges of the map.
  pieces.clear();
  ClipLine(world, std::vector<LonLat>{{180, -10}, {180, 10}}, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(std::fabs(pieces[0][0].Lon), 180);
  EXPECT_EQ(pieces[0][0].Lon, -pieces[1][0].Lon);
}

TEST(SphereClip, AnAreaWhollyOutsideACircleIsNothingOrTheWholeCircle) {
  ClipRegion circle;
  circle.Kind = ClipRegion::Shape::Circle;
  circle.Centre = {0, 0};
  circle.Radius = kPi / 4;
  std::vector<LonLat> far;
  for (int a = 0; a < 36; ++a) far.push_back({180 + 20 * std::cos(a * kPi / 18), 20 * std::sin(a * kPi / 18)});
  std::vector<ViewPath> out;
  ClipRing(circle, far, out);
  EXPECT_TRUE(out.empty());
  // A ring round the circle, its inside the smaller side: the whole circle.
  std::vector<LonLat> around;
  for (int a = 0; a < 72; ++a) around.push_back({60 * std::cos(a * kPi / 36), 60 * std::sin(a * kPi / 36)});
  ClipRing(circle, around, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0][0].AlongCircle);
}

}  // namespace
}  // namespace klux
