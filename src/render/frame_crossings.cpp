// The frame of a view projected from the stage's outline, the ends of the clipped graticule lines
// that lie on it, and the degree texts that name them.
#include "render/frame_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "mapdata/graticule_lines.h"

namespace klux {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;
// A line that runs along the frame and meets it flatter than this
// (degrees) where it ends names no place on it.
constexpr double kFlattest = 2.0;

double Length(PlaneXY v) { return std::hypot(v.X, v.Y); }
PlaneXY Minus(PlaneXY a, PlaneXY b) { return {a.X - b.X, a.Y - b.Y}; }

double SegmentDistance(PlaneXY p, PlaneXY a, PlaneXY b) {
  const PlaneXY ab = Minus(b, a), ap = Minus(p, a);
  const double l2 = ab.X * ab.X + ab.Y * ab.Y;
  const double t = l2 > 0 ? std::clamp((ap.X * ab.X + ap.Y * ab.Y) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(ap.X - t * ab.X, ap.Y - t * ab.Y);
}

// The frame's edges in runs with their bounding boxes: a point's nearest
// edge is looked for only in the runs near it.
class FrameEdges {
 public:
  explicit FrameEdges(const std::vector<PlanePath>& rings) : rings_(rings) {
    for (size_t r = 0; r < rings.size(); ++r) {
      const PlanePath& ring = rings[r];
      for (size_t first = 0; first < ring.size(); first += kRun) {
        Run run{r, first, std::min(ring.size(), first + kRun), INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t i = run.First; i <= run.Last; ++i) {
          const PlaneXY& q = ring[i % ring.size()];
          run.Left = std::min(run.Left, q.X), run.Right = std::max(run.Right, q.X);
          run.Bottom = std::min(run.Bottom, q.Y), run.Top = std::max(run.Top, q.Y);
        }
        runs_.push_back(run);
      }
    }
  }

  // The edge nearest the point within `near`: its ring and its first point.
  bool Nearest(PlaneXY p, double near, const PlanePath*& ring, size_t& edge) const {
    double closest = INFINITY;
    for (const Run& run : runs_) {
      if (p.X < run.Left - near || p.X > run.Right + near || p.Y < run.Bottom - near || p.Y > run.Top + near) continue;
      const PlanePath& r = rings_[run.Ring];
      for (size_t i = run.First; i < run.Last; ++i) {
        const double distance = SegmentDistance(p, r[i], r[(i + 1) % r.size()]);
        if (distance < closest) closest = distance, ring = &r, edge = i;
      }
    }
    return closest <= near;
  }
  bool Near(PlaneXY p, double near) const {
    const PlanePath* ring = nullptr;
    size_t edge = 0;
    return Nearest(p, near, ring, edge);
  }

 private:
  static constexpr size_t kRun = 32;
  struct Run {
    size_t Ring, First, Last;
    double Left, Bottom, Right, Top;
  };
  const std::vector<PlanePath>& rings_;
  std::vector<Run> runs_;
};

// Each pair of points within `near` of each other, found along the points
// sorted by their x.
template <class Visit>
void ForNearPairs(const std::vector<PlaneXY>& points, double near, Visit&& visit) {
  std::vector<size_t> order(points.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return points[a].X < points[b].X; });
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t k = i + 1; k < order.size() && points[order[k]].X - points[order[i]].X <= near; ++k)
      if (Length(Minus(points[order[i]], points[order[k]])) <= near) visit(order[i], order[k]);
}

// The line's direction where it ends at `end` (the path's first point, or
// its last), from a point some way back along it, so that the last short
// edge of the resampling does not decide it.
PlaneXY EndDirection(const PlanePath& path, bool atStart, double reach) {
  const size_t n = path.size();
  const PlaneXY end = atStart ? path.front() : path.back();
  PlaneXY from = end;
  for (size_t k = 1; k < n; ++k) {
    from = atStart ? path[k] : path[n - 1 - k];
    if (Length(Minus(end, from)) >= reach) break;
  }
  const PlaneXY d = Minus(end, from);
  const double l = Length(d);
  return l > 0 ? PlaneXY{d.X / l, d.Y / l} : PlaneXY{};
}

// The frame's directions at a point of a ring: from the point to the ring
// a little way on, and from a little way back to the point. Measured over
// that way, not along the one short edge of the resampling the point lies
// on, whose chord can stand a degree or two off the curve.
struct FrameDirections {
  PlaneXY Back, On;
};
FrameDirections DirectionsAt(const PlanePath& ring, size_t edge, PlaneXY at, double reach) {
  const size_t n = ring.size();
  auto walk = [&](bool forward) {
    double left = reach;
    PlaneXY from = at;
    for (size_t k = 0; k < n; ++k) {
      const PlaneXY next = forward ? ring[(edge + 1 + k) % n] : ring[(edge + n - k) % n];
      const double l = Length(Minus(next, from));
      if (l >= left) {
        const double t = left / l;
        return PlaneXY{from.X + (next.X - from.X) * t, from.Y + (next.Y - from.Y) * t};
      }
      left -= l;
      from = next;
    }
    return from;
  };
  const PlaneXY ahead = walk(true), behind = walk(false);
  auto unit = [](PlaneXY v) {
    const double l = Length(v);
    return l > 0 ? PlaneXY{v.X / l, v.Y / l} : PlaneXY{};
  };
  return {unit(Minus(at, behind)), unit(Minus(ahead, at))};
}

// Where a piece's end meets the frame, if it lies on it: the frame's
// direction there (at a corner, that of the side the line meets most
// steeply, not of the one it runs along), and the side of it away from the
// map.
bool MeetFrame(const std::vector<PlanePath>& rings, const FrameEdges& edges, PlaneXY end, PlaneXY direction,
               double near, double reach, FrameCrossing& c) {
  const PlanePath* nearest = nullptr;
  size_t edge = 0;
  if (!edges.Nearest(end, near, nearest, edge)) return false;
  // The end's foot on that edge.
  const PlaneXY a = (*nearest)[edge], b = (*nearest)[(edge + 1) % nearest->size()];
  const PlaneXY ab = Minus(b, a);
  const double l2 = ab.X * ab.X + ab.Y * ab.Y;
  const double t = l2 > 0 ? std::clamp(((end.X - a.X) * ab.X + (end.Y - a.Y) * ab.Y) / l2, 0.0, 1.0) : 0.0;
  const PlaneXY foot{a.X + ab.X * t, a.Y + ab.Y * t};
  const FrameDirections d = DirectionsAt(*nearest, edge, foot, reach);
  std::vector<PlaneXY> sides;
  // A smooth frame: its tangent, from the way back to the way on; a corner:
  // each of its sides.
  if (d.Back.X * d.On.X + d.Back.Y * d.On.Y > std::cos(10 / kDegrees)) {
    const PlaneXY sum{d.Back.X + d.On.X, d.Back.Y + d.On.Y};
    sides.push_back({sum.X / Length(sum), sum.Y / Length(sum)});
  } else {
    sides = {d.Back, d.On};
  }
  double best = -1;
  PlaneXY side{};
  for (const PlaneXY& s : sides) {
    if (!(Length(s) > 0)) continue;
    const double sine = std::fabs(direction.X * s.Y - direction.Y * s.X);
    const double angle = std::asin(std::min(1.0, sine)) * kDegrees;
    if (angle > best) best = angle, side = s;
  }
  if (best < 0) return false;
  c.Point = end;
  c.Angle = best;
  PlaneXY normal{-side.Y, side.X};
  const double along = normal.X * direction.X + normal.Y * direction.Y;
  // The line comes from inside the map: where it crosses steeply enough its
  // own direction says which side is outside; a flat crossing asks the frame.
  if (std::fabs(along) >= 0.35) {
    if (along < 0) normal = {-normal.X, -normal.Y};
  } else {
    const double step = near * 4;
    const bool inside = InsideFrame(rings, {end.X + normal.X * step, end.Y + normal.Y * step});
    const bool across = InsideFrame(rings, {end.X - normal.X * step, end.Y - normal.Y * step});
    if (inside && !across) normal = {-normal.X, -normal.Y};
    else if (inside == across && along < 0) normal = {-normal.X, -normal.Y};
  }
  c.Outward = normal;
  return true;
}

double Normalized(double lon) {
  const double r = std::remainder(lon, 360.0);
  return r == -180.0 ? 180.0 : r;
}

}  // namespace

bool InsideFrame(const std::vector<PlanePath>& rings, PlaneXY p) {
  bool inside = false;
  for (const PlanePath& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const PlaneXY a = ring[i], b = ring[j];
      if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
  }
  return inside;
}

MapFrame FindMapFrame(const MapDesign& design, const SphereStage& stage, double tolerance, double parallelSpacing,
                      double meridianSpacing) {
  MapFrame frame;
  PlanePath outline = stage.Project(stage.Outline(), true);
  if (outline.size() >= 3) frame.Rings.push_back(std::move(outline));
  const double near = 2 * tolerance;
  const FrameEdges edges(frame.Rings);
  struct Seen {
    bool Meridian;
    double Value;
  };
  std::vector<Seen> seen;
  // Crossings of pieces that run along the frame (a box's edge, a parallel
  // that is an azimuthal view's circle).
  std::vector<char> along;
  ForEachGraticuleLine(design, stage, parallelSpacing, meridianSpacing, [&](const GraticuleLine& line) {
    bool visible = false;
    for (const ViewPath& piece : stage.VisibleLine(line.Points)) {
      const PlanePath path = stage.Project(piece, false);
      if (path.size() < 2) continue;
      visible = true;
      const bool runsAlong = edges.Near(path[path.size() / 2], near);
      for (bool atStart : {true, false}) {
        FrameCrossing c;
        c.Meridian = line.Meridian;
        c.Value = line.Value;
        const ViewPoint& end = atStart ? piece.front() : piece.back();
        const LonLat at = stage.ToGeographic(end);
        c.At = {Normalized(at.Lon), at.Lat};
        const PlaneXY direction = EndDirection(path, atStart, 6 * tolerance);
        if (MeetFrame(frame.Rings, edges, atStart ? path.front() : path.back(), direction, near, 16 * tolerance, c)) {
          frame.Crossings.push_back(c);
          along.push_back(runsAlong);
        }
      }
    }
    if (visible) seen.push_back({line.Meridian, line.Value});
  });
  // Lines of one kind that meet the frame at one point (the meridians at a
  // pole drawn as a point) cannot be told apart there; a line along the
  // frame meets it nowhere in particular.
  std::vector<PlaneXY> points;
  for (const FrameCrossing& c : frame.Crossings) points.push_back(c.Point);
  std::vector<char> keep(frame.Crossings.size(), 1);
  for (size_t i = 0; i < frame.Crossings.size(); ++i)
    if (along[i] && frame.Crossings[i].Angle < kFlattest) keep[i] = 0;
  // The same line's two ends at one place (a closed line's seam on the
  // frame) are one crossing.
  std::vector<char> twin(frame.Crossings.size(), 0);
  ForNearPairs(points, near, [&](size_t i, size_t j) {
    const FrameCrossing &a = frame.Crossings[i], &b = frame.Crossings[j];
    if (a.Meridian != b.Meridian) return;
    if (a.Value != b.Value) keep[i] = keep[j] = 0;
    else twin[std::max(i, j)] = 1;
  });
  std::vector<FrameCrossing> kept;
  for (size_t i = 0; i < frame.Crossings.size(); ++i)
    if (keep[i] && !twin[i]) kept.push_back(frame.Crossings[i]);
  frame.Crossings = std::move(kept);
  std::set<std::pair<bool, double>> labelled;
  for (const FrameCrossing& c : frame.Crossings) labelled.insert({c.Meridian, c.Value});
  for (const Seen& s : seen) {
    if (labelled.count({s.Meridian, s.Value})) continue;
    std::vector<double>& list = s.Meridian ? frame.UnlabelledMeridians : frame.UnlabelledParallels;
    if (std::find(list.begin(), list.end(), s.Value) == list.end()) list.push_back(s.Value);
  }
  return frame;
}

namespace {

// An angle's size in degrees, minutes and seconds, to the nearest second:
// "30\xF8", "37\xF8" "50'", "2\xF8" "30'15\"".
std::string Magnitude(int64_t seconds) {
  const int64_t degrees = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  char text[48];
  int n = std::snprintf(text, sizeof text, "%lld\xF8", static_cast<long long>(degrees));
  if (minutes != 0 || rest != 0)
    n += std::snprintf(text + n, sizeof text - size_t(n), "%02lld'", static_cast<long long>(minutes));
  if (rest != 0) n += std::snprintf(text + n, sizeof text - size_t(n), "%02lld\"", static_cast<long long>(rest));
  return std::string(text, size_t(n));
}

int64_t Seconds(double degrees) { return int64_t(std::llround(std::min(std::fabs(degrees), 1e9) * 3600.0)); }

}  // namespace

std::string DegreeText(double value, bool longitude) {
  if (!std::isfinite(value)) return "?";
  if (longitude) value = Normalized(value);
  const int64_t total = Seconds(value);
  std::string out = Magnitude(total);
  const bool edge = total == 0 || (longitude && total == 180 * 3600);
  if (!edge) out += longitude ? (value < 0 ? "W" : "E") : (value < 0 ? "S" : "N");
  return out;
}

std::string UnlabelledLinesText(const std::vector<double>& values, bool meridians, double spacing) {
  if (values.empty()) return {};
  const std::string kind = meridians ? "Meridian" : "Parallel";
  if (values.size() == 1) return kind + " " + DegreeText(values[0], meridians);
  std::vector<double> sorted;
  for (double v : values) sorted.push_back(meridians ? Normalized(v) : v);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  const std::string every = kind + "s every " + Magnitude(Seconds(spacing));
  // Round the whole globe, the meridians need no ends named.
  if (meridians && spacing > 0 && double(sorted.size()) * spacing >= 360.0 - 1e-9) return every;
  bool evenly = spacing > 0;
  for (size_t i = 1; i < sorted.size() && evenly; ++i) evenly = std::fabs(sorted[i] - sorted[i - 1] - spacing) < 1e-6;
  if (evenly)
    return every + " from " + DegreeText(sorted.front(), meridians) + " to " + DegreeText(sorted.back(), meridians);
  std::string list = kind + "s ";
  for (size_t i = 0; i < sorted.size(); ++i) list += (i ? ", " : "") + DegreeText(sorted[i], meridians);
  return list;
}

}  // namespace klux
