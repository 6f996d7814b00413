// The graticule walk projected with the design's projection and fed into the map sinks.
#include "graticule/graticule_feed.h"

#include "model/plot_style.h"
#include "projection/project_point.h"

namespace klux {

GraticulePoint ProjectGraticulePoint(const Projector& projector, double lat, double lonRel, int pen) {
  PointState point;
  point.PointLat = lat;
  point.PointLonRel = lonRel;
  point.PenState = int16_t(pen);
  // A point beyond the range circle keeps its position for the clipping.
  const bool placed = projector.ProjectPoint(point) || point.PenState == kPenOutside;
  return {point.ProjX, point.ProjY, point.PenState, placed};
}

GraticuleResult DrawProjectedGraticule(const MapDesign& design, const MapProjection& projection, GraticuleSink& sink) {
  const Projector projector(design, projection);
  return DrawGraticule(
      design, projection,
      [&](double lat, double lon, int pen) { return ProjectGraticulePoint(projector, lat, lon, pen); }, sink);
}

void GraticuleFeed::Plot(double x, double y, int penState, int plotStyle) {
  const MapPoint at{x, y};
  if (plotStyle != kStyleLine) sink_.Symbol(at);
  else if (penState == kPenMove) sink_.Move(at);
  else sink_.Draw(at);
}

}  // namespace klux
