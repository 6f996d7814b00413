// Placing the display on the canvas and mapping a canvas point back to a mode pixel.
#include "platform/web/canvas_view.h"

#include <algorithm>
#include <cmath>

namespace klux {

CanvasPicture PlacePicture(int modeWidth, int modeHeight, int canvasWidth, int canvasHeight, bool bare) {
  CanvasPicture p;
  modeWidth = std::max(1, modeWidth);
  modeHeight = std::max(1, modeHeight);
  if (bare) {
    p.width = modeWidth;
    p.height = modeHeight;
    return p;
  }
  // 4:3 in whole canvas pixels.
  const long long aspectW = 4, aspectH = 3;
  long long w = canvasWidth, h = canvasHeight;
  if (w * aspectH > h * aspectW)
    w = h * aspectW / aspectH;
  else
    h = w * aspectH / aspectW;
  p.width = int(std::max(1LL, w));
  p.height = int(std::max(1LL, h));
  p.x = (canvasWidth - p.width) / 2;
  p.y = (canvasHeight - p.height) / 2;
  p.factorX = std::max(1, p.width / modeWidth);
  p.factorY = std::max(1, p.height / modeHeight);
  p.exact = p.factorX * modeWidth == p.width && p.factorY * modeHeight == p.height;
  return p;
}

bool CanvasToModePixel(const CanvasPicture& picture, int modeWidth, int modeHeight, double cx,
                       double cy, int& mx, int& my) {
  const double dx = cx - picture.x, dy = cy - picture.y;
  const int w = std::max(1, picture.width), h = std::max(1, picture.height);
  const bool inside = dx >= 0 && dx < w && dy >= 0 && dy < h;
  // Multiplied before divided: a canvas pixel that is a mode pixel (the
  // bare page at 1x) stays that pixel, not the one before it by a rounding.
  mx = std::clamp(int(std::floor(dx * modeWidth / w)), 0, modeWidth - 1);
  my = std::clamp(int(std::floor(dy * modeHeight / h)), 0, modeHeight - 1);
  return inside;
}

}  // namespace klux
