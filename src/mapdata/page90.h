#pragma once
#include <string>

#include "output/map_sink.h"

namespace klux {

struct Program;

// Reads and draws every boundary file of the design after the graticule,
// with the status line, Esc and the error windows, then writes the map texts
// and the end of the map. Returns false when the run ended early (Esc or a
// file error). Page90(p) draws on the screen and into the files the Run
// requests.
bool Page90(Program& p, MapSink& sink);
bool Page90(Program& p);

// The status line while a file is read: its name and the record counter.
std::string BoundaryStatusLine(const std::string& fileName, int textCols);

// The status line after a file that has something to tell: its name and
// the notice in place of the record counter.
std::string BoundaryNoticeLine(const std::string& fileName, const std::string& notice, int textCols);

}  // namespace klux
