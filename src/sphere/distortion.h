#pragma once
// The distortion of the design's map at a point, from the derivatives of the
// stage's own point projection, and Tissot's indicatrices at the graticule's
// intersections. One function of the stage serves every projection and
// aspect: a projection needs no code of its own here.
#include <optional>
#include <vector>

#include "sphere/sphere_stage.h"

namespace klux {

// What a small circle on the unit sphere becomes on the map at one point.
struct Distortion {
  double H = 0;  // scale along the meridian
  double K = 0;  // scale along the parallel
  double A = 0;  // the indicatrix's semi-axes, A >= B
  double B = 0;
  double Area = 0;          // areal scale, A * B
  double AngleDegrees = 0;  // maximum angular distortion
  // The images on the map (units of the unit sphere's projection per
  // radian) of the unit vectors east and north (the Earth's, on a turned
  // globe too) at the point: the columns of the Jacobian. At a pole, east
  // and north are those of the meridian the point was named with.
  PlaneXY East, North;
};

// The distortion at a point of the view's frame; none where the projection
// has no derivative there: a pole drawn as a line, a point on or beyond the
// horizon, a scale without bound.
std::optional<Distortion> DistortionAt(const SphereStage& stage, LonLat view);

// One indicatrix: the image of a circle of the sphere about a graticule
// intersection, clipped to the map's outline.
struct Indicatrix {
  LonLat Geographic;  // the intersection, degrees
  PlaneXY Centre;
  Distortion At;
  // The ellipse, or what of it lies inside the outline: closed rings of
  // the map's plane, filled even-odd. Empty when nothing of it shows.
  std::vector<PlanePath> Rings;
  // The ellipse's own edge within the outline, to be drawn: the whole
  // ellipse closed (its first point again at its end), or open lines where
  // the outline clips it, whose edge there is the map's.
  std::vector<PlanePath> Edges;
};

// The radius (radians) of the circles the indicatrices stand for: the same
// everywhere on the sphere, a fraction of the graticule's spacing small
// enough that circles at true scale keep apart.
double IndicatrixRadius(const MapDesign& design);

// The indicatrices at every intersection of the design's graticule
// (its spacing, whatever lines the graticule type draws) inside the map,
// each with at most `points` points round its ellipse: as many as keep it
// within the stage's tolerance, at least 16. An intersection on the cut
// of a map of the whole globe is on both of its edges: each edge gets the
// half it shows.
std::vector<Indicatrix> Indicatrices(const SphereStage& stage, int points = 72);

// The intersections alone, in the view's frame.
std::vector<LonLat> GraticuleIntersections(const SphereStage& stage);

}  // namespace klux
