/*
 * Turns the map sink's stream of styled page points into Cairo paths and symbols. SetStyle ends
 * any open line before changing colour or style, so no line is drawn in two colours. Points in the
 * line style gather in line_ until a new line starts or EndLine draws them. Any other style draws
 * a symbol at once, each corner placed through Offset, which clamps it to the page.
 */
#include "render/cairo_map_sink.h"

#include <algorithm>
#include <array>

namespace klux {
namespace {

// The triangle's corners, as single-precision constants.
constexpr float kTriangleUp = 0.57735f;
constexpr float kTriangleDown = -1.1547f;

}  // namespace

void CairoMapDrawing::SetStyle(int plotStyle, int deviceColor, double symbolSize) {
  // Ends the open line first, so it is drawn in the colour it was gathered in.
  EndLine();
  plotStyle_ = plotStyle;
  color_ = colors_.Ink(deviceColor);
  symbolSize_ = symbolSize;
}

void CairoMapDrawing::LinePoint(const PagePoint& p, bool startsLine) {
  if (startsLine) EndLine();
  line_.push_back(p);
}

void CairoMapDrawing::EndLine() {
  canvas_.Polyline(line_, color_);
  line_.clear();
}

void CairoMapDrawing::StylePoint(const PagePoint& p, bool startsLine) {
  // Style 1 is the line style. Any other style draws a symbol and ignores startsLine.
  if (plotStyle_ == 1) LinePoint(p, startsLine);
  else Symbol(p);
}

// Each corner is pressed onto the page by itself, as the CGM's are.
PagePoint CairoMapDrawing::Offset(const PagePoint& p, double dx, double dy) const {
  // Corners scale with symbolSize_: with size 10, dx -1 moves x by -10. Each coordinate is then
  // clamped to 0..kPageWidth or 0..kPageHeight.
  return {std::clamp(p.X + symbolSize_ * dx, 0.0, kPageWidth), std::clamp(p.Y + symbolSize_ * dy, 0.0, kPageHeight)};
}

void CairoMapDrawing::Symbol(const PagePoint& p) {
  // The even styles 2, 4, 6 and 8 fill; 3, 5 and 7 are outlined. The cross of style 9 ignores it.
  const bool solid = plotStyle_ % 2 == 0;  // the point and the solid symbols
  switch (plotStyle_) {
    case 2: case 3: case 4: {
      const std::array<PagePoint, 4> square{Offset(p, -1, -1), Offset(p, -1, 1), Offset(p, 1, 1), Offset(p, 1, -1)};
      canvas_.Polygon(square, color_, solid);
      break;
    }
    case 5: case 6: {
      const std::array<PagePoint, 4> diamond{Offset(p, -1, 0), Offset(p, 0, 1), Offset(p, 1, 0), Offset(p, 0, -1)};
      canvas_.Polygon(diamond, color_, solid);
      break;
    }
    case 7: case 8: {
      // Two corners at ±1 across and kTriangleUp down; the third at the centre and kTriangleDown.
      // All are scaled by the symbol size.
      const std::array<PagePoint, 3> triangle{Offset(p, -1, kTriangleUp), Offset(p, 1, kTriangleUp),
                                              Offset(p, 0, kTriangleDown)};
      canvas_.Polygon(triangle, color_, solid);
      break;
    }
    case 9: {
      const std::array<PagePoint, 2> across{Offset(p, -1, 0), Offset(p, 1, 0)};
      const std::array<PagePoint, 2> down{Offset(p, 0, -1), Offset(p, 0, 1)};
      canvas_.Polyline(across, color_);
      canvas_.Polyline(down, color_);
      break;
    }
    // Styles outside 2..9 draw nothing.
    default: break;
  }
}

}  // namespace klux
