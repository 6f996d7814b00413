// Drawing one projected point on the screen: the line rule, symbols and filled symbols.
#include "output/screen_plotter.h"

#include <algorithm>
#include <array>

#include "model/numeric.h"
#include "platform/screen.h"
#include "projection/project_point.h"

namespace klux {

namespace {

int Clamp(int32_t v) { return ClampPlotCoordinate(v); }

void LineRule(Screen& screen, int x, int y, int color, int16_t penState, int16_t& restartLine,
              LinePen& pen) {
  const bool starts = penState == kPenMove || restartLine == kRestartLine;
  if (starts) restartLine = 0;
  DrawLinePoint(screen, color, {x, y}, starts ? kPenMove : kPenDraw, pen);
}

void DrawPolygon(Screen& screen, const Pixel* corners, size_t count, int color) {
  for (size_t i = 0; i < count; ++i) {
    const Pixel& a = corners[i];
    const Pixel& b = corners[(i + 1) % count];
    screen.Line(a.X, a.Y, b.X, b.Y, color);
  }
}

// Clears whatever lay inside the outline, then fills it in the file's colour.
// The centre pixel is set before each fill so that a fill never starts on a
// pixel of its own border colour.
void FillPolygon(Screen& screen, const PlotSettings& s, const Pixel* corners, size_t count,
                 int x, int y) {
  // A symbol of no width or height has no inside: a fill started on it would
  // run over the whole map. (The symbol dialog never stores such a size for a
  // solid symbol, but a design file can hold one.)
  if (s.SymbolHalfWidth < 1 || s.SymbolHalfHeight < 1) {
    DrawPolygon(screen, corners, count, s.DrawColor);
    return;
  }
  const int clearColor = s.EgaMonochrome ? 3 : 0;
  DrawPolygon(screen, corners, count, clearColor);
  screen.PutPixel(x, y, s.FirstTextColor);
  if (s.EgaMonochrome) screen.PutPixel(x, y, s.BackgroundColor);
  screen.FloodFill(x, y, clearColor, clearColor);
  DrawPolygon(screen, corners, count, s.DrawColor);
  screen.PutPixel(x, y, s.BackgroundColor);
  if (s.EgaMonochrome) screen.PutPixel(x, y, s.FirstTextColor);
  screen.FloodFill(x, y, s.DrawColor, s.DrawColor);
}

}  // namespace

TriangleOffsets TriangleOffsetsFor(int16_t halfHeight) {
  return {nint(float(halfHeight) * 0.57735f), nint(float(halfHeight) * 1.1547f)};
}

void DrawMapPoint(Screen& screen, const PlotSettings& s, Pixel p, int16_t penState,
                  int16_t& restartLine, LinePen& pen) {
  const int x = Clamp(p.X), y = Clamp(p.Y);
  const int dx = s.SymbolHalfWidth, dy = s.SymbolHalfHeight;
  const int color = s.DrawColor;
  switch (s.PlotStyle) {
    case kStyleLine:
      LineRule(screen, x, y, color, penState, restartLine, pen);
      break;
    case kStylePoint:
      screen.PutPixel(x, y, color);
      break;
    case kStyleOpenSquare:
      screen.Rectangle(x - dx, y - dy, x + dx, y + dy, color);
      break;
    case kStyleSolidSquare:
      screen.FillRectangle(x - dx, y - dy, x + dx, y + dy, color);
      break;
    case kStyleOpenDiamond:
    case kStyleSolidDiamond: {
      const Pixel diamond[4] = {{x - dx, y}, {x, y + dy}, {x + dx, y}, {x, y - dy}};
      if (s.PlotStyle == kStyleOpenDiamond) DrawPolygon(screen, diamond, 4, color);
      else FillPolygon(screen, s, diamond, 4, x, y);
      break;
    }
    case kStyleOpenTriangle:
    case kStyleSolidTriangle: {
      const TriangleOffsets t = TriangleOffsetsFor(s.SymbolHalfHeight);
      const Pixel triangle[3] = {{x - dx, y - t.Up}, {x, y + t.Down}, {x + dx, y - t.Up}};
      if (s.PlotStyle == kStyleOpenTriangle) DrawPolygon(screen, triangle, 3, color);
      else FillPolygon(screen, s, triangle, 3, x, y);
      break;
    }
    case kStyleCross:
      screen.Line(x - dx, y, x + dx, y, color);
      screen.Line(x, y - dy, x, y + dy, color);
      break;
    default:
      break;
  }
}

}  // namespace klux
