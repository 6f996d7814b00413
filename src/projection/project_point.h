#pragma once
#include <cstdint>

#include "core/map_design.h"

namespace klux {

// Plotting state of one point, as the callers and the drawing half read it.
enum PenStateValue : int16_t {
  kPenDraw = 0,     // draw a line to this point
  kPenMove = 1,     // move to this point, starting a new line
  kPenHidden = 2,   // on the hidden side of the globe (or not representable)
  kPenOutside = 3,  // outside the range circle of an azimuthal map
};

enum class ProjectionOutcome {
  Projected,     // X, Y hold the point
  Hidden,        // on the far side of the globe; X, Y not computed
  OutsideRange,  // X, Y computed but beyond the range circle
  FarPole,       // the conformal conic's pole at infinity; nothing changes
  Undefined,     // a formula has no finite value here (a Mercator pole, a
                 // negative Albers radicand); X, Y not computed
};

struct ProjectionResult {
  ProjectionOutcome Outcome = ProjectionOutcome::Projected;
  double X = 0.0;
  double Y = 0.0;
};

// The forward projection of the design's Projection on the unit sphere.
// lat is in degrees; lonRel in degrees east of the map's western limit.
// Never yields an infinite or NaN coordinate: such points come back Undefined.
ProjectionResult Project(const MapDesign& design, double lat, double lonRel);

// One point carried through the projection: the caller sets PointLat,
// PointLonRel and PenState (0 or 1) and reads ProjX, ProjY and PenState.
struct PointState {
  double PointLat = 0.0;
  double PointLonRel = 0.0;
  double ProjX = 0.0;
  double ProjY = 0.0;
  int16_t PenState = kPenMove;
};

// Projects point.PointLat / PointLonRel into point.ProjX / ProjY. Returns
// true when the point is to be drawn (the drawing half follows); false when
// it stopped early: hidden (PenState 2), outside the range (PenState 3), or
// the conformal conic's far pole (nothing changed). A point no formula can
// place is treated as hidden, so that the line breaks there.
bool ProjectPoint(const MapDesign& design, PointState& point);

}  // namespace klux
