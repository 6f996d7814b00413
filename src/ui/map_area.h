// The part of the screen the map is drawn in.
#pragma once
#include <cstdint>

namespace klux {

struct Program;

// The colour index of the map's background: the background of the normal
// text colour, in which Run clears the screen (1 on the EGA, EGAMONO and
// VGA, 0 on the others).
uint8_t MapBackgroundColor(Program& p);

// The graphics viewport of the map area: below the top text line.
void SetMapViewport(Program& p);

}  // namespace klux
