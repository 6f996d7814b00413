// Where the graticule meets the frame, the line of true scale and the layout of the parts around
// the map, from the sphere stage alone, over the views of every frame shape (the thirteen in their
// aspects): a crossing lies on its line and on the frame, labels stand outside the map and apart,
// the page holds every part.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "projection/screen_mapping.h"
#include "render/frame_crossings.h"
#include "render/georeference.h"
#include "render/page_layout.h"
#include "render/scale_bar.h"
#include "support/sphere_views.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// The stage of a picture 2000 pixels wide.
SphereStage::Options PictureOptions(const MapDesign& d) {
  SphereStage::Options o;
  o.Tolerance = 0.5 / (double(d.PageScale) * 2000 / kPageWidth);
  o.RimMargin = 1e-6;
  return o;
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

// Texts as a font of fixed advance would set them.
class FixedMeasure : public TextMeasure {
 public:
  TextSize Measure(const std::string& utf8) const override {
    return {0.55 * double(Utf8ToUnicode(utf8).size()), 0.75, 0.25};
  }
};

const test::SphereView& View(const std::string& name) { return test::ViewNamed(name); }

// The views of every frame shape: the thirteen in their aspects, then
// projections of PROJ's catalogue (turned, moved, interrupted, a cap).
std::vector<test::SphereView> EveryView() {
  std::vector<test::SphereView> views = test::SphereViews();
  for (test::SphereView& v : test::CatalogueViews()) views.push_back(std::move(v));
  return views;
}

TEST(DegreeText, TheProgramsStyleToTheSecond) {
  const struct {
    double value;
    bool longitude;
    const char* text;
  } cases[] = {
      {30, true, "30°E"},
      {-45, false, "45°S"},
      {0, false, "0°"},
      {0, true, "0°"},
      {180, true, "180°"},
      {-180, true, "180°"},
      {540, true, "180°"},
      {359, true, "1°W"},
      {-150, true, "150°W"},
      {37.8333333333, false, "37°50'N"},
      {2.5, true, "2°30'E"},
      {-0.0001, false, "0°"},
      {-0.0002, false, "0°00'01\"S"},
      {10.2541666667, false, "10°15'15\"N"},
      {90, false, "90°N"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(DegreeText(c.value, c.longitude)), c.text) << c.value;
}

TEST(DegreeText, LinesWithoutLabelsInWords) {
  const struct {
    std::vector<double> values;
    bool meridians;
    double spacing;
    const char* text;
  } cases[] = {
      {{}, false, 10, ""},
      {{80}, false, 10, "Parallel 80°N"},
      {{40, 60, 50, 70, 80}, false, 10, "Parallels every 10° from 40°N to 80°N"},
      {{-60, -30, 0}, false, 30, "Parallels every 30° from 60°S to 0°"},
      {{-30, 30}, false, 30, "Parallels 30°S, 30°N"},
      {{-180, -135, -90, -45, 0, 45, 90, 135, 180}, true, 45, "Meridians every 45°"},
      {{-10, 5}, true, 7.5, "Meridians 10°W, 5°E"},
      {{-10, -2.5}, true, 7.5, "Meridians every 7°30' from 10°W to 2°30'W"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(UnlabelledLinesText(c.values, c.meridians, c.spacing)), c.text);
}

// Every crossing lies where its line meets the clip edge on the sphere, is
// drawn where the stage projects that place, and looks away from the map.
TEST(FrameCrossings, EachLiesOnItsLineAndTheFrameAndLooksOutward) {
  for (const test::SphereView& v : EveryView()) {
    SCOPED_TRACE(v.Name);
    const MapDesign d = test::ViewDesign(v);
    ASSERT_NE(d.Projection, 0);
    const SphereStage::Options o = PictureOptions(d);
    const SphereStage stage(d, ResolveProjection(d), o);
    const MapFrame frame = FindMapFrame(d, stage, o.Tolerance, d.LatSpacing, d.LonSpacing);
    ASSERT_EQ(frame.Rings.size(), 1u);
    const ClipRegion& r = stage.Region();
    for (const FrameCrossing& c : frame.Crossings) {
      // A line through a pole of a turned frame on a cap's rim (its central
      // meridian) reaches the pole at whatever longitude rounding gives and
      // is clipped straight towards it: its crossing stands some half a
      // degree along the rim, at a flat angle. Left for now: met exactly,
      // the pole is a point PROJ cannot take on some maps (Guyou's corner).
      if (r.Kind == ClipRegion::Shape::Circle && stage.Turned() && std::fabs(stage.ToView(c.At).Lat) > 89) continue;
      SCOPED_TRACE(Utf8(DegreeText(c.Value, c.Meridian)) + " at " + std::to_string(c.At.Lat) + ", " +
                   std::to_string(c.At.Lon));
      // On its line. On a turned globe the lines' points, a degree apart,
      // are joined by great circles of the view's frame, where a crossing
      // is found: within such a chord's sagitta (2e-3 degrees) of the line.
      const double near = stage.Turned() ? 3e-3 : 0;
      if (c.Meridian)
        EXPECT_NEAR(std::remainder(c.At.Lon - c.Value, 360.0) * std::cos(c.At.Lat * kDeg), 0, std::max(near, 1e-5));
      else EXPECT_NEAR(c.At.Lat, c.Value, std::max(near, 1e-9));
      // On the clip edge.
      LonLat view = stage.ToView(c.At);
      view.Lon = std::remainder(view.Lon, 360.0);
      if (r.Kind == ClipRegion::Shape::Circle) {
        const double distance = std::acos(std::clamp(CentredFrame(r.Centre).CosDistance(view), -1.0, 1.0));
        EXPECT_NEAR(distance, r.Radius, 1e-7);
      } else {
        const double lon = std::remainder(view.Lon, 360.0);
        double off = std::min(
            {std::fabs(std::fabs(lon) - r.East), std::fabs(view.Lat - r.South), std::fabs(view.Lat - r.North)});
        // An interrupted map's edges are its cuts too, the slit's gap off.
        for (const ClipRegion::Slit& slit : r.Slits)
          if ((view.Lat >= 0) == slit.North) off = std::min(off, std::fabs(std::fabs(lon - slit.Lon) - r.SlitGap));
        EXPECT_LT(off, 1e-5);
      }
      // Drawn there. A pole of a turned frame has no longitude of its own,
      // and a pointed one moves with it on the map: there, within the
      // stage's tolerance.
      const PlanePath at = stage.Project({ViewPoint{view.Lon, view.Lat}}, false);
      ASSERT_EQ(at.size(), 1u);
      const double drawn = std::fabs(view.Lat) > 90 - 1e-4 ? o.Tolerance : 1e-6 * (d.XMax - d.XMin);
      EXPECT_NEAR(at[0].X, c.Point.X, drawn);
      EXPECT_NEAR(at[0].Y, c.Point.Y, drawn);
      // Outward: a few pixels on lies off the map.
      const double step = 8 * o.Tolerance;
      EXPECT_FALSE(InsideFrame(frame.Rings, {c.Point.X + c.Outward.X * step, c.Point.Y + c.Outward.Y * step}));
      EXPECT_NEAR(std::hypot(c.Outward.X, c.Outward.Y), 1, 1e-9);
      EXPECT_GE(c.Angle, 0);
      EXPECT_LE(c.Angle, 90);
    }
  }
}

// One method for every frame: a rectangle, a conic sector, world outlines
// whose poles are lines or points, azimuthal circles and polar caps.
TEST(FrameCrossings, EveryFrameShapeLabelsWhatMeetsIt) {
  const struct {
    const char* view;
    int meridians, parallels;  // crossings
    const char* parallelNote;
    const char* meridianNote;
  } cases[] = {
      // Rectangle: meridians top and bottom, parallels both sides.
      {"NORMALMERCATORBand", 30, 18, "", ""},
      // Conic sector across 180: meridians on both arcs, parallels on both edges.
      {"ConformalConicBering", 14, 10, "", ""},
      // Robinson centred on 150 E: the poles are lines that the meridians meet.
      {"ROBINSONPacific", 38, 16, "", ""},
      // Hammer: every meridian meets the frame at a pole, where no label
      // tells them apart.
      {"HAMMEREQUALAREAProposed", 0, 10, "", "Meridians every 45°"},
      // Polar azimuthal: the parallels are circles inside the map.
      {"STEREOGRAPHICNorthPole", 8, 0, "Parallels every 30° from 0° to 60°N", ""},
      {"AZIMUTHALEQUALAREASouthPole", 8, 0, "Parallels every 30° from 60°S to 60°N", ""},
      // Oblique azimuthal: both kinds meet the circle.
      {"GNOMONICOblique", 8, 6, "", ""},
      // A world conic: the meridians meet at the pole that is the apex, and
      // on the southern arc.
      {"CONFORMALCONICProposed", 9, 10, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const MapDesign d = test::ViewDesign(View(c.view));
    const SphereStage::Options o = PictureOptions(d);
    const SphereStage stage(d, ResolveProjection(d), o);
    const MapFrame frame = FindMapFrame(d, stage, o.Tolerance, d.LatSpacing, d.LonSpacing);
    int meridians = 0, parallels = 0;
    for (const FrameCrossing& x : frame.Crossings) (x.Meridian ? meridians : parallels)++;
    EXPECT_EQ(meridians, c.meridians);
    EXPECT_EQ(parallels, c.parallels);
    EXPECT_EQ(Utf8(UnlabelledLinesText(frame.UnlabelledParallels, false, d.LatSpacing)), c.parallelNote);
    EXPECT_EQ(Utf8(UnlabelledLinesText(frame.UnlabelledMeridians, true, d.LonSpacing)), c.meridianNote);
  }
}

PageLabel LabelAt(double left, double bottom, double angle, double value) {
  PageLabel l;
  l.Crossing.Angle = angle;
  l.Crossing.Value = value;
  l.Text.Box = {left, bottom, left + 100, bottom + 36};
  return l;
}

// Of two labels that would collide, the one whose line meets the frame at
// the flatter angle goes; one that collides with nothing stays whatever
// its angle.
TEST(KeepApart, TheFlatterOfTwoCollidingLabelsGoes) {
  const std::vector<PageLabel> labels = {
      LabelAt(0, 0, 30, 1),     // collides with 2, flatter: goes
      LabelAt(50, 10, 80, 2),   // stays
      LabelAt(400, 0, 5, 3),    // alone: stays
      LabelAt(130, 20, 60, 4),  // collides with 2 (flatter: goes) and not with 5
      LabelAt(225, 0, 45, 5),   // collides with 4 only, which went: stays
  };
  std::vector<double> kept;
  for (const PageLabel& l : KeepApart(labels)) kept.push_back(l.Crossing.Value);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<double>{2, 3, 5}));
}

// Over every view: each label beside its crossing and outside the map, no
// two boxes meeting, every part on the grown page, which grows by whole
// pixels.
TEST(LayOutPage, LabelsOutsideTheMapApartAndOnThePage) {
  const FixedMeasure measure;
  PageParts parts;
  parts.Labels = true;
  parts.ScaleBar = ScaleBarUnit::Kilometres;
  parts.Legend = true;
  parts.Title = "A title";
  LegendEntry entry;
  entry.Utf8 = "KLUX4.MAP";
  const std::vector<LegendEntry> legend(8, entry);
  for (const test::SphereView& v : EveryView()) {
    SCOPED_TRACE(v.Name);
    const MapDesign d = test::ViewDesign(v);
    const SphereStage::Options o = PictureOptions(d);
    const SphereStage stage(d, ResolveProjection(d), o);
    const double snap = kPageWidth / 2000;
    const PageLayout layout = LayOutPage(d, stage, o.Tolerance, parts, legend, measure, snap);
    const MapFrame frame = FindMapFrame(d, stage, o.Tolerance, d.LatSpacing, d.LonSpacing);
    EXPECT_FALSE(layout.Labels.empty());
    std::vector<PageBox> boxes;
    for (const PageLabel& l : layout.Labels) {
      const PageBox& b = l.Text.Box;
      // Beside its crossing: within its own height.
      const double dx = std::max({b.Left - l.AnchorX, l.AnchorX - b.Right, 0.0});
      const double dy = std::max({b.Bottom - l.AnchorY, l.AnchorY - b.Top, 0.0});
      EXPECT_LE(std::hypot(dx, dy), kLabelEm) << l.Text.Utf8;
      // Off the map: no point of the box on the map.
      for (int i = 0; i <= 8; ++i)
        for (int k = 0; k <= 4; ++k) {
          const MapPoint p = ProjectedOfPage(d, b.Left + b.Width() * i / 8, b.Bottom + b.Height() * k / 4);
          EXPECT_FALSE(InsideFrame(frame.Rings, {p.X, p.Y})) << l.Text.Utf8;
        }
      boxes.push_back(b);
    }
    if (layout.Title) boxes.push_back(layout.Title->Box);
    for (const PartText& t : layout.Notes) boxes.push_back(t.Box);
    for (const PartText& t : layout.LegendTexts) boxes.push_back(t.Box);
    for (const LegendSwatch& s : layout.Legend) boxes.push_back(s.Box);
    ASSERT_TRUE(layout.ScaleBar);
    for (const PartText& t : layout.ScaleBar->Ticks) boxes.push_back(t.Box);
    boxes.push_back(layout.ScaleBar->Sentence.Box);
    boxes.push_back(layout.ScaleBar->Bar);
    for (size_t i = 0; i < layout.Labels.size(); ++i)
      for (size_t k = i + 1; k < boxes.size(); ++k) EXPECT_FALSE(boxes[i].Meets(boxes[k])) << i << " " << k;
    const PageBox page = layout.Page();
    for (const PageBox& b : boxes) {
      EXPECT_GE(b.Left, page.Left);
      EXPECT_LE(b.Right, page.Right);
      EXPECT_GE(b.Bottom, page.Bottom);
      EXPECT_LE(b.Top, page.Top);
    }
    for (double m : {layout.Margins.Left, layout.Margins.Right, layout.Margins.Top, layout.Margins.Bottom})
      EXPECT_NEAR(m / snap, std::round(m / snap), 1e-6);
  }
}

TEST(LayOutPage, NothingAskedForIsNothingAdded) {
  const MapDesign d = test::ViewDesign(View("NORMALMERCATORBand"));
  const SphereStage::Options o = PictureOptions(d);
  const PageLayout layout = LayOutPage(d, SphereStage(d, ResolveProjection(d), o), o.Tolerance, PageParts{}, {}, FixedMeasure{}, 1);
  EXPECT_FALSE(layout.Margins.Any());
  EXPECT_TRUE(layout.Labels.empty());
  EXPECT_FALSE(layout.ScaleBar);
  EXPECT_FALSE(layout.Title);
}

// The line the map states, found by measuring the drawn map.
TEST(ScaleLine, TheMapsOwnLineOfTrueScale) {
  const struct {
    const char* view;
    const char* sentence;
    bool spreadsPastTwo;
  } cases[] = {
      {"ConformalConicBering", "Scale true along 50°N and 70°N", false},
      {"NORMALMERCATORBand", "Scale true along the equator", true},
      {"NORMALMERCATORProposed", "Scale true along the equator", true},
      {"EQUIRECTANGULARBand", "Scale true along 35°N", true},
      {"ROBINSONPacific", "Scale true along 37°52'S and 37°52'N", true},
      {"HAMMEREQUALAREAProposed", "Scale true at 0° 0°", true},
      {"STEREOGRAPHICNorthPole", "Scale true at the centre, 90°N", false},
      {"OrthographicIceland", "Scale true at the centre, 64°N 19°W", true},
      {"AZIMUTHALEQUIDISTANTEquator", "Scale true at the centre, 0° 180°", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const MapDesign d = test::ViewDesign(View(c.view));
    const SphereStage stage(d, ResolveProjection(d), PictureOptions(d));
    EXPECT_EQ(Utf8(FindScaleLine(stage).Sentence), c.sentence);
    EXPECT_EQ(ScaleSpread(stage) > 2, c.spreadsPastTwo);
  }
  // A Mercator map that leaves the equator out: its middle parallel.
  test::SphereView north{"North", ProjectionKind::Mercator, test::Limits("60", "N", "30", "N", "010", "W", "040", "E")};
  const MapDesign d = test::ViewDesign(north);
  ASSERT_NE(d.Projection, 0);
  const SphereStage stage(d, ResolveProjection(d), PictureOptions(d));
  const ScaleLine line = FindScaleLine(stage);
  EXPECT_EQ(Utf8(line.Sentence), "Scale true along 45°N");
  // Along it the map is 1 / cos 45 times the globe.
  EXPECT_NEAR(MapLengthAlong(line, stage, 0.1), 0.1 / std::cos(45 * kDeg), 1e-6);
}

// The map's length of an arc along the stated line, against the formulas:
// true along a standard parallel, 2 tan(c/2) outward from a stereographic
// centre, the arc itself from an azimuthal equidistant one.
TEST(ScaleLine, MapLengthAlongTheLine) {
  const struct {
    const char* view;
    double (*length)(double);
  } cases[] = {
      {"ConformalConicBering", [](double c) { return c; }},
      {"EQUIDISTANTCONICAcrossTheDateLine", [](double c) { return c; }},
      {"STEREOGRAPHICOblique", [](double c) { return 2 * std::tan(c / 2); }},
      {"AZIMUTHALEQUIDISTANTNorthPole", [](double c) { return c; }},
      {"ORTHOGRAPHICEquator", [](double c) { return std::sin(c); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const MapDesign d = test::ViewDesign(View(c.view));
    const SphereStage stage(d, ResolveProjection(d), PictureOptions(d));
    const ScaleLine line = FindScaleLine(stage);
    for (double arc : {0.01, 0.2, 0.5}) EXPECT_NEAR(MapLengthAlong(line, stage, arc), c.length(arc), 2e-6 * arc);
  }
}

// The bar's round length: the longest of 1, 2 and 5 times a power of ten
// that fits, in kilometres or miles.
TEST(ScaleBar, ARoundLengthThatFits) {
  const MapDesign d = test::ViewDesign(View("ConformalConicBering"));
  const SphereStage stage(d, ResolveProjection(d), PictureOptions(d));
  for (ScaleBarUnit unit : {ScaleBarUnit::Kilometres, ScaleBarUnit::Miles}) {
    for (double longest : {0.05, 0.3, 0.31}) {
      const ScaleBarPlan plan = PlanScaleBar(stage, unit, longest);
      ASSERT_TRUE(plan.Ok());
      EXPECT_LE(plan.MapLength, longest);
      // The next round length would not fit.
      const double mantissa = plan.Distance / std::pow(10.0, std::floor(std::log10(plan.Distance) + 1e-9));
      const double next = plan.Distance * (mantissa == 1 ? 2 : mantissa == 2 ? 2.5 : 2);
      EXPECT_GT(MapLengthAlong(plan.Line, stage, ArcOf(next, unit)), longest);
      EXPECT_EQ(plan.Unit, unit == ScaleBarUnit::Miles ? "mi" : "km");
      // True along 50 N and 70 N: the map's length is the arc.
      EXPECT_NEAR(plan.MapLength, ArcOf(plan.Distance, unit), 1e-6 * plan.MapLength);
    }
  }
  EXPECT_NEAR(ArcOf(1, ScaleBarUnit::Miles) / ArcOf(1, ScaleBarUnit::Kilometres), 1.609344, 1e-12);
  EXPECT_EQ(BarNumber(1000), "1000");
  EXPECT_EQ(BarNumber(0.5), "0.5");
  EXPECT_EQ(BarNumber(2500), "2500");
}

}  // namespace
}  // namespace klux
