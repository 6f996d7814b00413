// "Run": the map fitted to the screen and drawn with the graticule and boundary files.
#pragma once
#include "mapdata/draw_map.h"

namespace klux {

struct Program;

// "Run": fits the map to the screen, draws the graticule and then the
// boundary files, with Esc to stop and the two-tone beep at the end. Returns
// how far the map got.
MapProgress RunMap(Program& p);

}  // namespace klux
