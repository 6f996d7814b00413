// Extent probing and the set-up steps the cylindrical, conic and azimuthal records share.
#include "projection/projection_parts.h"

namespace klux {

namespace {

// 180 degrees in arcseconds (180 × 3600). A RangeSec equal to this is the whole sphere about the
// centre.
constexpr int32_t kHalfCircleSec = 648000;
// The threshold 0.0014 degree as the single-precision value it was held in.
const double kTinyExtent = double(0.0014f);

// The last character of a latitude label names its hemisphere. An empty label gives a space, which
// matches neither 'N' nor 'S' in WorldSetUp.
char HemisphereOf(const std::string& label) { return label.empty() ? ' ' : label.back(); }

}  // namespace

void SetSquareExtent(MapDesign& d, double radius) {
  d.XMax = radius;
  d.XMin = -radius;
  d.YMax = radius;
  d.YMin = -radius;
  // AzimuthalForward tests x*x + y*y against this square to decide OutsideRange.
  d.RangeRadiusSq = d.YMax * d.YMax;
}

// Each call overwrites the single PointState member, so X and Y must read the returned reference
// before the next probe.
const PointState& ExtentProbe::At(double lat, double lonRel) {
  point_.PointLat = lat;
  point_.PointLonRel = lonRel;
  point_.PenState = kPenMove;
  ProjectPoint(design_, point_);
  return point_;
}

// The Y limits are probed along the central meridian, and the X limits at the western and eastern
// limits on the southern parallel.
void CylindricalExtent(MapDesign& d) {
  ExtentProbe probe(d);
  d.YMin = probe.Y(d.South, d.CentralMeridianRel);
  d.YMax = probe.Y(d.North, d.CentralMeridianRel);
  d.XMin = probe.X(d.South, d.WestRel);
  d.XMax = probe.X(d.South, d.EastRel);
}

bool FinishConicSetUp(MapDesign& d) {
  // Every constant is checked before any point is probed, so the extent is never built from NaN or
  // from a zero ConeN.
  if (!(std::isfinite(d.ConeN) && d.ConeN != 0.0 && std::isfinite(d.ConeRho0) &&
        std::isfinite(d.EquidistantG) && std::isfinite(d.LambertF) && std::isfinite(d.AlbersC)))
    return false;
  ExtentProbe probe(d);
  // A is the longitude span the cone's 360 degrees of opening can hold. When the map is wider, e
  // trims half the excess from each side. For example, with ConeN 0.75, A is 240, and a span of
  // 300 gives e = 30, so X is probed at WestRel+30 and EastRel-30.
  const double A = std::fabs(180.0 / d.ConeN);
  const double span = d.EastRel - d.WestRel;
  const int H = Sgn(std::fabs(d.StdNorth) - std::fabs(d.StdSouth));
  const double e = (span - A) / 2.0;
  const bool wide = span > A;
  // A cone opening southward (H = -1) is the mirror image: the limit nearer
  // the apex swaps roles with the other.
  if (H == -1) {
    if (!wide) {
      d.YMin = probe.Y(d.South, d.WestRel);
      d.YMax = probe.Y(d.North, d.CentralMeridianRel);
      d.XMin = probe.X(d.North, d.WestRel);
      d.XMax = probe.X(d.North, d.EastRel);
    } else {
      d.YMin = probe.Y(d.North, d.WestRel);
      d.YMax = probe.Y(d.North, d.CentralMeridianRel);
      d.XMin = probe.X(d.North, d.WestRel + e);
      d.XMax = probe.X(d.North, d.EastRel - e);
    }
  } else {
    // H = 1, and also H = 0, which the parameter checks never let through.
    if (!wide) {
      d.YMin = probe.Y(d.South, d.CentralMeridianRel);
      d.YMax = probe.Y(d.North, d.WestRel);
      d.XMin = probe.X(d.South, d.WestRel);
      d.XMax = probe.X(d.South, d.EastRel);
    } else {
      d.YMin = probe.Y(d.South, d.CentralMeridianRel);
      d.YMax = probe.Y(d.South, d.WestRel);
      d.XMin = probe.X(d.South, d.WestRel + e);
      d.XMax = probe.X(d.South, d.EastRel - e);
    }
  }
  return true;
}

Subdivision ConicSteps(const MapDesign& d) {
  Subdivision s;
  // With 6 longitude intervals, each gets nint(48/6) = 8 steps. With 12 or more, each gets 4.
  s.Lon = d.LonIntervals < 12 ? StepsPerInterval(48, d.LonIntervals) : 4;
  return s;
}

bool WorldSetUp(MapDesign& d) {
  ExtentProbe probe(d);
  const double mid = (d.EastRel + d.WestRel) / 2.0;
  const char northHemisphere = HemisphereOf(d.NorthLabel);
  const char southHemisphere = HemisphereOf(d.SouthLabel);

  // The top is probed at the eastern limit when the northern limit is northern or on the equator,
  // otherwise at mid-longitude.
  d.YMax = probe.Y(d.North, (northHemisphere == 'N' || d.North == 0.0) ? d.EastRel : mid);
  d.YMin = probe.Y(d.South, southHemisphere == 'N' ? mid : d.EastRel);

  double phi;
  // X is widest on the equator when it lies within the limits, else on the limit nearer to it.
  // XMin mirrors XMax about the centre.
  if (northHemisphere != southHemisphere || d.North == 0.0 || d.South == 0.0) phi = 0.0;
  else if (northHemisphere == 'S') phi = d.North;
  else phi = d.South;
  d.XMax = probe.X(phi, d.EastRel);
  d.XMin = -d.XMax;
  return true;
}

Subdivision WorldSteps(const MapDesign& d, bool subdivideParallels) {
  Subdivision s;
  // With 4 latitude intervals there are nint(24/4) = 6 steps. When the latitude limits barely
  // differ, the count stays at 4.
  s.Lat = (d.LatIntervals < 6 && std::fabs(d.North - d.South) > kTinyExtent)
              ? StepsPerInterval(24, d.LatIntervals)
              : 4;
  s.Lon = !subdivideParallels                                ? 1
          : (d.LonIntervals < 6 && d.EastRel > kTinyExtent) ? StepsPerInterval(24, d.LonIntervals)
                                                             : 4;
  return s;
}

bool AzimuthalSetUp(MapDesign& d, double wholeSphereRadius) {
  // The whole-sphere shortcut applies only when the caller passes a positive radius. Otherwise the
  // range circle is probed like any other range.
  if (d.RangeSec == kHalfCircleSec && wholeSphereRadius > 0.0) {
    SetSquareExtent(d, wholeSphereRadius);
    return true;
  }
  // The edge is probed due north of the centre. A centre at 60 with a 45-degree range gives 105,
  // which folds back over the pole to 75 at lonRel 360.
  double lat = double(d.RangeSec) / 3600.0 + d.CenterLat;
  double lonRel = d.CentralMeridianRel;
  if (lat > 90.0) {
    lat = 180.0 - lat;
    lonRel = 360.0;
  }
  ExtentProbe probe(d);
  SetSquareExtent(d, probe.Y(lat, lonRel));
  return true;
}

Subdivision AzimuthalSteps(const MapDesign& d) {
  auto steps = [&](int32_t spacingSec) {
    if (spacingSec <= 0) return 1;
    // About 100 points are shared over the range. A 90-degree range (324000) with 15-degree
    // spacing (54000) gives 324000/54000 = 6, and 100/7 rounds to 14.
    int n = nint(100.0 / (d.RangeSec / spacingSec + 1));
    return n == 0 ? 1 : n;
  };
  return {steps(d.LatSpacingSec), steps(d.LonSpacingSec)};
}

}  // namespace klux
