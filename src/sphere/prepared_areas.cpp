// Rings made ready once (measured, turned, thinned, their extents known) and drawn in one view
// through the stage, passing over what the view cannot show.
#include "sphere/prepared_areas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;
// Steradians below which a ring bounds nothing, as the clip takes it.
constexpr double kNoArea = 1e-13;
// No edge of a thinned ring spans more than this (degrees of longitude or
// latitude): the clip takes each edge the short way round, and the circle
// splits long edges anyway.
constexpr double kLongestThinnedEdge = 10.0;

// The longitudes continuous: each step the short way round, the first
// within -180..180.
void Unwrap(std::vector<LonLat>& ring) {
  if (ring.empty()) return;
  double lon = std::remainder(ring[0].Lon, 360.0);
  double previous = ring[0].Lon;
  ring[0].Lon = lon;
  for (size_t i = 1; i < ring.size(); ++i) {
    const double original = ring[i].Lon;
    lon += LonStep(previous, original);
    previous = original;
    ring[i].Lon = lon;
  }
}

// Twice the signed area of the ring drawn flat (longitude, latitude):
// negative when its left is the outside of the drawing.
double FlatArea(std::span<const LonLat> ring) {
  double a = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const LonLat& p = ring[i];
    const LonLat& q = ring[(i + 1) % n];
    a += (p.Lon - q.Lon) * (p.Lat + q.Lat);
  }
  return a;
}

// The square of how far (degrees of arc, drawn flat about the edge's
// latitude) p lies from the edge a-b.
double SquaredDistanceToEdge(const LonLat& p, const LonLat& a, const LonLat& b) {
  const double k = std::cos((a.Lat + b.Lat) / 2 * DEG);
  const double bx = (b.Lon - a.Lon) * k, by = b.Lat - a.Lat;
  const double px = (p.Lon - a.Lon) * k, py = p.Lat - a.Lat;
  const double length2 = bx * bx + by * by;
  double t = length2 > 0 ? (px * bx + py * by) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = px - t * bx, dy = py - t * by;
  return dx * dx + dy * dy;
}

// Douglas and Peucker's thinning of the closed ring (continuous
// longitudes), no edge longer than kLongestThinnedEdge.
std::vector<LonLat> Thinned(std::span<const LonLat> ring, double detail) {
  const size_t n = ring.size();
  // The ring closed on its first point again, split at the point farthest
  // from it: two open lines.
  size_t far = 0;
  double farthest = -1;
  const double k = std::cos(ring[0].Lat * DEG);
  for (size_t i = 1; i < n; ++i) {
    const double dx = (ring[i].Lon - ring[0].Lon) * k, dy = ring[i].Lat - ring[0].Lat;
    if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, far = i;
  }
  // The closing point, at the turn the ring ends on.
  const LonLat end{ring[n - 1].Lon + LonStep(ring[n - 1].Lon, ring[0].Lon), ring[0].Lat};
  auto at = [&](size_t i) { return i == n ? end : ring[i]; };
  std::vector<char> keep(n + 1, 0);
  keep[0] = keep[far] = keep[n] = 1;
  std::vector<std::pair<size_t, size_t>> stack{{0, far}, {far, n}};
  while (!stack.empty()) {
    const auto [from, to] = stack.back();
    stack.pop_back();
    if (to <= from + 1) continue;
    const LonLat a = at(from), b = at(to);
    size_t split = from;
    double worst = -1;
    for (size_t i = from + 1; i < to; ++i) {
      const double d = SquaredDistanceToEdge(ring[i], a, b);
      if (d > worst) worst = d, split = i;
    }
    const bool tooLong =
        std::fabs(b.Lon - a.Lon) > kLongestThinnedEdge || std::fabs(b.Lat - a.Lat) > kLongestThinnedEdge;
    if (worst <= detail * detail && !tooLong) continue;
    keep[split] = 1;
    stack.push_back({from, split});
    stack.push_back({split, to});
  }
  std::vector<LonLat> thinned;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) thinned.push_back(ring[i]);
  return thinned;
}

int TurnsOf(std::span<const LonLat> ring) {
  double turn = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) turn += LonStep(ring[i].Lon, ring[(i + 1) % n].Lon);
  return int(std::lround(turn / 360.0));
}

// How far the caps reach beyond a ring's points and the middles of its
// edges (radians): what the thinning leaves out, and more.
constexpr double kCapMargin = (kAreaDetailDegrees.back() + 0.01) * DEG;

// The cap round the mean of the points from `from` to `to` (the ring's
// last point goes on to its first), and the middles of their edges.
SphereCap CapOf(std::span<const LonLat> ring, size_t from, size_t to) {
  const size_t n = ring.size();
  std::vector<Vec3> vectors;
  vectors.reserve(2 * (to - from) + 1);
  for (size_t i = from; i < to; ++i) {
    const LonLat& a = ring[i];
    const LonLat b = i + 1 < n ? ring[i + 1] : LonLat{a.Lon + LonStep(a.Lon, ring[0].Lon), ring[0].Lat};
    vectors.push_back(ToVector(a));
    vectors.push_back(ToVector({(a.Lon + b.Lon) / 2, (a.Lat + b.Lat) / 2}));
    if (i + 1 == to) vectors.push_back(ToVector(b));
  }
  Vec3 sum;
  for (const Vec3& v : vectors) sum = {sum.X + v.X, sum.Y + v.Y, sum.Z + v.Z};
  const double norm = std::sqrt(Dot(sum, sum));
  if (!(norm > 1e-9)) return {Vec3{0, 0, 1}, Pi, -1, 0};
  SphereCap cap{{sum.X / norm, sum.Y / norm, sum.Z / norm}};
  double least = 1;
  for (const Vec3& v : vectors) least = std::min(least, Dot(v, cap.Centre));
  cap.Radius = std::min(Pi, std::acos(std::clamp(least, -1.0, 1.0)) + kCapMargin);
  cap.Cos = std::cos(cap.Radius), cap.Sin = std::sin(cap.Radius);
  return cap;
}

// Whether a cap lies wholly inside a circle, or wholly outside it, the
// circle's centre and the cosine and sine of its radius given: the cap's
// centre nearer than the difference of the radii, or farther than their
// sum (each a cosine compared).
bool CapInside(const SphereCap& cap, const Vec3& centre, double cosRadius, double sinRadius, double radius) {
  if (cap.Radius >= radius) return false;
  return Dot(cap.Centre, centre) > cosRadius * cap.Cos + sinRadius * cap.Sin;  // cos(radius - cap)
}
bool CapOutside(const SphereCap& cap, const Vec3& centre, double cosRadius, double sinRadius, double radius) {
  if (cap.Radius + radius >= Pi) return false;
  return Dot(cap.Centre, centre) < cosRadius * cap.Cos - sinRadius * cap.Sin;  // cos(radius + cap)
}

// The points of a ring in a cap: runs this long.
constexpr size_t kCapRun = 64;

// Whether a ring's inside holds p: for a ring that goes round no pole the
// inside of its flat drawing, whose edges are straight in longitude and
// latitude as the clip takes them (no trigonometry); else on the sphere.
bool InsideHolds(const PreparedRing& ring, std::span<const LonLat> points, LonLat p) {
  if (ring.Everywhere) return LeftContains(points, p);
  for (const double shift : {-360.0, 0.0, 360.0}) {
    const double x = std::remainder(p.Lon, 360.0) + shift;
    if (x < ring.West || x > ring.East || p.Lat < ring.South || p.Lat > ring.North) continue;
    bool inside = false;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
      const LonLat& a = points[i];
      const LonLat& b = points[(i + 1) % n];
      // The closing edge goes the short way round, from the last turn.
      const double bx = i + 1 < n ? b.Lon : a.Lon + LonStep(a.Lon, b.Lon);
      if ((a.Lat > p.Lat) != (b.Lat > p.Lat) && x < a.Lon + (p.Lat - a.Lat) * (bx - a.Lon) / (b.Lat - a.Lat))
        inside = !inside;
    }
    if (inside) return true;
  }
  return false;
}

}  // namespace

PreparedArea PrepareArea(std::span<const std::vector<LonLat>> rings) {
  PreparedArea area;
  for (const std::vector<LonLat>& given : rings) {
    std::vector<LonLat> points = KeptRingPoints(given);
    if (points.size() < 3) continue;
    RingMeasure measure = MeasureRing(points);
    if (std::min(measure.LeftArea, 4 * Pi - measure.LeftArea) < kNoArea) continue;
    if (measure.LeftArea > 2 * Pi) {
      std::reverse(points.begin(), points.end());
      measure.PoleTurns = PoleTurns(points);
    }
    Unwrap(points);
    PreparedRing ring;
    ring.PoleTurns = measure.PoleTurns;
    ring.Everywhere = measure.PoleTurns != 0 || FlatArea(points) < 0;
    ring.West = ring.East = points[0].Lon;
    ring.South = ring.North = points[0].Lat;
    for (const LonLat& p : points) {
      ring.West = std::min(ring.West, p.Lon), ring.East = std::max(ring.East, p.Lon);
      ring.South = std::min(ring.South, p.Lat), ring.North = std::max(ring.North, p.Lat);
    }
    for (size_t from = 0; from < points.size(); from += kCapRun)
      ring.Caps.push_back(CapOf(points, from, std::min(points.size(), from + kCapRun)));
    ring.Whole = {Vec3{0, 0, 1}, Pi, -1, 0};
    if (!ring.Everywhere) {
      const SphereCap whole = CapOf(points, 0, points.size());
      // Less than a hemisphere, the cap holds the ring's smaller side.
      if (whole.Radius < Pi / 2) ring.Whole = whole;
    }
    // The ring's size, to leave it out of the levels it is thinner than.
    const double size =
        std::max(ring.North - ring.South,
                 (ring.East - ring.West) * std::cos(std::min(std::fabs(ring.South), std::fabs(ring.North)) * DEG));
    ring.Levels.push_back(std::move(points));
    for (size_t level = 1; level < kAreaDetailDegrees.size(); ++level) {
      const double detail = kAreaDetailDegrees[level];
      if (!ring.Everywhere && size < detail) break;
      std::vector<LonLat> thinned = Thinned(ring.Levels[0], detail);
      if (thinned.size() < 3 || TurnsOf(thinned) != ring.PoleTurns) break;
      ring.Levels.push_back(std::move(thinned));
    }
    area.Rings.push_back(std::move(ring));
  }
  return area;
}

double ViewScale::At(int column, int row) {
  double& scale = scale_[size_t(column * kRows + row)];
  if (scale != kUnknown) return scale;
  scale = kUnseen;
  const ClipRegion& r = stage_.Region();
  const bool box = r.Kind == ClipRegion::Shape::Box;
  // A point of the view a step from another, where the view shows it
  // without going round: past a box's side it is the map's other side.
  auto place = [&](LonLat view, PlaneXY& at) {
    if (box ? !(view.Lon >= r.West && view.Lon <= r.East && view.Lat >= r.South && view.Lat <= r.North)
            : !RegionContains(r, view))
      return false;
    return stage_.ProjectPoint(stage_.ToGeographic({view.Lon, view.Lat}), at);
  };
  constexpr double kStep = 0.05;  // degrees of arc
  LonLat view{-180.0 + kSpacing * column, -90.0 + kSpacing * row};
  // A box's grid ends at its limits, where a cylinder stretches most.
  if (box) view = {std::clamp(view.Lon, r.West, r.East), std::clamp(view.Lat, r.South, r.North)};
  PlaneXY at;
  if (!place(view, at)) return scale;
  const double perLon = kStep / std::max(std::cos(view.Lat * DEG), 1e-3);
  for (const LonLat step :
       {LonLat{perLon, 0}, LonLat{0, kStep}, LonLat{perLon / std::sqrt(2.0), kStep / std::sqrt(2.0)}}) {
    // Towards the inside where the other way leaves the view.
    for (double sign : {1.0, -1.0}) {
      PlaneXY next;
      if (!place({view.Lon + sign * step.Lon, std::clamp(view.Lat + sign * step.Lat, -90.0, 90.0)}, next)) continue;
      scale = std::max(scale, std::hypot(next.X - at.X, next.Y - at.Y) / kStep);
      break;
    }
  }
  return scale;
}

double ViewScale::Most() {
  if (most_ == kUnknown) {
    most_ = 0;
    for (int column = 0; column < kColumns; ++column)
      for (int row = 0; row < kRows; ++row) most_ = std::max(most_, At(column, row));
  }
  return most_;
}

double ViewScale::Within(double west, double east, double south, double north) {
  if (!(east - west < 360.0) || !(std::fabs(west) < 1e6)) return Most();
  // The grid's columns round the ring, counted from -180 (of any turn).
  const int first = int(std::floor((west + 180.0) / kSpacing));
  const int last = int(std::ceil((east + 180.0) / kSpacing));
  const int firstRow = std::clamp(int(std::floor((south + 90.0) / kSpacing)), 0, kRows - 1);
  const int lastRow = std::clamp(int(std::ceil((north + 90.0) / kSpacing)), 0, kRows - 1);
  double most = kUnseen;
  for (int c = first; c <= last; ++c) {
    // Round the globe -180 and 180 are one meridian, each an edge of a box.
    const int column = ((c % (kColumns - 1)) + (kColumns - 1)) % (kColumns - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
      most = std::max(most, At(column, row));
      if (column == 0) most = std::max(most, At(kColumns - 1, row));
    }
  }
  return most >= 0 ? most : Most();
}

size_t DetailLevelFor(double unitsPerDegree, double units) {
  if (!(unitsPerDegree > 0) || !std::isfinite(unitsPerDegree)) return 0;
  size_t level = 0;
  for (size_t k = 1; k < kAreaDetailDegrees.size(); ++k)
    if (kAreaDetailDegrees[k] * unitsPerDegree <= units) level = k;
  return level;
}

void ProjectPreparedArea(const SphereStage& stage, ViewScale& scale, const PreparedArea& area, double units,
                         PlaneRings& out, AreaScratch& scratch) {
  const ClipRegion& r = stage.Region();
  const double centralMeridian = stage.CentralMeridian();
  std::vector<ViewPath>& pieces = scratch.Pieces;
  ViewPath& path = scratch.Path;
  pieces.clear();
  // A ring of three points or more, projected, onto the list.
  auto project = [&](const ViewPath& ring) {
    const size_t from = out.Points.size();
    stage.ProjectOnto(ring, true, out.Points);
    if (out.Points.size() >= from + 3) out.Ends.push_back(out.Points.size());
    else out.Points.resize(from);
  };
  const bool circle = r.Kind == ClipRegion::Shape::Circle;
  const LonLat centre = circle ? stage.ToGeographic({r.Centre.Lon, r.Centre.Lat}) : LonLat{};
  const Vec3 circleCentre = circle ? ToVector(centre) : Vec3{};
  const double cosRadius = std::cos(r.Radius), sinRadius = std::sin(r.Radius);
  for (const PreparedRing& ring : area.Rings) {
    // The view's longitudes: the ring at whatever turn the view takes it.
    double shift = -centralMeridian;
    bool whole = false;
    bool unseen = false;  // none of the ring is in the circle
    bool beyond = false;  // all of it is, but its inside may reach past the circle
    if (r.Kind == ClipRegion::Shape::Box && !ring.Everywhere) {
      if (ring.North < r.South || ring.South > r.North) continue;
      // The turns of the ring that reach into the box.
      const double lo = ring.West - centralMeridian, hi = ring.East - centralMeridian;
      const double first = std::ceil((r.West - hi) / 360.0 - 1e-12), last = std::floor((r.East - lo) / 360.0 + 1e-12);
      if (first > last) continue;
      if (first == last && lo + first * 360.0 >= r.West && hi + first * 360.0 <= r.East && ring.South >= r.South &&
          ring.North <= r.North) {
        whole = true;
        shift += first * 360.0;
      }
    } else if (circle && ring.Whole.Radius < Pi / 2) {
      if (CapOutside(ring.Whole, circleCentre, cosRadius, sinRadius, r.Radius)) continue;
      whole = CapInside(ring.Whole, circleCentre, cosRadius, sinRadius, r.Radius);
    } else if (circle) {
      bool in = true, outside = true;
      for (const SphereCap& cap : ring.Caps) {
        in = in && CapInside(cap, circleCentre, cosRadius, sinRadius, r.Radius);
        outside = outside && CapOutside(cap, circleCentre, cosRadius, sinRadius, r.Radius);
      }
      // A ring in a cap of a hemisphere or less holds its smaller side
      // there too; in a larger circle its inside may hold what the circle
      // leaves out (the antipode of its centre), and the ring itself decides.
      if (in) whole = true, beyond = r.Radius > Pi / 2 + 1e-9;
      else if (outside && r.Radius >= Pi / 2 - 1e-9) continue;
      else if (outside) unseen = true;
    }
    const double where = ring.Everywhere ? scale.Most()
                                         : scale.Within(ring.West - centralMeridian, ring.East - centralMeridian,
                                                        ring.South, ring.North);
    const size_t level = DetailLevelFor(where, units);
    if (level >= ring.Levels.size()) continue;  // thinner than the view shows
    const std::vector<LonLat>& points = ring.Levels[level];
    if (unseen) {
      // None of the ring is seen: the circle is all inside it or all outside.
      if (InsideHolds(ring, points, centre)) project(RegionOutline(r));
      continue;
    }
    if (whole) {
      path.clear();
      for (const LonLat& p : points) path.push_back({p.Lon + shift, p.Lat});
      project(path);
      // An inside that holds the antipode is the circle less the outside.
      if (beyond && InsideHolds(ring, points, ToLonLat({-circleCentre.X, -circleCentre.Y, -circleCentre.Z})))
        project(RegionOutline(r));
      continue;
    }
    scratch.View.clear();
    for (const LonLat& p : points) scratch.View.push_back({p.Lon - centralMeridian, p.Lat});
    ClipOrientedRing(r, scratch.View, ring.PoleTurns, pieces);
  }
  for (const ViewPath& piece : pieces) project(piece);
}

}  // namespace klux
