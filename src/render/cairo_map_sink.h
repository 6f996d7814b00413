// The map drawn onto a Cairo canvas in page units: the drawing and the map sink around it.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "mapdata/area_fill.h"
#include "mapdata/sphere_sink.h"
#include "model/map_design.h"
#include "model/plot_style.h"
#include "output/map_sink.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"
#include "render/render_texts.h"

namespace klux {

// Draws a map onto a Cairo canvas in page units, as the CGM output places
// it: lines as one path each, the nine symbols as the CGM's polygons, and
// the texts.
class CairoMapDrawing {
 public:
  CairoMapDrawing(RenderCanvas& canvas, const PaperColors& colors)
      : canvas_(canvas), colors_(colors), tolerance_(canvas.PointTolerance()) {}

  // The style of what follows: PlotStyle 1 line, 2 point, 3..9 symbols;
  // the device colour; the symbol size in page units.
  void SetStyle(int plotStyle, int deviceColor, double symbolSize);
  // A point of a line; startsLine begins a new line (the one before ends).
  void LinePoint(const PagePoint& p, bool startsLine);
  // Ends the line being collected: it is drawn when it has two points.
  void EndLine();
  // A point in the current style: a line point, or a symbol at p.
  void StylePoint(const PagePoint& p, bool startsLine);
  // A symbol's corners stay on the 3200 by 2310 page, as the CGM's do,
  // unless it is drawn beside the map (a legend's).
  void KeepSymbolsOnPage(bool keep) { onPage_ = keep; }

 private:
  PagePoint Offset(const PagePoint& p, double dx, double dy) const;
  void Symbol(const PagePoint& p);

  RenderCanvas& canvas_;
  const PaperColors& colors_;
  int plotStyle_ = kStyleLine;
  Rgb color_{255, 255, 255};
  double symbolSize_ = 0;
  double tolerance_;
  std::vector<PagePoint> line_;
  bool lastSkipped_ = false;
  PagePoint skipped_;
  bool onPage_ = true;
};

// The map sink of the rendered pictures: the graticule walk and the boundary
// pass feed it as they feed the screen and the CGM; it draws each layer in
// the colour the screen gives it, on the paper's scheme, and the map texts
// in the scalable twin of the design's face.
class CairoMapSink : public MapSink, public AreaPainter {
 public:
  CairoMapSink(RenderCanvas& canvas, const PaperColors& colors, const MapDesign& design,
               const RenderDisplay& display);

  void StartMap() override;
  bool StartFile(const MapLayer& layer) override;
  void Move(MapPoint point) override { drawing_.LinePoint(PageOf(point), true); }
  void Draw(MapPoint point) override { drawing_.LinePoint(PageOf(point), false); }
  void Symbol(MapPoint point) override { drawing_.StylePoint(PageOf(point), true); }
  void Points(std::span<const PathPoint> points) override;
  void EndLine() override { drawing_.EndLine(); }
  void EndFile() override { drawing_.EndLine(); }
  void Text(const MapText& text, const TextPagePosition& pos) override;
  void EndMap() override { drawing_.EndLine(); }
  void Stop() override { drawing_.EndLine(); }

  // A filled area under the lines: the land, the water, a GIS polygon.
  void FillArea(const std::vector<PlanePath>& rings, const AreaColor& color) override;

  // True when a text was left out for want of a scalable font.
  bool TextsWithoutFont() const { return textsWithoutFont_; }

 private:
  PagePoint PageOf(MapPoint point) const;

  RenderCanvas& canvas_;
  const PaperColors& colors_;
  const MapDesign& design_;
  const RenderDisplay& display_;
  CairoMapDrawing drawing_;
  TextFace face_;
  // Found when the first text comes: a map without texts needs no fonts.
  std::optional<RenderFont> font_;
  bool textsWithoutFont_ = false;
};

}  // namespace klux
