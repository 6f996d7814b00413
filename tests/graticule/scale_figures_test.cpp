// The report's sample points per projection group, and its scale and area figures against
// the projections' own formulas.
#include "graticule/scale_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graticule/convert_limits.h"
#include "graticule/parameter_checks.h"
#include "model/numeric.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

// Ratios the code reports as infinite are compared to this exactly, not to a large finite number.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The texts of a design, as the dialogs would leave them; unset ones keep
// their defaults.
struct DesignTexts {
  // Defaults describe a map from 80 S to 80 N and 180 W to 180 E at 20-degree latitude spacing, an
  // azimuthal centre at 40 N on the prime meridian and a 180-degree range.
  const char* north = "80";
  const char* northHemisphere = "N";
  const char* south = "80";
  const char* southHemisphere = "S";
  const char* latSpacing = "020";
  const char* west = "180";
  const char* westHemisphere = "W";
  const char* east = "180";
  const char* eastHemisphere = "E";
  const char* centerLat = "40";
  const char* centerLatHemisphere = "N";
  const char* centerLon = "000";
  const char* centerLonHemisphere = "W";
  const char* range = "180";
  const char* stdNorth = nullptr;  // nullptr: proposed from the limits
  const char* stdNorthHemisphere = "N";
  const char* stdSouth = "00";
  const char* stdSouthHemisphere = "N";
};

// A design converted and set up the way the dialogs do it.
MapDesign Design(int16_t projection, const DesignTexts& t = {}) {
  // Only degree and hemisphere entries are written; minutes, seconds and the longitude spacing
  // keep what SetDefaults left.
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.ProjectionTitle = std::string(ProjectionTitleOf(projection));
  // ParamText is indexed by dialog entry: 1 and 4 the northern limit, 5 and 8 the southern, 9 the
  // latitude spacing, 12 to 19 the longitude limits, 23 to 30 the centre, 31 the range.
  d.ParamText[1] = t.north, d.ParamText[4] = t.northHemisphere;
  d.ParamText[5] = t.south, d.ParamText[8] = t.southHemisphere;
  d.ParamText[9] = t.latSpacing;
  d.ParamText[12] = t.west, d.ParamText[15] = t.westHemisphere;
  d.ParamText[16] = t.east, d.ParamText[19] = t.eastHemisphere;
  d.ParamText[23] = t.centerLat, d.ParamText[26] = t.centerLatHemisphere;
  d.ParamText[27] = t.centerLon, d.ParamText[30] = t.centerLonHemisphere;
  d.ParamText[31] = t.range;
  // Order matters: limits are converted before the standard parallels are proposed or converted,
  // and SetUpProjection comes last, computing the constants that the ratios and Project read.
  EXPECT_EQ(ConvertLimits(d), kGridOk) << projection;
  if (UsesStandardParallels(projection)) {
    if (t.stdNorth) {
      d.StdParallelText[1] = t.stdNorth, d.StdParallelText[4] = t.stdNorthHemisphere;
      d.StdParallelText[5] = t.stdSouth, d.StdParallelText[8] = t.stdSouthHemisphere;
      EXPECT_EQ(ConvertStdParallels(d), kGridOk) << projection;
    } else {
      DefaultStandardParallels(d);
    }
  }
  EXPECT_TRUE(SetUpProjection(d)) << projection;
  return d;
}

ScaleFactors Ratios(const MapDesign& d, double lat, double lon) {
  // Row 1 is arbitrary; a missing result is reported and replaced by default factors so the test
  // goes on.
  std::optional<ScaleFactors> r = ComputeScaleRatios(d, SamplePoint{lat, lon, 1});
  EXPECT_TRUE(r.has_value());
  return r.value_or(ScaleFactors{});
}

// Rows must be numbered from 1 in order, and latitudes match within 1e-9.
void ExpectLatitudes(const std::vector<SamplePoint>& points, const std::vector<double>& expected) {
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].Lat, expected[i], 1e-9) << "row " << i + 1;
    EXPECT_EQ(points[i].Row, int(i) + 1);
  }
}

// ---------------------------------------------------------------- sample points

TEST(SamplePointsTest, CylindricalRuns) {
  struct Case {
    const char *north, *nh, *south, *sh, *spacing;
    std::vector<double> lats;
  } cases[] = {
      // Few intervals: every graticule latitude.
      {"80", "N", "80", "S", "020", {-80, -60, -40, -20, 0, 20, 40, 60, 80}},
      {"80", "N", "10", "N", "010", {10, 20, 30, 40, 50, 60, 70, 80}},
      // 32 intervals across the equator: from 0 to the farther limit in tenths,
      // since 80 / 5 exceeds 13 steps.
      {"80", "N", "80", "S", "005", {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80}},
      // The southern limit is the farther one.
      {"30", "N", "80", "S", "005", {-80, -72, -64, -56, -48, -40, -32, -24, -16, -8, 0}},
      // Many intervals, but few whole steps to the farther limit: its own spacing.
      {"48", "N", "12", "S", "004", {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}},
      // Both limits on one side: tenths of the span.
      {"80", "N", "10", "N", "005", {10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80}},
  };
  // Worked: 80 S to 80 N at 20 degrees is 8 intervals and 9 rows; 48 N to 12 S at 4 degrees is 15
  // intervals but only 12 steps to 48, so 13 rows; 80 N to 10 N at 5 degrees spans 70, in tenths
  // of 7.
  for (const Case& c : cases) {
    DesignTexts t;
    t.north = c.north, t.northHemisphere = c.nh, t.south = c.south, t.southHemisphere = c.sh;
    t.latSpacing = c.spacing;
    // Both cylindrical codes follow the same rule, and every sample lies on the central meridian.
    for (int16_t code : {1, 2}) {
      MapDesign d = Design(code, t);
      std::vector<SamplePoint> points = SamplePoints(d);
      SCOPED_TRACE(std::string(c.north) + c.nh + " " + c.south + c.sh + " " + c.spacing);
      ExpectLatitudes(points, c.lats);
      for (const SamplePoint& p : points) EXPECT_EQ(p.Lon, d.CenterLon);
    }
  }
}

TEST(SamplePointsTest, ConicRuns) {
  DesignTexts t;
  t.north = "70", t.south = "10", t.southHemisphere = "N", t.latSpacing = "010";
  // 70 N to 10 N at 10 degrees is six intervals, so all seven graticule latitudes; at 2 degrees
  // the 30 intervals give tenths of the 60-degree span, 6 apart.
  ExpectLatitudes(SamplePoints(Design(8, t)), {10, 20, 30, 40, 50, 60, 70});
  t.latSpacing = "002";  // 30 intervals: tenths of the span
  ExpectLatitudes(SamplePoints(Design(6, t)), {10, 16, 22, 28, 34, 40, 46, 52, 58, 64, 70});
}

TEST(SamplePointsTest, WorldMapsTakeThreeMeridiansOfFourRows) {
  MapDesign d = Design(16);
  std::vector<SamplePoint> points = SamplePoints(d);
  // Twelve rows: three meridians in the relative longitude measure, 360, 270 and 180, each with
  // four latitudes from the equator to the farther limit in thirds, 0, 26.67, 53.33 and 80.
  ASSERT_EQ(points.size(), 12u);
  const double lons[3] = {360, 270, 180};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(points[i].Row, int(i) + 1);
    EXPECT_NEAR(points[i].Lat, 80.0 / 3 * double(i % 4), 1e-9);
    EXPECT_EQ(points[i].Lon, lons[i / 4]);
  }
  DesignTexts south;
  south.north = "20", south.south = "70", south.latSpacing = "010";
  // With 70 S the farther limit, the second row lies a third of the way from it toward the
  // equator, at -46.67.
  EXPECT_NEAR(SamplePoints(Design(12, south))[1].Lat, -70 + 70.0 / 3, 1e-9);
  DesignTexts band;
  band.north = "70", band.south = "10", band.southHemisphere = "N";
  // A band wholly north of the equator ends each group at its northern limit, 70.
  EXPECT_NEAR(SamplePoints(Design(12, band))[3].Lat, 70, 1e-9);
}

TEST(SamplePointsTest, AzimuthalRunsFoldOverThePole) {
  DesignTexts t;
  t.latSpacing = "030";
  MapDesign d = Design(30, t);
  std::vector<SamplePoint> points = SamplePoints(d);
  // From 40 N in 30-degree steps: 70, then 100 folds over the pole to 80 on the opposite meridian,
  // and on down to 40 S, 180 degrees from the centre.
  ExpectLatitudes(points, {40, 70, 80, 50, 20, -10, -40});
  EXPECT_EQ(points[1].Lon, 0.0);
  EXPECT_EQ(points[2].Lon, 180.0);
  EXPECT_EQ(points[6].Lon, 180.0);

  // East of Greenwich the opposite meridian lies west.
  t.centerLon = "100", t.centerLonHemisphere = "E";
  // 100 E less 180 gives the opposite meridian as -80.
  EXPECT_EQ(SamplePoints(Design(30, t))[3].Lon, -80.0);

  // Centred on a pole the rows run away from it.
  t.centerLat = "90", t.centerLatHemisphere = "S";
  // From a pole the 180-degree range reaches the other pole, so no row folds.
  ExpectLatitudes(SamplePoints(Design(31, t)), {-90, -60, -30, 0, 30, 60, 90});
  t.centerLatHemisphere = "N";
  ExpectLatitudes(SamplePoints(Design(31, t)), {90, 60, 30, 0, -30, -60, -90});

  // More than 13 rows: eleven, a tenth of the range apart.
  ExpectLatitudes(SamplePoints(Design(27, DesignTexts{.latSpacing = "005", .range = "090"})),
                  {40, 49, 58, 67, 76, 85, 86, 77, 68, 59, 50});
}

// ---------------------------------------------------------------- ratios

TEST(ScaleRatiosTest, MercatorIsSecantOfLatitudeFromItsTrueScaleLatitude) {
  // This map crosses the equator, so it is true there and the ratio is the secant of latitude.
  MapDesign across = Design(1);
  for (double lat : {-80.0, -35.0, 0.0, 20.0, 60.0, 80.0}) {
    ScaleFactors r = Ratios(across, lat, 0);
    EXPECT_NEAR(r.H, 1 / std::cos(lat * M_PI / 180), 1e-9) << lat;
    EXPECT_EQ(r.K, r.H);
    EXPECT_NEAR(r.Area, r.H * r.H, 1e-9);
  }
  // A map that does not reach the equator is true at its limit nearer to it.
  DesignTexts north;
  north.south = "10", north.southHemisphere = "N", north.latSpacing = "010";
  // From 10 N to 80 N the scale is true at 10 N, so at 50 N the ratio is cos 10 / cos 50.
  ScaleFactors r = Ratios(Design(1, north), 50, 0);
  EXPECT_NEAR(r.H, std::cos(10 * M_PI / 180) / std::cos(50 * M_PI / 180), 1e-9);
  DesignTexts south;
  south.north = "20", south.northHemisphere = "S";
  // A map lying wholly south, with 20 S its limit nearer the equator, is true at 20 S.
  EXPECT_NEAR(Ratios(Design(1, south), -20, 0).K, 1.0, 1e-12);
}

TEST(ScaleRatiosTest, EquirectangularIsTrueAlongMeridiansAndItsParallel) {
  DesignTexts t;
  t.north = "90", t.south = "90", t.latSpacing = "030", t.stdNorth = "30";
  MapDesign d = Design(2, t);
  for (double lat : {-60.0, -30.0, 0.0, 30.0, 45.0}) {
    ScaleFactors r = Ratios(d, lat, 0);
    // Exactly 1 along meridians; along parallels cos 30 / cos lat, and since H is 1 the area ratio
    // equals K.
    EXPECT_EQ(r.H, 1.0);
    EXPECT_NEAR(r.K, std::cos(M_PI / 6) / std::cos(lat * M_PI / 180), 1e-9) << lat;
    EXPECT_NEAR(r.Area, r.K, 1e-12);
  }
  // The scale is also true at 30 S, the mirror of the standard parallel.
  EXPECT_NEAR(Ratios(d, -30, 0).K, 1.0, 1e-10);
  // At the pole cos lat is 0, and the code must give exact infinity for the parallel and area
  // ratios.
  ScaleFactors pole = Ratios(d, 90, 0);
  EXPECT_EQ(pole.H, 1.0);
  EXPECT_EQ(pole.K, kInf);
  EXPECT_EQ(pole.Area, kInf);
}

// Conic maps between 10 N and 70 N with standard parallels 20 N and 50 N.
MapDesign ConicDesign(int16_t code) {
  DesignTexts t;
  t.north = "70", t.south = "10", t.southHemisphere = "N", t.latSpacing = "010";
  t.stdNorth = "50", t.stdSouth = "20";
  return Design(code, t);
}

TEST(ScaleRatiosTest, ConicsAreTrueOnBothStandardParallels) {
  for (int16_t code : {6, 7, 8}) {
    // Each conic must be true along both parallels; for code 8 only the parallel ratio is checked
    // there.
    MapDesign d = ConicDesign(code);
    for (double lat : {20.0, 50.0}) {
      ScaleFactors r = Ratios(d, lat, d.CenterLon);
      EXPECT_NEAR(r.K, 1.0, 1e-9) << code << " at " << lat;
      if (code != 8) {
        EXPECT_NEAR(r.H, 1.0, 1e-9) << code << " at " << lat;
      }
    }
    // Between the parallels the map is too small along them, outside too large.
    EXPECT_LT(Ratios(d, 35, 0).K, 1.0) << code;
    EXPECT_GT(Ratios(d, 65, 0).K, 1.0) << code;
  }
}

TEST(ScaleRatiosTest, ConicPropertiesAtEveryLatitude) {
  MapDesign equidistant = ConicDesign(6), conformal = ConicDesign(7), albers = ConicDesign(8);
  // Nine latitudes, 10 to 70 in steps of 7.5.
  for (double lat = 10; lat <= 70; lat += 7.5) {
    ScaleFactors e = Ratios(equidistant, lat, 0);
    EXPECT_EQ(e.H, 1.0) << lat;  // true along every meridian
    ScaleFactors c = Ratios(conformal, lat, 0);
    // Equal in both directions, so the area ratio is K squared.
    EXPECT_NEAR(c.H, c.K, 1e-9) << lat;
    EXPECT_NEAR(c.Area, c.K * c.K, 1e-9) << lat;
    ScaleFactors a = Ratios(albers, lat, 0);
    // Code 8 keeps area: H is the reciprocal of K.
    EXPECT_NEAR(a.Area, 1.0, 1e-9) << lat;
    EXPECT_NEAR(a.H, 1 / a.K, 1e-9) << lat;
  }
  // The poles: a point of the cone drawn as an arc, or at infinity.
  EXPECT_EQ(Ratios(equidistant, 90, 0).K, kInf);
  EXPECT_EQ(Ratios(albers, 90, 0).H, 1.0);
  ScaleFactors far = Ratios(conformal, -90, 0);
  EXPECT_EQ(far.H, kInf);
  EXPECT_EQ(far.Area, kInf);
}

TEST(ScaleRatiosTest, EquidistantConstantIsTheApexLatitude) {
  // The apex lies where both parallels keep their true length: G - phi equals
  // cos phi / n for each, with n = (cos phi2 - cos phi1) / (phi1 - phi2) in radians.
  const double g = EquidistantConstant(50, 20);
  const double n = (std::cos(20 * DEG) - std::cos(50 * DEG)) / ((50 - 20) * DEG);
  EXPECT_NEAR((g - 50) * DEG, std::cos(50 * DEG) / n, 1e-9);
  EXPECT_NEAR((g - 20) * DEG, std::cos(20 * DEG) / n, 1e-9);
}

// Distance from the centre 40 N along the central meridian and over the pole.
double DistanceFromCentre(double lat, double lon) { return lon == 0.0 ? std::fabs(lat - 40) : 140 - lat; }

TEST(ScaleRatiosTest, AzimuthalRadialAndCircularScales) {
  struct Case {
    int16_t code;
    double (*h)(double delta, double p);
    double (*k)(double delta, double p);
  } cases[] = {
      {26, [](double a, double) { return 1 / (std::cos(a) * std::cos(a)); },
       [](double a, double) { return 1 / std::cos(a); }},
      {27, [](double a, double) { return 2 / (1 + std::cos(a)); }, [](double a, double) { return 2 / (1 + std::cos(a)); }},
      {28, [](double a, double) { return std::cos(a); }, [](double, double) { return 1.0; }},
      {29, [](double a, double p) { return (p - 1) * (p * std::cos(a) - 1) / std::pow(p - std::cos(a), 2); },
       [](double a, double p) { return (p - 1) / (p - std::cos(a)); }},
      {30, [](double, double) { return 1.0; }, [](double a, double) { return a == 0 ? 1.0 : a / std::sin(a); }},
      {31, [](double a, double) { return std::cos(a / 2); }, [](double a, double) { return 1 / std::cos(a / 2); }},
  };
  const struct {
    double lat, lon;
  } points[] = {{40, 0}, {55, 0}, {10, 0}, {70, 0}, {85, 180}, {60, 180}, {-5, 0}};
  for (const Case& c : cases) {
    // A 60-degree range at 30-degree spacing; d.PerspectiveP is filled by SetUpProjection.
    MapDesign d = Design(c.code, DesignTexts{.latSpacing = "030", .range = "060"});
    for (const auto& pt : points) {
      // Worked: 85 N on meridian 180 is 50 degrees to the pole plus 5 past it, 55 = 140 - 85.
      const double delta = DistanceFromCentre(pt.lat, pt.lon) * M_PI / 180;
      // Code 26 cannot show a point 90 degrees or more from the centre, so such points are
      // skipped.
      if (c.code == 26 && delta >= M_PI / 2) continue;
      ScaleFactors r = Ratios(d, pt.lat, pt.lon);
      SCOPED_TRACE(::testing::Message() << c.code << " at " << pt.lat << ", " << pt.lon);
      // Compared with the absolute value, since the radial formula for code 29 can go negative.
      EXPECT_NEAR(r.H, std::fabs(c.h(delta, d.PerspectiveP)), 1e-7);
      EXPECT_NEAR(r.K, c.k(delta, d.PerspectiveP), 1e-7);
      EXPECT_NEAR(r.Area, r.H * r.K, 1e-9);
    }
  }
}

TEST(ScaleRatiosTest, AzimuthalAntipode) {
  MapDesign equidistant = Design(30), equalArea = Design(31);
  // At the antipode, 40 S on meridian 180, code 30 keeps H at 1 while the circular ratio is
  // infinite; code 31 brings H to 0.
  ScaleFactors e = Ratios(equidistant, -40, 180);
  EXPECT_EQ(e.H, 1.0);
  EXPECT_EQ(e.K, kInf);
  EXPECT_EQ(e.Area, kInf);
  ScaleFactors a = Ratios(equalArea, -40, 180);
  EXPECT_EQ(a.H, 0.0);
  EXPECT_EQ(a.K, kInf);
  // Exactly a quarter of the globe away the equidistant map is pi/2 out.
  ScaleFactors quarter = Ratios(equidistant, -50, 0);
  EXPECT_NEAR(quarter.H, 1.0, 1e-7);
  EXPECT_NEAR(quarter.K, M_PI / 2, 1e-7);
}

// Meridian and parallel scales of the projection itself, by central
// differences of the projected coordinates (lonRel in the relative measure).
ScaleFactors Differentiated(const MapDesign& d, double lat, double lonRel) {
  // A step of 1e-4 degrees each way, so the differences span 2e-4 degrees, taken in radians below.
  const double step = 1e-4;  // degrees
  auto at = [&](double la, double lo) {
    ProjectionResult r = Project(d, la, lo);
    EXPECT_EQ(r.Outcome, ProjectionOutcome::Projected);
    return std::make_pair(r.X, r.Y);
  };
  auto [xn, yn] = at(lat + step, lonRel);
  auto [xs, ys] = at(lat - step, lonRel);
  auto [xe, ye] = at(lat, lonRel + step);
  auto [xw, yw] = at(lat, lonRel - step);
  const double radians = 2 * step * DEG;
  // The meridian ratio is the length of the change per radian of latitude; the parallel ratio
  // divides the change per radian of longitude by cos lat; the area ratio is the absolute Jacobian
  // determinant over the same cosine.
  const double xPhi = (xn - xs) / radians, yPhi = (yn - ys) / radians;
  const double xLam = (xe - xw) / radians, yLam = (ye - yw) / radians;
  const double c = std::cos(lat * DEG);
  return {std::hypot(xPhi, yPhi), std::hypot(xLam, yLam) / c, std::fabs(xPhi * yLam - xLam * yPhi) / c};
}

TEST(ScaleRatiosTest, WorldMapsAgreeWithTheirProjection) {
  for (int16_t code : {12, 16}) {
    // Samples on the eastern half, relative longitudes 180 to 359, at latitudes away from the
    // equator.
    MapDesign d = Design(code);
    // (Robinson's equator is a crease of its length table, where the
    // differences cannot follow; the centre test below covers the equator.)
    for (double lat : {-70.0, -25.0, 37.5, 60.0, 80.0})
      for (double lonRel : {180.0, 200.0, 270.0, 330.0, 359.0}) {
        ScaleFactors r = Ratios(d, lat, lonRel);
        ScaleFactors expected = Differentiated(d, lat, lonRel);
        SCOPED_TRACE(::testing::Message() << code << " at " << lat << ", " << lonRel);
        EXPECT_NEAR(r.H, expected.H, 1e-5);
        EXPECT_NEAR(r.K, expected.K, 1e-5);
        EXPECT_NEAR(r.Area, expected.Area, 1e-5);
        if (code == 12) {  // equal-area
          EXPECT_NEAR(r.Area, 1.0, 1e-9);
        }
      }
  }
}

TEST(ScaleRatiosTest, WorldMapsAtTheCentreAndThePoles) {
  MapDesign hammer = Design(12), robinson = Design(16);
  // Relative longitude 180 on the equator is the centre, where code 12 is true in every direction.
  ScaleFactors centre = Ratios(hammer, 0, 180);
  EXPECT_NEAR(centre.H, 1.0, 1e-12);
  EXPECT_NEAR(centre.K, 1.0, 1e-12);
  EXPECT_NEAR(centre.Area, 1.0, 1e-12);
  // Robinson is true along 38 N and S, within its tables' rounding.
  EXPECT_NEAR(Ratios(robinson, 37 + 50.0 / 60, 180).K, 1.0, 2e-3);
  // Code 16 sends the pole's parallel ratio to infinity, while code 12 keeps it finite.
  ScaleFactors pole = Ratios(robinson, 90, 300);
  EXPECT_EQ(pole.K, kInf);
  EXPECT_EQ(pole.Area, kInf);
  EXPECT_TRUE(std::isfinite(Ratios(hammer, 90, 300).K));
}

TEST(ScaleRatiosTest, UnknownProjectionGivesNothing) {
  MapDesign d = Design(1);
  // Code 5 has no scale formulas here, so ratios, factors and sample points all come back empty,
  // and the failed ComputeScaleFactors leaves the row as it was.
  d.Projection = 5;
  EXPECT_FALSE(ComputeScaleRatios(d, SamplePoint{10, 0, 1}).has_value());
  ScaleRow row;
  row.H = "kept";
  EXPECT_FALSE(ComputeScaleFactors(d, SamplePoint{10, 0, 1}, row));
  EXPECT_EQ(row.H, "kept");
  EXPECT_TRUE(SamplePoints(d).empty());
}

// ---------------------------------------------------------------- rows and sentences

TEST(ScaleTableTest, RowTexts) {
  // Width follows the pattern: 11 characters for seven integer places and three decimals, 15 for
  // eleven; INFINITE is right-aligned in it, and 33.16275 rounds to 33.163.
  EXPECT_EQ(ScaleText(kInf, "#######.###"), "   INFINITE");
  EXPECT_EQ(ScaleText(kInf, "###########.###"), "       INFINITE");
  EXPECT_EQ(ScaleText(1.0, "#######.###"), "      1.000");
  EXPECT_EQ(ScaleText(0.0, "#######.###"), "      0.000");
  EXPECT_EQ(ScaleText(33.16275, "###########.###"), "         33.163");

  ScaleTable mercator = ComputeScaleTable(Design(1));
  ASSERT_EQ(mercator.Rows.size(), 9u);
  // Rows[7] is row 8, at 60 N: sec 60 = 2 and the area ratio 4.
  const ScaleRow& at60 = mercator.Rows[7];
  EXPECT_EQ(at60.Row, 8);
  EXPECT_EQ(at60.LatLabel, "60 00 00 N");
  EXPECT_EQ(at60.LonLabel, "000 00 00 E");
  EXPECT_EQ(at60.H, "      2.000");
  EXPECT_EQ(at60.K, "      2.000");
  EXPECT_EQ(at60.Area, "          4.000");

  DesignTexts north;
  north.south = "10", north.southHemisphere = "N", north.latSpacing = "010";
  // The map from 10 N is true at its first row.
  EXPECT_EQ(ComputeScaleTable(Design(1, north)).Rows[0].H, "      1.000");

  DesignTexts poles;
  poles.north = "90", poles.south = "90", poles.latSpacing = "030", poles.stdNorth = "30";
  const ScaleRow top = ComputeScaleTable(Design(2, poles)).Rows.back();
  EXPECT_EQ(top.LatLabel, "90 00 00 N");
  // The last row sits on the pole: H 1, K and area INFINITE.
  EXPECT_EQ(top.H + top.K + top.Area, "      1.000   INFINITE       INFINITE");

  const ScaleTable azimuthal = ComputeScaleTable(Design(30, DesignTexts{.latSpacing = "030"}));
  ASSERT_EQ(azimuthal.Rows.size(), 7u);
  // The third row has folded over the pole to 80 N on the opposite meridian, 180 E.
  EXPECT_EQ(azimuthal.Rows[2].LatLabel, "80 00 00 N");
  EXPECT_EQ(azimuthal.Rows[2].LonLabel, "180 00 00 E");
  const ScaleRow antipode = azimuthal.Rows.back();
  EXPECT_EQ(antipode.LatLabel, "40 00 00 S");
  EXPECT_EQ(antipode.H + antipode.K + antipode.Area, "      1.000   INFINITE       INFINITE");

  // Whatever the centre, the last of eleven rows over a range of 180 degrees
  // is its antipode, though rounding may leave its cosine a hair above -1.
  for (int lat = -89; lat <= 89; lat += 1) {
    const std::string latText = lat < 0 ? std::to_string(-lat) : std::to_string(lat);
    // For every whole-degree centre from 89 S to 89 N, 10-degree spacing over 180 degrees is 18
    // steps, too many, so eleven rows 18 degrees apart.
    for (int16_t code : {30, 31}) {
      const MapDesign centred = Design(
          code, DesignTexts{.latSpacing = "010", .centerLat = latText.c_str(), .centerLatHemisphere = lat < 0 ? "S" : "N"});
      const ScaleTable t = ComputeScaleTable(centred);
      // ASSERT stops the whole test at the first centre giving another row count.
      ASSERT_EQ(t.Rows.size(), 11u);
      const ScaleRow& first = t.Rows.front();
      EXPECT_EQ(first.H + first.K + first.Area, "      1.000      1.000          1.000") << code << " centred on " << lat;
      const ScaleRow& last = t.Rows.back();
      EXPECT_EQ(last.K + last.Area, "   INFINITE       INFINITE") << code << " centred on " << lat;
      // At the antipode code 30 keeps the radial ratio at 1; code 31 gives 0.
      EXPECT_EQ(last.H, code == 30 ? "      1.000" : "      0.000") << code << " centred on " << lat;
    }
  }
}

TEST(ScaleTableTest, WorldMapLongitudeLabels) {
  ScaleTable hammer = ComputeScaleTable(Design(12));
  ASSERT_EQ(hammer.Rows.size(), 12u);
  // Relative 360, 270 and 180 are labelled 180 E, 90 E and the central meridian 0.
  EXPECT_EQ(hammer.Rows[0].LonLabel, "180 00 00 E");
  EXPECT_EQ(hammer.Rows[4].LonLabel, "090 00 00 E");
  EXPECT_EQ(hammer.Rows[8].LonLabel, "000 00 00 E");
  EXPECT_EQ(hammer.Rows[8].H + hammer.Rows[8].K + hammer.Rows[8].Area, "      1.000      1.000          1.000");

  // Across the date line the halfway meridian is counted on from the east.
  DesignTexts pacific;
  // 135 E to 135 W spans 90 degrees over the date line, centred on 180.
  pacific.west = "135", pacific.westHemisphere = "E", pacific.east = "135", pacific.eastHemisphere = "W";
  const MapDesign d = Design(16, pacific);
  ScaleTable table = ComputeScaleTable(d);
  ASSERT_EQ(table.Rows.size(), 12u);
  EXPECT_EQ(table.Rows[0].LonLabel, "135 00 00 W");
  // Row 6 opens the second group, halfway between the east limit 135 W and the centre 180: 157.5
  // W.
  EXPECT_EQ(table.Rows[5].LonLabel, "157 30 00 W");
  // The last group lies on the central meridian.
  EXPECT_EQ(table.Rows[11].LonLabel, d.CenterLonLabel);
}

TEST(ScaleTableTest, Sentences) {
  struct Case {
    int16_t code;
    const char* first;
    const char* second;
  } cases[] = {
      {1, "Latitude and longitude scales are equal at any point on the projection.",
       "The scale is symmetrical about the equator."},
      {2, "The scale is true along all meridians and along the two standard parallels;",
       "and is symmetrical about the equator."},
      {12, "The scale is only true at the intersection of the equator and the", "central meridian."},
      {16, "The scale is true along latitudes 37\xF8" "50' North and South.", ""},
      {6, "The scale is true along all meridians and along the two standard parallels.", ""},
      {7, "The scale is only true along the two standard parallels.  The scale is equal",
       "in all directions at any point on the projection."},
      {8, "The scale is true along standard parallels.  At any point, the scale along a",
       "meridian is the reciprocal of the scale on the parallel through that point."},
      {27, "The scale is constant along any circle centered on the central point.", ""},
      {26, "The scale is only true at the central point of the projection.", ""},
      {28, "The scale is only true at the central point of the projection.", ""},
      {29, "The scale is only true at the central point of the projection.", ""},
      {30, "The scale is only true at the central point of the projection.", ""},
      {31, "The scale is only true at the central point of the projection.", ""},
      {5, "", ""},
  };
  for (const Case& c : cases) {
    // ScaleSentencesOf gives two sentences indexed 1 and 2; an unused one is empty, and code 5 has
    // neither.
    ScaleSentences s = ScaleSentencesOf(c.code);
    EXPECT_EQ(s[1], c.first) << c.code;
    EXPECT_EQ(s[2], c.second) << c.code;
  }
}

}  // namespace
}  // namespace klux
