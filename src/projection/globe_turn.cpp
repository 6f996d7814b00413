// The way back from an azimuthal map to the globe, the centre that shows a grabbed
// point where the pointer is, and the degrees per projected unit at a map's centre.
#include "projection/globe_turn.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// Longitudes east of Greenwich in (-180, 180].
double NormalLongitude(double lon) {
  lon = std::fmod(lon, 360.0);
  if (lon > 180.0) lon -= 360.0;
  if (lon <= -180.0) lon += 360.0;
  return lon;
}

// The radius of the circle at angular distance cDeg from the centre. The
// formulas depend on the distance alone, so the point is taken due east of
// a centre on the equator; false where the projection does not show it.
bool RadiusAtDistance(const ProjectionRecord& record, const MapDesign& d, double cDeg, double& radius) {
  const ForwardConstants onEquator{0.0, 1.0, nullptr, nullptr};
  const ProjectionResult r = record.Forward(d, onEquator, 0.0, d.CentralMeridianRel + cDeg);
  if (r.Outcome != ProjectionOutcome::Projected && r.Outcome != ProjectionOutcome::OutsideRange) return false;
  if (!std::isfinite(r.X)) return false;
  radius = std::fabs(r.X);
  return true;
}

// A projected point as seen from the centre: angular distance (radians) and
// azimuth clockwise from north (radians). The radius is held to the range
// circle; false for a design that is not azimuthal or has no range.
bool DistanceAndAzimuth(const MapDesign& d, double x, double y, double& c, double& azimuth) {
  const ProjectionRecord* record = FindProjection(d.Projection);
  if (!record || record->Group != ProjectionGroup::Azimuthal) return false;
  const double rangeDeg = std::min(double(d.RangeSec) / 3600.0, 180.0);
  const double edge = std::sqrt(d.RangeRadiusSq);
  if (!(rangeDeg > 0.0) || !(edge > 0.0) || !std::isfinite(x) || !std::isfinite(y)) return false;
  const double radius = std::min(std::hypot(x, y), edge);
  azimuth = std::atan2(x, y);
  // The radius grows with the distance out to the range: halved until the
  // distance is far below a pixel on any screen.
  double lo = 0.0, hi = rangeDeg;
  for (int i = 0; i < 64; ++i) {
    const double mid = (lo + hi) / 2.0;
    double r = 0.0;
    if (RadiusAtDistance(*record, d, mid, r) && r < radius) lo = mid;
    else hi = mid;
  }
  c = (lo + hi) / 2.0 * DEG;
  return true;
}

// The longitude east of the centre's meridian of the point at distance c
// and azimuth a from a centre at latitude phi0 (all radians).
double LongitudeFromCentre(double phi0, double c, double a) {
  return std::atan2(std::sin(a) * std::sin(c),
                    std::cos(phi0) * std::cos(c) - std::sin(phi0) * std::sin(c) * std::cos(a));
}

// The great-circle angle between two places (radians).
double Arc(double lat1, double lon1, double lat2, double lon2) {
  const double cosArc = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon2 - lon1);
  return std::acos(std::clamp(cosArc, -1.0, 1.0));
}

}  // namespace

std::optional<GlobePoint> AzimuthalPointAt(const MapDesign& d, double x, double y) {
  double c = 0.0, a = 0.0;
  if (!DistanceAndAzimuth(d, x, y, c, a)) return std::nullopt;
  const double phi0 = d.CenterLat * DEG;
  const double sinPhi = std::sin(phi0) * std::cos(c) + std::cos(phi0) * std::sin(c) * std::cos(a);
  const double phi = std::asin(std::clamp(sinPhi, -1.0, 1.0));
  return GlobePoint{phi / DEG, NormalLongitude(d.CenterLon + LongitudeFromCentre(phi0, c, a) / DEG)};
}

std::optional<GlobePoint> AzimuthalCentreShowing(const MapDesign& d, GlobePoint grabbed, double x, double y) {
  double c = 0.0, a = 0.0;
  if (!DistanceAndAzimuth(d, x, y, c, a)) return std::nullopt;
  // The grabbed latitude as seen from a centre at phi0:
  //   sin(lat) = cos(c) sin(phi0) + sin(c) cos(a) cos(phi0) = R sin(phi0 + delta).
  const double A = std::cos(c), B = std::sin(c) * std::cos(a);
  const double R = std::hypot(A, B);
  const double sinLat = std::sin(grabbed.Lat * DEG);
  if (R < 1e-12) return std::nullopt;
  double s = sinLat / R;
  if (std::fabs(s) > 1.0) {
    if (std::fabs(s) > 1.0 + 1e-12) return std::nullopt;
    s = std::clamp(s, -1.0, 1.0);
  }
  const double delta = std::atan2(B, A);
  const double half = Pi / 2.0;
  std::optional<GlobePoint> best;
  double bestTurn = 0.0;
  for (double phi0 : {std::asin(s) - delta, Pi - std::asin(s) - delta}) {
    phi0 = std::remainder(phi0, 2.0 * Pi);
    if (phi0 < -half - 1e-12 || phi0 > half + 1e-12) continue;
    phi0 = std::clamp(phi0, -half, half);
    // A grabbed pole is on the central meridian whatever the centre's
    // longitude: that stays as it was.
    const double lon =
        std::cos(grabbed.Lat * DEG) < 1e-12 ? d.CenterLon : grabbed.Lon - LongitudeFromCentre(phi0, c, a) / DEG;
    // Of two centres the globe turns to the nearer, on the sphere: a fast
    // hand may move far between two reports of the mouse, and the nearer
    // latitude alone can lie across the pole.
    const double turn = Arc(d.CenterLat * DEG, d.CenterLon * DEG, phi0, lon * DEG);
    if (!best || turn < bestTurn) best = GlobePoint{phi0 / DEG, NormalLongitude(lon)}, bestTurn = turn;
  }
  return best;
}

DegreeSteps DegreeStepsAtCentre(const MapDesign& d) {
  DegreeSteps steps;
  const Projector projector(d);
  const double lat = (d.North + d.South) / 2.0, lon = d.CentralMeridianRel;
  auto slope = [](const ProjectionResult& a, const ProjectionResult& b, double ProjectionResult::*axis, double h) {
    if (a.Outcome != ProjectionOutcome::Projected || b.Outcome != ProjectionOutcome::Projected) return 0.0;
    const double v = (b.*axis - a.*axis) / (2.0 * h);
    return std::isfinite(v) ? v : 0.0;
  };
  const double hLon = std::min(0.5, d.EastRel / 4.0), hLat = std::min(0.5, (d.North - d.South) / 4.0);
  if (hLon > 0.0)
    steps.XPerLonDegree = slope(projector.Project(lat, lon - hLon), projector.Project(lat, lon + hLon),
                                &ProjectionResult::X, hLon);
  if (hLat > 0.0)
    steps.YPerLatDegree = slope(projector.Project(lat - hLat, lon), projector.Project(lat + hLat, lon),
                                &ProjectionResult::Y, hLat);
  return steps;
}

}  // namespace klux
