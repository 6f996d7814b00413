// Factors, offsets and the way back from a window pixel, computed without a window.
#include "platform/window_scaling.h"

#include <algorithm>
#include <cstdint>

namespace klux {

// The height comes from the width alone and the raster's height is not used: 640 x 200 gives 640 x
// 480, and 642 wide gives 481, since 1926 / 4 truncates.
PixelSize PictureSize(PixelSize raster) { return {raster.w, raster.w * 3 / 4}; }

int FirstWindowFactor(PixelSize picture, PixelSize usable) {
  if (picture.w <= 0 || picture.h <= 0) return 1;
  // k * w <= 0.9 * W, in whole numbers.
  const int64_t byWidth = int64_t(usable.w) * 9 / (int64_t(picture.w) * 10);
  const int64_t byHeight = int64_t(usable.h) * 9 / (int64_t(picture.h) * 10);
  // Each axis gives its own whole factor and the smaller one wins, never below 1. For example, a
  // 640 x 480 picture on a 1920 x 1080 area gives 17280 / 6400 = 2 by width and 9720 / 4800 = 2 by
  // height, so 2.
  return int(std::max<int64_t>(1, std::min(byWidth, byHeight)));
}

PictureLayout LayoutPicture(PixelSize raster, PixelSize output) {
  PictureLayout l;
  const PixelSize picture = PictureSize(raster);
  if (picture.w <= 0 || picture.h <= 0 || output.w <= 0 || output.h <= 0) return l;
  // The largest 4:3 rectangle in the output, centred.
  int w, h;
  // Cross-multiplying compares aspects without division. In a 1000 x 1000 output, 480000 <=
  // 640000, so the width fills and h = (480000 + 320) / 640 = 750, rounded to nearest.
  if (int64_t(output.w) * picture.h <= int64_t(output.h) * picture.w) {
    w = output.w;
    h = int((int64_t(output.w) * picture.h + picture.w / 2) / picture.w);
  } else {
    h = output.h;
    w = int((int64_t(output.h) * picture.w + picture.h / 2) / picture.h);
  }
  w = std::clamp(w, 1, output.w);
  h = std::clamp(h, 1, output.h);
  l.target = {(output.w - w) / 2, (output.h - h) / 2, w, h};
  // The factors are floored per axis. A 640 x 200 raster in a 1280 x 960 target gets 2 and 4, and
  // since 4 * 200 = 800 is not 960, exact stays false.
  l.prescaleX = std::max(1, w / raster.w);
  l.prescaleY = std::max(1, h / raster.h);
  l.exact = w == l.prescaleX * raster.w && h == l.prescaleY * raster.h;
  return l;
}

bool ModePixelAt(const PictureLayout& l, PixelSize raster, int px, int py, int& mx, int& my) {
  const PixelRect& t = l.target;
  // Points in the margin, or any point when the layout is empty, have no mode pixel.
  if (t.w <= 0 || t.h <= 0 || px < t.x || py < t.y || px >= t.x + t.w || py >= t.y + t.h) return false;
  // The mode pixel whose area holds the centre of the output pixel.
  mx = int((2 * int64_t(px - t.x) + 1) * raster.w / (2 * int64_t(t.w)));
  my = int((2 * int64_t(py - t.y) + 1) * raster.h / (2 * int64_t(t.h)));
  // This guards against rounding at the far edge pushing the index one past the raster.
  mx = std::clamp(mx, 0, raster.w - 1);
  my = std::clamp(my, 0, raster.h - 1);
  return true;
}

void OutputPixelOf(const PictureLayout& l, PixelSize raster, int mx, int my, int& px, int& py) {
  const PixelRect& t = l.target;
  // This uses the same centre rule as ModePixelAt in reverse; max(1) keeps a zero-sized raster
  // from dividing by zero.
  px = t.x + int((2 * int64_t(mx) + 1) * t.w / (2 * int64_t(std::max(1, raster.w))));
  py = t.y + int((2 * int64_t(my) + 1) * t.h / (2 * int64_t(std::max(1, raster.h))));
}

}  // namespace klux
