#pragma once
#include <string>

namespace klux {

struct Program;

// Reads and draws every boundary file of the design after the graticule.
// Returns false when the run ended early (Esc or a file error).
bool Page90(Program& p);

// The status line while a file is read: its name and the record counter.
std::string BoundaryStatusLine(const std::string& fileName, int textCols);

}  // namespace klux
