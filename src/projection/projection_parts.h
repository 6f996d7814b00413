#pragma once
// Pieces the projection files share: results, extent probing and the steps
// common to a group. Only the projection files include this.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "model/numeric.h"
#include "projection/design_crs.h"
#include "projection/angle_cache.h"
#include "projection/project_point.h"
#include "projection/projection_record.h"

namespace klux {

inline constexpr double kInfiniteRatio = std::numeric_limits<double>::infinity();

inline ProjectionResult UndefinedPoint() { return {ProjectionOutcome::Undefined, 0.0, 0.0}; }

// A point whose formula ran: Undefined when a coordinate is not finite.
inline ProjectionResult Done(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return UndefinedPoint();
  return {ProjectionOutcome::Projected, x, y};
}

// Projects extent points one after the other the way the extent has always
// been found: a point that stops early leaves the previous coordinates.
class ExtentProbe {
 public:
  explicit ExtentProbe(const MapDesign& d) : design_(d) {}
  const PointState& At(double lat, double lonRel);
  double X(double lat, double lonRel) { return At(lat, lonRel).ProjX; }
  double Y(double lat, double lonRel) { return At(lat, lonRel).ProjY; }

 private:
  const MapDesign& design_;
  PointState point_;
};

// Graticule steps per interval: the total shared out over the intervals.
inline int StepsPerInterval(double total, int intervals) {
  return intervals > 0 ? nint(total / intervals) : 4;
}

// The cylindrical group: extent from the limits along the central meridian.
void CylindricalExtent(MapDesign& d);

// The conic group. SetUp of a conic: its constants (ConeN, ConeRho0 and its
// own), then this finishes: false when a constant is not usable, else the
// extent.
bool FinishConicSetUp(MapDesign& d);
// The point at radius rho from the apex.
inline ProjectionResult ConicPoint(const MapDesign& d, const ForwardConstants& run, double rho, double lonRel) {
  const AngleValues theta = Cached(run.Longitudes, lonRel, [&d](double lonRel) {
    const double theta = (lonRel - d.CentralMeridianRel) * d.ConeN * DEG;
    return AngleValues{std::sin(theta), std::cos(theta)};
  });
  return Done(rho * theta.a, d.ConeRho0 - rho * theta.b);
}
Subdivision ConicSteps(const MapDesign& d);

// The world group (Hammer, Robinson).
bool WorldSetUp(MapDesign& d);
// Steps along parallels: the subdivided count, or one when the formula is
// smooth enough along a parallel to need no intermediate points.
Subdivision WorldSteps(const MapDesign& d, bool subdivideParallels);

// The azimuthal group.
// The extent a circle of this radius about the centre fills; the range circle.
void SetSquareExtent(MapDesign& d, double radius);
// Square extent about the centre out to the range circle; a whole-sphere
// range of the two projections that can show it is a circle of the given
// radius.
bool AzimuthalSetUp(MapDesign& d, double wholeSphereRadius);
Subdivision AzimuthalSteps(const MapDesign& d);

// The forward formula of an azimuthal projection from its radial law:
// law(design, cosC, k) sets the scale k at angular distance acos(cosC) and
// returns false when the point is on the hidden side.
template <typename Law>
ProjectionResult AzimuthalForward(const MapDesign& d, const ForwardConstants& run, double lat,
                                  double lonRel, Law law) {
  const AngleValues phi = Cached(run.Latitudes, lat, [](double lat) {
    const double phi = lat * DEG;
    return AngleValues{std::sin(phi), std::cos(phi)};
  });
  const AngleValues dLambda = Cached(run.Longitudes, lonRel, [&d](double lonRel) {
    const double dLambda = (lonRel - d.CentralMeridianRel) * DEG;
    return AngleValues{std::sin(dLambda), std::cos(dLambda)};
  });
  const double sinPhi = phi.a, cosPhi = phi.b;
  const double sinPhi1 = run.SinCenterLat, cosPhi1 = run.CosCenterLat;
  const double sinDLambda = dLambda.a, cosDLambda = dLambda.b;
  double cosC = sinPhi1 * sinPhi + cosPhi1 * cosPhi * cosDLambda;
  double k = 1.0;
  if (!law(d, cosC, k)) return {ProjectionOutcome::Hidden, 0.0, 0.0};
  const double x = k * cosPhi * sinDLambda;
  const double y = k * (cosPhi1 * sinPhi - sinPhi1 * cosPhi * cosDLambda);
  if (!std::isfinite(x) || !std::isfinite(y)) return UndefinedPoint();
  if (x * x + (y * y - d.RangeRadiusSq) > 1e-9) return {ProjectionOutcome::OutsideRange, x, y};
  return {ProjectionOutcome::Projected, x, y};
}

// What the scale ratio formulas of an azimuthal projection share: z is the
// cosine of the distance from the centre, w its sine, B the northward
// component; law(design, z, w, B, f, g) gives the radial factor f and its
// derivative term g, or a finished answer in `early` (returning false).
struct AzimuthalScaleTerms {
  double z, w, B;
};
template <typename Law>
ScaleFactors AzimuthalScale(const MapDesign& d, double lam, double c, double s, Law law) {
  const double c0 = std::cos(d.CenterLat * DEG), s0 = std::sin(d.CenterLat * DEG);
  const double e = std::cos((lam - d.CenterLon) * DEG);
  const double A = c0 * c + s0 * s * e;
  double z = s0 * s + c0 * c * e;
  // The antipode's cosine comes out within rounding of -1, on either side;
  // it is -1, or the formulas below would divide by a vanishing sine.
  constexpr double kRounding = 1e-14;
  if (z < -1.0 + kRounding) z = -1.0;
  const double B = s0 * c - c0 * s * e;
  AzimuthalScaleTerms t{z, std::sqrt(std::max(0.0, 1 - z * z)), B};
  double f = 1.0, g = 0.0;
  ScaleFactors early;
  if (!law(d, t, f, g, early)) return early;
  const double h = std::fabs(f * A + (c0 * s - s0 * c * e) * g);
  const double k = std::fabs(f * e);
  return {h, k, h * k};
}

// The PROJ parameters of a conic: the centre of the map and the two
// standard parallels.
inline std::string ConicParameters(const MapDesign& d) {
  return " +lat_0=" + ProjNumber(d.CenterLat) + " +lon_0=" + ProjNumber(CentralMeridianDegrees(d)) +
         " +lat_1=" + ProjNumber(d.StdNorth) + " +lat_2=" + ProjNumber(d.StdSouth);
}

// The PROJ parameters of an azimuthal map: its centre.
inline std::string AzimuthalCentre(const MapDesign& d) {
  return " +lat_0=" + ProjNumber(d.CenterLat) + " +lon_0=" + ProjNumber(CentralMeridianDegrees(d));
}

}  // namespace klux
