// Drawing projected points on the screen: the pixel of a point, the plot settings, the line
// rule and the symbols. Beside the screen sink, its one caller in the program.
#pragma once
#include <algorithm>
#include <cstdint>

#include "model/map_design.h"
#include "model/numeric.h"
#include "model/plot_style.h"
#include "platform/screen.h"
#include "projection/project_point.h"

namespace klux {

struct Pixel {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Pixel&) const = default;
};

// The viewport pixel of a projected point, by the design's screen mapping
// (projection/screen_mapping.h); rows grow downward, north is up. Inline:
// the screen maps every point of a boundary file with it.
inline Pixel PixelOf(const MapDesign& d, double projX, double projY) {
  return {nint((projX - d.XMin) * d.ScreenXScale + d.ScreenX0),
          nint(d.ScreenY0 - (projY - d.YMin) * d.ScreenYScale)};
}

// The end of the line being drawn. Map points and graticule points each keep
// their own.
struct LinePen {
  Pixel Last;
};

// How the points of one boundary file are drawn.
struct PlotSettings {
  int16_t PlotStyle = kStyleLine;
  int16_t DrawColor = 15;
  int16_t SymbolHalfWidth = 3;
  int16_t SymbolHalfHeight = 3;
  bool EgaMonochrome = false;  // the display runs in the EGA monochrome mode
  int16_t FirstTextColor = 15;  // entry 1 of TextColorTable
  int16_t BackgroundColor = 0;
};

// Draws one projected point at pixel p in the file's style. penState and
// restartLine follow the line rule: a point with penState 1, or with
// restartLine 3 (which is then cleared), starts a new line with a dot.
void DrawMapPoint(Screen& screen, const PlotSettings& settings, Pixel p, int16_t penState,
                  int16_t& restartLine, LinePen& pen);

// Screen coordinates stay far inside int while the pixel mapping can
// saturate at the int32 limits; clamping keeps symbol arithmetic defined.
inline int ClampPlotCoordinate(int32_t v) { return std::clamp<int32_t>(v, -(1 << 20), 1 << 20); }

// A line point by the line rule alone, as DrawMapPoint draws it in the line
// style with no line start pending: for a sink that draws lines only. Inline,
// since the screen draws most points of a boundary file this way.
inline void DrawLinePoint(Screen& screen, int color, Pixel p, int16_t penState, LinePen& pen) {
  const int x = ClampPlotCoordinate(p.X), y = ClampPlotCoordinate(p.Y);
  if (penState == kPenMove) pen.Last = {x, y};
  screen.Line(x, y, ClampPlotCoordinate(pen.Last.X), ClampPlotCoordinate(pen.Last.Y), color);
  pen.Last = {x, y};
}

// The corner offsets of the triangle symbols for a half height dy.
struct TriangleOffsets {
  int32_t Up;    // t1: the two upper corners lie this far above the point
  int32_t Down;  // t2: the apex lies this far below it
};
TriangleOffsets TriangleOffsetsFor(int16_t halfHeight);

}  // namespace klux
