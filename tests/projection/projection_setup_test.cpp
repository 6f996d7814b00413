// Angle labels, default standard parallels, and the constants and extents each group's
// set-up computes.
#include "projection/projection_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graticule/convert_limits.h"
#include "model/numeric.h"
#include "projection/format_angle.h"
#include "projection/project_point.h"

namespace klux {
namespace {

// Each case is traced through FormatAngle: 29.99999 rounds to the nearest second and carries up to
// 30 00 00, and -0.0001 rounds to zero but keeps its W. Longitudes get three degree digits and
// latitudes two. STD PARALLELS is written like a latitude. Any other mode drops the degrees and
// hemisphere, so 12.5 gives only " 30 00 ".
TEST(FormatAngleTest, Forms) {
  struct Case {
    double value;
    const char* mode;
    const char* expected;
  } cases[] = {
      {40, "LAT", "40 00 00 N"},
      {-0.0001, "LON", "000 00 00 W"},
      {29.99999, "LAT", "30 00 00 N"},
      {10.5, "LON", "010 30 00 E"},
      {-33.25, "STD PARALLELS", "33 15 00 S"},
      {-170.0, "LON", "170 00 00 W"},
      {81.3, "LON", "081 18 00 E"},
      {12.5, "PARAMSELECT", " 30 00 "},
      {0, "", " 00 00 "},
      {45.5 + 1.0 / 3600, "LAT", "45 30 01 N"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAngle(c.value, c.mode), c.expected) << c.value;
  // A NaN still yields the fixed ten-character width; only the length is checked, not the content.
  EXPECT_EQ(FormatAngle(std::nan(""), "LAT").size(), 10u);
}

TEST(FormatAngleTest, MinutesAndSecondsStayInRange) {
  for (int i = 0; i <= 200000; ++i) {
    // Steps of 180/200000 = 0.0009 degrees, with up to 6e-7 added by i % 7, sweep -90 to 90
    // densely enough to hit values just below whole seconds. Those are the values where rounding
    // could produce 60 minutes or 60 seconds.
    const double v = -90.0 + i * (180.0 / 200000) + 1e-7 * (i % 7);
    const std::string label = FormatAngle(v, "LAT");
    ASSERT_EQ(label.size(), 10u) << v;
    // The LAT label is laid out as "DD MM SS H": minutes at offset 3, seconds at 6 and the
    // hemisphere letter at 9.
    const int minutes = std::stoi(label.substr(3, 2));
    const int seconds = std::stoi(label.substr(6, 2));
    ASSERT_TRUE(minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60) << v << " " << label;
    ASSERT_EQ(label[9], v < 0 ? 'S' : 'N');
    const double back = std::stoi(label.substr(0, 2)) + minutes / 60.0 + seconds / 3600.0;
    // Rounding to the nearest second is off by at most half a second; 0.6 seconds leaves room for
    // floating error.
    ASSERT_NEAR(back, std::fabs(v), 0.6 / 3600) << v << " " << label;
  }
}

// A design of the given projection and limits, converted by the silent path.
MapDesign Converted(int16_t projection, const char* north, const char* nh, const char* south,
                    const char* sh) {
  // The text fields are filled before ConvertLimits turns them into numbers. EXPECT rather than
  // ASSERT is used because gtest's ASSERT cannot be used in a function that returns a value.
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.ParamText[1] = north;
  d.ParamText[4] = nh;
  d.ParamText[5] = south;
  d.ParamText[8] = sh;
  d.ParamText[9] = "010";
  EXPECT_EQ(ConvertLimits(d), kGridOk);
  return d;
}

// Projection 2 always gets a pair symmetric about the equator; projections 6 and 7 get two
// distinct parallels between the limits.
TEST(DefaultStandardParallelsTest, Rules) {
  struct Case {
    int16_t projection;
    const char *n, *nh, *s, *sh;
    double stdNorth, stdSouth;
  } cases[] = {
      {2, "60", "N", "10", "S", 30, -30},
      {2, "60", "N", "20", "N", 40, -40},
      {2, "10", "S", "60", "S", 35, -35},
      {2, "20", "N", "70", "S", 35, -35},
      {6, "60", "N", "60", "S", 40, 0},
      {7, "70", "N", "10", "N", 60, 20},
  };
  for (const auto& c : cases) {
    MapDesign d = Converted(c.projection, c.n, c.nh, c.s, c.sh);
    DefaultStandardParallels(d);
    // The limits are streamed into the message so that a failing row can be identified.
    EXPECT_DOUBLE_EQ(d.StdNorth, c.stdNorth) << c.n << c.nh << " " << c.s << c.sh;
    EXPECT_DOUBLE_EQ(d.StdSouth, c.stdSouth) << c.n << c.nh << " " << c.s << c.sh;
  }
}

TEST(DefaultStandardParallelsTest, LabelsAndTexts) {
  MapDesign d = Converted(6, "60", "N", "60", "S");
  DefaultStandardParallels(d);
  // A zero parallel is labelled N.
  EXPECT_EQ(d.StdNorthLabel, "40 00 00 N");
  EXPECT_EQ(d.StdSouthLabel, "00 00 00 N");
  // StdParallelText[1..4] hold the degrees, minutes, seconds and hemisphere of the north parallel,
  // and [5..8] those of the south one; index 0 stays empty.
  const char* texts[] = {"", "40", "00", "00", "N", "00", "00", "00", "N"};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(d.StdParallelText[size_t(i)], texts[i]) << i;

  MapDesign e = Converted(2, "60", "N", "10", "S");
  DefaultStandardParallels(e);
  // The south parallel of -30 appears as degrees "30" with hemisphere "S".
  EXPECT_EQ(e.StdParallelText[5], "30");
  EXPECT_EQ(e.StdParallelText[8], "S");
}

TEST(SetUpCylindrical, StartUpMercator) {
  MapDesign d;
  SetDefaults(d);
  // With the defaults alone, the set-up yields the Mercator extent.
  ASSERT_EQ(ComputeDefaultParameters(d), kGridOk);
  EXPECT_EQ(d.XMin, 0.0);
  EXPECT_EQ(d.XMax, 360 * DEG);
  // The arguments 85 and 5 are 45 ± 40 degrees, which is the law ln tan(45° + φ/2) at φ = ±80.
  EXPECT_NEAR(d.YMax, std::log(std::tan(85 * M_PI / 180)), 1e-9);
  EXPECT_NEAR(d.YMin, std::log(std::tan(5 * M_PI / 180)), 1e-9);
  // This literal pins YMax independently of the library's tan.
  EXPECT_NEAR(d.YMax, 2.4362460537, 1e-6);
}

TEST(SetUpCylindrical, EquirectangularUsesTheNorthernParallel) {
  MapDesign d = Converted(2, "60", "N", "20", "N");
  d.StdNorth = 40;
  ASSERT_TRUE(SetUpProjection(d));
  // EXPECT_EQ requires the cosine to be computed exactly as here. The width is the full turn in
  // radians scaled by that cosine, while y stays the latitude in radians, unscaled.
  EXPECT_EQ(d.StdCos, std::cos(40 * DEG));
  EXPECT_NEAR(d.XMax, 2 * M_PI * std::cos(40 * M_PI / 180), 1e-9);
  EXPECT_NEAR(d.YMax, 60 * M_PI / 180, 1e-9);
  EXPECT_NEAR(d.YMin, 20 * M_PI / 180, 1e-9);
}

// The four conic cases: which limit holds the extent depends on the way the
// cone opens and on whether the fan of meridians spans more than a half circle.
TEST(SetUpConic, ExtentRows) {
  struct Case {
    const char* name;
    double stdNorth, stdSouth, north, south, span;
    // the points of YMin, YMax, XMin, XMax: latitude and relative longitude
    // as 'N'orth/'S'outh and 'W'est/'C'entre/'E'ast/'w' (west + e)/'e' (east - e)
    const char* lat;
    const char* lon;
  } cases[] = {
      {"opens north, narrow", 60, 30, 70, 20, 100, "SNSS", "CWWE"},
      {"opens north, wide", 60, 30, 70, 20, 360, "SSSS", "CWwe"},
      {"opens south, narrow", -30, -60, -20, -70, 100, "SNNN", "WCWE"},
      {"opens south, wide", -30, -60, -20, -70, 360, "NNNN", "WCwe"},
  };
  for (const auto& c : cases) {
    MapDesign d;
    SetDefaults(d);
    d.Projection = 8;
    d.StdNorth = c.stdNorth;
    d.StdSouth = c.stdSouth;
    d.North = c.north;
    d.South = c.south;
    d.CenterLat = (c.north + c.south) / 2;
    d.WestRel = 0;
    d.EastRel = c.span;
    d.CentralMeridianRel = c.span / 2;
    ASSERT_TRUE(SetUpProjection(d)) << c.name;
    // A meridian at Δλ degrees from the central one turns by n·Δλ on the map, so the fan opens
    // past a half circle once the span exceeds 180/n.
    const double A = std::fabs(180 / d.ConeN);
    // Each row is checked here to be in the class its name claims: only the 360-degree spans are
    // wide.
    ASSERT_EQ(c.span > A, c.span == 360) << c.name;
    // e is where a meridian stands at 90 degrees to the central one, that is, span/2 - 90/n.
    // Example: parallels 60 and 30 give n ≈ 0.683 and A ≈ 263.5, so for span 360, e ≈ 48.2. There
    // x reaches its extreme rather than at the edges.
    const double e = (c.span - A) / 2;
    auto lat = [&](char k) { return k == 'N' ? d.North : d.South; };
    auto lon = [&](char k) {
      switch (k) {
        case 'W': return 0.0;
        case 'C': return c.span / 2;
        case 'E': return c.span;
        case 'w': return e;
        default: return c.span - e;
      }
    };
    // Exact equality holds only if the set-up projects these same points through Project.
    EXPECT_EQ(d.YMin, Project(d, lat(c.lat[0]), lon(c.lon[0])).Y) << c.name;
    EXPECT_EQ(d.YMax, Project(d, lat(c.lat[1]), lon(c.lon[1])).Y) << c.name;
    EXPECT_EQ(d.XMin, Project(d, lat(c.lat[2]), lon(c.lon[2])).X) << c.name;
    EXPECT_EQ(d.XMax, Project(d, lat(c.lat[3]), lon(c.lon[3])).X) << c.name;
    // The central meridian is at mid-span, so the extent is symmetric in x.
    EXPECT_NEAR(d.XMin, -d.XMax, 1e-12) << c.name;
    EXPECT_LT(d.YMin, d.YMax) << c.name;
  }
}

TEST(SetUpConic, ConstantsOfEachCone) {
  MapDesign d;
  SetDefaults(d);
  d.StdNorth = 60;
  d.StdSouth = 30;
  d.North = 70;
  d.South = 20;
  d.CenterLat = 45;
  d.EastRel = 100;
  d.CentralMeridianRel = 50;

  // One design is reused for all three cones; each SetUpProjection recomputes ConeN from the same
  // parallels 30 and 60.
  d.Projection = 8;
  ASSERT_TRUE(SetUpProjection(d));
  const double s30 = 0.5, s60 = std::sqrt(3.0) / 2;
  EXPECT_NEAR(d.ConeN, (s30 + s60) / 2, 1e-10);
  // These are the equal-area forms: n = (sin φ1 + sin φ2)/2, and C = cos²φ1 + 2n sin φ1, which
  // equals 1 + sin 30 sin 60.
  EXPECT_NEAR(d.AlbersC, 1 + s30 * s60, 1e-10);

  d.Projection = 6;
  ASSERT_TRUE(SetUpProjection(d));
  EXPECT_NEAR(d.ConeN, (s60 - 0.5) / (M_PI / 6), 1e-10);  // (cos 30 - cos 60) / 30 degrees
  // ρ0 is G minus the centre latitude 45, in radians.
  EXPECT_NEAR(d.ConeRho0, (d.EquidistantG - 45) * M_PI / 180, 1e-10);

  d.Projection = 7;
  ASSERT_TRUE(SetUpProjection(d));
  // This is ln(cos 30 / cos 60) over ln(tan 75 / tan 60); 75 and 60 are 45 + φ/2 for φ = 60 and
  // 30.
  EXPECT_NEAR(d.ConeN, std::log(s60 / 0.5) / std::log(std::tan(M_PI * 75 / 180) / std::tan(M_PI * 60 / 180)),
              1e-10);
}

TEST(SetUpConic, DegenerateParallelsAreRefused) {
  // Equal latitudes make the equidistant and conformal constants 0/0; equal
  // latitudes of opposite signs give every cone a constant of 0.
  struct Case {
    int16_t projection;
    double p[2];
  } cases[] = {{6, {30, 30}}, {7, {30, 30}}, {6, {30, -30}}, {7, {30, -30}},
               {8, {30, -30}}, {8, {0, 0}},  {6, {0, 0}}};
  for (const auto& c : cases) {
    {
      const int16_t projection = c.projection;
      const double* p = c.p;
      MapDesign d;
      SetDefaults(d);
      d.Projection = projection;
      d.StdNorth = p[0];
      d.StdSouth = p[1];
      d.North = 60;
      d.South = -60;
      d.EastRel = 100;
      d.CentralMeridianRel = 50;
      // XMax is preset so that the check below shows a refused set-up leaves the extent untouched.
      d.XMax = 1.5;
      EXPECT_FALSE(SetUpProjection(d)) << projection << " " << p[0] << "," << p[1];
      EXPECT_EQ(d.XMax, 1.5);
      // ConeN also reads 0 after the refusal.
      EXPECT_EQ(d.ConeN, 0.0);
    }
  }
}

TEST(SetUpWorld, HammerWholeWorld) {
  MapDesign d = Converted(12, "80", "N", "80", "S");
  ASSERT_TRUE(SetUpProjection(d));
  // At 180 degrees from the centre on the equator, the Hammer law 2√2 cos φ sin(λ/2)/√(1 + cos φ
  // cos(λ/2)) becomes 2√2.
  EXPECT_NEAR(d.XMax, 2 * std::sqrt(2.0), 1e-9);  // the equator at 180 degrees
  EXPECT_EQ(d.XMin, -d.XMax);
  // Relative longitude 360 is the east edge. There y = √2 sin φ is at its largest, so the top
  // extent comes from the limit parallel at the edge, not the centre.
  EXPECT_EQ(d.YMax, Project(d, 80, 360).Y);
  EXPECT_EQ(d.YMin, Project(d, -80, 360).Y);
}

TEST(SetUpWorld, LimitsInOneHemisphere) {
  MapDesign north = Converted(16, "60", "N", "20", "N");
  ASSERT_TRUE(SetUpProjection(north));
  // For a map lying north of the equator, the lower-latitude limit is the wider one, and the
  // lowest y is that limit at the central meridian.
  EXPECT_EQ(north.XMax, Project(north, 20, 360).X);  // the wider, southern limit
  EXPECT_EQ(north.YMin, Project(north, 20, 180).Y);
  EXPECT_EQ(north.YMax, Project(north, 60, 360).Y);

  // The southern case mirrors this: the top comes from the limit nearer the equator, at the
  // centre.
  MapDesign south = Converted(16, "20", "S", "60", "S");
  ASSERT_TRUE(SetUpProjection(south));
  EXPECT_EQ(south.XMax, Project(south, -20, 360).X);
  EXPECT_EQ(south.YMax, Project(south, -20, 180).Y);
  EXPECT_EQ(south.YMin, Project(south, -60, 360).Y);
}

MapDesign Azimuthal(int16_t projection, const char* centreLat, const char* hemisphere,
                    const char* range) {
  // The helper expects both the conversion and the set-up to succeed.
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.ParamText[23] = centreLat;
  d.ParamText[26] = hemisphere;
  d.ParamText[31] = range;
  EXPECT_EQ(ConvertLimits(d), kGridOk);
  EXPECT_TRUE(SetUpProjection(d));
  return d;
}

TEST(SetUpAzimuthal, Extents) {
  struct Case {
    int16_t projection;
    const char *centre, *hemisphere, *range;
    double radius;
  } cases[] = {
      {30, "40", "N", "180", 4 * QUARTER},
      {31, "40", "N", "180", 2.0},
      {27, "80", "N", "090", 2.0},  // the extent point lies beyond the pole
      {28, "00", "N", "090", 1.0},
      {26, "30", "S", "045", 1.0},  // tan 45
      {30, "10", "S", "120", 120 * M_PI / 180},
      {31, "00", "N", "090", std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    MapDesign d = Azimuthal(c.projection, c.centre, c.hemisphere, c.range);
    EXPECT_NEAR(d.XMax, c.radius, 1e-9) << c.projection << " " << c.range;
    EXPECT_EQ(d.XMin, -d.XMax);
    // Every azimuthal extent is a square of half-side equal to the radius, and RangeRadiusSq is
    // its square.
    EXPECT_EQ(d.YMax, d.XMax);
    EXPECT_EQ(d.YMin, -d.XMax);
    EXPECT_EQ(d.RangeRadiusSq, d.YMax * d.YMax);
  }
}

TEST(SetUpAzimuthal, FullRangeWithoutAnExtentIsRefused) {
  for (int16_t projection : {26, 27, 28}) {
    MapDesign d;
    SetDefaults(d);
    d.Projection = projection;
    // 648000 seconds is 180 degrees. At that distance tan c and sin c are 0 and 2 tan(c/2) is
    // unbounded, so 26, 27 and 28 have no usable radius.
    d.RangeSec = 648000;
    d.CenterLat = 40;
    d.CentralMeridianRel = 180;
    d.EastRel = 360;
    EXPECT_FALSE(SetUpProjection(d)) << projection;
  }
}

TEST(SetUpAzimuthal, VerticalPerspectiveTakesTheHorizon) {
  MapDesign d = Azimuthal(29, "40", "N", "030");
  // P is one plus the height over the radius, 35840 over 6371.
  const double P = 1 + 35840.0 / 6371.0;
  EXPECT_DOUBLE_EQ(d.PerspectiveP, P);
  const double horizon = std::acos(1 / P) * 180 / M_PI;
  EXPECT_NEAR(horizon, 81.3, 0.05);
  // The range is replaced by the horizon distance acos(1/P), about 81.3 degrees.
  EXPECT_NEAR(d.RangeSec, horizon * 3600, 1.0);
  EXPECT_EQ(d.ParamText[31], "081");
  // Its minutes and seconds are written back to ParamText[32] and [33], taken from the LON form at
  // offsets 4 and 7.
  EXPECT_EQ(d.ParamText[32], FormatAngle(horizon, "LON").substr(4, 2));
  EXPECT_EQ(d.ParamText[33], FormatAngle(horizon, "LON").substr(7, 2));
  // The radius at the horizon is √((P - 1)/(P + 1)).
  EXPECT_DOUBLE_EQ(d.XMax, std::sqrt((P - 1) / (P + 1)));
  EXPECT_EQ(d.RangeRadiusSq, d.XMax * d.XMax);
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

TEST(RangeFromMapRadius, GivesBackTheRangeFieldsOfTheExtent) {
  struct Case {
    int16_t projection;
    const char *centre, *hemisphere, *range;
  } cases[] = {
      {26, "30", "S", "045"}, {27, "80", "N", "090"}, {27, "40", "N", "085"}, {28, "00", "N", "090"},
      {28, "50", "N", "037"}, {29, "40", "N", "030"}, {30, "40", "N", "180"}, {30, "10", "S", "120"},
      {31, "40", "N", "180"}, {31, "00", "N", "090"}, {31, "65", "N", "011"},
  };
  for (const auto& c : cases) {
    const MapDesign set = Azimuthal(c.projection, c.centre, c.hemisphere, c.range);
    MapDesign d = set;
    // Range, radius and P are cleared so that each of them must be recovered from the extent
    // alone, and the range and radius must match bit for bit.
    d.RangeSec = 648000;
    d.RangeRadiusSq = 0;
    d.PerspectiveP = 0;
    RangeFromMapRadius(d);
    EXPECT_EQ(d.RangeSec, set.RangeSec) << c.projection << " " << c.range;
    EXPECT_EQ(d.RangeRadiusSq, set.RangeRadiusSq) << c.projection << " " << c.range;
    if (c.projection == 29) {
      EXPECT_NEAR(d.PerspectiveP, set.PerspectiveP, 1e-9);
    }
  }
  // Other projections keep what they have.
  MapDesign mercator;
  SetDefaults(mercator);
  // The default design is the Mercator one, and RangeFromMapRadius leaves its range and radius as
  // they were.
  mercator.RangeSec = 777;
  RangeFromMapRadius(mercator);
  EXPECT_EQ(mercator.RangeSec, 777);
  EXPECT_EQ(mercator.RangeRadiusSq, 0);
}

}  // namespace
}  // namespace klux
