// Where a map text lands on the vector page, shared by the PIC and CGM pictures.
#pragma once
#include <cstdint>

#include "model/map_design.h"

namespace klux {

// Where a map text goes on the 3200 x 2310 vector page, and its character
// width there. Taken from the text's box on the screen, not from the
// projection; not clamped.
struct TextPagePosition {
  int32_t X = 0, Y = 0, Width = 0;
};

// maxX is the last pixel column, mapAreaHeight the height of the map area.
TextPagePosition PlaceTextOnPage(const MapText& text, double extentAspect, int maxX, int mapAreaHeight);

}  // namespace klux
