// A convex window over a region of rings: the pieces of the rings' edges inside the window joined along the
// window's edge, the way that leaves no bridge between the pieces that the half-plane clipping leaves.
#include "sphere/plane_clip.h"

#include <algorithm>
#include <cmath>

namespace klux {
namespace {

// Twice the signed area of a closed ring: positive counter-clockwise.
double SignedArea2(const PlanePath& ring) {
  double sum = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const PlaneXY& a = ring[i];
    const PlaneXY& b = ring[(i + 1) % n];
    sum += a.X * b.Y - b.X * a.Y;
  }
  return sum;
}

bool InsideRing(const PlanePath& ring, PlaneXY p) {
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const PlaneXY& a = ring[i];
    const PlaneXY& b = ring[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

bool InsideRegion(std::span<const PlanePath> rings, PlaneXY p) {
  bool inside = false;
  for (const PlanePath& ring : rings)
    if (ring.size() >= 3 && InsideRing(ring, p)) inside = !inside;
  return inside;
}

// The convex ring counter-clockwise, with its box. A position on its edge
// is the number of its edge and the share of that edge behind the point:
// 0 <= position < the number of corners.
class Window {
 public:
  explicit Window(const PlanePath& convex) : v_(convex) {
    if (SignedArea2(v_) < 0) std::reverse(v_.begin(), v_.end());
    xmin_ = xmax_ = v_[0].X, ymin_ = ymax_ = v_[0].Y;
    for (const PlaneXY& p : v_) {
      xmin_ = std::min(xmin_, p.X), xmax_ = std::max(xmax_, p.X);
      ymin_ = std::min(ymin_, p.Y), ymax_ = std::max(ymax_, p.Y);
    }
  }
  size_t Corners() const { return v_.size(); }
  const PlaneXY& Corner(size_t i) const { return v_[i % v_.size()]; }

  // How far inside edge i the point lies, times the edge's length.
  double Side(size_t i, PlaneXY p) const {
    const PlaneXY& a = v_[i];
    const PlaneXY& b = v_[(i + 1) % v_.size()];
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
  }
  bool OutsideBox(PlaneXY p) const { return p.X < xmin_ || p.X > xmax_ || p.Y < ymin_ || p.Y > ymax_; }
  bool StrictlyOutside(PlaneXY p) const {
    if (OutsideBox(p)) return true;
    for (size_t i = 0; i < v_.size(); ++i)
      if (Side(i, p) < 0) return true;
    return false;
  }
  // The part t0..t1 of the segment a -> b inside the window, with the
  // edges it enters and leaves by (-1 where it starts or ends inside).
  bool Clip(PlaneXY a, PlaneXY b, double& t0, double& t1, int& in, int& out) const {
    if (std::max(a.X, b.X) < xmin_ || std::min(a.X, b.X) > xmax_ || std::max(a.Y, b.Y) < ymin_ ||
        std::min(a.Y, b.Y) > ymax_)
      return false;
    t0 = 0, t1 = 1, in = out = -1;
    for (size_t i = 0; i < v_.size(); ++i) {
      const double sa = Side(i, a), sb = Side(i, b);
      if (sa < 0 && sb < 0) return false;
      if (sa >= 0 && sb >= 0) continue;
      const double t = sa / (sa - sb);
      if (sa < 0) {
        if (t > t0) t0 = t, in = int(i);
      } else if (t < t1) {
        t1 = t, out = int(i);
      }
      if (t0 > t1) return false;
    }
    return true;
  }
  // The position of a point on edge i.
  double Position(size_t i, PlaneXY p) const {
    const PlaneXY& a = v_[i];
    const PlaneXY& b = v_[(i + 1) % v_.size()];
    const double dx = b.X - a.X, dy = b.Y - a.Y, length2 = dx * dx + dy * dy;
    const double share = length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0.0;
    const double at = double(i) + share;
    return at >= double(v_.size()) ? at - double(v_.size()) : at;
  }
  // The position of a point on the edge, by the edge it lies nearest.
  double PositionOnEdge(PlaneXY p) const {
    size_t nearest = 0;
    double least = INFINITY;
    for (size_t i = 0; i < v_.size(); ++i) {
      const PlaneXY& a = v_[i];
      const PlaneXY& b = v_[(i + 1) % v_.size()];
      const double length = std::hypot(b.X - a.X, b.Y - a.Y);
      const double off = length > 0 ? std::fabs(Side(i, p)) / length : std::hypot(p.X - a.X, p.Y - a.Y);
      if (off < least) least = off, nearest = i;
    }
    return Position(nearest, p);
  }
  // How far along the edge, counter-clockwise, `to` lies from `from`.
  double Ahead(double from, double to) const {
    const double d = to - from;
    return d < 0 ? d + double(v_.size()) : d;
  }

 private:
  PlanePath v_;
  double xmin_, xmax_, ymin_, ymax_;
};

// A piece of a ring's edge inside the window, from where it enters the
// window to where it leaves it.
struct Piece {
  PlanePath Points;
  double In = 0, Out = 0;
  bool Used = false;
};

PlaneXY Between(PlaneXY a, PlaneXY b, double t) { return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}; }

// The pieces of one ring inside the window; false when the ring lies
// inside it whole.
bool RingPieces(const Window& window, const PlanePath& ring, std::vector<Piece>& pieces) {
  const size_t n = ring.size();
  // From a corner outside, every piece begins and ends within the walk.
  size_t start = n;
  for (size_t i = 0; i < n && start == n; ++i)
    if (window.StrictlyOutside(ring[i])) start = i;
  if (start == n) return false;
  bool open = false;
  Piece piece;
  auto close = [&](double out) {
    piece.Out = out;
    open = false;
    // A ring that only touches the window leaves a point, not a piece.
    const bool point = std::all_of(piece.Points.begin(), piece.Points.end(), [&](const PlaneXY& p) {
      return p.X == piece.Points[0].X && p.Y == piece.Points[0].Y;
    });
    if (!point) pieces.push_back(std::move(piece));
    piece = Piece();
  };
  for (size_t k = 0; k < n; ++k) {
    const PlaneXY& a = ring[(start + k) % n];
    const PlaneXY& b = ring[(start + k + 1) % n];
    double t0, t1;
    int in, out;
    if (!window.Clip(a, b, t0, t1, in, out)) {
      // Only rounding leaves a piece open at a segment wholly outside.
      if (open) close(window.PositionOnEdge(piece.Points.back()));
      continue;
    }
    const PlaneXY from = Between(a, b, t0), to = Between(a, b, t1);
    if (!open) {
      piece.Points.push_back(from);
      piece.In = in >= 0 ? window.Position(size_t(in), from) : window.PositionOnEdge(from);
      open = true;
    }
    if (t1 > t0) piece.Points.push_back(to);
    if (t1 < 1) close(out >= 0 ? window.Position(size_t(out), to) : window.PositionOnEdge(to));
  }
  if (open) close(window.PositionOnEdge(piece.Points.back()));
  return true;
}

}  // namespace

std::vector<PlanePath> OrientRings(std::vector<PlanePath> rings) {
  for (size_t i = 0; i < rings.size(); ++i) {
    if (rings[i].size() < 3) continue;
    int depth = 0;
    for (size_t j = 0; j < rings.size(); ++j)
      if (j != i && rings[j].size() >= 3 && InsideRing(rings[j], rings[i][0])) ++depth;
    if ((SignedArea2(rings[i]) >= 0) != (depth % 2 == 0)) std::reverse(rings[i].begin(), rings[i].end());
  }
  return rings;
}

std::vector<PlanePath> ClipConvexToRegion(const PlanePath& convex, std::span<const PlanePath> oriented,
                                          std::vector<PlanePath>* edges) {
  std::vector<PlanePath> out;
  if (convex.size() < 3) return out;
  const Window window(convex);
  std::vector<Piece> pieces;
  for (const PlanePath& ring : oriented) {
    if (ring.size() < 3) continue;
    // A ring inside the window whole is a lobe of the region, or a hole in
    // it, within the window: as it is, filled even-odd with the rest.
    if (!RingPieces(window, ring, pieces)) out.push_back(ring);
  }
  if (pieces.empty()) {
    // No edge of the region crosses the window: it lies inside the region
    // whole, or outside.
    if (InsideRegion(oriented, window.Corner(0))) {
      out.push_back(convex);
      if (edges) {
        edges->push_back(convex);
        edges->back().push_back(convex[0]);
      }
    }
    return out;
  }
  // From where each piece leaves the window, counter-clockwise along the
  // window's edge to the next piece's entry, until the ring closes.
  for (Piece& first : pieces) {
    if (first.Used) continue;
    PlanePath ring;
    for (Piece* p = &first;;) {
      p->Used = true;
      ring.insert(ring.end(), p->Points.begin(), p->Points.end());
      Piece* next = nullptr;
      double reach = INFINITY;
      for (Piece& q : pieces) {
        if (q.Used && &q != &first) continue;
        const double ahead = window.Ahead(p->Out, q.In);
        if (ahead < reach) reach = ahead, next = &q;
      }
      if (!next) break;
      const size_t corner = size_t(std::floor(p->Out)) + 1;
      PlanePath edge{p->Points.back()};
      for (size_t at = corner; double(at) - p->Out < reach && at < corner + window.Corners(); ++at) {
        ring.push_back(window.Corner(at));
        edge.push_back(window.Corner(at));
      }
      edge.push_back(next->Points.front());
      if (edges && reach > 0) edges->push_back(std::move(edge));
      if (next == &first) break;
      p = next;
    }
    if (ring.size() >= 3) out.push_back(std::move(ring));
  }
  return out;
}

}  // namespace klux
