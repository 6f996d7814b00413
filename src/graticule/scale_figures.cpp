#include "graticule/scale_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/number_format.h"
#include "core/numeric.h"
#include "projection/format_angle.h"

namespace klux {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr size_t kMaxRows = 14;
constexpr const char* kRatioPicture = "#######.###";
constexpr const char* kAreaPicture = "###########.###";

// Latitudes a, a + d, a + 2d, ... for as long as the previous one lies below
// b (with a margin for the rounding of the sums), so that b is the last. The
// count is bounded, so a step that never reaches b cannot run away.
void AddLatitudeRun(std::vector<SamplePoint>& points, double a, double b, double d, double lon,
                    size_t maxCount, int firstRow = 1) {
  double lat = a;
  for (size_t n = 0; n < maxCount && points.size() < kMaxRows; ++n) {
    points.push_back({lat, lon, firstRow + int(n)});
    if (!(lat < b - 0.00006)) break;
    lat += d;
  }
}

bool SameSideOfEquator(const MapDesign& d) {
  return Sgn(d.North) == Sgn(d.South) || d.North == 0.0 || d.South == 0.0;
}

void CylindricalPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  const double lon = d.CenterLon;
  if (d.LatIntervals < 14) {
    AddLatitudeRun(points, d.South, d.North, d.LatSpacing, lon, kMaxRows);
    return;
  }
  if (SameSideOfEquator(d)) {
    AddLatitudeRun(points, d.South, d.North, std::fabs(d.North - d.South) / 10, lon, kMaxRows);
    return;
  }
  // A map across the equator: from the equator to the farther limit, on the
  // graticule's own spacing where that gives few enough whole steps.
  const bool northFarther = std::fabs(d.North) >= std::fabs(d.South);
  const double limit = northFarther ? d.North : d.South;
  const int64_t limitSec = std::llabs(int64_t(northFarther ? d.NorthSec : d.SouthSec));
  const bool offGrid = d.LatSpacingSec == 0 || limitSec % int64_t(d.LatSpacingSec) != 0;
  const double step =
      (offGrid || std::fabs(limit) / d.LatSpacing > 13) ? std::fabs(limit) / 10 : d.LatSpacing;
  if (northFarther) AddLatitudeRun(points, 0.0, d.North, step, lon, kMaxRows);
  else AddLatitudeRun(points, d.South, 0.0, step, lon, kMaxRows);
}

void ConicPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  const double step = d.LatIntervals > 13 ? std::fabs(d.North - d.South) / 10 : d.LatSpacing;
  AddLatitudeRun(points, d.South, d.North, step, d.CenterLon, kMaxRows);
}

void WorldPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  double a, b, step;
  if (Sgn(d.North) == Sgn(d.South)) {
    a = d.South, b = d.North, step = std::fabs(d.North - d.South) / 3;
  } else if (std::fabs(d.North) >= std::fabs(d.South)) {
    a = 0.0, b = d.North, step = std::fabs(d.North) / 3;
  } else {
    a = d.South, b = 0.0, step = std::fabs(d.South) / 3;
  }
  // The eastern edge, halfway out from the centre, and the central meridian.
  // Groups of rows 1-4, 5-8 and 9-12, whose numbers also pick the labels.
  const double groupLon[3] = {d.EastRel, 1.5 * d.CentralMeridianRel, d.CentralMeridianRel};
  for (int group = 0; group < 3; ++group) AddLatitudeRun(points, a, b, step, groupLon[group], 4, 4 * group + 1);
}

void AzimuthalPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  int64_t count = d.LatSpacingSec > 0 ? int64_t(d.RangeSec) / d.LatSpacingSec + 1 : 14;
  double step = d.LatSpacing;
  if (count > 13) {
    count = 11;
    step = (d.RangeSec / 3600.0) / 10;
  }
  if (d.CenterLat == 90.0) step = -step;
  for (int64_t i = 1; i <= count; ++i) {
    double lat = d.CenterLat + double(i - 1) * step;
    double lon = d.CenterLon;
    if (lat > 90.00006) {  // past the pole: down the opposite meridian
      lat = 180.0 - lat;
      lon = d.CenterLon <= 0.0 ? d.CenterLon + 180.0 : d.CenterLon - 180.0;
    }
    points.push_back({lat, lon, int(i)});
  }
}

ScaleFactors Mercator(const MapDesign& d, double c) {
  double ref = 1.0;
  if (!(Sgn(d.North) != Sgn(d.South) || d.North == 0.0 || d.South == 0.0)) {
    const double nearer = d.North > 0.0 ? d.South : d.North;
    ref = 1.0 / std::cos(nearer * DEG);
  }
  const double h = (1.0 / c) / ref;
  return {h, h, h * h};
}

ScaleFactors Equirectangular(const MapDesign& d, double phi) {
  if (std::fabs(phi) == 90.0) return {1.0, kInfinite, kInfinite};
  const double k = std::cos(d.StdNorth * DEG) / std::cos(std::fabs(phi) * DEG);
  return {1.0, k, k};
}

ScaleFactors EquidistantConic(const MapDesign& d, double phi, double c) {
  if (std::fabs(phi) == 90.0) return {1.0, kInfinite, kInfinite};
  const double g = EquidistantConstant(d.StdNorth, d.StdSouth);
  const double k = (g - phi) / ((c / std::cos(d.StdNorth * DEG)) * (g - d.StdNorth));
  return {1.0, k, k};
}

ScaleFactors ConformalConic(const MapDesign& d, double phi, double c) {
  if (std::fabs(phi) == 90.0) return {kInfinite, kInfinite, kInfinite};
  const double n = d.ConeN;
  const double u = QUARTER + phi * DEG / 2, u1 = QUARTER + d.StdNorth * DEG / 2;
  auto meridianRate = [n](double x) { return std::pow(std::tan(x), -n - 1) / std::pow(std::cos(x), 2); };
  const double h = meridianRate(u) / meridianRate(u1);
  const double k = (1.0 / std::pow(std::tan(u), n)) / ((c / std::cos(d.StdNorth * DEG)) / std::pow(std::tan(u1), n));
  return {h, k, h * k};
}

ScaleFactors Albers(const MapDesign& d, double phi, double c) {
  if (std::fabs(phi) == 90.0) return {1.0, kInfinite, kInfinite};
  auto r = [&d](double x) { return std::sqrt(d.AlbersC - 2 * d.ConeN * std::sin(x * DEG)); };
  const double cos1 = std::cos(d.StdNorth * DEG);
  const double h = (c / r(phi)) / (cos1 / r(d.StdNorth));
  const double k = r(phi) / ((c / cos1) * r(d.StdNorth));
  return {h, k, h * k};
}

ScaleFactors Hammer(const MapDesign& d, double phi, double lam, double c, double s) {
  const double a = (lam - d.CentralMeridianRel) / 2 * DEG;
  const double sinA = std::sin(a), cosA = std::cos(a);
  const double q = 1 + c * cosA;
  const double rootD = std::sqrt(2 / q);
  const double xPhi = -2 * rootD * s * sinA + c * s * sinA * cosA / (0.5 * q * q * rootD);
  const double yPhi = rootD * c + s * s * cosA / (q * q * rootD);
  double xLam = rootD * c * cosA + c * c * sinA * sinA / (q * q * rootD);
  double yLam = 0.5 * s * c * sinA / (q * q * rootD);
  const double h = std::sqrt(xPhi * xPhi + yPhi * yPhi);
  double k;
  if (std::fabs(phi) == 90.0) {
    xLam = rootD * cosA;
    yLam = (0.5 / rootD) * s * sinA;
    k = std::sqrt(xLam * xLam + yLam * yLam);
  } else {
    k = std::sqrt(xLam * xLam + yLam * yLam) / c;
  }
  // The sine of the angle at which meridian and parallel cross on the map.
  const double t = (lam == d.CentralMeridianRel || phi == 0.0)
                       ? 1.0
                       : std::sin(std::atan(std::fabs(yLam / xLam)) + std::atan(std::fabs(yPhi / xPhi)));
  return {h, k, h * k * t};
}

ScaleFactors Robinson(const MapDesign& d, double phi, double lam, double c) {
  const double A = std::fabs(phi);
  const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
  const double L = lam - d.CentralMeridianRel;
  const double xPhi = L *
                      (-0.0007658862163 + 0.000135594969356 * A - 1.56394176027e-05 * A2 + 4.1897564072e-07 * A3 -
                       5.330821795e-09 * A4 + 2.56802139342e-11 * A5) *
                      0.8487;
  const double yPhi = (0.012684924808 - 9.7839940112e-05 * A + 8.2810973508e-06 * A2 - 2.68946641896e-07 * A3 +
                       3.6923051582e-09 * A4 - 1.9267402152e-11 * A5) /
                      (Pi / 180) * 1.3523;
  const double xLam = (1 - 0.0007658862163 * A + 6.7797484678e-05 * A2 - 5.2131392009e-06 * A3 +
                       1.0474391018e-07 * A4 - 1.066164359e-09 * A5 + 4.2800356557e-12 * A6) *
                      0.8487;
  const double h = std::sqrt(xPhi * xPhi + yPhi * yPhi);
  const bool pole = A == 90.0;
  const double k = pole ? 1.0 : std::fabs(xLam) / c;
  const double t = (lam == d.CentralMeridianRel || phi == 0.0) ? 1.0 : yPhi / h;
  // The pole is a line: its parallel scale has no finite value.
  if (pole) return {h, kInfinite, kInfinite};
  return {h, k, h * k * t};
}

ScaleFactors Azimuthal(const MapDesign& d, double lam, double c, double s) {
  const double c0 = std::cos(d.CenterLat * DEG), s0 = std::sin(d.CenterLat * DEG);
  const double e = std::cos((lam - d.CenterLon) * DEG);
  const double A = c0 * c + s0 * s * e;
  double z = s0 * s + c0 * c * e;  // cosine of the distance from the centre
  // The antipode's cosine comes out within rounding of -1, on either side;
  // it is -1, or the formulas below would divide by a vanishing sine.
  constexpr double kRounding = 1e-14;
  if (z < -1.0 + kRounding) z = -1.0;
  const double B = s0 * c - c0 * s * e;
  double w = std::sqrt(std::max(0.0, 1 - z * z));
  double f = 1.0, g = 0.0;
  switch (d.Projection) {
    case 26:
      f = 1 / z, g = -B / (z * z);
      break;
    case 27:
      f = 2 / (1 + z), g = -2 * B / ((1 + z) * (1 + z));
      break;
    case 28:
      f = 1.0, g = 0.0;
      break;
    case 29: {
      const double P = d.PerspectiveP;
      f = (P - 1) / (P - z), g = (P - 1) * B / ((P - z) * (P - z));
      break;
    }
    case 30: {
      if (z == -1.0) return {1.0, kInfinite, kInfinite};
      double angle;
      if (std::fabs(z) < double(1e-8f)) {
        z = 0.0, w = 1.0, angle = Pi / 2;
      } else {
        angle = std::atan(w / z);
        if (angle < 0.0) angle += Pi;
      }
      if (w == 0.0) f = 1.0, g = 0.0;
      else f = angle / w, g = 1 / w + angle * z * B / (w * w * w);
      break;
    }
    default:  // 31
      if (z == -1.0) return {0.0, kInfinite, kInfinite};
      f = std::sqrt(2.0) / std::sqrt(1 + z), g = -B / (std::pow(1 + z, 1.5) * std::sqrt(2.0));
      break;
  }
  const double h = std::fabs(f * A + (c0 * s - s0 * c * e) * g);
  const double k = std::fabs(f * e);
  return {h, k, h * k};
}

std::string WorldLonLabel(const MapDesign& d, int row) {
  if (row <= 4) return d.EastLabel;
  if (row >= 9) return d.CenterLonLabel;
  const double half = (d.EastRel - d.CentralMeridianRel) / 2;
  const double lon = d.CenterLon + half;
  return FormatAngle(lon > 180.0 ? d.East - half : lon, "LON");
}

}  // namespace

std::vector<SamplePoint> SamplePoints(const MapDesign& design) {
  std::vector<SamplePoint> points;
  const int16_t code = design.Projection;
  if (IsCylindrical(code)) CylindricalPoints(design, points);
  else if (IsConic(code)) ConicPoints(design, points);
  else if (IsWorld(code)) WorldPoints(design, points);
  else if (IsAzimuthal(code)) AzimuthalPoints(design, points);
  return points;
}

double EquidistantConstant(double phi1, double phi2) {
  const double cos1 = std::cos(phi1 * DEG), cos2 = std::cos(phi2 * DEG);
  return (cos2 * phi1 - cos1 * phi2) / (cos2 - cos1);
}

std::optional<ScaleFactors> ComputeScaleRatios(const MapDesign& design, const SamplePoint& point) {
  const double phi = point.Lat, lam = point.Lon;
  const double c = std::cos(phi * DEG), s = std::sin(phi * DEG);
  switch (design.Projection) {
    case 1: return Mercator(design, c);
    case 2: return Equirectangular(design, phi);
    case 6: return EquidistantConic(design, phi, c);
    case 7: return ConformalConic(design, phi, c);
    case 8: return Albers(design, phi, c);
    case 12: return Hammer(design, phi, lam, c, s);
    case 16: return Robinson(design, phi, lam, c);
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: return Azimuthal(design, lam, c, s);
    default: return std::nullopt;
  }
}

ScaleSentences ScaleSentencesOf(int16_t projection) {
  switch (projection) {
    case 1:
      return {"", "Latitude and longitude scales are equal at any point on the projection.",
              "The scale is symmetrical about the equator."};
    case 2:
      return {"", "The scale is true along all meridians and along the two standard parallels;",
              "and is symmetrical about the equator."};
    case 12:
      return {"", "The scale is only true at the intersection of the equator and the", "central meridian."};
    case 16: return {"", "The scale is true along latitudes 37\xF8" "50' North and South.", ""};
    case 6: return {"", "The scale is true along all meridians and along the two standard parallels.", ""};
    case 7:
      return {"", "The scale is only true along the two standard parallels.  The scale is equal",
              "in all directions at any point on the projection."};
    case 8:
      return {"", "The scale is true along standard parallels.  At any point, the scale along a",
              "meridian is the reciprocal of the scale on the parallel through that point."};
    case 27: return {"", "The scale is constant along any circle centered on the central point.", ""};
    case 26:
    case 28:
    case 29:
    case 30:
    case 31: return {"", "The scale is only true at the central point of the projection.", ""};
    default: return {};
  }
}

std::string ScaleText(double ratio, std::string_view picture) {
  if (std::isinf(ratio) && ratio > 0) {
    std::string text(picture.size() >= 8 ? picture.size() - 8 : 0, ' ');
    return text + "INFINITE";
  }
  return FormatNumber(ratio, picture);
}

bool ComputeScaleFactors(const MapDesign& design, const SamplePoint& point, ScaleRow& row) {
  const std::optional<ScaleFactors> ratios = ComputeScaleRatios(design, point);
  if (!ratios) return false;
  row.Row = point.Row;
  row.LatLabel = FormatAngle(point.Lat, "LAT");
  row.LonLabel = IsWorld(design.Projection) ? WorldLonLabel(design, point.Row) : FormatAngle(point.Lon, "LON");
  row.H = ScaleText(ratios->H, kRatioPicture);
  row.K = ScaleText(ratios->K, kRatioPicture);
  row.Area = ScaleText(ratios->Area, kAreaPicture);
  return true;
}

ScaleTable ComputeScaleTable(const MapDesign& design) {
  ScaleTable table;
  table.Sentences = ScaleSentencesOf(design.Projection);
  for (const SamplePoint& point : SamplePoints(design)) {
    ScaleRow row;
    if (ComputeScaleFactors(design, point, row)) table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace klux
