// Cutting lines and rings to the view's box and clipping them to its circle, on the sphere,
// and joining the cut rings again along the clip edge.
#include "sphere/sphere_clip.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;

// Edges longer than this (degrees), or than a quarter of the circle's radius
// or of the cap it leaves out, are split before a circle clip, so that no
// edge dips into the circle or the cap and out again unseen.
constexpr double kLongestEdge = 1.0;

// How far (degrees) inside a slit's slot a point must lie to be in it: a
// point put on the slot's side may come out a rounding (of a longitude up
// to 180) inside.
constexpr double kOnSlotSide = 1e-12;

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

// ---- the slits -------------------------------------------------------------

// The part [u0, u1] of the edge a -> b (0..1) that lies strictly inside the
// slot a slit leaves open: its gap either side of its meridian, beyond the
// equator. False when the edge keeps out of it or only touches it.
bool ThroughSlot(const ClipRegion& r, const ClipRegion::Slit& slit, const ViewPoint& a, const ViewPoint& b, double& u0,
                 double& u1) {
  const double west = slit.Lon - r.SlitGap, east = slit.Lon + r.SlitGap;
  double t0 = 0, t1 = 1;
  const double dx = b.Lon - a.Lon, dy = b.Lat - a.Lat;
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
  const bool hemisphere = slit.North ? edge(-dy, a.Lat) : edge(dy, -a.Lat);
  if (!(hemisphere && edge(-dx, a.Lon - west) && edge(dx, east - a.Lon)) || !(t1 > t0)) return false;
  // Only an edge that passes through the slot's inside is cut: one along
  // its side (where rounding may put it a hair either way) or along the
  // equator stays whole.
  const double mx = a.Lon + (t0 + t1) / 2 * dx, my = a.Lat + (t0 + t1) / 2 * dy;
  if (!(std::fabs(mx - slit.Lon) < r.SlitGap - kOnSlotSide && (slit.North ? my > 0 : my < 0))) return false;
  u0 = t0, u1 = t1;
  return true;
}

// A piece of a line inside the box cut where it passes a slit: its parts
// on either side, each ending on the slit's side of its own lobe.
void CutAtSlits(const ClipRegion& r, const ViewPath& line, std::vector<ViewPath>& out) {
  ViewPath piece;
  auto flush = [&] {
    if (piece.size() >= 2) out.push_back(std::move(piece));
    piece.clear();
  };
  std::vector<std::pair<double, double>> keep;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const ViewPoint& a = line[i];
    const ViewPoint& b = line[i + 1];
    // What of the edge is kept: [0, 1] less every slot it passes.
    keep.assign(1, {0.0, 1.0});
    for (const ClipRegion::Slit& slit : r.Slits) {
      double u0, u1;
      if (!ThroughSlot(r, slit, a, b, u0, u1)) continue;
      std::vector<std::pair<double, double>> next;
      for (auto [k0, k1] : keep) {
        if (u1 <= k0 || u0 >= k1) {
          next.push_back({k0, k1});
          continue;
        }
        if (u0 > k0) next.push_back({k0, u0});
        if (u1 < k1) next.push_back({u1, k1});
      }
      keep.swap(next);
    }
    const double dx = b.Lon - a.Lon, dy = b.Lat - a.Lat;
    auto at = [&](double t) -> ViewPoint {
      if (t == 0) return a;
      if (t == 1) return b;
      double lon = a.Lon + t * dx;
      // A cut point lies on the slot's side, never a rounding inside it.
      for (const ClipRegion::Slit& slit : r.Slits) {
        if (std::fabs(lon - (slit.Lon - r.SlitGap)) < 1e-9 * (1 + r.SlitGap)) lon = slit.Lon - r.SlitGap;
        if (std::fabs(lon - (slit.Lon + r.SlitGap)) < 1e-9 * (1 + r.SlitGap)) lon = slit.Lon + r.SlitGap;
      }
      return {lon, a.Lat + t * dy};
    };
    for (size_t k = 0; k < keep.size(); ++k) {
      const auto [k0, k1] = keep[k];
      if (k0 > 0) flush();
      if (piece.empty()) piece.push_back(at(k0));
      piece.push_back(at(k1));
      if (k1 < 1) flush();
    }
    if (keep.empty()) flush();
  }
  flush();
}

void ClipLineToBox(const ClipRegion& r, std::span<const LonLat> line, std::vector<ViewPath>& out) {
  if (!r.Slits.empty()) {
    std::vector<ViewPath> whole;
    ClipRegion box = r;
    box.Slits.clear();
    ClipLineToBox(box, line, whole);
    for (const ViewPath& piece : whole) CutAtSlits(r, piece, out);
    return;
  }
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
  // An interrupted map's area is the areas in each of its lobes, each closed
  // along its lobe's edges: filled together, they meet along the equator.
  if (!r.Slits.empty()) {
    for (const ClipRegion& lobe : RegionLobes(r)) ClipRingToBox(lobe, ring, turns, out);
    return;
  }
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

// `p` at the turn of the globe of `next` to it: the ring's last point and
// its first, where its longitudes start again, are a step apart, not a
// turn.
LonLat Beside(LonLat next, LonLat p) { return {next.Lon + LonStep(next.Lon, p.Lon), p.Lat}; }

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
      piece.Points.push_back(clip.Crossing(Beside(d[i], d[h]), d[i]));
      b.Lon = piece.Points.back().Lon + LonStep(piece.Points.back().Lon, b.Lon);
      piece.Points.push_back({b.Lon, b.Lat});
      open = true;
    } else if (inside[h] && !inside[i]) {
      ViewPoint x = clip.Crossing(Beside(d[h], d[i]), d[h]);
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
  for (double s : {-360.0, 0.0, 360.0}) {
    if (!(lon + s >= r.West && lon + s <= r.East)) continue;
    for (const ClipRegion::Slit& slit : r.Slits)
      if (std::fabs(lon + s - slit.Lon) < r.SlitGap - kOnSlotSide && (slit.North ? p.Lat > 0 : p.Lat < 0)) return false;
    return true;
  }
  return false;
}

std::vector<ClipRegion> RegionLobes(const ClipRegion& r) {
  if (r.Kind != ClipRegion::Shape::Box || r.Slits.empty()) return {r};
  std::vector<ClipRegion> lobes;
  for (bool north : {false, true}) {
    ClipRegion lobe = r;
    lobe.Slits.clear();
    lobe.South = north ? std::max(0.0, r.South) : r.South;
    lobe.North = north ? r.North : std::min(0.0, r.North);
    if (!(lobe.North > lobe.South)) continue;
    std::vector<double> cuts;
    for (const ClipRegion::Slit& slit : r.Slits)
      if (slit.North == north && slit.Lon - r.SlitGap > r.West && slit.Lon + r.SlitGap < r.East)
        cuts.push_back(slit.Lon);
    std::sort(cuts.begin(), cuts.end());
    double west = r.West;
    for (size_t i = 0; i <= cuts.size(); ++i) {
      lobe.West = west;
      lobe.East = i < cuts.size() ? cuts[i] - r.SlitGap : r.East;
      if (lobe.East > lobe.West) lobes.push_back(lobe);
      if (i < cuts.size()) west = cuts[i] + r.SlitGap;
    }
  }
  return lobes;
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
  if (r.Slits.empty()) return {{r.West, r.South}, {r.East, r.South}, {r.East, r.North}, {r.West, r.North}};
  // East along the south edge, up and down each southern slit to the
  // equator, up the east edge; west along the north edge, down and up each
  // northern slit; down the west edge.
  std::vector<double> south, north;
  for (const ClipRegion::Slit& slit : r.Slits) {
    if (!(slit.Lon - r.SlitGap > r.West && slit.Lon + r.SlitGap < r.East)) continue;
    (slit.North ? north : south).push_back(slit.Lon);
  }
  std::sort(south.begin(), south.end());
  std::sort(north.begin(), north.end(), std::greater<double>());
  const double g = r.SlitGap;
  ViewPath ring{{r.West, r.South}};
  for (double lon : south) {
    if (r.South < 0) ring.push_back({lon - g, r.South});
    ring.push_back({lon - g, 0});
    ring.push_back({lon + g, 0});
    if (r.South < 0) ring.push_back({lon + g, r.South});
  }
  ring.push_back({r.East, r.South});
  ring.push_back({r.East, r.North});
  for (double lon : north) {
    if (r.North > 0) ring.push_back({lon + g, r.North});
    ring.push_back({lon + g, 0});
    ring.push_back({lon - g, 0});
    if (r.North > 0) ring.push_back({lon - g, r.North});
  }
  ring.push_back({r.West, r.North});
  return ring;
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

void ClipRing(const ClipRegion& r, std::span<const LonLat> ring, std::vector<ViewPath>& out) {
  // Repeated points, and the closing repeat of the first, say nothing.
  std::vector<LonLat> kept;
  kept.reserve(ring.size());
  for (const LonLat& p : ring) {
    if (!std::isfinite(p.Lon) || !std::isfinite(p.Lat)) continue;
    const LonLat q{p.Lon, std::clamp(p.Lat, -90.0, 90.0)};
    if (kept.empty() || !(q == kept.back())) kept.push_back(q);
  }
  while (kept.size() > 1 && kept.front() == kept.back()) kept.pop_back();
  if (kept.size() < 3) return;
  // A ring that bounds no area (its points on one line, or going out and
  // back) has no inside: either side would be a guess.
  const RingMeasure measure = MeasureRing(kept);
  const double area = measure.LeftArea;
  if (std::min(area, 4 * Pi - area) < kNoArea) return;
  // The smaller side on the left, as SmallerSideLeft leaves it.
  const bool turned = area > 2 * Pi;
  if (turned) std::reverse(kept.begin(), kept.end());
  if (r.Kind == ClipRegion::Shape::Circle) ClipRingToCircle(r, kept, out);
  else ClipRingToBox(r, kept, turned ? PoleTurns(kept) : measure.PoleTurns, out);
}

}  // namespace klux
