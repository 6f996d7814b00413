// Douglas-Peucker simplification without recursion, reusing its buffers between lines.
#include "render/line_simplify.h"

#include <cstdint>
#include <utility>

namespace klux {

void SimplifyLine(std::vector<PagePoint>& line, double tolerance) {
  if (line.size() < 3) return;
  const double limit = tolerance * tolerance;
  // Kept between calls: a map passes thousands of lines, each of which would
  // otherwise allocate both.
  thread_local std::vector<uint8_t> keep;
  thread_local std::vector<std::pair<size_t, size_t>> spans;
  keep.assign(line.size(), 0);
  keep.front() = keep.back() = 1;
  // Spans still to look at, kept on a stack rather than by recursion: a line
  // may have many thousands of points.
  spans.clear();
  spans.push_back({0, line.size() - 1});
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    // The square of each point's distance from the segment first-last.
    const PagePoint a = line[first];
    const double dx = line[last].X - a.X, dy = line[last].Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double farthest = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
      const PagePoint& p = line[i];
      double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
      t = t < 0 ? 0 : t > 1 ? 1 : t;
      const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
      const double d = ex * ex + ey * ey;
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest <= limit) continue;
    keep[at] = 1;
    spans.push_back({first, at});
    spans.push_back({at, last});
  }
  size_t out = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (keep[i]) line[out++] = line[i];
  line.resize(out);
}

}  // namespace klux
