// The typed map parameters converted to limits: the start-up design, each check's code in
// order, maps across the date line, azimuthal limits and wild texts.
#include "graticule/convert_limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// A design with the default texts and the given projection; limits and
// spacings are set by the test through SetLimit.
class ConvertLimitsTest : public ::testing::Test {
 protected:
  // Every test starts from the default texts; looping tests call SetDefaults again so no case
  // inherits the previous one's texts.
  void SetUp() override { SetDefaults(d); }

  // Sets the projection number and its title together so the two stay in step.
  void Use(int16_t projection) {
    d.Projection = projection;
    d.ProjectionTitle = std::string(ProjectionTitleOf(projection));
  }
  // Writes degrees, minutes, seconds (and letter) texts starting at entry first.
  void Set(int first, const char* deg, const char* min = "00", const char* sec = "00",
           const char* letter = nullptr) {
    d.ParamText[size_t(first)] = deg;
    d.ParamText[size_t(first + 1)] = min;
    d.ParamText[size_t(first + 2)] = sec;
    if (letter) d.ParamText[size_t(first + 3)] = letter;
  }
  // North fills entries 1 to 4, south 5 to 8, latitude spacing 9 to 11, with minutes and seconds
  // "00".
  void Limits(const char* n, const char* nh, const char* s, const char* sh, const char* latSp) {
    Set(1, n, "00", "00", nh);
    Set(5, s, "00", "00", sh);
    Set(9, latSp);
  }

  MapDesign d;
};

TEST_F(ConvertLimitsTest, StartUpDesign) {
  // Worked: 80 N to 80 S spans 160 degrees, 160/20 gives 8 latitude intervals; 360/45 gives 8
  // longitude intervals.
  EXPECT_EQ(ComputeDefaultParameters(d), kGridOk);
  EXPECT_EQ(d.North, 80.0);
  EXPECT_EQ(d.South, -80.0);
  EXPECT_EQ(d.LatSpacing, 20.0);
  EXPECT_EQ(d.LonSpacing, 45.0);
  EXPECT_EQ(d.LatIntervals, 8);
  EXPECT_EQ(d.LonIntervals, 8);
  EXPECT_EQ(d.West, -180.0);
  EXPECT_EQ(d.East, 180.0);
  EXPECT_EQ(d.EastRel, 360.0);
  EXPECT_EQ(d.CentralMeridianRel, 180.0);
  EXPECT_EQ(d.CenterLat, 0.0);
  EXPECT_EQ(d.CenterLon, 0.0);
  EXPECT_EQ(d.NorthLabel, "80 00 00 N");
  EXPECT_EQ(d.WestLabel, "180 00 00 W");
  EXPECT_EQ(d.LatSpacingLabel, "020 00 00");
  EXPECT_EQ(d.CenterLatLabel, "00 00 00 N");
  EXPECT_EQ(d.CenterLonLabel, "000 00 00 E");
  EXPECT_EQ(d.StdNorthLabel, "");
  EXPECT_EQ(d.AltitudeKm, 35840.0);
  // 180 degrees of range is 180 × 3600 = 648000 seconds.
  EXPECT_EQ(d.RangeSec, 648000);
  // The extent is set up too.
  EXPECT_EQ(d.XMin, 0.0);
  EXPECT_DOUBLE_EQ(d.XMax, 360.0 * DEG);
}

TEST_F(ConvertLimitsTest, StartUpWithScreenMapping) {
  EXPECT_EQ(ComputeDefaultParameters(d, MapAreaGeometry{639, 479, 461}), kGridOk);
  EXPECT_GT(d.ScreenXScale, 0.0);
  EXPECT_GT(d.PageScale, 0);
}

// Checks run in a fixed order: "multiple checked first" would have north south of south, but 10 S
// to 10 N spans 20 and 20/15 is not whole, so that code wins; likewise 160/30 and 360/7 fail.
TEST_F(ConvertLimitsTest, CheckCodesInOrder) {
  struct Case {
    const char* name;
    int16_t projection;
    const char *n, *nh, *s, *sh, *latSp;
    const char* lonSp;
    const char* range;
    const char* distance;
    const char* expected;
  } cases[] = {
      {"80 to 80 by 20", 1, "80", "N", "80", "S", "020", "045", "180", "035840", "GRID OK"},
      {"80 to 80 by 30", 1, "80", "N", "80", "S", "030", "045", "180", "035840", "LAT DIV NOT INTEGER"},
      {"north south of south", 2, "10", "S", "10", "N", "020", "045", "180", "035840",
       "NORTH SOUTH OF SOUTH"},
      {"multiple checked first", 2, "10", "S", "10", "N", "015", "045", "180", "035840",
       "LAT DIV NOT INTEGER"},
      {"equal limits", 2, "10", "N", "10", "N", "010", "045", "180", "035840", "NORTH EQUALS SOUTH"},
      {"lat spacing zero", 1, "80", "N", "80", "S", "000", "045", "180", "035840", "LAT SPACE ZERO"},
      {"lon spacing zero", 1, "80", "N", "80", "S", "020", "000", "180", "035840", "LON SPACE ZERO"},
      {"range zero even off azimuthal", 1, "80", "N", "80", "S", "020", "045", "000", "035840",
       "RANGE ZERO"},
      {"distance zero", 1, "80", "N", "80", "S", "020", "045", "180", "000000", "DISTANCE ZERO"},
      {"lon not a divisor", 1, "80", "N", "80", "S", "020", "007", "180", "035840",
       "LON DIV NOT INTEGER"},
      {"mercator pole", 1, "90", "N", "80", "S", "010", "045", "180", "035840",
       "NORMAL MERCATOR ERROR"},
      {"mercator south pole", 1, "80", "N", "90", "S", "010", "045", "180", "035840",
       "NORMAL MERCATOR ERROR"},
      {"conformal both poles", 7, "90", "N", "90", "S", "030", "045", "180", "035840",
       "CONFORMAL CONIC ERROR"},
      {"conformal one pole", 7, "90", "N", "60", "S", "030", "045", "180", "035840", "GRID OK"},
      {"gnomonic 90", 26, "80", "N", "80", "S", "030", "045", "090", "035840",
       "OBLIQUE GNOMONIC RANGE"},
      {"gnomonic 60", 26, "80", "N", "80", "S", "030", "045", "060", "035840", "GRID OK"},
      {"stereographic 90", 27, "80", "N", "80", "S", "030", "045", "090", "035840", "GRID OK"},
      {"orthographic 100", 28, "80", "N", "80", "S", "030", "045", "100", "035840",
       "OBLIQUE ORTHOGRAPHIC RANGE"},
      {"azimuthal spacing 40", 30, "80", "N", "80", "S", "040", "045", "180", "035840",
       "LAT DIV NOT INTEGER"},
  };
  for (const auto& c : cases) {
    SetDefaults(d);
    Use(c.projection);
    Limits(c.n, c.nh, c.s, c.sh, c.latSp);
    Set(20, c.lonSp);
    Set(31, c.range);
    // The distance is a single text at entry 34, not degrees, minutes and seconds.
    d.ParamText[34] = c.distance;
    EXPECT_EQ(ConvertLimits(d), c.expected) << c.name;
  }
}

TEST_F(ConvertLimitsTest, StereographicRangeOneSecondPastNinety) {
  Use(27);
  // Range entries 31 to 33; exactly 90 is accepted for projection 27, but 90°00'01" is refused.
  Set(31, "090", "00", "01");
  EXPECT_EQ(ConvertLimits(d), "OBLIQUE STEREOGRAPHIC RANGE");
}

TEST_F(ConvertLimitsTest, MapAcrossTheDateLine) {
  Limits("80", "N", "80", "S", "020");
  Set(12, "170", "00", "00", "E");
  Set(16, "170", "00", "00", "W");
  Set(20, "010");
  ASSERT_EQ(ConvertLimits(d), kGridOk);
  EXPECT_EQ(d.West, 170.0);
  EXPECT_EQ(d.East, -170.0);
  EXPECT_EQ(d.EastRel, 20.0);
  // 170 E to 170 W spans 20 degrees, 20 × 3600 = 72000 seconds, and 20/10 gives 2 intervals.
  EXPECT_EQ(d.EastRelSec, 72000);
  EXPECT_EQ(d.LonIntervals, 2);
  EXPECT_EQ(d.CentralMeridianRel, 10.0);
  EXPECT_EQ(d.CenterLon, 180.0);
}

TEST_F(ConvertLimitsTest, EqualLongitudesSpanTheWholeCircle) {
  // Equal west and east longitudes mean the whole circle: 360/45 gives 8 intervals.
  Set(12, "180", "00", "00", "W");
  Set(16, "180", "00", "00", "W");
  ASSERT_EQ(ComputeDefaultParameters(d), kGridOk);
  EXPECT_EQ(d.EastRel, 360.0);
  EXPECT_EQ(d.LonIntervals, 8);
}

TEST_F(ConvertLimitsTest, AzimuthalLimitsComeFromTheCentre) {
  Use(30);
  Set(27, "010", "20", "00", "W");
  ASSERT_EQ(ConvertLimits(d), kGridOk);
  for (int first : {12, 16}) {
    // Both longitude limits land on the meridian opposite the centre: 180° minus 10°20' is 169°40'
    // E.
    EXPECT_EQ(d.ParamText[size_t(first)], "169");
    EXPECT_EQ(d.ParamText[size_t(first + 1)], "40");
    EXPECT_EQ(d.ParamText[size_t(first + 2)], "00");
    EXPECT_EQ(d.ParamText[size_t(first + 3)], "E");
  }
  // 90 × 3600 = 324000 seconds, north and south.
  EXPECT_EQ(d.NorthSec, 324000);
  EXPECT_EQ(d.SouthSec, -324000);
  EXPECT_EQ(d.ParamText[1], "90");
  EXPECT_EQ(d.ParamText[8], "S");
  EXPECT_EQ(d.EastRel, 360.0);
  EXPECT_EQ(d.CentralMeridianRel, 180.0);
  EXPECT_EQ(d.CenterLat, 40.0);
  EXPECT_DOUBLE_EQ(d.CenterLon, -(10.0 + 20.0 / 60.0));
  EXPECT_EQ(d.LatIntervals, 6);
}

TEST_F(ConvertLimitsTest, AzimuthalCentredTenEast) {
  Use(31);
  Set(27, "010", "00", "00", "E");
  ASSERT_EQ(ConvertLimits(d), kGridOk);
  EXPECT_EQ(d.West, -170.0);
  EXPECT_EQ(d.East, -170.0);
  EXPECT_EQ(d.EastRel, 360.0);
  // Centre 10 E puts both limits at 170 W, with the letter in entry 15.
  EXPECT_EQ(d.ParamText[12], "170");
  EXPECT_EQ(d.ParamText[15], "W");
}

TEST(ReadNumberTest, ReadsLikeVal) {
  // Reads leading digits and stops at the first character that is not part of a number; empty or
  // letter texts give 0, and a 2000-digit text stays finite.
  EXPECT_EQ(ReadNumber("035840"), 35840.0);
  EXPECT_EQ(ReadNumber("  12.5xyz"), 12.5);
  EXPECT_EQ(ReadNumber("-7"), -7.0);
  EXPECT_EQ(ReadNumber(""), 0.0);
  EXPECT_EQ(ReadNumber("abc"), 0.0);
  EXPECT_TRUE(std::isfinite(ReadNumber(std::string(2000, '9'))));
}

TEST_F(ConvertLimitsTest, SurvivesWildTexts) {
  // Texts from a damaged design file: huge or strange numbers never overflow.
  const char* wild[] = {"99999999999999999999", "-99999999", "1e400", "", "ZZ", "."};
  for (const char* w : wild) {
    // Each entry from 1 to kParamTextCount is replaced in turn by each wild text; a non-empty code
    // is all that is required.
    for (int i = 1; i <= kParamTextCount; ++i) {
      SetDefaults(d);
      d.ParamText[size_t(i)] = w;
      std::string code = ConvertLimits(d);
      EXPECT_FALSE(code.empty());
    }
  }
}

}  // namespace
}  // namespace klux
