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

void ScreenSink::Line(MapPoint point, int16_t penState) {
  // Most points of a detailed file fall on the pixel of the point before,
  // many of them on the very same point.
  const bool again = penState == kPenDraw && lineInLayer_;
  if (again && point.X == lastLinePoint_.X && point.Y == lastLinePoint_.Y) return;
  const Pixel at = PixelOf(design_, point.X, point.Y);
  if (again && at == lastLinePixel_) {
    lastLinePoint_ = point;  // on the same pixel
    return;
  }
  PlotSettings line = settings_;
  line.PlotStyle = kStyleLine;
  int16_t noRestart = 0;
  DrawMapPoint(screen_, line, at, penState, noRestart, *pen_);
  lastLinePoint_ = point;
  lastLinePixel_ = at;
  lineInLayer_ = true;
}

void ScreenSink::Symbol(MapPoint point) {
  // A symbol may clear pixels (the solid ones do before they fill).
  lineInLayer_ = false;
  int16_t noRestart = 0;
  DrawMapPoint(screen_, settings_, PixelOf(design_, point.X, point.Y), kPenDraw, noRestart, *pen_);
}

void ScreenSink::Points(std::span<const PathPoint> points) {
  for (const PathPoint& p : points) {
    switch (p.Kind) {
      case PathPoint::Step::Move: Line(p.At, kPenMove); break;
      case PathPoint::Step::Draw: Line(p.At, kPenDraw); break;
      case PathPoint::Step::Symbol: ScreenSink::Symbol(p.At); break;
    }
  }
}

}  // namespace klux
