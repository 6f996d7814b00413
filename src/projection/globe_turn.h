#pragma once
// Where the globe must turn for a point grabbed on the map to follow the
// pointer: the way back from a projected point to the globe for the
// azimuthal maps, the centre that puts a point of the globe at a projected
// point, and the degrees per projected unit about the centre of the others.
// Plain geometry on the unit sphere, apart from the dialogs that store it.
#include <optional>

#include "model/map_design.h"

namespace klux {

// A point of the globe: degrees north and degrees east of Greenwich.
struct GlobePoint {
  double Lat = 0.0;
  double Lon = 0.0;
};

// The point of the globe an azimuthal design shows at projected (x, y). A
// point beyond the range circle (or the horizon) stands for the point on
// its edge in the same direction. Nothing for a design that is not
// azimuthal or has no usable range.
std::optional<GlobePoint> AzimuthalPointAt(const MapDesign& design, double x, double y);

// The centre from which an azimuthal design shows `grabbed` at projected
// (x, y), north still up; of the two such centres, the one nearer on the
// sphere to the design's. A point beyond the range circle stands for
// the point on its edge. Nothing where no centre with north up can do it
// (a pole is always on the central meridian).
std::optional<GlobePoint> AzimuthalCentreShowing(const MapDesign& design, GlobePoint grabbed, double x, double y);

// How far the projected coordinates move per degree at the map's centre
// (the middle of its limits): x per degree of longitude along the parallel,
// y per degree of latitude along the central meridian. Zero where the
// projection gives no finite answer there.
struct DegreeSteps {
  double XPerLonDegree = 0.0;
  double YPerLatDegree = 0.0;
};
DegreeSteps DegreeStepsAtCentre(const MapDesign& design);

}  // namespace klux
