// The ink test over a rectangle of the screen raster.
#include "output/screen_raster.h"

namespace klux {

bool ScreenRaster::AnyInk(int x0, int x1, int y0, int y1) const {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Ink(x, y)) return true;
  return false;
}

}  // namespace klux
