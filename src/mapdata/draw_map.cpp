// One map drawn: the picture started, the graticule, the boundary files, then the picture closed.
#include "mapdata/draw_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "graticule/graticule_feed.h"
#include "mapdata/sphere_sink.h"
#include "output/run_outputs.h"

namespace klux {

namespace {

// How far (map units) a line drawn through the sphere stage may stray from
// the curve it stands for: half a pixel of the screen, or of the vector
// page when a picture file is asked for.
double StageTolerance(const MapDesign& d, const RunRequests& runs) {
  double perUnit = std::fabs(d.ScreenXScale);
  const bool page = !runs.RunPicName.empty() || !runs.RunCgmName.empty();
  if (page) perUnit = std::max(perUnit, double(d.PageScale));
  return perUnit > 0 ? 0.5 / perUnit : (d.XMax - d.XMin) / 2000.0;
}

}  // namespace

MapProgress DrawMap(MapDesign& design, const MapProjection& projection, const DosSystem& dos, const MapDisplay& display,
                    RunRequests& runs, MapSink& outputs, MapDrawEvents& events) {
  // A map only the sphere stage can draw reaches sinks of projected points
  // through it, unless they work on the sphere themselves.
  std::optional<SphereSink> staged;
  if (projection.DrawnOnTheSphere() && !outputs.TakesSourcePoints()) {
    SphereStage::Options options;
    options.Tolerance = StageTolerance(design, runs);
    options.RimMargin = kRimMarginDegrees;
    // The tolerance in degrees where a world map stretches most (some four
    // times its scale at the centre): a step shorter moves less than it.
    // A frame's, a pixel at the centre: with every point of a world map
    // projected through PROJ, a frame took 30 to 45 ms.
    options.MinStep = options.Tolerance * (events.Coarse() ? 2 : 0.25) / (std::numbers::pi / 180);
    staged.emplace(outputs, design, projection, options, SphereOutput::Plane);
  }
  MapSink& sinks = staged ? static_cast<MapSink&>(*staged) : outputs;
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
  const GraticuleResult walked = DrawProjectedGraticule(design, projection, feed);
  if (walked == GraticuleResult::Escaped) sinks.Stop();
  if (walked == GraticuleResult::DiskError) sinks.Abandon();
  events.GraticuleEnded(walked, sinks.Error(), sinks.FileName());
  if (walked != GraticuleResult::Completed) return MapProgress::None;

  events.BoundaryFilesStarting();
  const DisplayGeometry& g = display.Geometry;
  const BoundaryPassDisplay passDisplay{display.VideoWord, display.Colors, g.MaxX, g.MaxY};
  if (!DrawBoundaryFiles(design, projection, dos, passDisplay, sinks, events)) return MapProgress::Graticule;
  if (int error = FinishMap(design, g, runs, sinks)) {
    events.FileError(error, sinks.FileName());
    return MapProgress::Graticule;
  }
  return MapProgress::Whole;
}

}  // namespace klux
