// The indicatrices drawn on the screen over the map, and Ctrl+T.
#include "app/screen_indicatrices.h"

#include <vector>

#include "app/run_map.h"
#include "output/screen_plotter.h"
#include "projection/map_projection.h"
#include "sphere/distortion.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {

void DrawIndicatricesOnScreen(Screen& screen, const MapDesign& design, int color) {
  if (design.MapScale == 0.0 || !(design.ScreenXScale > 0)) return;
  // The outline the ellipses are clipped to, to a pixel.
  SphereStage::Options options;
  options.Tolerance = 1.0 / design.ScreenXScale;
  const SphereStage stage(design, ResolveProjection(design), options);
  // Enough points round an ellipse for its size on the screen.
  // Their own edges: where the outline clips one, the map's edge there
  // keeps its colour.
  for (const Indicatrix& indicatrix : Indicatrices(stage, 48)) {
    for (const PlanePath& edge : indicatrix.Edges) {
      if (edge.empty()) continue;
      Pixel last = PixelOf(design, edge.front().X, edge.front().Y);
      for (size_t i = 1; i < edge.size(); ++i) {
        const Pixel at = PixelOf(design, edge[i].X, edge[i].Y);
        screen.Line(ClampPlotCoordinate(last.X), ClampPlotCoordinate(last.Y), ClampPlotCoordinate(at.X),
                    ClampPlotCoordinate(at.Y), color);
        last = at;
      }
    }
  }
}

int IndicatrixColor(const Program& p) { return p.Colors.TextColorTable[4]; }

void DrawShownIndicatrices(Program& p) {
  if (!p.ShowIndicatrices || p.Design.MapScale == 0.0) return;
  SetMapViewport(p);
  DrawIndicatricesOnScreen(p.GetScreen(), p.Design, IndicatrixColor(p));
}

void ToggleIndicatrices(Program& p) {
  p.ShowIndicatrices = !p.ShowIndicatrices;
  if (p.Design.MapScale == 0.0) return;
  if (p.ShowIndicatrices) {
    WindowKit::DrawScope hidden(*p.Kit);
    DrawShownIndicatrices(p);
  } else {
    RedrawMap(p);
  }
}

}  // namespace klux
