// The line of true scale measured on the drawn map, the map's length of a distance along it, the
// spread of the scale across the map, and the bar's round length.
#include "render/scale_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "projection/design_crs.h"
#include "render/frame_crossings.h"

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;
// The step of the differences that measure the scale (degrees).
constexpr double kStep = 1e-4 / DEG;
// How close to 1 a scale is true, and how nearly the same along a parallel
// it is one scale.
constexpr double kTrue = 1e-7;
constexpr double kSame = 1e-6;
constexpr double kMetresPerMile = 1609.344;

bool At(const SphereStage& stage, LonLat p, PlaneXY& xy) { return stage.ProjectPoint(p, xy); }

// The scale along the parallel at a point; 0 where it cannot be measured.
double ParallelScale(const SphereStage& stage, double lon, double lat) {
  PlaneXY a, b;
  if (!At(stage, {lon - kStep, lat}, a) || !At(stage, {lon + kStep, lat}, b)) return 0;
  const double c = std::cos(lat * DEG);
  if (!(c > 0)) return 0;
  return std::hypot(b.X - a.X, b.Y - a.Y) / (2 * kStep * DEG * c);
}

// The parallels between south and north where f(lat) = the parallel scale
// at the central meridian less 1 is nothing: where it changes sign, and
// where it touches 0 without (the equator of a Mercator map).
std::vector<double> TrueParallels(const SphereStage& stage, double south, double north) {
  const double lon = stage.CentralMeridian();
  auto f = [&](double lat) {
    const double k = ParallelScale(stage, lon, lat);
    return k > 0 ? k - 1 : NAN;
  };
  std::vector<double> roots;
  const int n = 240;
  std::vector<double> lat(n + 1), value(n + 1);
  for (int i = 0; i <= n; ++i) {
    lat[size_t(i)] = south + (north - south) * i / n;
    value[size_t(i)] = f(lat[size_t(i)]);
  }
  auto add = [&](double root) {
    for (double r : roots)
      if (std::fabs(r - root) < 1e-6) return;
    roots.push_back(root);
  };
  for (int i = 0; i <= n; ++i) {
    const double v = value[size_t(i)];
    if (!std::isfinite(v)) continue;
    if (std::fabs(v) < kTrue) add(lat[size_t(i)]);
    if (i < n && std::isfinite(value[size_t(i) + 1]) && (v < 0) != (value[size_t(i) + 1] < 0)) {
      double lo = lat[size_t(i)], hi = lat[size_t(i) + 1];
      const bool loNegative = v < 0;
      for (int k = 0; k < 80; ++k) {
        const double mid = (lo + hi) / 2;
        const double m = f(mid);
        if (!std::isfinite(m)) break;
        ((m < 0) == loNegative ? lo : hi) = mid;
      }
      add((lo + hi) / 2);
    }
    // A touch: the smallest |f| between its neighbours, refined.
    if (i > 0 && i < n && std::isfinite(value[size_t(i) - 1]) && std::isfinite(value[size_t(i) + 1]) &&
        std::fabs(v) <= std::fabs(value[size_t(i) - 1]) && std::fabs(v) <= std::fabs(value[size_t(i) + 1])) {
      double lo = lat[size_t(i) - 1], hi = lat[size_t(i) + 1];
      for (int k = 0; k < 100; ++k) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (std::fabs(f(a)) < std::fabs(f(b))) hi = b;
        else lo = a;
      }
      const double touch = (lo + hi) / 2;
      if (std::fabs(f(touch)) < kTrue) add(touch);
    }
  }
  std::sort(roots.begin(), roots.end());
  return roots;
}

// True when the scale along the parallel is the same across the view.
bool OneScaleAlong(const SphereStage& stage, const ClipRegion& region, double lat) {
  const double base = ParallelScale(stage, stage.CentralMeridian(), lat);
  if (!(base > 0)) return false;
  for (double share : {-0.45, -0.2, 0.2, 0.45}) {
    const double lon = stage.CentralMeridian() + share * (region.East - region.West);
    const double k = ParallelScale(stage, lon, lat);
    if (k > 0 && std::fabs(k / base - 1) > kSame) return false;
  }
  return true;
}

double ToMinute(double degrees) { return std::round(degrees * 60) / 60; }

std::string ParallelsText(const std::vector<double>& parallels) {
  std::string text;
  for (size_t i = 0; i < parallels.size(); ++i) {
    if (i > 0) text += i + 1 == parallels.size() ? " and " : ", ";
    text += parallels[i] == 0 ? "the equator" : DegreeText(parallels[i], false);
  }
  return text;
}

// A place as "45\xF8N 30\xF8E"; a pole by its latitude alone.
std::string PointText(LonLat p) {
  if (std::fabs(p.Lat) >= 90.0 - 1e-9) return DegreeText(p.Lat, false);
  return DegreeText(p.Lat, false) + " " + DegreeText(p.Lon, true);
}

}  // namespace

ScaleLine FindScaleLine(const SphereStage& stage) {
  const ClipRegion& region = stage.Region();
  ScaleLine line;
  if (region.Kind == ClipRegion::Shape::Circle) {
    line.LineKind = ScaleLine::Kind::Centre;
    line.Point = stage.ToGeographic({region.Centre.Lon, region.Centre.Lat});
    line.Point.Lon = std::remainder(line.Point.Lon, 360.0);
    line.Sentence = "Scale true at the centre, " + PointText(line.Point);
    return line;
  }
  // Away from the poles, where a parallel is a point or has no scale.
  const double south = std::max(region.South, -89.99), north = std::min(region.North, 89.99);
  std::vector<double> stated;
  for (double root : TrueParallels(stage, south, north)) {
    const double lat = ToMinute(root);
    if (lat < region.South || lat > region.North || !OneScaleAlong(stage, region, root)) continue;
    if (std::find(stated.begin(), stated.end(), lat) == stated.end()) stated.push_back(lat);
  }
  const double middle = std::round((south + north) / 2);
  if (!stated.empty()) {
    // The bar is measured along the parallel nearest the map's middle.
    std::stable_sort(stated.begin(), stated.end(),
                     [&](double a, double b) { return std::fabs(a - middle) < std::fabs(b - middle) - 1e-9; });
    const double first = stated.front();
    std::sort(stated.begin(), stated.end());
    line.Parallels = stated;
    line.Parallels.erase(std::find(line.Parallels.begin(), line.Parallels.end(), first));
    line.Parallels.insert(line.Parallels.begin(), first);
    line.Point = {std::remainder(stage.CentralMeridian(), 360.0), first};
    line.Sentence = "Scale true along " + ParallelsText(stated);
    return line;
  }
  line.Point = {std::remainder(stage.CentralMeridian(), 360.0), middle};
  if (OneScaleAlong(stage, region, middle)) {
    line.Parallels = {middle};
    line.Sentence = "Scale true along " + ParallelsText(line.Parallels);
    return line;
  }
  // No parallel keeps one scale: the point where the central meridian's
  // parallel scale is true, else the middle.
  const std::vector<double> roots = TrueParallels(stage, south, north);
  if (!roots.empty()) line.Point.Lat = ToMinute(roots.front());
  line.LineKind = ScaleLine::Kind::Point;
  line.Sentence = "Scale true at " + PointText(line.Point);
  return line;
}

double MapLengthAlong(const ScaleLine& line, const SphereStage& stage, double radians) {
  constexpr int kSteps = 512;
  std::vector<LonLat> points;
  points.reserve(kSteps + 1);
  switch (line.LineKind) {
    case ScaleLine::Kind::Centre: {
      const CentredFrame frame(line.Point);
      for (int i = 0; i <= kSteps; ++i) points.push_back(frame.At(radians * i / kSteps, -Pi / 2));
      break;
    }
    case ScaleLine::Kind::Parallels:
    case ScaleLine::Kind::Point: {
      const double lat = line.LineKind == ScaleLine::Kind::Point ? line.Point.Lat : line.Parallels.front();
      const double c = std::cos(lat * DEG);
      if (!(c > 0)) return 0;
      const double span = radians / c / DEG;
      // Along a parallel the bar's length is centred on the central
      // meridian; from a point it runs east.
      const double start = line.LineKind == ScaleLine::Kind::Point ? line.Point.Lon : line.Point.Lon - span / 2;
      for (int i = 0; i <= kSteps; ++i) points.push_back({start + span * i / kSteps, lat});
      break;
    }
  }
  double length = 0;
  PlaneXY previous;
  for (size_t i = 0; i < points.size(); ++i) {
    PlaneXY at;
    if (!stage.ProjectPoint(points[i], at)) return 0;
    if (i > 0) length += std::hypot(at.X - previous.X, at.Y - previous.Y);
    previous = at;
  }
  return length;
}

double ScaleSpread(const SphereStage& stage) {
  const ClipRegion& region = stage.Region();
  std::vector<LonLat> samples;
  constexpr int n = 16;
  if (region.Kind == ClipRegion::Shape::Circle) {
    const CentredFrame frame(region.Centre);
    samples.push_back(stage.ToGeographic({region.Centre.Lon, region.Centre.Lat}));
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        const LonLat p = frame.At(region.Radius * (i + 0.5) / n, 2 * Pi * k / n);
        samples.push_back(stage.ToGeographic({p.Lon, p.Lat}));
      }
  } else {
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        const double lon = region.West + (region.East - region.West) * (i + 0.5) / n;
        const double lat = region.South + (region.North - region.South) * (k + 0.5) / n;
        samples.push_back(stage.ToGeographic({lon, lat}));
      }
  }
  double largest = 0, smallest = INFINITY;
  const double step = 1e-5;
  for (const LonLat& p : samples) {
    // The images of two small steps at right angles on the globe: the
    // Jacobian's columns, whose singular values are the largest and the
    // smallest scale at the point.
    const CentredFrame frame(p);
    PlaneXY e1, e0, n1, n0;
    if (!At(stage, frame.At(step, 0), e1) || !At(stage, frame.At(step, Pi), e0) ||
        !At(stage, frame.At(step, Pi / 2), n1) || !At(stage, frame.At(step, -Pi / 2), n0))
      continue;
    const double a = (e1.X - e0.X) / (2 * step), c = (e1.Y - e0.Y) / (2 * step);
    const double b = (n1.X - n0.X) / (2 * step), d = (n1.Y - n0.Y) / (2 * step);
    const double s1 = a * a + b * b + c * c + d * d, det = std::fabs(a * d - b * c);
    const double root = std::sqrt(std::max(0.0, s1 * s1 / 4 - det * det));
    const double big = std::sqrt(s1 / 2 + root), little = std::sqrt(std::max(0.0, s1 / 2 - root));
    if (!std::isfinite(big)) continue;
    largest = std::max(largest, big);
    smallest = std::min(smallest, little);
  }
  if (!(largest > 0) || !(smallest > 0)) return INFINITY;
  return largest / smallest;
}

double ArcOf(double distance, ScaleBarUnit unit) {
  const double metres = unit == ScaleBarUnit::Miles ? distance * kMetresPerMile : distance * 1000.0;
  return metres / kEarthRadiusMetres;
}

std::string BarNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

ScaleBarPlan PlanScaleBar(const SphereStage& stage, ScaleBarUnit unit, double maxMapLength) {
  ScaleBarPlan plan;
  plan.Line = FindScaleLine(stage);
  plan.Unit = unit == ScaleBarUnit::Miles ? "mi" : "km";
  // Where to start: the length that the map's length of one unit says
  // fits, rounded up to its power of ten.
  int first = 5;
  if (const double one = MapLengthAlong(plan.Line, stage, ArcOf(1, unit)); one > 0)
    first = std::clamp(int(std::ceil(std::log10(maxMapLength / one))) + 1, -3, 5);
  for (int power = first; power >= -3; --power) {
    for (int leading : {5, 2, 1}) {
      const double distance = leading * std::pow(10.0, power);
      const double length = MapLengthAlong(plan.Line, stage, ArcOf(distance, unit));
      if (!(length > 0) || length > maxMapLength) continue;
      plan.Distance = distance;
      plan.MapLength = length;
      plan.Segments = leading == 2 ? 4 : 5;
      return plan;
    }
  }
  return plan;
}

}  // namespace klux
