// One map drawn: the picture started, the graticule, the boundary files, then the picture closed.
#include "mapdata/draw_map.h"

#include "graticule/graticule_feed.h"
#include "output/run_outputs.h"

namespace klux {

MapProgress DrawMap(MapDesign& design, const DosSystem& dos, const MapDisplay& display, RunRequests& runs,
                    MapSink& sinks, MapDrawEvents& events) {
  // The picture is created, and its header written, before the graticule.
  sinks.StartMap();
  if (int error = sinks.Error()) {
    events.MapNotStarted(error, sinks.FileName());
    return MapProgress::None;
  }

  GraticuleFeed feed(
      sinks,
      [&](const GraticulePass& pass) { return GraticuleLayer(runs, pass.GridFile, pass.PlotStyle, display.Colors); },
      [&] { return !events.KeepDrawingGraticule(); });
  const GraticuleResult walked = DrawProjectedGraticule(design, feed);
  if (walked == GraticuleResult::Escaped) sinks.Stop();
  if (walked == GraticuleResult::DiskError) sinks.Abandon();
  events.GraticuleEnded(walked, sinks.Error(), sinks.FileName());
  if (walked != GraticuleResult::Completed) return MapProgress::None;

  events.BoundaryFilesStarting();
  const DisplayGeometry& g = display.Geometry;
  const BoundaryPassDisplay passDisplay{display.VideoWord, display.Colors, g.MaxX, g.MaxY};
  if (!DrawBoundaryFiles(design, dos, passDisplay, sinks, events)) return MapProgress::Graticule;
  if (int error = FinishMap(design, g, runs, sinks)) {
    events.FileError(error, sinks.FileName());
    return MapProgress::Graticule;
  }
  return MapProgress::Whole;
}

}  // namespace klux
