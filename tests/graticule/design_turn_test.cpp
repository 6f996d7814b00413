// Turning a design by hand: what goes into the dialog's entries, and what
// the checks hold back.
#include "graticule/design_turn.h"

#include <gtest/gtest.h>

#include <string>

#include "graticule/convert_limits.h"
#include "graticule/parameter_checks.h"
#include "projection/catalogue.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

using K = ProjectionKind;

std::string Texts(const MapDesign& d, int first, int count) {
  std::string joined;
  for (int i = first; i < first + count; ++i) joined += (i > first ? " " : "") + d.ParamText[size_t(i)];
  return joined;
}

// A design of the projection as first chosen, with the texts given (entry,
// text) typed over, converted and set up as the dialogs leave it; standard
// parallels proposed from the limits where the projection has them.
MapDesign Design(K projection, std::initializer_list<std::pair<int, const char*>> texts = {}) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(projection);
  EXPECT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  for (const auto& [entry, text] : texts) d.ParamText[size_t(entry)] = text;
  EXPECT_EQ(ConvertLimits(d), kGridOk);
  if (UsesStandardParallels(d.Projection)) {
    DefaultStandardParallels(d);
    EXPECT_EQ(ConvertStdParallels(d), kGridOk);
  }
  EXPECT_TRUE(SetUpProjection(d));
  return d;
}

TEST(DesignTurn, ACentreGoesInAsTheDialogStoresIt) {
  MapDesign d = Design(K::Orthographic);
  ASSERT_TRUE(TurnCentreTo(d, 43.30195, -26.8925));
  EXPECT_EQ(Texts(d, 23, 4), "43 18 07 N");
  EXPECT_EQ(Texts(d, 27, 4), "026 53 33 W");
  EXPECT_EQ(d.CenterLat, (43 * 3600 + 18 * 60 + 7) / 3600.0);
  EXPECT_EQ(d.CenterLon, -(26 * 3600 + 53 * 60 + 33) / 3600.0);
  EXPECT_EQ(d.CenterLatLabel, "43 18 07 N");
  // The limits follow from the centre, as the dialog sets them.
  EXPECT_EQ(d.WestLabel, "153 06 27 E");
  EXPECT_EQ(d.EastLabel, "153 06 27 E");
  for (int entry = 1; entry <= kParamTextCount; ++entry) EXPECT_TRUE(CheckEntry(d, EntryList::Params, entry)) << entry;
  // Across the antimeridian and to a pole.
  ASSERT_TRUE(TurnCentreTo(d, -90.0, 540.0 - 1.0 / 7200));
  EXPECT_EQ(Texts(d, 23, 4), "90 00 00 S");
  EXPECT_EQ(Texts(d, 27, 4), "180 00 00 E");
  EXPECT_FALSE(TurnCentreTo(d, 90.01, 0.0));
  EXPECT_EQ(Texts(d, 23, 4), "90 00 00 S");
  MapDesign mercator = Design(K::Mercator);
  EXPECT_FALSE(TurnCentreTo(mercator, 10.0, 10.0));
}

TEST(DesignTurn, LimitsMoveTogether) {
  const struct {
    const char* name;
    MapDesign design;
    int64_t east, north;
    bool taken;
    const char *west, *eastLimit, *northLimit, *southLimit;
  } cases[] = {
      {"whole world east", Design(K::Mercator), 10 * 3600, 0, true, "170 00 00 W", "170 00 00 W", "80 00 00 N",
       "80 00 00 S"},
      {"across the antimeridian", Design(K::Robinson, {{12, "170"}, {15, "E"}, {16, "170"}, {19, "W"}, {20, "010"}}),
       15 * 3600, 0, true, "175 00 00 W", "155 00 00 W", "90 00 00 N", "90 00 00 S"},
      {"north", Design(K::Mercator), 0, 5 * 3600, true, "180 00 00 W", "180 00 00 E", "85 00 00 N", "75 00 00 S"},
      {"to a second of the pole", Design(K::Mercator), -3600, 10 * 3600 - 1, true, "179 00 00 E", "179 00 00 E",
       "89 59 59 N", "70 00 01 S"},
      {"Mercator to the pole", Design(K::Mercator), 3600, 10 * 3600, false, "180 00 00 W", "180 00 00 E", "80 00 00 N",
       "80 00 00 S"},
      {"past the pole", Design(K::HammerEqualArea), 0, 1, false, "180 00 00 W", "180 00 00 E", "90 00 00 N",
       "90 00 00 S"},
      // Standard parallels 53 20 N and 26 40 N stay inside the limits.
      {"conic in its room", Design(K::AlbersEqualArea, {{1, "60"}, {5, "20"}, {8, "N"}, {9, "010"}}), 0, 6 * 3600, true,
       "180 00 00 W", "180 00 00 E", "66 00 00 N", "26 00 00 N"},
      {"conic out of room", Design(K::AlbersEqualArea, {{1, "60"}, {5, "20"}, {8, "N"}, {9, "010"}}), 0, 7 * 3600,
       false, "180 00 00 W", "180 00 00 E", "60 00 00 N", "20 00 00 N"},
      {"azimuthal", Design(K::Stereographic), 3600, 0, false, "180 00 00 W", "180 00 00 E", "90 00 00 N", "90 00 00 S"},
  };
  for (const auto& c : cases) {
    MapDesign d = c.design;
    const double span = d.EastRel;
    const int lonIntervals = d.LonIntervals, latIntervals = d.LatIntervals;
    EXPECT_EQ(MoveLimits(d, c.east, c.north), c.taken) << c.name;
    EXPECT_EQ(d.WestLabel, c.west) << c.name;
    EXPECT_EQ(d.EastLabel, c.eastLimit) << c.name;
    EXPECT_EQ(d.NorthLabel, c.northLimit) << c.name;
    EXPECT_EQ(d.SouthLabel, c.southLimit) << c.name;
    EXPECT_EQ(d.EastRel, span) << c.name;
    EXPECT_EQ(d.LonIntervals, lonIntervals) << c.name;
    EXPECT_EQ(d.LatIntervals, latIntervals) << c.name;
    if (!c.taken) {
      EXPECT_EQ(d.ParamText, c.design.ParamText) << c.name;
    }
  }
}

TEST(DesignTurn, KeyboardStepsOneSpacing) {
  MapDesign ortho = Design(K::Orthographic);  // 40 N 0, spacings 30 and 45
  ASSERT_TRUE(StepDesign(ortho, 1, 0));
  EXPECT_EQ(Texts(ortho, 27, 4), "045 00 00 E");
  ASSERT_TRUE(StepDesign(ortho, 0, 1));
  EXPECT_EQ(Texts(ortho, 23, 4), "70 00 00 N");
  EXPECT_FALSE(StepDesign(ortho, 0, 1));  // 100 N
  EXPECT_EQ(Texts(ortho, 23, 4), "70 00 00 N");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(StepDesign(ortho, 1, 0));
  EXPECT_EQ(Texts(ortho, 27, 4), "135 00 00 W");
  MapDesign mercator = Design(K::Mercator);
  EXPECT_FALSE(StepDesign(mercator, 0, 1));
  ASSERT_TRUE(StepDesign(mercator, -1, 0));
  EXPECT_EQ(mercator.WestLabel, "135 00 00 E");
  EXPECT_EQ(mercator.EastLabel, "135 00 00 E");
}

TEST(DesignTurn, ZoomKeepsToTheProjectionsChecks) {
  MapDesign ortho = Design(K::Orthographic, {{31, "090"}});
  ASSERT_TRUE(ZoomDesign(ortho, 1));
  EXPECT_EQ(Texts(ortho, 31, 3), "072 00 00");
  ASSERT_TRUE(ZoomDesign(ortho, -3));  // 140 is refused: as far as 90
  EXPECT_EQ(Texts(ortho, 31, 3), "090 00 00");
  EXPECT_FALSE(ZoomDesign(ortho, -1));

  MapDesign gnomonic = Design(K::Gnomonic, {{31, "060"}});
  ASSERT_TRUE(ZoomDesign(gnomonic, -1));
  EXPECT_EQ(Texts(gnomonic, 31, 3), "075 00 00");
  ASSERT_TRUE(ZoomDesign(gnomonic, -1));
  EXPECT_EQ(Texts(gnomonic, 31, 3), "089 59 59");

  MapDesign whole = Design(K::AzimuthalEqualArea, {{31, "170"}});
  ASSERT_TRUE(ZoomDesign(whole, -1));
  EXPECT_EQ(Texts(whole, 31, 3), "180 00 00");

  MapDesign small = Design(K::AzimuthalEquidistant, {{31, "000"}, {33, "01"}});
  EXPECT_FALSE(ZoomDesign(small, 1));
  ASSERT_TRUE(ZoomDesign(small, -1));
  EXPECT_EQ(Texts(small, 31, 3), "000 00 02");

  // The vertical perspective comes nearer.
  MapDesign view = Design(K::VerticalPerspective);
  const int32_t horizon = view.RangeSec;
  ASSERT_TRUE(ZoomDesign(view, 1));
  EXPECT_EQ(view.ParamText[34], "028672");
  EXPECT_LT(view.RangeSec, horizon);

  MapDesign mercator = Design(K::Mercator);
  EXPECT_FALSE(ZoomDesign(mercator, 1));
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// A catalogue projection turns its centre, not the thirteen's limits: round
// the antimeridian, held at a pole, set up again for the new centre; the
// wheel leaves it, and the entries of the thirteen stay as typed.
TEST(DesignTurnCatalogue, CentreGoesRoundTheGlobeAndStopsAtThePoles) {
  if (const std::string problem = CatalogueModuleProblem(); !problem.empty()) GTEST_SKIP() << problem;
  MapDesign d = Design(K::AzimuthalEquidistant);
  d.LatSpacingSec = d.LonSpacingSec = 30 * 3600;
  const auto entries = d.ParamText;
  EXPECT_FALSE(TurnCatalogueCentre(d, 10, 10));  // one of the thirteen
  d.Catalogue = {"wintri", "", 170, 80};
  ASSERT_EQ(SetUpCatalogueChoice(d), "");
  ASSERT_TRUE(StepDesign(d, 1, 1));  // a spacing a step, both ways
  EXPECT_EQ(d.Catalogue, (CatalogueChoice{"wintri", "", -160, 90}));
  EXPECT_EQ(d.West, 20);  // the globe's edge opposite the new centre
  EXPECT_FALSE(StepDesign(d, 0, 1));
  ASSERT_TRUE(StepDesign(d, -1, -1));
  EXPECT_EQ(d.Catalogue, (CatalogueChoice{"wintri", "", 170, 60}));
  ASSERT_TRUE(TurnCatalogueCentre(d, -180.0001, -95));  // whole seconds, within the poles
  EXPECT_EQ(d.Catalogue, (CatalogueChoice{"wintri", "", 180, -90}));
  const MapDesign before = d;
  EXPECT_FALSE(ZoomDesign(d, 1));
  EXPECT_FALSE(ZoomDesign(d, -1));
  EXPECT_EQ(d.RangeSec, before.RangeSec);
  EXPECT_EQ(d.ParamText, entries);
}

}  // namespace
}  // namespace klux
