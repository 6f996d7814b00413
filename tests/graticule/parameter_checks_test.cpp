// The sub-field checks, the standard parallels' conversion and each projection's first defaults.
#include "graticule/parameter_checks.h"

#include <gtest/gtest.h>

#include "graticule/convert_limits.h"

namespace klux {
namespace {

// Starts from the defaults and their entry texts, so each case below changes only the entries it
// names.
MapDesign DefaultDesign() {
  MapDesign d;
  SetDefaults(d);
  SetDefaultParamTexts(d);
  return d;
}

// The degree caps are 90 for latitude lines, 180 for longitude lines and 360 for entries 20 and 31
// onward. Minutes and seconds must be below 60, and must be zero once the degrees sit at the cap,
// so entry 2 "00" under "90" passes but "30" fails. Hemisphere entries take N/S or E/W by line: 4
// takes N or S, 15 takes E, and 26 refuses W. An empty hemisphere fails, while an empty degrees
// entry 1 passes.
TEST(CheckEntry, LimitsOfEverySubFieldKind) {
  struct Case {
    int entry;
    const char* text;
    const char* degrees;  // the same line's degrees, or nullptr to leave it
    bool passes;
  } cases[] = {
      {1, "90", nullptr, true},    {1, "91", nullptr, false},  {5, "91", nullptr, false},
      {23, "90", nullptr, true},   {23, "91", nullptr, false}, {2, "59", "80", true},
      {2, "60", "80", false},      {3, "60", "80", false},     {2, "30", "90", false},
      {3, "01", "90", false},      {2, "00", "90", true},      {9, "180", nullptr, true},
      {9, "181", nullptr, false},  {10, "30", "180", false},   {12, "181", nullptr, false},
      {16, "180", nullptr, true},  {17, "01", "180", false},   {27, "181", nullptr, false},
      {29, "59", "179", true},     {20, "360", nullptr, true}, {20, "361", nullptr, false},
      {21, "01", "360", false},    {22, "59", "359", true},    {31, "361", nullptr, false},
      {32, "60", "090", false},    {33, "01", "360", false},   {4, "N", nullptr, true},
      {4, "S", nullptr, true},     {4, "E", nullptr, false},   {8, "", nullptr, false},
      {26, "W", nullptr, false},   {15, "E", nullptr, true},   {19, "W", nullptr, true},
      {30, "N", nullptr, false},   {34, "999999", nullptr, true}, {1, "", nullptr, true},
  };
  for (const Case& c : cases) {
    MapDesign d = DefaultDesign();
    d.ParamText[size_t(c.entry)] = c.text;
    // The line holding the entry opens at the largest first entry not above it, e.g. entry 10
    // belongs to the line at 9, and entry 33 to the line at 31.
    if (c.degrees) {
      // The degrees sub-field opens each line of three or four.
      const int firsts[] = {1, 5, 9, 12, 16, 20, 23, 27, 31};
      int first = 0;
      for (int f : firsts)
        if (f <= c.entry) first = f;
      d.ParamText[size_t(first)] = c.degrees;
    }
    EXPECT_EQ(CheckEntry(d, EntryList::Params, c.entry), c.passes) << c.entry << " " << c.text;
  }
}

// The standard parallels use the latitude rules, with degrees at entries 1 and 5 and hemispheres
// at 4 and 8, where E or W fails.
TEST(CheckEntry, StandardParallelsFollowTheLatitudeRules) {
  struct Case {
    int entry;
    const char* text;
    const char* degrees;
    bool passes;
  } cases[] = {{1, "90", "", true},  {1, "91", "", false}, {5, "91", "", false}, {2, "60", "45", false},
               {6, "30", "90", false}, {7, "00", "90", true}, {4, "S", "", true}, {8, "W", "", false}};
  for (const Case& c : cases) {
    MapDesign d = DefaultDesign();
    d.StdParallelText[size_t(c.entry)] = c.text;
    // Entries 1 to 4 form the northern parallel's line and 5 to 8 the southern one, so the degrees
    // go to entry 1 or 5.
    if (*c.degrees) d.StdParallelText[size_t(c.entry < 5 ? 1 : 5)] = c.degrees;
    EXPECT_EQ(CheckEntry(d, EntryList::StdParallels, c.entry), c.passes) << c.entry << " " << c.text;
  }
}

// Use converts limits of 80 at entries 1 and 5 with spacing 020 before any parallels are
// converted, so ConvertStdParallels is checked against those limits. Parallels sets whole degrees
// with zero minutes and seconds; index 0 is unused.
class StdParallelsTest : public ::testing::Test {
 protected:
  // A map from 80 S to 80 N of the given projection.
  void Use(int16_t projection) {
    d = DefaultDesign();
    d.Projection = projection;
    d.ParamText[1] = "80";
    d.ParamText[5] = "80";
    d.ParamText[9] = "020";
    ASSERT_EQ(ConvertLimits(d), "GRID OK");
  }
  void Parallels(const char* n, const char* nh, const char* s, const char* sh) {
    d.StdParallelText = {"", n, "00", "00", nh, s, "00", "00", sh};
  }
  MapDesign d;
};

// For projection 6, 30 N against 30 S is refused as equal, just as 30 N against 30 N is. The
// conics refuse a northern parallel south of the southern one and either parallel past the
// 80-degree limits. For projection 2 only 90 is refused, and 85 N outside the limits passes.
TEST_F(StdParallelsTest, CodesInOrder) {
  struct Case {
    int16_t projection;
    const char* n;
    const char* nh;
    const char* s;
    const char* sh;
    const char* expected;
  } cases[] = {
      {6, "30", "N", "30", "S", "NORTH SOUTH CANNOT BE EQUAL"},
      {6, "30", "N", "30", "N", "NORTH SOUTH CANNOT BE EQUAL"},
      {8, "20", "N", "40", "N", "NORTH STD SOUTH OF SOUTH"},
      {6, "85", "N", "20", "N", "NORTH STD SOUTH OF NORTH"},
      {6, "40", "N", "85", "S", "SOUTH STD NORTH OF SOUTH"},
      {6, "60", "N", "20", "N", "GRID OK"},
      {7, "60", "N", "20", "S", "GRID OK"},
      {2, "90", "N", "00", "N", "EQUIRECTANGULAR STD 90"},
      {2, "85", "N", "00", "N", "GRID OK"},  // beyond the map's limits is fine here
  };
  for (const Case& c : cases) {
    Use(c.projection);
    Parallels(c.n, c.nh, c.s, c.sh);
    EXPECT_EQ(ConvertStdParallels(d), c.expected) << c.projection << " " << c.n << c.nh << " " << c.s << c.sh;
  }
}

// Limits of 90 N to 60 S hold the pole, yet a conformal conic still refuses a standard parallel at
// 90 with its own code.
TEST_F(StdParallelsTest, ConformalConicRefusesAPoleParallel) {
  Use(7);
  d.ParamText[1] = "90";
  d.ParamText[5] = "60";
  d.ParamText[9] = "030";
  ASSERT_EQ(ConvertLimits(d), "GRID OK");
  Parallels("90", "N", "20", "N");
  EXPECT_EQ(ConvertStdParallels(d), "CONFORMAL CONIC STD 90");
}

// Degrees, minutes and seconds are summed as d + m/60 + s/3600, and S is negative: 12 15 00 S
// gives -(12 + 0.25) = -12.25. The labels are rebuilt from the texts.
TEST_F(StdParallelsTest, NumbersAndLabels) {
  Use(8);
  d.StdParallelText = {"", "45", "30", "36", "N", "12", "15", "00", "S"};
  EXPECT_EQ(ConvertStdParallels(d), "GRID OK");
  EXPECT_DOUBLE_EQ(d.StdNorth, 45 + 30 / 60.0 + 36 / 3600.0);
  EXPECT_DOUBLE_EQ(d.StdSouth, -12.25);
  EXPECT_EQ(d.StdNorthLabel, "45 30 36 N");
  EXPECT_EQ(d.StdSouthLabel, "12 15 00 S");
}

// The typed southern 05 00 00 N is overwritten: its texts take the northern values with hemisphere
// S, giving StdSouth -37.5.
TEST_F(StdParallelsTest, EquirectangularMirrorsTheNorthernParallel) {
  Use(2);
  d.StdParallelText = {"", "37", "30", "00", "N", "05", "00", "00", "N"};
  EXPECT_EQ(ConvertStdParallels(d), "GRID OK");
  EXPECT_DOUBLE_EQ(d.StdSouth, -37.5);
  EXPECT_EQ(d.StdParallelText[5], "37");
  EXPECT_EQ(d.StdParallelText[6], "30");
  EXPECT_EQ(d.StdParallelText[7], "00");
  EXPECT_EQ(d.StdSouthLabel, "37 30 00 S");
}

// True on entering projection 2 or a conic (6 to 8) from a projection outside them, or on moving
// between 2 and a conic. False between conics or when staying on 2.
TEST(NeedsDefaultStandardParallels, EquirectangularAndConicsReadThemDifferently) {
  struct Case {
    int16_t last, now;
    bool needed;
  } cases[] = {{0, 6, true}, {0, 2, true},  {1, 7, true},  {26, 2, true}, {6, 7, false}, {8, 6, false},
               {2, 2, false}, {2, 6, true}, {7, 2, true}};
  for (const Case& c : cases)
    EXPECT_EQ(NeedsDefaultStandardParallels(c.last, c.now), c.needed) << c.last << " -> " << c.now;
}

// Each projection proposes its own limits, latitude spacing and range, and every one resets entry
// 12 to 180, overwriting an earlier edit.
TEST(ApplyFirstChoiceDefaults, EachProjectionsOwnProposals) {
  struct Case {
    int16_t projection;
    const char* north;
    const char* south;
    const char* latSpacing;
    const char* range;
  } cases[] = {{1, "80", "80", "020", "180"},  {2, "90", "90", "030", "180"},  {7, "90", "60", "030", "180"},
               {26, "90", "90", "030", "060"}, {27, "90", "90", "030", "090"}, {28, "90", "90", "030", "090"},
               {30, "90", "90", "030", "180"}, {16, "90", "90", "030", "180"}};
  for (const Case& c : cases) {
    MapDesign d = DefaultDesign();
    d.ParamText[12] = "010";  // an earlier projection's edit, to be forgotten
    d.Projection = c.projection;
    EXPECT_EQ(ApplyFirstChoiceDefaults(d), "GRID OK") << c.projection;
    EXPECT_EQ(d.ParamText[1], c.north) << c.projection;
    EXPECT_EQ(d.ParamText[5], c.south) << c.projection;
    EXPECT_EQ(d.ParamText[9], c.latSpacing) << c.projection;
    EXPECT_EQ(d.ParamText[12], "180") << c.projection;
    EXPECT_EQ(d.ParamText[31], c.range) << c.projection;
  }
}

// Limits of 90 N to 60 S span 150 degrees, and each parallel sits a sixth of that (25) inside a
// limit: 90 - 25 = 65 N and -60 + 25 = -35, stored as 35 S.
TEST(ApplyFirstChoiceDefaults, ConicsGetStandardParallelsFromTheLimits) {
  MapDesign d = DefaultDesign();
  d.Projection = 7;
  ASSERT_EQ(ApplyFirstChoiceDefaults(d), "GRID OK");
  EXPECT_DOUBLE_EQ(d.StdNorth, 90 - 150 / 6.0);
  EXPECT_DOUBLE_EQ(d.StdSouth, -60 + 150 / 6.0);
  EXPECT_EQ(d.StdParallelText[1], "65");
  EXPECT_EQ(d.StdParallelText[5], "35");
  EXPECT_EQ(d.StdParallelText[8], "S");
}

// For projections without standard parallels, entries 1 to 8 of the parallel texts are left
// exactly as typed.
TEST(ApplyFirstChoiceDefaults, KeepsTheStandardParallelTexts) {
  // Parallels typed for a conic must still be there when the user comes back
  // to it after trying a projection without parallels for the first time.
  const char* typed[] = {"", "40", "15", "30", "N", "20", "00", "10", "N"};
  for (int16_t projection : {1, 12, 16, 26, 29, 31}) {
    MapDesign d = DefaultDesign();
    for (size_t i = 1; i <= 8; ++i) d.StdParallelText[i] = typed[i];
    d.Projection = projection;
    EXPECT_EQ(ApplyFirstChoiceDefaults(d), "GRID OK") << projection;
    for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(d.StdParallelText[i], typed[i]) << projection << " entry " << i;
  }
}

}  // namespace
}  // namespace klux
