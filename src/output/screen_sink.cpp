// Drawing map points on the screen with the layer's settings and pens.
#include "output/screen_sink.h"

namespace klux {

ScreenSink::ScreenSink(Screen& screen, const MapDesign& design, bool egaMonochrome, int16_t firstTextColor)
    : screen_(screen), design_(design) {
  settings_.EgaMonochrome = egaMonochrome;
  settings_.FirstTextColor = firstTextColor;
}

bool ScreenSink::StartFile(const MapLayer& layer) {
  settings_.PlotStyle = layer.PlotStyle;
  settings_.DrawColor = layer.ScreenColor;
  settings_.SymbolHalfWidth = layer.SymbolHalfWidth;
  settings_.SymbolHalfHeight = layer.SymbolHalfHeight;
  pen_ = layer.IsGraticule() ? &graticulePen_ : &mapPen_;
  lineInLayer_ = false;
  return true;
}

// Inline in Points, which every point of a boundary file passes: the call
// per point cost more than the test most of them end at.
[[gnu::always_inline]] inline void ScreenSink::Line(double x, double y, int16_t penState) {
  // Most points of a detailed file fall on the pixel of the point before,
  // many of them on the very same point.
  const bool again = penState == kPenDraw && lineInLayer_;
  if (again && x == lastLineX_ && y == lastLineY_) return;
  const Pixel at = PixelOf(design_, x, y);
  lastLineX_ = x;  // even when it falls on the same pixel
  lastLineY_ = y;
  if (again && at == lastLinePixel_) return;
  DrawLinePoint(screen_, settings_.DrawColor, at, penState, *pen_);
  lastLinePixel_ = at;
  lineInLayer_ = true;
}

void ScreenSink::Move(MapPoint point) { Line(point.X, point.Y, kPenMove); }
void ScreenSink::Draw(MapPoint point) { Line(point.X, point.Y, kPenDraw); }

void ScreenSink::Symbol(MapPoint point) {
  // A symbol may clear pixels (the solid ones do before they fill).
  lineInLayer_ = false;
  int16_t noRestart = 0;
  DrawMapPoint(screen_, settings_, PixelOf(design_, point.X, point.Y), kPenDraw, noRestart, *pen_);
}

void ScreenSink::Points(std::span<const PathPoint> points) {
  for (const PathPoint& p : points) {
    switch (p.Kind) {
      case PathPoint::Step::Move: Line(p.At.X, p.At.Y, kPenMove); break;
      case PathPoint::Step::Draw: Line(p.At.X, p.At.Y, kPenDraw); break;
      case PathPoint::Step::Symbol: ScreenSink::Symbol(p.At); break;
    }
  }
}

}  // namespace klux
