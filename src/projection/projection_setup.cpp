#include "projection/projection_setup.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "projection/format_angle.h"
#include "projection/project_point.h"

namespace klux {

namespace {

constexpr double kEarthRadiusKm = 6371.0;
constexpr int32_t kHalfCircleSec = 648000;

// Projects extent points one after the other the way the extent has always
// been found: a point that stops early leaves the previous coordinates.
struct ExtentProbe {
  const MapDesign& design;
  PointState point;

  explicit ExtentProbe(const MapDesign& d) : design(d) {}

  const PointState& At(double lat, double lonRel) {
    point.PointLat = lat;
    point.PointLonRel = lonRel;
    point.PenState = kPenMove;
    ProjectPoint(design, point);
    return point;
  }
  double X(double lat, double lonRel) { return At(lat, lonRel).ProjX; }
  double Y(double lat, double lonRel) { return At(lat, lonRel).ProjY; }
};

bool SetUpConicConstants(MapDesign& d) {
  const double phi1 = d.StdNorth;
  const double phi2 = d.StdSouth;
  const double cos1 = std::cos(phi1 * DEG), cos2 = std::cos(phi2 * DEG);
  const double sin1 = std::sin(phi1 * DEG), sin2 = std::sin(phi2 * DEG);
  switch (d.Projection) {
    case 6:
      d.ConeN = (cos2 - cos1) / ((phi1 - phi2) * DEG);
      d.EquidistantG = (cos2 * phi1 - cos1 * phi2) / (cos2 - cos1);
      d.ConeRho0 = (d.EquidistantG - d.CenterLat) * DEG;
      break;
    case 7: {
      auto t = [](double phi) { return std::tan(phi * HALFDEG + QUARTER); };
      d.ConeN = std::log(cos2 / cos1) / std::log(t(phi1) / t(phi2));
      d.LambertF = cos2 * std::pow(t(phi2), d.ConeN) / d.ConeN;
      d.ConeRho0 = d.LambertF / std::pow(t(d.CenterLat), d.ConeN);
      break;
    }
    default:  // 8
      d.ConeN = (sin2 + sin1) / 2.0;
      d.AlbersC = cos2 * cos2 + 2.0 * d.ConeN * sin2;
      d.ConeRho0 = std::sqrt(d.AlbersC - 2.0 * d.ConeN * std::sin(d.CenterLat * DEG)) / d.ConeN;
      break;
  }
  return std::isfinite(d.ConeN) && d.ConeN != 0.0 && std::isfinite(d.ConeRho0) &&
         std::isfinite(d.EquidistantG) && std::isfinite(d.LambertF) && std::isfinite(d.AlbersC);
}

void ConicExtent(MapDesign& d) {
  ExtentProbe probe(d);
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
}

char HemisphereOf(const std::string& label) { return label.empty() ? ' ' : label.back(); }

void WorldExtent(MapDesign& d) {
  ExtentProbe probe(d);
  const double mid = (d.EastRel + d.WestRel) / 2.0;
  const char northHemisphere = HemisphereOf(d.NorthLabel);
  const char southHemisphere = HemisphereOf(d.SouthLabel);

  d.YMax = probe.Y(d.North, (northHemisphere == 'N' || d.North == 0.0) ? d.EastRel : mid);
  d.YMin = probe.Y(d.South, southHemisphere == 'N' ? mid : d.EastRel);

  double phi;
  if (northHemisphere != southHemisphere || d.North == 0.0 || d.South == 0.0) phi = 0.0;
  else if (northHemisphere == 'S') phi = d.North;
  else phi = d.South;
  d.XMax = probe.X(phi, d.EastRel);
  d.XMin = -d.XMax;
}

void SetSquareExtent(MapDesign& d, double radius) {
  d.XMax = radius;
  d.XMin = -radius;
  d.YMax = radius;
  d.YMin = -radius;
  d.RangeRadiusSq = d.YMax * d.YMax;
}

void AzimuthalExtent(MapDesign& d) {
  if (d.RangeSec == kHalfCircleSec && (d.Projection == 30 || d.Projection == 31)) {
    SetSquareExtent(d, d.Projection == 30 ? 4.0 * QUARTER : 4.0 * 0.5);
    return;
  }
  double lat = double(d.RangeSec) / 3600.0 + d.CenterLat;
  double lonRel = d.CentralMeridianRel;
  if (lat > 90.0) {
    lat = 180.0 - lat;
    lonRel = 360.0;
  }
  ExtentProbe probe(d);
  SetSquareExtent(d, probe.Y(lat, lonRel));
}

void VerticalPerspectiveExtent(MapDesign& d) {
  const double P = d.AltitudeKm / kEarthRadiusKm + 1.0;
  d.PerspectiveP = P;
  const double inverse = 1.0 / P;
  const double horizon = std::atan(std::sqrt(1.0 - inverse * inverse) / inverse) / DEG;
  d.RangeSec = nint(3600.0 * horizon);
  const std::string label = FormatAngle(horizon, "LON");
  if (label.size() >= 9) {
    d.ParamText[31] = label.substr(0, 3);
    d.ParamText[32] = label.substr(4, 2);
    d.ParamText[33] = label.substr(7, 2);
  }
  SetSquareExtent(d, std::sqrt((P - 1.0) / (P + 1.0)));
}

bool ExtentUsable(const MapDesign& d) {
  return std::isfinite(d.XMin) && std::isfinite(d.XMax) && std::isfinite(d.YMin) &&
         std::isfinite(d.YMax) && d.XMax > d.XMin && d.YMax > d.YMin;
}

}  // namespace

bool SetUpProjection(MapDesign& design) {
  MapDesign d = design;
  switch (d.Projection) {
    case 1:
    case 2: {
      if (d.Projection == 2) d.StdCos = std::cos(d.StdNorth * DEG);
      ExtentProbe probe(d);
      d.YMin = probe.Y(d.South, d.CentralMeridianRel);
      d.YMax = probe.Y(d.North, d.CentralMeridianRel);
      d.XMin = probe.X(d.South, d.WestRel);
      d.XMax = probe.X(d.South, d.EastRel);
      break;
    }
    case 6:
    case 7:
    case 8:
      if (!SetUpConicConstants(d)) return false;
      ConicExtent(d);
      break;
    case 12:
    case 16:
      WorldExtent(d);
      break;
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
      AzimuthalExtent(d);
      break;
    case 29:
      if (!(d.AltitudeKm > 0.0) || !std::isfinite(d.AltitudeKm)) return false;
      VerticalPerspectiveExtent(d);
      break;
    default:
      return false;
  }
  if (!ExtentUsable(d)) return false;
  design = std::move(d);
  return true;
}

void RangeFromMapRadius(MapDesign& d) {
  const double r = std::fabs(d.YMax);
  if (d.Projection < 26 || d.Projection > 31 || !std::isfinite(r) || r == 0.0) return;
  // The angular distance from the centre whose projected radius is r: the
  // inverse of each projection's radius function.
  double c = 0.0;
  switch (d.Projection) {
    case 26: c = std::atan(r); break;
    case 27: c = 2.0 * std::atan(r / 2.0); break;
    case 28: c = std::asin(std::min(r, 1.0)); break;
    case 29: {
      // The horizon radius is sqrt((P - 1) / (P + 1)).
      if (r >= 1.0) return;
      d.PerspectiveP = (1.0 + r * r) / (1.0 - r * r);
      c = std::acos(1.0 / d.PerspectiveP);
      break;
    }
    case 30: c = r; break;
    default: c = 2.0 * std::asin(std::min(r / 2.0, 1.0)); break;  // 31
  }
  d.RangeSec = nint(3600.0 * c / DEG);
  d.RangeRadiusSq = d.YMax * d.YMax;
}

void DefaultStandardParallels(MapDesign& d) {
  const double north = d.North, south = d.South;
  if (d.Projection == 2) {
    if (north > 0.0 && south >= 0.0) d.StdNorth = (north + south) / 2.0;
    else if (north <= 0.0 && south < 0.0) d.StdNorth = -(north + south) / 2.0;
    else if (north > 0.0 && south < 0.0) d.StdNorth = (-south <= north) ? north / 2.0 : -south / 2.0;
    d.StdSouth = -d.StdNorth;
  } else {
    const double span = north - south;
    d.StdNorth = north - span / 6.0;
    d.StdSouth = south + span / 6.0;
    if (d.StdSouth == -d.StdNorth) d.StdSouth = 0.0;
  }

  d.StdNorthLabel = FormatAngle(d.StdNorth, "STD PARALLELS");
  d.StdSouthLabel = FormatAngle(d.StdSouth, "STD PARALLELS");
  auto split = [&d](const std::string& label, int first) {
    if (label.size() < 10) return;
    d.StdParallelText[size_t(first)] = label.substr(0, 2);
    d.StdParallelText[size_t(first + 1)] = label.substr(3, 2);
    d.StdParallelText[size_t(first + 2)] = label.substr(6, 2);
    d.StdParallelText[size_t(first + 3)] = label.substr(label.size() - 1);
  };
  split(d.StdNorthLabel, 1);
  split(d.StdSouthLabel, 5);
}

}  // namespace klux
