// The framebuffer's pixels, palette, viewport, lines, fills and image copies.
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace klux {

// Every pixel starts at colour 0, and the viewport covers the whole screen until SetViewport
// narrows it.
Screen::Screen(const VideoMode& mode)
    : mode_(mode),
      pixels_(size_t(mode.width) * size_t(mode.height), 0),
      palette_(DefaultPalette(mode)) {
  ResetViewport();
}

// Corners may come in either order and are swapped first, then each edge is clamped on its own. On
// a 640 by 350 screen, (700, -5, 10, 300) becomes left 10, right 639, top 0, bottom 300.
void Screen::SetViewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  viewLeft_ = std::clamp(x1, 0, Width() - 1);
  viewTop_ = std::clamp(y1, 0, Height() - 1);
  viewRight_ = std::clamp(x2, 0, Width() - 1);
  viewBottom_ = std::clamp(y2, 0, Height() - 1);
}

void Screen::ResetViewport() { SetViewport(0, 0, Width() - 1, Height() - 1); }

void Screen::PutPixel(int x, int y, int color) {
  // The offset is added in long so that a coordinate near INT_MAX cannot overflow. A point outside
  // the viewport is dropped rather than wrapped.
  long sx = long(x) + viewLeft_, sy = long(y) + viewTop_;
  if (sx < viewLeft_ || sx > viewRight_ || sy < viewTop_ || sy > viewBottom_) return;
  At(int(sx), int(sy)) = Fold(color);
}

int Screen::GetPixel(int x, int y) const {
  long sx = long(x) + viewLeft_, sy = long(y) + viewTop_;
  if (sx < viewLeft_ || sx > viewRight_ || sy < viewTop_ || sy > viewBottom_) return 0;
  return At(int(sx), int(sy));
}

namespace {

// Liang-Barsky: cuts the segment to the box; false when nothing is left.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
  // Each of the four edges gives a pair: p is the motion towards the edge and q is the distance to
  // it. Entering edges raise t0 and leaving edges lower t1. For example, x from -10 to 10 against
  // left 0 gives r = -10 / -20 = 0.5, so t0 = 0.5 and the new x1 is 0.
  double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      double r = q[i] / p[i];
      if (p[i] < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
    }
  }
  // The new start is kept apart because x2 and y2 must still be computed from the unclipped x1 and
  // y1.
  double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace

void Screen::Line(int x1, int y1, int x2, int y2, int color) {
  const uint8_t c = Fold(color);
  long ax = long(x1) + viewLeft_, ay = long(y1) + viewTop_;
  long bx = long(x2) + viewLeft_, by = long(y2) + viewTop_;
  // Lines that reach far off the screen are cut to a margin around the
  // viewport first, so that a wild coordinate costs no time; nearby lines
  // keep their exact pixel path.
  constexpr long kMargin = 4096;
  auto far = [&](long x, long y) {
    return x < viewLeft_ - kMargin || x > viewRight_ + kMargin || y < viewTop_ - kMargin ||
           y > viewBottom_ + kMargin;
  };
  // The far segment is cut to the viewport grown by 2 pixels. After rounding, the end points may
  // lie just outside the viewport, where the per-pixel test below drops them instead of drawing a
  // stray pixel on the edge.
  if (far(ax, ay) || far(bx, by)) {
    double fx1 = double(ax), fy1 = double(ay), fx2 = double(bx), fy2 = double(by);
    if (!ClipSegment(fx1, fy1, fx2, fy2, viewLeft_ - 2.0, viewTop_ - 2.0, viewRight_ + 2.0,
                     viewBottom_ + 2.0))
      return;
    ax = std::lround(fx1);
    ay = std::lround(fy1);
    bx = std::lround(fx2);
    by = std::lround(fy2);
  }
  // This is Bresenham with dy kept negative, so err = dx + dy weighs both axes at once. A step may
  // move x, y or both. Each pixel is tested against the viewport on its own, so a line may enter
  // and leave it.
  long dx = std::labs(bx - ax), dy = -std::labs(by - ay);
  long sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  long err = dx + dy;
  for (;;) {
    if (ax >= viewLeft_ && ax <= viewRight_ && ay >= viewTop_ && ay <= viewBottom_)
      At(int(ax), int(ay)) = c;
    // The test comes after plotting, so both end points are drawn, and a line from a point to
    // itself draws that single pixel.
    if (ax == bx && ay == by) break;
    long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Screen::Rectangle(int x1, int y1, int x2, int y2, int color) {
  Line(x1, y1, x2, y1, color);
  Line(x2, y1, x2, y2, color);
  Line(x2, y2, x1, y2, color);
  Line(x1, y2, x1, y1, color);
}

void Screen::FillRectangle(int x1, int y1, int x2, int y2, int color) {
  const uint8_t c = Fold(color);
  // After the corners are ordered, translated and clamped, a rectangle wholly outside the viewport
  // leaves l > r or t > b and the loops draw nothing.
  long l = std::min(x1, x2) + long(viewLeft_), r = std::max(x1, x2) + long(viewLeft_);
  long t = std::min(y1, y2) + long(viewTop_), b = std::max(y1, y2) + long(viewTop_);
  l = std::max<long>(l, viewLeft_);
  t = std::max<long>(t, viewTop_);
  r = std::min<long>(r, viewRight_);
  b = std::min<long>(b, viewBottom_);
  for (long y = t; y <= b; ++y)
    for (long x = l; x <= r; ++x) At(int(x), int(y)) = c;
}

void Screen::FloodFill(int x, int y, int fillColor, int borderColor) {
  const uint8_t fill = Fold(fillColor), border = Fold(borderColor);
  long sx = long(x) + viewLeft_, sy = long(y) + viewTop_;
  if (sx < viewLeft_ || sx > viewRight_ || sy < viewTop_ || sy > viewBottom_) return;
  // A pixel is open while it is neither border nor already filled; without
  // the second test a fill colour equal to nothing on screen would loop.
  std::vector<uint8_t> done(pixels_.size(), 0);
  // px and py are screen coordinates here, already offset by the viewport.
  auto open = [&](long px, long py) {
    size_t i = size_t(py) * size_t(Width()) + size_t(px);
    return !done[i] && pixels_[i] != border;
  };
  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(int(sx), int(sy));
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!open(px, py)) continue;
    // The run is widened left and right while pixels stay open and inside the viewport. It is then
    // painted and marked done in one pass, so no pixel is filled twice.
    int l = px, r = px;
    while (l - 1 >= viewLeft_ && open(l - 1, py)) --l;
    while (r + 1 <= viewRight_ && open(r + 1, py)) ++r;
    for (int i = l; i <= r; ++i) {
      done[size_t(py) * size_t(Width()) + size_t(i)] = 1;
      At(i, py) = fill;
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < viewTop_ || ny > viewBottom_) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        bool o = open(i, ny);
        // Only the first pixel of each open stretch in the row above or below is pushed. A row
        // reading open, open, border, open pushes two seeds, which keeps the stack small.
        if (o && !inRun) stack.emplace_back(i, ny);
        inRun = o;
      }
    }
  }
}

Image Screen::GetImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image img;
  // An image larger than the screen can only read zeros beyond it; cap it so
  // a wild rectangle cannot ask for gigabytes.
  img.width = int(std::min<long>(long(x2) - x1 + 1, Width()));
  img.height = int(std::min<long>(long(y2) - y1 + 1, Height()));
  // Pixels beyond the viewport need no clipping here, because GetPixel returns 0 for them.
  img.pixels.assign(size_t(img.width) * size_t(img.height), 0);
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i)
      img.pixels[size_t(j) * size_t(img.width) + size_t(i)] = uint8_t(GetPixel(x1 + i, y1 + j));
  return img;
}

void Screen::PutImage(int x, int y, const Image& image, PutMode mode) {
  // With 16 colours the mask is 15. Xor of value 12 onto a pixel of 6 leaves 10, and replacing
  // writes v masked the same way.
  const uint8_t mask = uint8_t(Mode().colors - 1);
  for (int j = 0; j < image.height; ++j) {
    long sy = long(y) + j + viewTop_;
    if (sy < viewTop_ || sy > viewBottom_) continue;
    for (int i = 0; i < image.width; ++i) {
      long sx = long(x) + i + viewLeft_;
      if (sx < viewLeft_ || sx > viewRight_) continue;
      uint8_t v = image.pixels[size_t(j) * size_t(image.width) + size_t(i)];
      uint8_t& p = At(int(sx), int(sy));
      p = mode == PutMode::Xor ? uint8_t((p ^ v) & mask) : uint8_t(v & mask);
    }
  }
}

// The viewport is reset as well as the pixels, so later drawing counts from the screen's corner.
void Screen::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ResetViewport();
}

}  // namespace klux
