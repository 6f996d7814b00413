// The drawing styles of a boundary file, shared by the design, the dialogs and the drawing.
#pragma once
#include <cstdint>

namespace klux {

// The drawing styles of a boundary file (and of the graticule, 1 and 2).
enum PlotStyleValue : int16_t {
  kStyleLine = 1,
  kStylePoint = 2,
  kStyleOpenSquare = 3,
  kStyleSolidSquare = 4,
  kStyleOpenDiamond = 5,
  kStyleSolidDiamond = 6,
  kStyleOpenTriangle = 7,
  kStyleSolidTriangle = 8,
  kStyleCross = 9,
  kStyleText = 99,  // texts being written to a vector output: nothing drawn
};

}  // namespace klux
