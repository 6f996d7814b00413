// The fresh design's defaults, the projection codes and titles, graticule titles and rounding.
#include "model/map_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// The projection and the leftover text are set before SetDefaults, so the checks show it
// overwrites an already used design. In InputSlots the last argument comes out as the slot colour.
TEST(MapDesignDefaults, FreshDesignIsTheWorldMercator) {
  MapDesign d;
  d.Projection = 28;
  d.Texts[7].Text = "left over";
  SetDefaults(d, "C:\\MAPS", 10);

  EXPECT_EQ(d.Projection, 1);
  EXPECT_EQ(d.ProjectionTitle, "NORMAL MERCATOR");
  EXPECT_EQ(d.GraticuleType, 1);
  EXPECT_EQ(d.GraticuleTitle, "OUTSIDE BOUNDARY CONNECTED BY LINES, INTERIOR GRID POINTS SHOWN");
  EXPECT_EQ(d.SizeFactor, 1.0);
  EXPECT_EQ(d.MapScale, 0.0);
  EXPECT_EQ(d.PrinterType, 1);
  EXPECT_EQ(d.PrinterPort, 1);
  EXPECT_EQ(d.InputFileCount, 1);
  EXPECT_EQ(d.XMin, 0.0);
  EXPECT_EQ(d.XMax, 1.0);
  EXPECT_EQ(d.YMin, 0.0);
  EXPECT_EQ(d.YMax, 1.0);
  // Texts are indexed from 1 to kMapTextCount.
  for (int i = 1; i <= kMapTextCount; ++i) {
    EXPECT_EQ(d.Texts[size_t(i)].Text, "") << i;
    EXPECT_EQ(d.Texts[size_t(i)].Size, 1);
    EXPECT_EQ(d.Texts[size_t(i)].PicFont, 1);
  }
  for (int16_t m : d.MenuChoices) EXPECT_EQ(m, 0);
}

TEST(MapDesignDefaults, ParameterTexts) {
  MapDesign d;
  SetDefaults(d);
  // The leading "" fills index 0 of the expected array, because ParamText is checked from index 1.
  const char* expected[] = {"",    "90",  "00", "00", "N",  "90", "00", "00", "S",  "030", "00", "00",
                            "180", "00",  "00", "W",  "180", "00", "00", "E",  "045", "00", "00",
                            "40",  "00",  "00", "N",  "000", "00", "00", "W",  "180", "00", "00",
                            "035840"};
  for (int i = 1; i <= kParamTextCount; ++i) EXPECT_EQ(d.ParamText[size_t(i)], expected[i]) << i;
  const char* std[] = {"", "00", "00", "00", "N", "00", "00", "00", "N"};
  for (int i = 1; i <= kStdParallelTextCount; ++i) EXPECT_EQ(d.StdParallelText[size_t(i)], std[i]);
}

// Slot 1 takes the world map from the given folder and the colour 12 from the argument. Exactly
// the eight listed WDB features are on, and twelve DLG features are on, including 60. Slots 2 to
// kInputSlotCount keep no name, symbol type 0 and size "03", but still take the colour 12.
TEST(MapDesignDefaults, InputSlots) {
  MapDesign d;
  SetDefaults(d, "C:\\MAPS", 12);
  const InputFileSlot& world = d.InputFiles[1];
  EXPECT_EQ(world.Name, "C:\\MAPS\\KLUX4.MAP");
  EXPECT_EQ(world.SymbolType, 1);
  EXPECT_EQ(world.MwdbMask, 510);
  EXPECT_EQ(world.Color, 12);
  for (int i = 1; i <= 41; ++i) {
    bool on = i == 1 || i == 9 || i == 24 || i == 28 || i == 37 || i == 38 || i == 40 || i == 41;
    EXPECT_EQ(world.WdbFeatures[size_t(i)], on ? -1 : 0) << i;
  }
  int dlgOn = 0;
  for (int16_t f : world.DlgFeatures) dlgOn += f == -1;
  EXPECT_EQ(dlgOn, 12);
  EXPECT_EQ(world.DlgFeatures[60], -1);
  for (int slot = 2; slot <= kInputSlotCount; ++slot) {
    const InputFileSlot& f = d.InputFiles[size_t(slot)];
    EXPECT_EQ(f.Name, "");
    EXPECT_EQ(f.SymbolSize, "03");
    EXPECT_EQ(f.SymbolType, 0);
    EXPECT_EQ(f.MwdbMask, 0);
    EXPECT_EQ(f.Color, 12);
  }
}

// The backslash is added only when the folder does not already end in one. An empty folder yields
// a path that starts with the backslash.
TEST(MapDesignDefaults, WorldMapPathGetsOneBackslash) {
  EXPECT_EQ(DefaultWorldMapPath("C:\\"), "C:\\KLUX4.MAP");
  EXPECT_EQ(DefaultWorldMapPath("C:\\DATA"), "C:\\DATA\\KLUX4.MAP");
  EXPECT_EQ(DefaultWorldMapPath(""), "\\KLUX4.MAP");
}

// Menu positions 1 to 13 run in order, but the codes they hold do not (position 3 holds code 6,
// position 12 holds code 12). FindProjection must return the same record pointer as the position
// lookup. IsAzimuthal must be true exactly for the Azimuthal group.
TEST(ProjectionTableTest, CodesTitlesAndGroups) {
  struct Case {
    int position;
    int16_t code;
    const char* title;
    ProjectionGroup group;
  } cases[] = {
      {1, 1, "NORMAL MERCATOR", ProjectionGroup::Cylindrical},
      {2, 2, "EQUIRECTANGULAR", ProjectionGroup::Cylindrical},
      {3, 6, "EQUIDISTANT CONIC", ProjectionGroup::Conic},
      {4, 7, "CONFORMAL CONIC", ProjectionGroup::Conic},
      {5, 8, "ALBERS EQUAL-AREA", ProjectionGroup::Conic},
      {6, 26, "GNOMONIC", ProjectionGroup::Azimuthal},
      {7, 27, "STEREOGRAPHIC", ProjectionGroup::Azimuthal},
      {8, 28, "ORTHOGRAPHIC", ProjectionGroup::Azimuthal},
      {9, 29, "VERTICAL PERSPECTIVE", ProjectionGroup::Azimuthal},
      {10, 30, "AZIMUTHAL EQUIDISTANT", ProjectionGroup::Azimuthal},
      {11, 31, "AZIMUTHAL EQUAL-AREA", ProjectionGroup::Azimuthal},
      {12, 12, "HAMMER EQUAL-AREA", ProjectionGroup::World},
      {13, 16, "ROBINSON", ProjectionGroup::World},
  };
  for (const auto& c : cases) {
    const ProjectionRecord* info = ProjectionAtMenuPosition(c.position);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Code, c.code);
    EXPECT_EQ(info->Title, c.title);
    EXPECT_EQ(info->Group, c.group);
    EXPECT_EQ(FindProjection(c.code), info);
    EXPECT_EQ(MenuPositionOfProjection(c.code), c.position);
    EXPECT_EQ(ProjectionTitleOf(c.code), c.title);
    EXPECT_EQ(IsAzimuthal(c.code), c.group == ProjectionGroup::Azimuthal);
  }
  // Positions outside 1 to the list size give nullptr. Code 3 has no record, although
  // NormalizeProjectionCode maps it to 26.
  EXPECT_EQ(ProjectionAtMenuPosition(0), nullptr);
  EXPECT_EQ(ProjectionAtMenuPosition(int(ProjectionList().size()) + 1), nullptr);
  EXPECT_EQ(FindProjection(3), nullptr);
  EXPECT_EQ(ProjectionTitleOf(99), "");
  EXPECT_TRUE(UsesStandardParallels(2));
  EXPECT_TRUE(UsesStandardParallels(7));
  EXPECT_FALSE(UsesStandardParallels(1));
  EXPECT_FALSE(UsesStandardParallels(29));
}

TEST(ProjectionTableTest, LegacyCodes) {
  // The old codes 3 to 5 fold into 26 and 9 to 11 fold into 31. Codes that are already in the
  // table come back unchanged.
  for (int16_t c : {3, 4, 5}) EXPECT_EQ(NormalizeProjectionCode(c), 26);
  for (int16_t c : {9, 10, 11}) EXPECT_EQ(NormalizeProjectionCode(c), 31);
  for (int16_t c : {1, 2, 6, 7, 8, 12, 16, 26, 31}) EXPECT_EQ(NormalizeProjectionCode(c), c);
}

TEST(GraticuleTitles, OneToFive) {
  EXPECT_EQ(GraticuleTitleOf(3), "ALL GRID POINTS CONNECTED BY LINES");
  EXPECT_EQ(GraticuleTitleOf(5), "NO GRID (THE MAP WILL HAVE NO LATITUDE OR LONGITUDE MARKINGS)");
  EXPECT_EQ(GraticuleTitleOf(0), "");
  EXPECT_EQ(GraticuleTitleOf(6), "");
}

// Halves go to the even neighbour: 2.5 gives 2 and -1.5 gives -2. Values beyond the int32 range
// clamp to its limits, NaN gives 0 and infinity gives INT32_MAX.
TEST(Numeric, NintRoundsHalvesToEven) {
  struct Case {
    double v;
    int32_t expected;
  } cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},   {-0.5, 0},     {-1.5, -2}, {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {1e20, INT32_MAX}, {-1e20, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(nint(c.v), c.expected) << c.v;
  EXPECT_EQ(nint(std::nan("")), 0);
  EXPECT_EQ(nint(INFINITY), INT32_MAX);
}

// The maps are measured in the program's ten-digit pi, not the full one:
// half a turn of an equirectangular map is that wide, and every coordinate
// the outputs write follows from it.
TEST(Numeric, MapsAreMeasuredInTheProgramsPi) {
  // Equirectangular with WestRel 0 and StdCos 1 is expected to give 180 degrees of longitude as X
  // = 3.1415926536 and 90 degrees of latitude as Y = half of that.
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(ProjectionKind::Equirectangular);
  d.WestRel = 0;
  d.StdCos = 1;
  const Projector projector(d);
  const double halfTurn = projector.Project(0, 180).X, quarterTurn = projector.Project(90, 0).Y;
  EXPECT_DOUBLE_EQ(halfTurn, 3.1415926536);
  EXPECT_DOUBLE_EQ(quarterTurn, 3.1415926536 / 2);
  // The ten-digit pi exceeds the full one by about 1.02e-11, just over this bound, so a projector
  // using the full pi fails here.
  EXPECT_GT(std::fabs(halfTurn - 3.14159265358979323846), 1e-11);
}

}  // namespace
}  // namespace klux
