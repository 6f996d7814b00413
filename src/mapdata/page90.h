#pragma once
#include <string>

#include "core/display_setup.h"
#include "mapdata/file_plot_values.h"
#include "output/map_sink.h"

namespace klux {

struct Program;

// Reads and draws every boundary file of the design after the graticule.
// Returns false when the run ended early (Esc or a file error).
// The map texts and the end of a picture follow the last file. Page90(p)
// draws on the screen and into the files the Run requests.
bool Page90(Program& p, MapSink& sink);
bool Page90(Program& p);

// The layer of the boundary file in input slot slotNumber.
MapLayer BoundaryLayer(int slotNumber, const InputFileSlot& slot, const FilePlotValues& values,
                       const ColorSet& colors);

// The status line while a file is read: its name and the record counter.
std::string BoundaryStatusLine(const std::string& fileName, int textCols);

}  // namespace klux
