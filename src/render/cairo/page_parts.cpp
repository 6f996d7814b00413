// Measuring the parts' texts with Cairo, and drawing the labels, title, notes, legend and scale bar.
#include "render/page_parts.h"

#include <cairo.h>

#include <array>
#include <cmath>

#include "mapdata/sphere_sink.h"
#include "platform/cp437.h"
#include "projection/map_projection.h"
#include "render/cairo_map_sink.h"

namespace klux {
namespace {

// Texts are measured at this size and scaled, so that the rounding of
// Cairo's fixed-point extents stays far below a page unit.
constexpr double kMeasureSize = 1000;
// Screen colour index passed to colors.Ink for every part text, each box outline and the dark
// scale-bar segments.
constexpr int kWhite = 15;

}  // namespace

// The 1x1 surface only carries a context. Hinting is off here and in RenderCanvas::Text, so a
// measured width scales linearly with em size and matches the drawn text.
CairoTextMeasure::CairoTextMeasure(cairo_font_face_t* face) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cr_ = cairo_create(surface_);
  cairo_set_font_face(cr_, face);
  cairo_set_font_size(cr_, kMeasureSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

// The context holds the surface, so it goes first.
CairoTextMeasure::~CairoTextMeasure() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Sizes come back per em: an advance of 2400 at size 1000 is 2.4 em. Ascent and descent are
// font-wide, so every text of one face gets the same height.
TextSize CairoTextMeasure::Measure(const std::string& utf8) const {
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  cairo_text_extents_t text;
  cairo_text_extents(cr_, utf8.c_str(), &text);
  return {text.x_advance / kMeasureSize, font.ascent / kMeasureSize, font.descent / kMeasureSize};
}

// Texts are drawn first, then legend swatches and their texts, then the scale bar, so later parts
// paint over earlier ones where they overlap.
void DrawPageParts(RenderCanvas& canvas, const PageLayout& layout, const PaperColors& colors, cairo_font_face_t* face) {
  const Rgb ink = colors.Ink(kWhite);
  const std::string families = CssFontFamilies(TextFace::Helvetica);
  // Each text is drawn in ink, with the Helvetica CSS families that an SVG's text element names.
  auto text = [&](const PartText& t) {
    PageText page;
    page.Text = t.Utf8;
    page.Utf8 = true;
    page.CenterX = t.CenterX, page.CenterY = t.CenterY;
    page.EmSize = t.EmSize;
    page.Color = ink;
    page.FontFamilies = families;
    canvas.Text(page, face);
  };
  auto box = [&](const PageBox& b, Rgb color, bool filled) {
    const std::array<PagePoint, 4> corners{PagePoint{b.Left, b.Bottom}, PagePoint{b.Left, b.Top},
                                           PagePoint{b.Right, b.Top}, PagePoint{b.Right, b.Bottom}};
    canvas.Polygon(corners, color, filled);
  };
  for (const PageLabel& label : layout.Labels) text(label.Text);
  if (layout.Title) text(*layout.Title);
  for (const PartText& note : layout.Notes) text(note);
  CairoMapDrawing symbols(canvas, colors);
  symbols.KeepSymbolsOnPage(false);
  for (const LegendSwatch& swatch : layout.Legend) {
    const LegendEntry& e = swatch.Entry;
    const PageBox& b = swatch.Box;
    const double middleY = (b.Bottom + b.Top) / 2, middleX = (b.Left + b.Right) / 2;
    switch (e.Kind) {
      case LegendEntry::Swatch::Line: {
        const std::array<PagePoint, 2> line{PagePoint{b.Left, middleY}, PagePoint{b.Right, middleY}};
        canvas.Polyline(line, colors.Ink(e.ScreenColor));
        break;
      }
      case LegendEntry::Swatch::Symbol:
        // Each swatch sets its style, plots one point at the box centre, then ends that line
        // before the next swatch.
        symbols.SetStyle(e.PlotStyle, e.ScreenColor, e.SymbolSize);
        symbols.StylePoint({middleX, middleY}, true);
        symbols.EndLine();
        break;
      case LegendEntry::Swatch::Area:
        // An explicit RGB wins over the screen colour; the fill is then outlined in ink.
        box(b, e.Rgb ? Rgb{e.Rgb->R, e.Rgb->G, e.Rgb->B} : colors.Ink(e.ScreenColor), true);
        box(b, ink, false);
        break;
    }
  }
  for (const PartText& t : layout.LegendTexts) text(t);
  if (layout.ScaleBar) {
    const ScaleBarLayout& bar = *layout.ScaleBar;
    // At least one segment keeps the division defined. For a 100-unit bar of 4 segments, step is
    // 25; segments 0 and 2 are ink, 1 and 3 paper, each outlined.
    const int n = std::max(1, bar.Plan.Segments);
    const double step = bar.Bar.Width() / n;
    for (int i = 0; i < n; ++i) {
      const PageBox segment{bar.Bar.Left + i * step, bar.Bar.Bottom, bar.Bar.Left + (i + 1) * step, bar.Bar.Top};
      box(segment, i % 2 == 0 ? ink : colors.Paper(), true);
      box(segment, ink, false);
    }
    for (const PartText& t : bar.Ticks) text(t);
    text(bar.Sentence);
  }
}

}  // namespace klux

namespace klux {
namespace {

// The legend's GIS files are listed while the render can still be stopped.
class StopWait : public GisWait {
 public:
  explicit StopWait(RenderReport& report) : report_(report) {}
  // Answers false once a stop is requested, ending the wait on the legend's GIS files.
  bool KeepWaiting() override { return !report_.StopRequested(); }

 private:
  RenderReport& report_;
};

}  // namespace

SphereStage::Options PictureStageOptions(const MapDesign& design, const RenderRequest& request) {
  SphereStage::Options options;
  // Half an output unit in map units: a PageScale of 2 on a canvas scale of 2.5 gives 0.5 / 5 =
  // 0.1.
  options.Tolerance = 0.5 / (double(design.PageScale) * CanvasScaleFor(request.Format, request.Width));
  options.RimMargin = kRimMarginDegrees;
  return options;
}

// With no parts or no font, font_ or layout_ stay empty and Draw then draws nothing. Legend
// entries are gathered only when a legend is wanted, and the layout's warnings are passed on to
// the report.
PictureParts::PictureParts(const MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                           const RenderRequest& request, RenderReport& report) {
  const PageParts& parts = design.Parts;
  if (!parts.Any()) return;
  font_.emplace(TextFace::Helvetica);
  if (!font_->Face()) {
    report.Warning(
        "no scalable font for the labels, title, legend and scale bar (install fonts-urw-base35 or "
        "fonts-liberation)");
    return;
  }
  std::vector<LegendEntry> legend;
  if (parts.Legend) {
    StopWait wait(report);
    legend = LegendEntriesOf(design, dos, display, wait);
  }
  const SphereStage::Options options = PictureStageOptions(design, request);
  const SphereStage stage(design, ResolveProjection(design), options);
  const CairoTextMeasure measure(font_->Face());
  // A picture grows by whole pixels, a vector page by whole units.
  const double snap = IsPixelFormat(request.Format) ? 1 / CanvasScaleFor(request.Format, request.Width) : 1.0;
  layout_ = LayOutPage(design, stage, options.Tolerance, parts, legend, measure, snap);
  for (const std::string& warning : layout_.Warnings) report.Warning(warning);
}

void PictureParts::Draw(RenderCanvas& canvas, const PaperColors& colors) const {
  // Skips drawing when the constructor returned before finding a face.
  if (font_ && font_->Face()) DrawPageParts(canvas, layout_, colors, font_->Face());
}

// Places each part as a geographic point with its kind: one label per frame crossing, the title at
// the middle of the shown region, and the scale sentence at its line. The default request fixes
// the stage tolerance independent of any output.
std::vector<GeoLabel> FeatureLabels(const MapDesign& design) {
  std::vector<GeoLabel> labels;
  const PageParts& parts = design.Parts;
  RenderRequest picture;
  const SphereStage::Options options = PictureStageOptions(design, picture);
  const SphereStage stage(design, ResolveProjection(design), options);
  if (parts.Labels) {
    const MapFrame frame = FindMapFrame(design, stage, options.Tolerance, design.LatSpacing, design.LonSpacing);
    for (const FrameCrossing& c : frame.Crossings)
      labels.push_back(
          {Cp437ToUtf8(DegreeText(c.Value, c.Meridian)), c.Meridian ? "meridian" : "parallel", c.At.Lon, c.At.Lat});
  }
  if (!parts.Title.empty()) {
    // The title stands for the whole map: at the middle of what it shows.
    const ClipRegion& region = stage.Region();
    // A circular region's middle is its centre; otherwise the middle of its west-east and
    // south-north bounds.
    const LonLat middle =
        region.Kind == ClipRegion::Shape::Circle
            ? stage.ToGeographic({region.Centre.Lon, region.Centre.Lat})
            : stage.ToGeographic({(region.West + region.East) / 2, (region.South + region.North) / 2});
    // Remainder folds the longitude into -180..180: 190 becomes -170.
    labels.push_back({Cp437ToUtf8(parts.Title), "title", std::remainder(middle.Lon, 360.0), middle.Lat});
  }
  if (parts.ScaleBar != ScaleBarUnit::None) {
    const ScaleLine line = FindScaleLine(stage);
    labels.push_back({Cp437ToUtf8(line.Sentence), "scale", std::remainder(line.Point.Lon, 360.0), line.Point.Lat});
  }
  return labels;
}

}  // namespace klux
