// The indicatrices, the distortion map, its isolines and its colour bar drawn onto the render's canvas.
#include "render/distortion_drawing.h"

#include <algorithm>
#include <cmath>

#include "output/map_sink.h"
#include "render/render_fonts.h"

namespace klux {
namespace {

// The device colour the ellipses take (light red), and how much of the map
// shows through them.
constexpr int kIndicatrixColor = 12;
constexpr double kIndicatrixOpacity = 0.35;
// Isolines and texts of the distortion map.
constexpr Rgb kIsolineColor{40, 40, 40};
constexpr Rgb kBarText{0, 0, 0};
constexpr Rgb kBarPaper{255, 255, 255};
// Sizes on the 3200 by 2310 page.
constexpr double kLabelEm = 34;
constexpr double kLabelSpacing = 260;      // between the labels of one level
constexpr double kShortestLabelled = 300;  // an isoline shorter than this has no label
constexpr double kBarLeft = 60, kBarBottom = 60, kBarWidth = 1200, kBarHeight = 48, kBarEm = 36;

PagePoint PageOf(const MapDesign& design, const PlaneXY& p) {
  const PageXY page = PagePointOf(design, MapPoint{p.X, p.Y});
  return {page.X, page.Y};
}

std::vector<PagePoint> PageRing(const MapDesign& design, const PlanePath& ring) {
  std::vector<PagePoint> out;
  out.reserve(ring.size());
  for (const PlaneXY& p : ring) out.push_back(PageOf(design, p));
  return out;
}

PageText Label(const std::string& text, PagePoint at, double em, Rgb color) {
  PageText t;
  t.Text = text;
  t.CenterX = at.X;
  t.CenterY = at.Y;
  t.EmSize = em;
  t.Color = color;
  t.FontFamilies = CssFontFamilies(TextFace::Helvetica);
  return t;
}

// The mesh's size for the picture: cells of some three pixels where the
// map fills the picture.
void MeshSize(const RenderCanvas& canvas, const ClipRegion& region, int& columns, int& rows) {
  const double pixels = canvas.Size().Width * (canvas.DrawsPixels() ? 1.0 : 2.0);
  if (region.Kind == ClipRegion::Shape::Circle) {
    columns = std::clamp(int(pixels / 2), 64, 1400);
    rows = std::clamp(int(pixels / 6), 16, 500);
    return;
  }
  columns = std::clamp(int(pixels / 3), 32, 900);
  const double share = (region.North - region.South) / std::max(region.East - region.West, 1e-9);
  rows = std::clamp(int(columns * share * 1.5), 16, 900);
}

}  // namespace

void DrawIndicatrices(RenderCanvas& canvas, const MapDesign& design, const SphereStage& stage,
                      const PaperColors& colors) {
  const Rgb ink = colors.Ink(kIndicatrixColor);
  // The pieces of one ellipse (on either side of a slit) are one shape.
  std::vector<OutlinedShape> shapes;
  for (const Indicatrix& indicatrix : Indicatrices(stage)) {
    OutlinedShape& shape = shapes.emplace_back();
    for (const PlanePath& ring : indicatrix.Rings) shape.Rings.push_back(PageRing(design, ring));
    for (const PlanePath& edge : indicatrix.Edges) shape.Edges.push_back(PageRing(design, edge));
  }
  canvas.TranslucentShapes(shapes, ink, kIndicatrixOpacity, ink);
}

DistortionScale DrawDistortionField(RenderCanvas& canvas, const MapDesign& design, const SphereStage& stage,
                                    DistortionMeasure measure) {
  int columns = 0, rows = 0;
  MeshSize(canvas, stage.Region(), columns, rows);
  const DistortionField field = SampleDistortion(stage, measure, columns, rows);
  const DistortionScale scale = DistortionScaleFor(stage, measure);
  // Each row's cells of one shade go as one polygon.
  std::vector<FieldPolygon> polygons;
  for (int r = 0; r < field.Rows; ++r) {
    for (int c = 0; c < field.Columns;) {
      const double value = CellValue(field, c, r);
      if (!CellPlaced(field, c, r) || std::isnan(value)) {
        ++c;
        continue;
      }
      const int index = scale.IndexOf(value);
      int end = c + 1;
      while (end < field.Columns && CellPlaced(field, end, r) && !std::isnan(CellValue(field, end, r)) &&
             scale.IndexOf(CellValue(field, end, r)) == index)
        ++end;
      FieldPolygon& polygon = polygons.emplace_back();
      const MapRgb color = scale.ColorOf(index);
      polygon.Color = {color.R, color.G, color.B};
      for (int k = c; k <= end; ++k) polygon.Points.push_back(PageOf(design, field.Nodes[field.At(k, r)]));
      for (int k = end; k >= c; --k) polygon.Points.push_back(PageOf(design, field.Nodes[field.At(k, r + 1)]));
      c = end;
    }
  }
  const std::vector<PagePoint> outline = PageRing(design, stage.Project(stage.Outline(), true));
  canvas.Field(polygons, std::span(&outline, 1));

  const RenderFont font(TextFace::Helvetica);
  std::vector<PagePoint> placed;
  for (const double level : scale.Levels()) {
    const std::string text = scale.Label(level);
    for (const PlanePath& line : Isolines(field, level)) {
      const std::vector<PagePoint> page = PageRing(design, line);
      canvas.Polyline(page, kIsolineColor);
      if (!font.Face()) continue;
      // One label at the middle of a line long enough to carry it, away
      // from the labels before.
      double length = 0;
      for (size_t i = 1; i < page.size(); ++i)
        length += std::hypot(page[i].X - page[i - 1].X, page[i].Y - page[i - 1].Y);
      if (length < kShortestLabelled) continue;
      double walked = 0;
      for (size_t i = 1; i < page.size(); ++i) {
        const double step = std::hypot(page[i].X - page[i - 1].X, page[i].Y - page[i - 1].Y);
        if (walked + step < length / 2) {
          walked += step;
          continue;
        }
        const double t = step > 0 ? (length / 2 - walked) / step : 0;
        const PagePoint at{page[i - 1].X + t * (page[i].X - page[i - 1].X),
                           page[i - 1].Y + t * (page[i].Y - page[i - 1].Y)};
        const bool crowded = std::any_of(placed.begin(), placed.end(), [&](const PagePoint& p) {
          return std::hypot(p.X - at.X, p.Y - at.Y) < kLabelSpacing;
        });
        if (!crowded) {
          canvas.Text(Label(text, at, kLabelEm, kIsolineColor), font.Face());
          placed.push_back(at);
        }
        break;
      }
    }
  }
  return scale;
}

void DrawDistortionBar(RenderCanvas& canvas, const DistortionScale& scale) {
  const RenderFont font(TextFace::Helvetica);
  const int shades = scale.Highest - scale.Lowest + 1;
  const double shadeWidth = kBarWidth / shades;
  const double top = kBarBottom + kBarEm * 1.6 + kBarHeight;
  // The box: room for the values under the bar and the title over it.
  const std::vector<PagePoint> box = {{kBarLeft - 20, kBarBottom - 20},
                                      {kBarLeft + kBarWidth + 20, kBarBottom - 20},
                                      {kBarLeft + kBarWidth + 20, top + kBarEm * 1.6 + 10},
                                      {kBarLeft - 20, top + kBarEm * 1.6 + 10}};
  canvas.Polygon(box, kBarPaper, true);
  canvas.Polygon(box, kBarText, false);
  const double bottom = kBarBottom + kBarEm * 1.6;
  for (int i = scale.Lowest; i <= scale.Highest; ++i) {
    const double left = kBarLeft + (i - scale.Lowest) * shadeWidth;
    const MapRgb c = scale.ColorOf(i);
    const std::vector<PagePoint> swatch = {
        {left, bottom}, {left + shadeWidth, bottom}, {left + shadeWidth, top}, {left, top}};
    canvas.Polygon(swatch, Rgb{c.R, c.G, c.B}, true);
  }
  const std::vector<PagePoint> frame = {
      {kBarLeft, bottom}, {kBarLeft + kBarWidth, bottom}, {kBarLeft + kBarWidth, top}, {kBarLeft, top}};
  canvas.Polygon(frame, kBarText, false);
  if (!font.Face()) return;
  // Every level has its tick; its value, as often as the values fit.
  const int stride = std::max(1, int(std::ceil(kBarEm * 3.2 / (shadeWidth * scale.Shades))));
  for (int i = scale.Lowest; i <= scale.Highest; ++i) {
    if (i % scale.Shades != 0) continue;
    const bool labelled = (i / scale.Shades) % stride == 0;
    const double x = kBarLeft + (i - scale.Lowest + 0.5) * shadeWidth;
    canvas.Polyline(std::vector<PagePoint>{{x, bottom}, {x, bottom - kBarEm * 0.4}}, kBarText);
    if (labelled)
      canvas.Text(Label(scale.Label(scale.ValueOf(i)), {x, kBarBottom + kBarEm * 0.5}, kBarEm, kBarText), font.Face());
  }
  canvas.Text(Label(std::string(scale.Title()), {kBarLeft + kBarWidth / 2, top + kBarEm * 0.9}, kBarEm, kBarText),
              font.Face());
}

}  // namespace klux
