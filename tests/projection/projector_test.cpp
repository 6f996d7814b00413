// A Projector gives every point bit for bit what the single-point projection
// gives, whatever it keeps between points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "graticule/convert_limits.h"
#include "model/bit_cast.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

bool Same(const ProjectionResult& a, const ProjectionResult& b) {
  return a.Outcome == b.Outcome && BitCast<uint64_t>(a.X) == BitCast<uint64_t>(b.X) &&
         BitCast<uint64_t>(a.Y) == BitCast<uint64_t>(b.Y);
}

// Latitudes as the readers make them (whole minutes and seconds over 3600),
// the same minutes reached another way, their neighbours one bit off, signed
// zeros, poles, and random values: each several times over, in random order.
std::vector<double> Latitudes() {
  std::vector<double> lats;
  for (int m = -5400; m <= 5400; m += 7) {
    lats.push_back(m * 60 / 3600.0);
    lats.push_back(m / 60.0);
    lats.push_back(std::nextafter(m / 60.0, 100.0));
    lats.push_back(std::nextafter(m / 60.0, -100.0));
  }
  for (double v : {0.0, -0.0, 90.0, -90.0, 89.99999999, -89.99999999, 1e-300, -1e-300, 90.00001, -95.0})
    lats.push_back(v);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> anywhere(-90.0, 90.0);
  for (int i = 0; i < 3000; ++i) lats.push_back(anywhere(random));
  const size_t n = lats.size();
  for (size_t i = 0; i < 2 * n; ++i) lats.push_back(lats[random() % n]);
  std::shuffle(lats.begin(), lats.end(), random);
  return lats;
}

TEST(Projector, SameAsProjectingEachPointAlone) {
  const std::vector<double> lats = Latitudes();
  for (const ProjectionRecord* record : ProjectionList()) {
    MapDesign d;
    SetDefaults(d);
    d.Projection = record->Code;
    ASSERT_EQ(ApplyFirstChoiceDefaults(d), kGridOk) << record->Title;
    const Projector projector(d);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lon(-10.0, 370.0);
    for (double lat : lats) {
      const double lonRel = lon(random);
      ASSERT_TRUE(Same(projector.Project(lat, lonRel), Project(d, lat, lonRel)))
          << record->Title << " at " << lat << ", " << lonRel;
      PointState a{lat, lonRel, 0, 0, kPenDraw}, b = a;
      EXPECT_EQ(projector.ProjectPoint(a), ProjectPoint(d, b));
      EXPECT_EQ(a.PenState, b.PenState);
    }
  }
}

}  // namespace
}  // namespace klux
