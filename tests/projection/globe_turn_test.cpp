// The way back from an azimuthal map to the globe, and the centre that puts
// a grabbed point at a projected point, held against the forward formulas.
#include "projection/globe_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "graticule/convert_limits.h"
#include "model/numeric.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

std::string Two(int v, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, v);
  return text;
}

// An azimuthal design centred at latSec, lonSec, as typed into the dialog.
MapDesign Centred(int16_t code, int latSec, int lonSec, const char* range = "080") {
  MapDesign d;
  SetDefaults(d);
  d.Projection = code;
  const int lat = std::abs(latSec), lon = std::abs(lonSec);
  d.ParamText[23] = Two(lat / 3600, 2), d.ParamText[24] = Two(lat % 3600 / 60, 2), d.ParamText[25] = Two(lat % 60, 2);
  d.ParamText[26] = latSec < 0 ? "S" : "N";
  d.ParamText[27] = Two(lon / 3600, 3), d.ParamText[28] = Two(lon % 3600 / 60, 2), d.ParamText[29] = Two(lon % 60, 2);
  d.ParamText[30] = lonSec < 0 ? "W" : "E";
  d.ParamText[31] = range;
  EXPECT_EQ(ConvertLimits(d), kGridOk);
  EXPECT_TRUE(SetUpProjection(d));
  return d;
}

// Where the design shows a point of the globe; false where it does not.
bool Shows(const MapDesign& d, const Projector& projector, double lat, double lon, double& x, double& y) {
  const double lonRel = std::fmod(lon - d.West + 720.0, 360.0);
  const ProjectionResult r = projector.Project(lat, lonRel);
  x = r.X, y = r.Y;
  return r.Outcome == ProjectionOutcome::Projected;
}

double LonDifference(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

std::vector<int16_t> AzimuthalCodes() {
  std::vector<int16_t> codes;
  for (const ProjectionRecord* r : ProjectionList())
    if (r->Group == ProjectionGroup::Azimuthal) codes.push_back(r->Code);
  return codes;
}

const struct {
  int lat, lon;  // seconds
} kCentres[] = {{40 * 3600, 0}, {-35 * 3600 - 1234, -170 * 3600}, {0, 100 * 3600}, {89 * 3600 + 3599, 20 * 3600}};

TEST(GlobeTurn, ThePointAtAProjectedPointProjectsThere) {
  for (const int16_t code : AzimuthalCodes())
    for (const auto& c : kCentres) {
      const MapDesign d = Centred(code, c.lat, c.lon);
      const Projector projector(d);
      int seen = 0;
      for (double lat = -85; lat <= 85; lat += 10)
        for (double lon = -175; lon < 180; lon += 15) {
          double x, y;
          if (!Shows(d, projector, lat, lon, x, y)) continue;
          const std::optional<GlobePoint> back = AzimuthalPointAt(d, x, y);
          ASSERT_TRUE(back) << code;
          EXPECT_NEAR(back->Lat, lat, 1e-7) << code << " " << c.lat << " at " << lat << " " << lon;
          EXPECT_LT(LonDifference(back->Lon, lon), 1e-7) << code << " " << c.lat << " at " << lat << " " << lon;
          ++seen;
        }
      EXPECT_GT(seen, 10) << code;
    }
}

TEST(GlobeTurn, AProjectedPointBeyondTheRangeStandsForTheEdge) {
  const MapDesign d = Centred(int16_t(ProjectionKind::Orthographic), 0, 0, "060");
  const double edge = std::sqrt(d.RangeRadiusSq);
  const std::optional<GlobePoint> east = AzimuthalPointAt(d, 3 * edge, 0);
  ASSERT_TRUE(east);
  EXPECT_NEAR(east->Lat, 0, 1e-9);
  EXPECT_NEAR(east->Lon, 60, 1e-7);
  MapDesign mercator;
  SetDefaults(mercator);
  ASSERT_EQ(ComputeDefaultParameters(mercator), kGridOk);
  EXPECT_FALSE(AzimuthalPointAt(mercator, 0.1, 0.1));
}

// Turned to the centre found, the design shows the grabbed point at the
// projected point asked for, to far below a pixel.
TEST(GlobeTurn, TheCentreFoundShowsTheGrabbedPointThere) {
  for (const int16_t code : AzimuthalCodes()) {
    int found = 0;
    for (const auto& c : kCentres) {
      const MapDesign d = Centred(code, c.lat, c.lon);
      const double edge = std::sqrt(d.RangeRadiusSq);
      const std::optional<GlobePoint> grabbed = AzimuthalPointAt(d, 0.2 * edge, -0.1 * edge);
      ASSERT_TRUE(grabbed);
      for (const auto& [tx, ty] : {std::pair{0.5, 0.3}, std::pair{-0.4, -0.6}, std::pair{0.0, 0.05}}) {
        const double x = tx * edge, y = ty * edge;
        const std::optional<GlobePoint> centre = AzimuthalCentreShowing(d, *grabbed, x, y);
        if (!centre) continue;  // the grabbed point cannot get there with north up
        ++found;
        const MapDesign turned = Centred(code, int(nint(centre->Lat * 3600)), int(nint(centre->Lon * 3600)));
        double gx, gy;
        ASSERT_TRUE(Shows(turned, Projector(turned), grabbed->Lat, grabbed->Lon, gx, gy)) << code;
        // Whole seconds of the centre move the point by a few millionths.
        EXPECT_NEAR(gx, x, 2e-5 * edge) << code << " centre " << c.lat << " to " << tx << " " << ty;
        EXPECT_NEAR(gy, y, 2e-5 * edge) << code << " centre " << c.lat << " to " << tx << " " << ty;
      }
    }
    EXPECT_GE(found, 8) << code;  // of 12: near the pole some targets are out of reach
  }
}

// Far out on a map of the whole globe two centres, both with north up,
// show the grabbed point at the same place: the globe turned the short way
// and turned over the pole. A drag takes the one the globe turns to the
// short way, even when a fast hand moves far between two reports of the
// mouse, or the map would leap across the pole. The centres are found here
// by a scan of the globe with the textbook formulas.
TEST(GlobeTurn, OfTwoCentresTheDragTakesTheNearOne) {
  const MapDesign d = Centred(int16_t(ProjectionKind::AzimuthalEquidistant), 40 * 3600, 0, "180");
  const double edge = std::sqrt(d.RangeRadiusSq);  // 180 degrees from the centre
  const GlobePoint grabbed{60.0, 30.0};
  double gx = 0, gy = 0;
  ASSERT_TRUE(Shows(d, Projector(d), grabbed.Lat, grabbed.Lon, gx, gy));
  // The hand moves the point up and to the left, some 44 degrees.
  const double x = gx - 0.16 * edge, y = gy + 0.19 * edge;
  const double c = std::hypot(x, y) / edge * Pi, a = std::atan2(x, y);
  // Centres at distance c from the point, on either side of its meridian:
  // how far the point's azimuth from each is from a (NaN: no such centre).
  const double phi = grabbed.Lat * DEG;
  const auto lonStep = [&](double phi0, int side) {
    const double cosDl = (std::cos(c) - std::sin(phi0) * std::sin(phi)) / (std::cos(phi0) * std::cos(phi));
    return std::fabs(cosDl) <= 1.0 ? side * std::acos(cosDl) : std::nan("");
  };
  const auto miss = [&](double phi0, int side) {
    const double dl = lonStep(phi0, side);
    const double az = std::atan2(std::cos(phi) * std::sin(dl),
                                 std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(dl));
    return std::remainder(az - a, 2 * Pi);
  };
  // Scanned by hundredths of a degree of latitude, each root then halved in.
  std::vector<GlobePoint> centres;
  for (const int side : {1, -1}) {
    for (int k = -8999; k < 8999; ++k) {
      double lo = k * 0.01 * DEG, hi = (k + 1) * 0.01 * DEG;
      const double fLo = miss(lo, side), fHi = miss(hi, side);
      if (!(fLo * fHi <= 0.0) || std::fabs(fLo - fHi) > 0.1) continue;
      for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if ((miss(mid, side) <= 0.0) == (fLo <= 0.0)) lo = mid;
        else hi = mid;
      }
      centres.push_back({lo / DEG, std::remainder(grabbed.Lon - lonStep(lo, side) / DEG, 360.0)});
    }
  }
  ASSERT_EQ(centres.size(), 2u) << "the case needs both centres";
  // Degrees of a great circle from the design's centre, 40 N 0 E.
  const auto away = [](const GlobePoint& p) {
    return std::acos(std::sin(40 * DEG) * std::sin(p.Lat * DEG) +
                     std::cos(40 * DEG) * std::cos(p.Lat * DEG) * std::cos(p.Lon * DEG)) /
           DEG;
  };
  const GlobePoint& nearer = away(centres[0]) < away(centres[1]) ? centres[0] : centres[1];
  const GlobePoint& farther = &nearer == &centres[0] ? centres[1] : centres[0];
  // The short way is also the one that keeps the latitude less near: a
  // choice by latitude alone would take the other.
  ASSERT_GT(std::fabs(nearer.Lat - 40.0), std::fabs(farther.Lat - 40.0));
  const std::optional<GlobePoint> centre = AzimuthalCentreShowing(d, grabbed, x, y);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->Lat, nearer.Lat, 0.05);
  EXPECT_LT(LonDifference(centre->Lon, nearer.Lon), 0.05);
}

TEST(GlobeTurn, APoleStaysOnTheCentralMeridian) {
  const MapDesign d = Centred(int16_t(ProjectionKind::AzimuthalEquidistant), 50 * 3600, 10 * 3600);
  const GlobePoint pole{90.0, 0.0};
  double px, py;
  ASSERT_TRUE(Shows(d, Projector(d), 90, 0, px, py));
  EXPECT_FALSE(AzimuthalCentreShowing(d, pole, px + 0.3, py));
  // Along the meridian it moves, and the centre's longitude stays.
  const std::optional<GlobePoint> down = AzimuthalCentreShowing(d, pole, 0, py - 0.2);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->Lon, 10, 1e-9);
  EXPECT_GT(down->Lat, 50);
}

TEST(GlobeTurn, DegreeStepsAtTheCentre) {
  MapDesign d;
  SetDefaults(d);
  ASSERT_EQ(ComputeDefaultParameters(d), kGridOk);  // Mercator, 80 S to 80 N
  const DegreeSteps mercator = DegreeStepsAtCentre(d);
  EXPECT_NEAR(mercator.XPerLonDegree, DEG, 1e-12);
  EXPECT_NEAR(mercator.YPerLatDegree, DEG, 1e-6);  // at the equator
}

}  // namespace
}  // namespace klux
