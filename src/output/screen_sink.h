// The map sink that draws on the screen.
#pragma once
#include "output/map_sink.h"
#include "output/screen_plotter.h"

namespace klux {

class Screen;

// The map on the screen: lines by the line rule, symbols in the file's style,
// in pixels of the design's screen mapping. The graticule and the boundary
// files each keep their own pen.
class ScreenSink : public MapSink {
 public:
  // egaMonochrome and firstTextColor are the display facts the solid symbols
  // are filled with.
  ScreenSink(Screen& screen, const MapDesign& design, bool egaMonochrome, int16_t firstTextColor);

  bool StartFile(const MapLayer& layer) override;
  KLUX_PAIRS_AS_SCALARS void Move(MapPoint point) override;
  KLUX_PAIRS_AS_SCALARS void Draw(MapPoint point) override;
  void Symbol(MapPoint point) override;
  KLUX_PAIRS_AS_SCALARS void Points(std::span<const PathPoint> points) override;
  // The pen is on that pixel already, in the layer's colour.
  bool TakesRepeatedPoints() const override { return false; }

 private:
  KLUX_PAIRS_AS_SCALARS void Line(double x, double y, int16_t penState);

  Screen& screen_;
  const MapDesign& design_;
  PlotSettings settings_;
  LinePen graticulePen_, mapPen_;
  LinePen* pen_ = &graticulePen_;
  // The last line point of this layer and its pixel, once there is one: a
  // line to that pixel again sets no pixel that is not already set in this
  // colour.
  // (Kept as two numbers: copied as one pair they cost a stall per point.)
  double lastLineX_ = 0, lastLineY_ = 0;
  Pixel lastLinePixel_;
  bool lineInLayer_ = false;
};

}  // namespace klux
