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
  return true;
}

void ScreenSink::Line(MapPoint point, int16_t penState) {
  PlotSettings line = settings_;
  line.PlotStyle = kStyleLine;
  int16_t noRestart = 0;
  DrawMapPoint(screen_, line, PixelOf(design_, point.X, point.Y), penState, noRestart, *pen_);
}

void ScreenSink::Symbol(MapPoint point) {
  int16_t noRestart = 0;
  DrawMapPoint(screen_, settings_, PixelOf(design_, point.X, point.Y), kPenDraw, noRestart, *pen_);
}

}  // namespace klux
