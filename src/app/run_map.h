#pragma once

namespace klux {

struct Program;

// "Run": fits the map to the screen, draws the graticule and then the
// boundary files, with Esc to stop and the two-tone beep at the end.
void RunMap(Program& p);

}  // namespace klux
