// The map of "Run" on a running program, and the status lines it shows while files are read.
#pragma once
#include <string>

#include "mapdata/draw_map.h"

namespace klux {

struct Program;
class ScreenFillAreas;

// The map of "Run", on the screen and into the files the Run's requests ask
// for, with the status line, Esc and the error windows. A file error sets
// Result to GridDiskError in the graticule; the grid requests are used up
// unless the graticule was stopped by Esc. The screen is the caller's to
// prepare and the design's mapping to set.
MapProgress DrawRunMap(Program& p);

// The same map from the same design onto the screen alone: `runs` are the
// requests it takes its files from instead of the Run's (none, for a map
// drawn again after the design was turned by hand, which writes no file and
// leaves the Run's requests for the next Run).
MapProgress DrawRunMap(Program& p, RunRequests& runs);

// The areas the program's screen fills, made when first asked for.
ScreenFillAreas& ProgramFillAreas(Program& p);

// The status line while a file is read: its name and the record counter.
std::string BoundaryStatusLine(const std::string& fileName, int textCols);

// The status line after a file that has something to tell: its name and
// the notice in place of the record counter.
std::string BoundaryNoticeLine(const std::string& fileName, const std::string& notice, int textCols);

}  // namespace klux
