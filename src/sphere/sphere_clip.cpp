// Cutting lines and rings to the view's box and clipping them to its circle, on the sphere,
// and joining the cut rings again along the clip edge.
#include "sphere/sphere_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;

// Edges longer than this (degrees), or than a quarter of the circle's radius
// or of the cap it leaves out, are split before a circle clip, so that no
// edge dips into the circle or the cap and out again unseen.
constexpr double kLongestEdge = 1.0;

// Steradians below which a ring bounds nothing: some ten square metres.
constexpr double kNoArea = 1e-13;

// ---- the box -------------------------------------------------------------

// The longitudes made continuous: each step the short way round, the first
// within -180..180.
std::vector<LonLat> Unwrapped(std::span<const LonLat> line) {
  std::vector<LonLat> u;
  u.reserve(line.size() + 1);
  for (size_t i = 0; i < line.size(); ++i) {
    if (i == 0) u.push_back({std::remainder(line[0].Lon, 360.0), line[0].Lat});
    else u.push_back({u.back().Lon + LonStep(line[i - 1].Lon, line[i].Lon), line[i].Lat});
  }
  return u;
}

// The shifts by whole turns that bring some of [lo, hi] into the box.
void ShiftsInto(const ClipRegion& r, double lo, double hi, std::vector<double>& shifts) {
  shifts.clear();
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  // A line on the box's edge stays on it whatever the rounding of its
  // longitudes.
  const double first = std::ceil((r.West - hi) / 360.0 - 1e-12), last = std::floor((r.East - lo) / 360.0 + 1e-12);
  for (double k = first; k <= last && shifts.size() < 8; ++k) shifts.push_back(k * 360.0);
}

void ClipLineToBox(const ClipRegion& r, std::span<const LonLat> line, std::vector<ViewPath>& out) {
  const std::vector<LonLat> u = Unwrapped(line);
  if (u.size() < 2) return;
  double lo = u[0].Lon, hi = lo;
  for (const LonLat& p : u) lo = std::min(lo, p.Lon), hi = std::max(hi, p.Lon);
  double south = u[0].Lat, north = south;
  for (const LonLat& p : u) south = std::min(south, p.Lat), north = std::max(north, p.Lat);
  std::vector<double> shifts;
  ShiftsInto(r, lo, hi, shifts);
  for (double s : shifts) {
    ViewPath piece;
    // Most lines lie wholly inside at one of their turns: nothing to cut.
    // (Their points, shifted, are what the cutting below would give.)
    if (lo + s >= r.West && hi + s <= r.East && south >= r.South && north <= r.North) {
      piece.reserve(u.size());
      for (const LonLat& p : u) piece.push_back({p.Lon + s, p.Lat});
      out.push_back(std::move(piece));
      continue;
    }
    auto flush = [&] {
      if (piece.size() >= 2) out.push_back(std::move(piece));
      piece.clear();
    };
    for (size_t i = 0; i + 1 < u.size(); ++i) {
      const double ax = u[i].Lon + s, ay = u[i].Lat, bx = u[i + 1].Lon + s, by = u[i + 1].Lat;
      // Liang-Barsky: the part of the segment inside the box.
      double t0 = 0, t1 = 1;
      const double dx = bx - ax, dy = by - ay;
      auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
          if (t > t1) return false;
          t0 = std::max(t0, t);
        } else {
          if (t < t0) return false;
          t1 = std::min(t1, t);
        }
        return true;
      };
      if (!(edge(-dx, ax - r.West) && edge(dx, r.East - ax) && edge(-dy, ay - r.South) && edge(dy, r.North - ay))) {
        flush();
        continue;
      }
      const ViewPoint p0{t0 == 0 ? ax : std::clamp(ax + t0 * dx, r.West, r.East), t0 == 0 ? ay : ay + t0 * dy};
      const ViewPoint p1{t1 == 1 ? bx : std::clamp(ax + t1 * dx, r.West, r.East), t1 == 1 ? by : ay + t1 * dy};
      if (t0 > 0) flush();
      if (piece.empty()) piece.push_back(p0);
      piece.push_back(p1);
      if (t1 < 1) flush();
    }
    flush();
  }
}

// Sutherland-Hodgman against the box's four sides, in the plane of
// longitude and latitude.
std::vector<LonLat> ClipPolygonToBox(const ClipRegion& r, std::vector<LonLat> poly) {
  // Most rings lie wholly inside: no side would change them.
  const bool wholly = std::all_of(poly.begin(), poly.end(), [&r](const LonLat& p) {
    return p.Lon >= r.West && p.Lon <= r.East && p.Lat >= r.South && p.Lat <= r.North;
  });
  auto side = [&poly](auto inside, auto cross) {
    std::vector<LonLat> next;
    next.reserve(poly.size() + 4);
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      const LonLat& a = poly[(i + n - 1) % n];
      const LonLat& b = poly[i];
      const bool ia = inside(a), ib = inside(b);
      if (ib) {
        if (!ia) next.push_back(cross(a, b));
        next.push_back(b);
      } else if (ia) {
        next.push_back(cross(a, b));
      }
    }
    poly.swap(next);
  };
  auto atLon = [](double x) {
    return [x](const LonLat& a, const LonLat& b) {
      const double t = (x - a.Lon) / (b.Lon - a.Lon);
      return LonLat{x, a.Lat + t * (b.Lat - a.Lat)};
    };
  };
  auto atLat = [](double y) {
    return [y](const LonLat& a, const LonLat& b) {
      const double t = (y - a.Lat) / (b.Lat - a.Lat);
      return LonLat{a.Lon + t * (b.Lon - a.Lon), y};
    };
  };
  if (!wholly) side([&](const LonLat& p) { return p.Lon >= r.West; }, atLon(r.West));
  if (!wholly && !poly.empty()) side([&](const LonLat& p) { return p.Lon <= r.East; }, atLon(r.East));
  if (!wholly && !poly.empty()) side([&](const LonLat& p) { return p.Lat >= r.South; }, atLat(r.South));
  if (!wholly && !poly.empty()) side([&](const LonLat& p) { return p.Lat <= r.North; }, atLat(r.North));
  // Repeats that the sides left behind.
  std::vector<LonLat> kept;
  kept.reserve(poly.size());
  for (const LonLat& p : poly)
    if (kept.empty() || !(p == kept.back())) kept.push_back(p);
  while (kept.size() > 1 && kept.front() == kept.back()) kept.pop_back();
  return kept;
}

double PlaneArea(std::span<const LonLat> poly) {
  double a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const LonLat& p = poly[i];
    const LonLat& q = poly[(i + 1) % n];
    a += (p.Lon - q.Lon) * (p.Lat + q.Lat);
  }
  return a / 2;
}

void EmitPolygon(const std::vector<LonLat>& poly, std::vector<ViewPath>& out) {
  if (poly.size() < 3) return;
  ViewPath path;
  path.reserve(poly.size());
  for (const LonLat& p : poly) path.push_back({p.Lon, p.Lat});
  out.push_back(std::move(path));
}

void ClipRingToBox(const ClipRegion& r, std::span<const LonLat> ring, int turns, std::vector<ViewPath>& out) {
  const std::vector<LonLat> u = Unwrapped(ring);
  if (turns == 0) {
    double lo = u[0].Lon, hi = lo;
    for (const LonLat& p : u) lo = std::min(lo, p.Lon), hi = std::max(hi, p.Lon);
    std::vector<double> shifts;
    ShiftsInto(r, lo, hi, shifts);
    for (double s : shifts) {
      std::vector<LonLat> copy = u;
      for (LonLat& p : copy) p.Lon += s;
      EmitPolygon(ClipPolygonToBox(r, std::move(copy)), out);
    }
    // A ring whose left is the outside of its flat drawing holds both poles:
    // the whole box, less what the ring leaves out.
    if (PlaneArea(u) < 0) out.push_back(RegionOutline(r));
    return;
  }
  // A ring round a pole: drawn flat it is one turn of an endless band. Turns
  // enough to cross the box are laid end to end, and closed through the
  // pole on the ring's left.
  const double period = 360.0 * turns;
  const int copies = int(std::ceil((r.East - r.West) / std::fabs(period))) + 2;
  std::vector<LonLat> band;
  band.reserve(u.size() * size_t(2 * copies + 1) + 2);
  // Each turn begins where the one before it ends.
  for (int k = -copies; k <= copies; ++k)
    for (const LonLat& p : u) band.push_back({p.Lon + k * period, p.Lat});
  const double pole = turns > 0 ? 90.0 : -90.0;
  band.push_back({band.back().Lon, pole});
  band.push_back({band.front().Lon, pole});
  EmitPolygon(ClipPolygonToBox(r, std::move(band)), out);
}

// ---- the circle ----------------------------------------------------------

// The line with no edge longer than kLongestEdge degrees, the longitudes
// made continuous; closed adds the ring's last edge back to its start.
std::vector<LonLat> Densified(std::span<const LonLat> line, bool closed, double longest) {
  std::vector<LonLat> d;
  const size_t n = line.size();
  d.reserve(n + 8);
  const size_t edges = closed ? n : n - 1;
  if (n == 0) return d;
  d.push_back(line[0]);
  LonLat at = line[0];
  for (size_t i = 0; i < edges; ++i) {
    const LonLat& b = line[(i + 1) % n];
    const double dLon = LonStep(at.Lon, b.Lon), dLat = b.Lat - at.Lat;
    const double length = std::max(std::fabs(dLon), std::fabs(dLat));
    const int steps = std::isfinite(length) ? int(std::min(std::ceil(length / longest), 4096.0)) : 1;
    for (int s = 1; s <= steps; ++s) {
      const double t = double(s) / steps;
      d.push_back({at.Lon + t * dLon, at.Lat + t * dLat});
    }
    at = d.back();
  }
  if (closed) d.pop_back();  // the start again
  return d;
}

class CircleClip {
 public:
  explicit CircleClip(const ClipRegion& r)
      : region_(r), frame_(r.Centre), cosRadius_(std::cos(r.Radius)),
        longest_(std::min({kLongestEdge, r.Radius / DEG / 4, (180.0 - r.Radius / DEG) / 4})) {}

  bool Inside(LonLat p) const { return frame_.CosDistance(p) >= cosRadius_; }

  // The point where the edge from `out` (outside) to `in` (inside) meets the
  // circle, placed on it.
  ViewPoint Crossing(LonLat out, LonLat in) const {
    const double dLon = in.Lon - out.Lon, dLat = in.Lat - out.Lat;
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (Inside({out.Lon + mid * dLon, out.Lat + mid * dLat}) ? hi : lo) = mid;
    }
    const LonLat at{out.Lon + hi * dLon, out.Lat + hi * dLat};
    const LonLat on = frame_.At(region_.Radius, frame_.Azimuth(at));
    // The point keeps the longitude of the path it ends or begins.
    return {at.Lon + LonStep(at.Lon, on.Lon), on.Lat};
  }

  double Azimuth(const ViewPoint& p) const { return frame_.Azimuth({p.Lon, p.Lat}); }

  std::vector<LonLat> Prepare(std::span<const LonLat> line, bool closed) const {
    return Densified(line, closed, longest_);
  }

  const ClipRegion& Region() const { return region_; }
  const CentredFrame& Frame() const { return frame_; }

 private:
  ClipRegion region_;
  CentredFrame frame_;
  double cosRadius_;
  double longest_;
};

void ClipLineToCircle(const ClipRegion& r, std::span<const LonLat> line, std::vector<ViewPath>& out) {
  const CircleClip clip(r);
  const std::vector<LonLat> d = clip.Prepare(line, false);
  ViewPath piece;
  auto flush = [&] {
    if (piece.size() >= 2) out.push_back(std::move(piece));
    piece.clear();
  };
  for (size_t i = 0; i < d.size(); ++i) {
    const bool in = clip.Inside(d[i]);
    if (i > 0) {
      const bool was = clip.Inside(d[i - 1]);
      if (was && !in) {
        piece.push_back(clip.Crossing(d[i], d[i - 1]));
        flush();
      } else if (!was && in) {
        piece.push_back(clip.Crossing(d[i - 1], d[i]));
      }
    }
    if (in) piece.push_back({d[i].Lon, d[i].Lat});
  }
  flush();
}

// One piece of a ring inside the circle, from where it enters to where it
// leaves, with the azimuths of its ends.
struct Piece {
  ViewPath Points;
  double In = 0, Out = 0;
};

void ClipRingToCircle(const ClipRegion& r, std::span<const LonLat> ring, std::vector<ViewPath>& out) {
  const CircleClip clip(r);
  const std::vector<LonLat> d = clip.Prepare(ring, true);
  const size_t n = d.size();
  if (n < 3) return;
  std::vector<char> inside(n);
  size_t firstOut = n;
  for (size_t i = 0; i < n; ++i) {
    inside[i] = clip.Inside(d[i]);
    if (!inside[i] && firstOut == n) firstOut = i;
  }
  if (firstOut == n) {
    // All of it is seen: its region, and the circle's rim too when the
    // region holds the point opposite the centre.
    ViewPath path;
    for (const LonLat& p : d) path.push_back({p.Lon, p.Lat});
    out.push_back(std::move(path));
    const Vec3 c = clip.Frame().Centre();
    if (LeftContains(d, ToLonLat({-c.X, -c.Y, -c.Z}))) out.push_back(RegionOutline(r));
    return;
  }
  std::vector<Piece> pieces;
  Piece piece;
  bool open = false;
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = (firstOut + k) % n, h = (firstOut + k - 1) % n;
    // Longitudes stay continuous within a piece.
    LonLat b = d[i];
    if (open) b.Lon = piece.Points.back().Lon + LonStep(piece.Points.back().Lon, b.Lon);
    if (inside[h] && inside[i]) {
      piece.Points.push_back({b.Lon, b.Lat});
    } else if (!inside[h] && inside[i]) {
      piece = {};
      piece.Points.push_back(clip.Crossing(d[h], d[i]));
      b.Lon = piece.Points.back().Lon + LonStep(piece.Points.back().Lon, b.Lon);
      piece.Points.push_back({b.Lon, b.Lat});
      open = true;
    } else if (inside[h] && !inside[i]) {
      ViewPoint x = clip.Crossing(d[i], d[h]);
      x.Lon = piece.Points.back().Lon + LonStep(piece.Points.back().Lon, x.Lon);
      piece.Points.push_back(x);
      piece.In = clip.Azimuth(piece.Points.front());
      piece.Out = clip.Azimuth(piece.Points.back());
      pieces.push_back(std::move(piece));
      piece = {};
      open = false;
    }
  }
  if (pieces.empty()) {
    // Nothing of the ring is seen: the circle is all inside its region or
    // all outside.
    if (LeftContains(d, r.Centre)) out.push_back(RegionOutline(r));
    return;
  }
  // Joined along the circle counter-clockwise: the region stays on the left.
  std::vector<char> used(pieces.size(), 0);
  for (size_t s = 0; s < pieces.size(); ++s) {
    if (used[s]) continue;
    ViewPath joined;
    size_t at = s;
    for (size_t guard = 0; guard <= pieces.size(); ++guard) {
      used[at] = 1;
      for (const ViewPoint& p : pieces[at].Points) joined.push_back(p);
      joined.back().AlongCircle = true;
      size_t next = s;
      double best = 2 * Pi;
      for (size_t q = 0; q < pieces.size(); ++q) {
        if (used[q] && q != s) continue;
        double turn = std::fmod(pieces[q].In - pieces[at].Out, 2 * Pi);
        if (turn < 0) turn += 2 * Pi;
        if (turn < best) best = turn, next = q;
      }
      if (next == s) break;
      at = next;
    }
    if (joined.size() >= 2) out.push_back(std::move(joined));
  }
}

}  // namespace

bool RegionContains(const ClipRegion& r, LonLat p) {
  if (r.Kind == ClipRegion::Shape::Circle) return CircleClip(r).Inside(p);
  if (!(p.Lat >= r.South && p.Lat <= r.North)) return false;
  const double lon = std::remainder(p.Lon, 360.0);
  for (double s : {-360.0, 0.0, 360.0})
    if (lon + s >= r.West && lon + s <= r.East) return true;
  return false;
}

ViewPath RegionOutline(const ClipRegion& r) {
  if (r.Kind == ClipRegion::Shape::Circle) {
    const CentredFrame frame(r.Centre);
    ViewPath ring;
    for (int q = 0; q < 4; ++q) {
      const LonLat p = frame.At(r.Radius, q * Pi / 2);
      ring.push_back({p.Lon, p.Lat, true});
    }
    return ring;
  }
  return {{r.West, r.South}, {r.East, r.South}, {r.East, r.North}, {r.West, r.North}};
}

void ClipLine(const ClipRegion& r, std::span<const LonLat> line, std::vector<ViewPath>& out) {
  // A point that is no number breaks the line; a latitude past a pole is
  // taken as the pole.
  std::vector<LonLat> part;
  auto flush = [&] {
    if (part.size() >= 2) {
      if (r.Kind == ClipRegion::Shape::Circle) ClipLineToCircle(r, part, out);
      else ClipLineToBox(r, part, out);
    }
    part.clear();
  };
  for (const LonLat& p : line) {
    if (!std::isfinite(p.Lon) || !std::isfinite(p.Lat)) {
      flush();
      continue;
    }
    part.push_back({p.Lon, std::clamp(p.Lat, -90.0, 90.0)});
  }
  flush();
}

std::vector<LonLat> KeptRingPoints(std::span<const LonLat> ring) {
  // Repeated points, and the closing repeat of the first, say nothing.
  std::vector<LonLat> kept;
  kept.reserve(ring.size());
  for (const LonLat& p : ring) {
    if (!std::isfinite(p.Lon) || !std::isfinite(p.Lat)) continue;
    const LonLat q{p.Lon, std::clamp(p.Lat, -90.0, 90.0)};
    if (kept.empty() || !(q == kept.back())) kept.push_back(q);
  }
  while (kept.size() > 1 && kept.front() == kept.back()) kept.pop_back();
  return kept;
}

void ClipRing(const ClipRegion& r, std::span<const LonLat> ring, std::vector<ViewPath>& out) {
  std::vector<LonLat> kept = KeptRingPoints(ring);
  if (kept.size() < 3) return;
  // A ring that bounds no area (its points on one line, or going out and
  // back) has no inside: either side would be a guess.
  const RingMeasure measure = MeasureRing(kept);
  const double area = measure.LeftArea;
  if (std::min(area, 4 * Pi - area) < kNoArea) return;
  // The smaller side on the left: the ring's inside.
  const bool turned = area > 2 * Pi;
  if (turned) std::reverse(kept.begin(), kept.end());
  ClipOrientedRing(r, kept, turned ? PoleTurns(kept) : measure.PoleTurns, out);
}

void ClipOrientedRing(const ClipRegion& r, std::span<const LonLat> ring, int poleTurns, std::vector<ViewPath>& out) {
  if (ring.size() < 3) return;
  if (r.Kind == ClipRegion::Shape::Circle) ClipRingToCircle(r, ring, out);
  else ClipRingToBox(r, ring, poleTurns, out);
}

}  // namespace klux
