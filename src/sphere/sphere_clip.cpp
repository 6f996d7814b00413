// Cutting lines and rings to the view's box and clipping them to its circle, on the sphere,
// and joining the cut rings again along the clip edge.
#include "sphere/sphere_clip.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "model/segment_span.h"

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
  SegmentSpan span;
  const double dx = b.Lon - a.Lon, dy = b.Lat - a.Lat;
  const bool hemisphere = slit.North ? span.Keep(-dy, a.Lat) : span.Keep(dy, -a.Lat);
  if (!(hemisphere && span.Keep(-dx, a.Lon - west) && span.Keep(dx, east - a.Lon)) || !(span.T1 > span.T0))
    return false;
  const double t0 = span.T0, t1 = span.T1;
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
      SegmentSpan span;
      const double dx = bx - ax, dy = by - ay;
      if (!span.KeepBox(ax, ay, dx, dy, r.West, r.East, r.South, r.North)) {
        flush();
        continue;
      }
      const double t0 = span.T0, t1 = span.T1;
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

// ---- areas ----------------------------------------------------------------

// One piece of an area's ring inside the region, from where it enters to
// where it leaves, with the places of its ends along the clip edge: the
// box's perimeter counter-clockwise from its south-west corner, or the
// circle's azimuth.
struct Piece {
  ViewPath Points;
  double In = 0, Out = 0;
};

// What an area's rings leave inside the region: the pieces to join along
// the edge, the rings seen whole, and whether the area holds the clip edge
// itself, which counts only where no ring reaches the edge.
struct AreaParts {
  std::vector<Piece> Pieces;
  std::vector<ViewPath> Whole;
  bool HoldsEdge = false;
  void AddWhole(ViewPath ring, bool holdsEdge) {
    Whole.push_back(std::move(ring));
    if (holdsEdge) HoldsEdge = !HoldsEdge;
  }
};

ViewPath AsViewPath(std::span<const LonLat> ring) {
  ViewPath path;
  path.reserve(ring.size());
  for (const LonLat& p : ring) path.push_back({p.Lon, p.Lat});
  return path;
}

// The pieces joined into closed rings: from where a piece leaves, along the
// edge counter-clockwise (the area on the left) to where the next one
// enters, of any ring. `along(joined, from, to)` adds the edge between.
template <class Along>
void JoinPieces(const std::vector<Piece>& pieces, double period, Along&& along, std::vector<ViewPath>& out) {
  std::vector<char> used(pieces.size(), 0);
  for (size_t s = 0; s < pieces.size(); ++s) {
    if (used[s]) continue;
    ViewPath joined;
    size_t at = s;
    for (size_t guard = 0; guard <= pieces.size(); ++guard) {
      used[at] = 1;
      joined.insert(joined.end(), pieces[at].Points.begin(), pieces[at].Points.end());
      size_t next = s;
      double best = period;
      for (size_t q = 0; q < pieces.size(); ++q) {
        if (used[q] && q != s) continue;
        double turn = std::fmod(pieces[q].In - pieces[at].Out, period);
        if (turn < 0) turn += period;
        if (turn < best) best = turn, next = q;
      }
      along(joined, pieces[at].Out, pieces[next].In);
      if (next == s) break;
      at = next;
    }
    if (joined.size() >= 3) out.push_back(std::move(joined));
  }
}

// The box's edge: places along it, and its corners between two places.
class BoxEdge {
 public:
  explicit BoxEdge(const ClipRegion& r) : r_(r), w_(r.East - r.West), h_(r.North - r.South) {}
  double Perimeter() const { return 2 * (w_ + h_); }
  bool Inside(LonLat p) const { return p.Lon >= r_.West && p.Lon <= r_.East && p.Lat >= r_.South && p.Lat <= r_.North; }
  // The place of a point on the edge (or a rounding off it): on the side it
  // is nearest.
  double At(const ViewPoint& p) const {
    const double west = std::fabs(p.Lon - r_.West), east = std::fabs(p.Lon - r_.East);
    const double south = std::fabs(p.Lat - r_.South), north = std::fabs(p.Lat - r_.North);
    const double nearest = std::min({west, east, south, north});
    if (nearest == south) return std::clamp(p.Lon - r_.West, 0.0, w_);
    if (nearest == east) return w_ + std::clamp(p.Lat - r_.South, 0.0, h_);
    if (nearest == north) return w_ + h_ + std::clamp(r_.East - p.Lon, 0.0, w_);
    return 2 * w_ + h_ + std::clamp(r_.North - p.Lat, 0.0, h_);
  }
  // The corners passed going counter-clockwise from one place to another.
  void Corners(ViewPath& path, double from, double to) const {
    const double period = Perimeter();
    double span = std::fmod(to - from, period);
    if (span < 0) span += period;
    const ViewPoint corners[4] = {{r_.West, r_.South}, {r_.East, r_.South}, {r_.East, r_.North}, {r_.West, r_.North}};
    const double places[4] = {0, w_, w_ + h_, 2 * w_ + h_};
    double passed[4];
    int order[4], count = 0;
    for (int k = 0; k < 4; ++k) {
      double d = std::fmod(places[k] - from, period);
      if (d < 0) d += period;
      if (d > 0 && d < span) passed[count] = d, order[count++] = k;
    }
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j)
        if (passed[j] < passed[i]) std::swap(passed[i], passed[j]), std::swap(order[i], order[j]);
    for (int i = 0; i < count; ++i) path.push_back(corners[order[i]]);
  }
  // The pieces of a path that begins outside the box (and, open, ends
  // outside it): Liang-Barsky on each edge, the box taken closed.
  void Pieces(std::span<const LonLat> path, bool closed, std::vector<Piece>& out) const {
    Piece piece;
    bool open = false;
    const size_t n = path.size(), edges = closed ? n : n - 1;
    for (size_t i = 0; i < edges; ++i) {
      const LonLat a = path[i], b = path[(i + 1) % n];
      const double dx = b.Lon - a.Lon, dy = b.Lat - a.Lat;
      SegmentSpan span;
      const bool meets = span.KeepBox(a.Lon, a.Lat, dx, dy, r_.West, r_.East, r_.South, r_.North);
      const double t0 = span.T0, t1 = span.T1;
      if (!meets) {
        // An edge that rounding puts outside after one inside leaves there.
        if (open) Close(piece, out), open = false;
        continue;
      }
      auto at = [&](double t, const LonLat& end) -> ViewPoint {
        if (t == 0) return {a.Lon, a.Lat};
        if (t == 1) return {end.Lon, end.Lat};
        return {std::clamp(a.Lon + t * dx, r_.West, r_.East), std::clamp(a.Lat + t * dy, r_.South, r_.North)};
      };
      const ViewPoint p0 = at(t0, b), p1 = at(t1, b);
      if (!open) {
        piece = {};
        piece.Points.push_back(p0);
        piece.In = At(p0);
        open = true;
      }
      if (p1.Lon != piece.Points.back().Lon || p1.Lat != piece.Points.back().Lat) piece.Points.push_back(p1);
      if (t1 < 1) Close(piece, out), open = false;
    }
    if (open) Close(piece, out);
  }

 private:
  void Close(Piece& piece, std::vector<Piece>& out) const {
    piece.Out = At(piece.Points.back());
    if (piece.Points.size() >= 2) out.push_back(std::move(piece));
    piece = {};
  }

  ClipRegion r_;
  double w_, h_;
};

// The signed area of a ring drawn flat in longitude and latitude: positive
// counter-clockwise.
double PlaneArea(std::span<const LonLat> poly) {
  double a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const LonLat& p = poly[i];
    const LonLat& q = poly[(i + 1) % n];
    a += (p.Lon - q.Lon) * (p.Lat + q.Lat);
  }
  return a / 2;
}

// A ring of the area in the box. `smallerLeft` is the ring with its smaller
// side on the left, `ring` the same with the area on the left.
// `turns` is the ring's PoleTurns.
void BoxRing(const ClipRegion& r, const BoxEdge& edge, std::span<const LonLat> smallerLeft, std::span<const LonLat> ring,
             int turns, AreaParts& parts) {
  const std::vector<LonLat> u = Unwrapped(ring);
  if (turns == 0) {
    double lo = u[0].Lon, hi = lo;
    for (const LonLat& p : u) lo = std::min(lo, p.Lon), hi = std::max(hi, p.Lon);
    std::vector<double> shifts;
    ShiftsInto(r, lo, hi, shifts);
    std::vector<LonLat> copy;
    // Drawn flat, a ring whose smaller side is the outside of the drawing
    // holds both poles, and the box's edge with them (once, whatever its
    // copies).
    bool holdsEdge = PlaneArea(Unwrapped(smallerLeft)) < 0;
    for (double s : shifts) {
      copy.clear();
      size_t firstOut = u.size();
      for (size_t i = 0; i < u.size(); ++i) {
        copy.push_back({u[i].Lon + s, u[i].Lat});
        if (firstOut == u.size() && !edge.Inside(copy.back())) firstOut = i;
      }
      if (firstOut == u.size()) {
        parts.AddWhole(AsViewPath(copy), holdsEdge);
        holdsEdge = false;
        continue;
      }
      std::rotate(copy.begin(), copy.begin() + std::ptrdiff_t(firstOut), copy.end());
      edge.Pieces(copy, true, parts.Pieces);
    }
    if (holdsEdge) parts.HoldsEdge = !parts.HoldsEdge;
    return;
  }
  // A ring round a pole: drawn flat it is one turn of an endless band. Turns
  // enough to cross the box are laid end to end, so that the band begins
  // and ends outside it; its pieces are joined along the box's edge, over
  // the pole on the area's side.
  const double period = 360.0 * turns;
  const int copies = int(std::ceil((r.East - r.West) / std::fabs(period))) + 2;
  std::vector<LonLat> band;
  band.reserve(u.size() * size_t(2 * copies + 1));
  for (int k = -copies; k <= copies; ++k)
    for (const LonLat& p : u) band.push_back({p.Lon + k * period, p.Lat});
  const size_t before = parts.Pieces.size();
  edge.Pieces(band, false, parts.Pieces);
  // Wholly north or south of the box, the band holds it when the box is
  // on the side of the band's smaller side.
  const int smallerTurns = smallerLeft.data() == ring.data() ? turns : PoleTurns(smallerLeft);
  if (parts.Pieces.size() == before && (smallerTurns > 0) == (u[0].Lat < r.South))
    parts.HoldsEdge = !parts.HoldsEdge;
}

// A ring of the area in the circle, as ClipRingToBox.
void CircleRing(const CircleClip& clip, std::span<const LonLat> smallerLeft, std::span<const LonLat> ring,
                AreaParts& parts) {
  const ClipRegion& r = clip.Region();
  const std::vector<LonLat> d = clip.Prepare(ring, true);
  const size_t n = d.size();
  if (n < 3) return;
  std::vector<char> inside(n);
  size_t firstOut = n;
  for (size_t i = 0; i < n; ++i) {
    inside[i] = clip.Inside(d[i]);
    if (!inside[i] && firstOut == n) firstOut = i;
  }
  const std::vector<LonLat> dSmaller = smallerLeft.data() == ring.data() ? d : clip.Prepare(smallerLeft, true);
  if (firstOut == n) {
    // All of it is seen: its region, and the circle's rim too when the
    // ring's smaller side holds the point opposite the centre.
    const Vec3 c = clip.Frame().Centre();
    parts.AddWhole(AsViewPath(d), LeftContains(dSmaller, ToLonLat({-c.X, -c.Y, -c.Z})));
    return;
  }
  Piece piece;
  bool open = false;
  const size_t before = parts.Pieces.size();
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
      parts.Pieces.push_back(std::move(piece));
      piece = {};
      open = false;
    }
  }
  // Nothing of the ring is seen: the circle is all inside its smaller side
  // or all outside.
  if (parts.Pieces.size() == before && LeftContains(dSmaller, r.Centre)) parts.HoldsEdge = !parts.HoldsEdge;
}

// The area's parts as closed rings: whole rings, and the pieces joined
// along the clip edge.
void EmitParts(const ClipRegion& r, const BoxEdge& box, AreaParts& parts, std::vector<ViewPath>& out) {
  for (ViewPath& ring : parts.Whole) out.push_back(std::move(ring));
  if (parts.Pieces.empty()) {
    if (parts.HoldsEdge) out.push_back(RegionOutline(r));
    return;
  }
  if (r.Kind == ClipRegion::Shape::Circle) {
    // Joined along the circle counter-clockwise.
    JoinPieces(
        parts.Pieces, 2 * Pi, [](ViewPath& path, double, double) { path.back().AlongCircle = true; }, out);
  } else {
    JoinPieces(
        parts.Pieces, box.Perimeter(), [&box](ViewPath& path, double from, double to) { box.Corners(path, from, to); },
        out);
  }
}

// A ring cleaned for clipping, its smaller side on the left; false when it
// bounds no area (its points on one line, or going out and back): either
// side would be a guess.
bool SmallerSideRing(std::span<const LonLat> ring, std::vector<LonLat>& kept) {
  kept = KeptRingPoints(ring);
  if (kept.size() < 3) return false;
  const double area = LeftArea(kept);
  if (std::min(area, 4 * Pi - area) < kNoArea) return false;
  if (area > 2 * Pi) std::reverse(kept.begin(), kept.end());
  return true;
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

void ClipArea(const ClipRegion& r, std::span<const AreaRing> rings, std::vector<ViewPath>& out) {
  // An interrupted map's area is the areas in each of its lobes, each closed
  // along its lobe's edges: filled together, they meet along the equator.
  if (!r.Slits.empty()) {
    for (const ClipRegion& lobe : RegionLobes(r)) ClipArea(lobe, rings, out);
    return;
  }
  AreaParts parts;
  const bool circle = r.Kind == ClipRegion::Shape::Circle;
  const BoxEdge box(r);
  const std::optional<CircleClip> clip = circle ? std::optional<CircleClip>(CircleClip(r)) : std::nullopt;
  std::vector<LonLat> smallerLeft, areaLeft;
  for (const AreaRing& ring : rings) {
    if (!SmallerSideRing(ring.Points, smallerLeft)) continue;
    // A hole has the area on its larger side.
    const bool larger = ring.Hole;
    if (larger) areaLeft.assign(smallerLeft.rbegin(), smallerLeft.rend());
    const std::vector<LonLat>& left = larger ? areaLeft : smallerLeft;
    if (circle) CircleRing(*clip, smallerLeft, left, parts);
    else BoxRing(r, box, smallerLeft, left, PoleTurns(left), parts);
  }
  EmitParts(r, box, parts, out);
}

void ClipRing(const ClipRegion& r, std::span<const LonLat> ring, std::vector<ViewPath>& out) {
  const AreaRing one{ring, false};
  ClipArea(r, std::span<const AreaRing>(&one, 1), out);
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

void ClipOrientedRing(const ClipRegion& r, std::span<const LonLat> ring, int poleTurns, std::vector<ViewPath>& out) {
  if (ring.size() < 3) return;
  if (!r.Slits.empty()) {
    for (const ClipRegion& lobe : RegionLobes(r)) ClipOrientedRing(lobe, ring, poleTurns, out);
    return;
  }
  AreaParts parts;
  const BoxEdge box(r);
  if (r.Kind == ClipRegion::Shape::Circle) CircleRing(CircleClip(r), ring, ring, parts);
  else BoxRing(r, box, ring, ring, poleTurns, parts);
  EmitParts(r, box, parts, out);
}

}  // namespace klux
