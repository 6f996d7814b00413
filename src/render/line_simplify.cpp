#include "render/line_simplify.h"

#include <cmath>
#include <utility>

namespace klux {
namespace {

// The square of the distance from p to the segment a-b.
double SegmentDistanceSquared(const PagePoint& p, const PagePoint& a, const PagePoint& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
  return ex * ex + ey * ey;
}

}  // namespace

void SimplifyLine(std::vector<PagePoint>& line, double tolerance) {
  if (line.size() < 3) return;
  const double limit = tolerance * tolerance;
  std::vector<bool> keep(line.size(), false);
  keep.front() = keep.back() = true;
  // Spans still to look at, kept on a stack rather than by recursion: a line
  // may have many thousands of points.
  std::vector<std::pair<size_t, size_t>> spans{{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
      const double d = SegmentDistanceSquared(line[i], line[first], line[last]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest <= limit) continue;
    keep[at] = true;
    spans.push_back({first, at});
    spans.push_back({at, last});
  }
  size_t out = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (keep[i]) line[out++] = line[i];
  line.resize(out);
}

}  // namespace klux
