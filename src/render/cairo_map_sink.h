#pragma once
#include <cstdint>
#include <vector>

#include "render/paper_colors.h"
#include "render/render_canvas.h"

namespace klux {

// Draws a map onto a Cairo canvas in page units, as the CGM output places
// it: lines as one path each, the nine symbols as the CGM's polygons, and
// the texts.
class CairoMapDrawing {
 public:
  CairoMapDrawing(RenderCanvas& canvas, const PaperColors& colors) : canvas_(canvas), colors_(colors) {}

  // The style of what follows: PlotStyle 1 line, 2 point, 3..9 symbols;
  // the device colour; the symbol size in page units.
  void SetStyle(int plotStyle, int deviceColor, double symbolSize);
  // A point of a line; startsLine begins a new line (the one before ends).
  void LinePoint(const PagePoint& p, bool startsLine);
  // Ends the line being collected: it is drawn when it has two points.
  void EndLine();
  // A point in the current style: a line point, or a symbol at p.
  void StylePoint(const PagePoint& p, bool startsLine);

 private:
  PagePoint Offset(const PagePoint& p, double dx, double dy) const;
  void Symbol(const PagePoint& p);

  RenderCanvas& canvas_;
  const PaperColors& colors_;
  int plotStyle_ = 1;
  Rgb color_{255, 255, 255};
  double symbolSize_ = 0;
  std::vector<PagePoint> line_;
};

}  // namespace klux
