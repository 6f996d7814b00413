// Lines, symbols and texts drawn with Cairo, and the map sink that feeds them.
#include "render/cairo_map_sink.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/line_simplify.h"

namespace klux {
namespace {

// The triangle's corners, as single-precision constants.
constexpr float kTriangleUp = 0.57735f;
constexpr float kTriangleDown = -1.1547f;

}  // namespace

// The current line is ended first so its points are stroked in the old colour before the new style
// takes over.
void CairoMapDrawing::SetStyle(int plotStyle, int deviceColor, double symbolSize) {
  EndLine();
  plotStyle_ = plotStyle;
  color_ = colors_.Ink(deviceColor);
  symbolSize_ = symbolSize;
}

// A point closer to the last one kept than the output can show is left out,
// unless it ends its line.
void CairoMapDrawing::LinePoint(const PagePoint& point, bool startsLine) {
  // A starting point flushes the previous line, so separate lines are never joined.
  if (startsLine) EndLine();
  // Snapping happens before the distance test, so the tolerance compares snapped page coordinates.
  const PagePoint p = canvas_.Snap(point);
  if (!line_.empty()) {
    const PagePoint& last = line_.back();
    // A point within tolerance on both axes of the last kept point is held back rather than kept.
    // Only the latest held point survives, and EndLine appends it so the stroke still reaches its
    // true end.
    if (std::abs(p.X - last.X) < tolerance_ && std::abs(p.Y - last.Y) < tolerance_) {
      skipped_ = p;
      lastSkipped_ = true;
      return;
    }
  }
  line_.push_back(p);
  lastSkipped_ = false;
}

void CairoMapDrawing::EndLine() {
  if (lastSkipped_) line_.push_back(skipped_);
  lastSkipped_ = false;
  // Simplification runs after the held-back end point is restored, so the line's last point takes
  // part in it.
  SimplifyLine(line_, canvas_.SimplifyTolerance());
  canvas_.Polyline(line_, color_);
  line_.clear();
}

// Only the line style builds strokes; every other style draws a symbol at the point and ignores
// startsLine.
void CairoMapDrawing::StylePoint(const PagePoint& p, bool startsLine) {
  if (plotStyle_ == kStyleLine) LinePoint(p, startsLine);
  else Symbol(p);
}

// Each corner is pressed onto the page by itself, as the CGM's are.
PagePoint CairoMapDrawing::Offset(const PagePoint& p, double dx, double dy) const {
  // Offsets are in units of the symbol size. On the page, each corner is clamped by itself, so a
  // symbol at the edge is flattened rather than moved; for example, p.X 10, size 20 and dx -1
  // gives -10, clamped to 0.
  if (!onPage_) return {p.X + symbolSize_ * dx, p.Y + symbolSize_ * dy};
  return {std::clamp(p.X + symbolSize_ * dx, 0.0, kPageWidth), std::clamp(p.Y + symbolSize_ * dy, 0.0, kPageHeight)};
}

void CairoMapDrawing::Symbol(const PagePoint& p) {
  const bool solid = plotStyle_ % 2 == 0;  // the point and the solid symbols
  switch (plotStyle_) {
    // The point style is drawn as a square, like the two square styles.
    case kStylePoint: case kStyleOpenSquare: case kStyleSolidSquare: {
      const std::array<PagePoint, 4> square{Offset(p, -1, -1), Offset(p, -1, 1), Offset(p, 1, 1), Offset(p, 1, -1)};
      canvas_.Polygon(square, color_, solid);
      break;
    }
    case kStyleOpenDiamond: case kStyleSolidDiamond: {
      const std::array<PagePoint, 4> diamond{Offset(p, -1, 0), Offset(p, 0, 1), Offset(p, 1, 0), Offset(p, 0, -1)};
      canvas_.Polygon(diamond, color_, solid);
      break;
    }
    case kStyleOpenTriangle: case kStyleSolidTriangle: {
      const std::array<PagePoint, 3> triangle{Offset(p, -1, kTriangleUp), Offset(p, 1, kTriangleUp),
                                              Offset(p, 0, kTriangleDown)};
      canvas_.Polygon(triangle, color_, solid);
      break;
    }
    // The cross is two separate strokes with no fill, whatever the solid flag says.
    case kStyleCross: {
      const std::array<PagePoint, 2> across{Offset(p, -1, 0), Offset(p, 1, 0)};
      const std::array<PagePoint, 2> down{Offset(p, 0, -1), Offset(p, 0, 1)};
      canvas_.Polyline(across, color_);
      canvas_.Polyline(down, color_);
      break;
    }
    // A plot style not listed here draws nothing.
    default: break;
  }
}

CairoMapSink::CairoMapSink(RenderCanvas& canvas, const PaperColors& colors, const MapDesign& design,
                           const RenderDisplay& display)
    : canvas_(canvas),
      colors_(colors),
      design_(design),
      display_(display),
      drawing_(canvas, colors),
      face_(TextFaceOfFontFile(design.FontFileName)) {}

void CairoMapSink::StartMap() { canvas_.FillPaper(colors_.Paper()); }

// Always accepts the file after setting its style.
bool CairoMapSink::StartFile(const MapLayer& layer) {
  drawing_.SetStyle(layer.PlotStyle, layer.ScreenColor, layer.OutputSymbolSize);
  return true;
}

// A boundary file's points come in runs: each goes where Move, Draw or
// Symbol would take it, without a call of its own.
void CairoMapSink::Points(std::span<const PathPoint> points) {
  for (const PathPoint& p : points) {
    switch (p.Kind) {
      case PathPoint::Step::Move: drawing_.LinePoint(PageOf(p.At), true); break;
      case PathPoint::Step::Draw: drawing_.LinePoint(PageOf(p.At), false); break;
      // A symbol always counts as starting a line, so a line-style layer never joins symbol points
      // to what came before.
      case PathPoint::Step::Symbol: drawing_.StylePoint(PageOf(p.At), true); break;
    }
  }
}

void CairoMapSink::FillArea(const std::vector<PlanePath>& rings, const AreaColor& color) {
  // A pending line is stroked before the area, so it is not held across the fill.
  drawing_.EndLine();
  std::vector<std::vector<PagePoint>> page;
  page.reserve(rings.size());
  for (const PlanePath& ring : rings) {
    std::vector<PagePoint>& r = page.emplace_back();
    r.reserve(ring.size());
    // Ring points are snapped the same way as line points, so fills and strokes line up.
    for (const PlaneXY& p : ring) r.push_back(canvas_.Snap(PageOf({p.X, p.Y})));
  }
  // An explicit RGB colour takes precedence over the device colour's ink.
  const Rgb ink = color.Rgb ? Rgb{color.Rgb->R, color.Rgb->G, color.Rgb->B} : colors_.Ink(color.ScreenColor);
  canvas_.Area(page, ink);
}

PagePoint CairoMapSink::PageOf(MapPoint point) const {
  const PageXY page = PagePointOf(design_, point);
  return {page.X, page.Y};
}

void CairoMapSink::Text(const MapText& text, const TextPagePosition& pos) {
  // Flushing first keeps the text above any line drawn before it.
  drawing_.EndLine();
  // The font is made at the first text from the design's face. Without a usable face, texts are
  // dropped and only the flag is set for the caller to warn about.
  if (!font_) font_.emplace(face_);
  if (!font_->Face()) {
    textsWithoutFont_ = true;
    return;
  }
  canvas_.Text(PageTextOf(text, pos, design_.ExtentAspect, display_, face_, colors_), font_->Face());
}

}  // namespace klux
