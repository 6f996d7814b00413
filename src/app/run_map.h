// "Run": the map fitted to the screen and drawn with the graticule and boundary files.
#pragma once
#include "mapdata/draw_map.h"

namespace klux {

struct Program;

// "Run": fits the map to the screen, draws the graticule and then the
// boundary files, with Esc to stop and the two-tone beep at the end. Returns
// how far the map got.
MapProgress RunMap(Program& p);

// The map drawn again, after its design was turned by hand, as Run draws the
// screen (every file, the status line, Esc to stop): but it writes no file,
// leaves the Run's requests and times as they were, and does not beep.
MapProgress RedrawMap(Program& p);

// Fills the screen below the top text line with the map's paper, as Run
// clears it before a map; the viewport is left as the whole screen.
void ClearMapPixels(Program& p);

}  // namespace klux
