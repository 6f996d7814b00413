// The design's coordinate reference system against PROJ itself: the PROJ
// string of every projection, given to PROJ, maps longitudes and latitudes
// inside the map to the program's own projected coordinates times the
// Earth's radius.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "graticule/convert_limits.h"
#include "model/map_design.h"
#include "projection/design_crs.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "render/geo_module.h"

namespace klux {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The design a user gets on choosing the projection and accepting what it
// proposes.
MapDesign FirstChoice(int16_t code) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = code;
  d.ProjectionTitle = std::string(ProjectionTitleOf(code));
  ApplyFirstChoiceDefaults(d);
  return d;
}

// The same map moved: its western limit 40 degrees further east, its centre
// at 35 N, standard parallels 50 and 20 where it has them, set up again.
MapDesign Moved(MapDesign d) {
  d.West += 40.0;
  if (d.West > 180.0) d.West -= 360.0;
  d.CenterLat = 35.0;
  if (UsesStandardParallels(d.Projection)) {
    d.StdNorth = 50.0;
    d.StdSouth = 20.0;
  }
  EXPECT_TRUE(SetUpProjection(d)) << d.ProjectionTitle;
  return d;
}

struct Compared {
  int points = 0;
  double largest = 0;  // the largest difference, in earth radii
};

// Every point of a grid over the map's window that the program draws,
// through the program and through PROJ.
Compared CompareWithProj(const MapDesign& d, const std::string& projString) {
  PJ_CONTEXT* context = proj_context_create();
  proj_log_level(context, PJ_LOG_NONE);
  PJ* operation = proj_create(context, projString.c_str());
  EXPECT_NE(operation, nullptr) << projString;
  Compared result;
  if (!operation) {
    proj_context_destroy(context);
    return result;
  }
  const Projector projector(d);
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      PointState p;
      p.PointLat = d.South + (d.North - d.South) * i / kSteps;
      p.PointLonRel = d.WestRel + (d.EastRel - d.WestRel) * j / kSteps;
      p.PenState = kPenDraw;
      // The poles and the map's very edge are where the formulas meet
      // infinity or the horizon; the grid keeps inside them.
      if (std::abs(p.PointLat) > 89.5) continue;
      // The seam of a whole-world map, half a turn from its central
      // meridian, is both of its edges: a longitude there names either.
      if (std::abs(p.PointLonRel - d.CentralMeridianRel) >= 179.999) continue;
      if (!projector.ProjectPoint(p)) continue;
      // The longitude as data gives it, -180 to 180.
      const double lon = std::remainder(d.West + p.PointLonRel, 360.0);
      const PJ_COORD in = proj_coord(lon * kRadiansPerDegree, p.PointLat * kRadiansPerDegree, 0, 0);
      const PJ_COORD out = proj_trans(operation, PJ_FWD, in);
      EXPECT_TRUE(std::isfinite(out.xy.x) && out.xy.x != HUGE_VAL)
          << projString << " at " << p.PointLat << ", " << lon;
      if (!std::isfinite(out.xy.x) || out.xy.x == HUGE_VAL) continue;
      const double dx = out.xy.x / kEarthRadiusMetres - p.ProjX;
      const double dy = out.xy.y / kEarthRadiusMetres - p.ProjY;
      const double scale = std::max({1.0, std::abs(p.ProjX), std::abs(p.ProjY)});
      const double difference = std::hypot(dx, dy) / scale;
      if (difference > result.largest) result.largest = difference;
      ++result.points;
    }
  }
  proj_destroy(operation);
  proj_context_destroy(context);
  return result;
}

TEST(DesignCrs, ProjTakesEveryProjectionToTheProgramsCoordinates) {
  for (const ProjectionRecord* record : ProjectionList()) {
    for (const MapDesign& d : {FirstChoice(record->Code), Moved(FirstChoice(record->Code))}) {
      const std::string proj = DesignProjString(d);
      SCOPED_TRACE(proj);
      ASSERT_NE(proj.find(" +R=6371000 +units=m"), std::string::npos);
      const Compared c = CompareWithProj(d, proj);
      EXPECT_GT(c.points, 100) << record->Title;
      if (record->ProjDifference > 0) {
        // PROJ's Robinson interpolates its table; the polynomial drawn here
        // stays within the known distance of it, and is not PROJ's formula.
        EXPECT_LE(c.largest, record->ProjDifference) << record->Title;
        EXPECT_GT(c.largest, 1e-4) << record->Title;
      } else {
        EXPECT_LE(c.largest, 1e-6) << record->Title;
      }
    }
  }
}

// A vertical perspective's height is the one its drawing uses: a design read
// back from its file, which keeps the perspective but not the typed height,
// and a design whose horizon was fitted to a range, which sets a new one,
// both give PROJ the same map as the program draws.
TEST(DesignCrs, PerspectiveHeightIsTheOneTheMapIsDrawnWith) {
  const MapDesign drawn = Moved(FirstChoice(int16_t(ProjectionKind::VerticalPerspective)));
  MapDesign read;
  ASSERT_TRUE(ReadDesignText(WriteDesignText(drawn), read).Ok());
  EXPECT_EQ(read.AltitudeKm, 0.0) << "the file has started keeping the height: this test no longer shows the case";
  MapDesign fitted = drawn;
  fitted.PerspectiveP = 1.5;  // a horizon fitted to a range: 3185.5 km up
  for (const MapDesign& d : {read, fitted}) {
    const std::string proj = DesignProjString(d);
    SCOPED_TRACE(proj);
    EXPECT_EQ(proj.find("+h=0 "), std::string::npos);
    const Compared c = CompareWithProj(d, proj);
    EXPECT_GT(c.points, 50);
    EXPECT_LE(c.largest, 1e-6);
  }
  EXPECT_NE(DesignProjString(fitted).find("+h=3185500 "), std::string::npos) << DesignProjString(fitted);
}

// The string names every parameter the map has.
TEST(DesignCrs, StringCarriesTheDesignsParameters) {
  MapDesign perspective = Moved(FirstChoice(int16_t(ProjectionKind::VerticalPerspective)));
  const std::string text = DesignProjString(perspective);
  EXPECT_NE(text.find("+proj=nsper"), std::string::npos) << text;
  EXPECT_NE(text.find("+h=" + ProjNumber(perspective.AltitudeKm * 1000)), std::string::npos) << text;
  EXPECT_NE(text.find("+lat_0=35 "), std::string::npos) << text;
  const std::string conic = DesignProjString(Moved(FirstChoice(int16_t(ProjectionKind::ConformalConic))));
  EXPECT_NE(conic.find("+lat_1=50 +lat_2=20"), std::string::npos) << conic;
  MapDesign unknown = FirstChoice(int16_t(ProjectionKind::Mercator));
  unknown.Projection = 99;
  EXPECT_EQ(DesignProjString(unknown), "");
}

// PROJ writes every one of them as WKT2 of a projected CRS in metres on
// the 6371 km sphere.
TEST(DesignCrs, EveryProjectionHasAWkt2) {
  ASSERT_EQ(GeoModuleProblem("the test needs"), "");
  for (const ProjectionRecord* record : ProjectionList()) {
    std::string wkt;
    EXPECT_EQ(GeoCrsWkt(DesignProjString(FirstChoice(record->Code)), wkt), "") << record->Title;
    EXPECT_EQ(wkt.rfind("PROJCRS[", 0), 0u) << wkt;
    EXPECT_NE(wkt.find("6371000"), std::string::npos) << wkt;
    EXPECT_NE(wkt.find("LENGTHUNIT[\"metre\""), std::string::npos) << wkt;
  }
  std::string wkt;
  EXPECT_NE(GeoCrsWkt("+proj=nosuch +R=1", wkt), "");
}

}  // namespace
}  // namespace klux
