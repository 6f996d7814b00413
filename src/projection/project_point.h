// One point through the design's projection: the pen states, the point record and the
// Projector every map pass uses.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/map_design.h"
#include "projection/map_projection.h"
#include "projection/projection_record.h"

namespace klux {

// Plotting state of one point, as the callers and the drawing half read it.
enum PenStateValue : int16_t {
  kPenDraw = 0,     // draw a line to this point
  kPenMove = 1,     // move to this point, starting a new line
  kPenHidden = 2,   // on the hidden side of the globe (or not representable)
  kPenOutside = 3,  // outside the range circle of an azimuthal map
};

// RestartLine value that forces the next point to start a new line: the
// window test asks for it, the boundary pass's target honours it.
inline constexpr int16_t kRestartLine = 3;

// One point carried through the projection: the caller sets PointLat,
// PointLonRel and PenState (0 or 1) and reads ProjX, ProjY and PenState.
struct PointState {
  double PointLat = 0.0;
  double PointLonRel = 0.0;
  double ProjX = 0.0;
  double ProjY = 0.0;
  int16_t PenState = kPenMove;
};

// Puts a projection's result into the point: true when it is to be drawn.
inline bool PlacePoint(const ProjectionResult& r, PointState& point) {
  switch (r.Outcome) {
    case ProjectionOutcome::Projected:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      return true;
    case ProjectionOutcome::OutsideRange:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      point.PenState = kPenOutside;
      return false;
    case ProjectionOutcome::Hidden:
    case ProjectionOutcome::Undefined:
      point.PenState = kPenHidden;
      return false;
    case ProjectionOutcome::FarPole:
      return false;
  }
  return false;
}

// The forward projection of one design for the many points of a run: the
// projection is resolved once, and what the formulas share between points is
// computed once. The design must outlive the projector and not change while
// it is in use.
class Projector {
 public:
  Projector(const MapDesign& design, const MapProjection& projection);
  // The design's own projection, resolved here: for a caller outside a run.
  explicit Projector(const MapDesign& design);
  ~Projector();
  Projector(const Projector&) = delete;
  Projector& operator=(const Projector&) = delete;

  // lat is in degrees; lonRel in degrees east of the map's western limit.
  // Never yields an infinite or NaN coordinate: such points come back
  // Undefined.
  ProjectionResult Project(double lat, double lonRel) const {
    if (!projection_.Known() || !std::isfinite(lat) || !std::isfinite(lonRel))
      return {ProjectionOutcome::Undefined, 0.0, 0.0};
    return projection_.Forward(design_, constants_, lat, lonRel);
  }
  // A point of the view's frame (MapProjection::View): degrees east of its
  // central meridian, and latitude.
  ProjectionResult ProjectView(double viewLon, double lat) const {
    if (!projection_.Known() || !std::isfinite(lat) || !std::isfinite(viewLon))
      return {ProjectionOutcome::Undefined, 0.0, 0.0};
    return projection_.ForwardInView(design_, constants_, viewLon, lat);
  }

  // Projects point.PointLat / PointLonRel into point.ProjX / ProjY. Returns
  // true when the point is to be drawn (the drawing half follows); false when
  // it stopped early: hidden (PenState 2), outside the range (PenState 3), or
  // the conformal conic's far pole (nothing changed). A point no formula can
  // place is treated as hidden, so that the line breaks there.
  bool ProjectPoint(PointState& point) const { return PlacePoint(Project(point.PointLat, point.PointLonRel), point); }

  const MapProjection& Projection() const { return projection_; }

 private:
  void CacheAngleTerms();

  const MapDesign& design_;
  MapProjection projection_;
  ForwardConstants constants_;
  std::unique_ptr<AngleCache> latitudes_, longitudes_;
};

// The same for a single point, looking the projection up each time.
ProjectionResult Project(const MapDesign& design, double lat, double lonRel);
bool ProjectPoint(const MapDesign& design, PointState& point);

}  // namespace klux
