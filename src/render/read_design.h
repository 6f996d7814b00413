// A design file read for --render and --crs.
#pragma once
#include <optional>
#include <string>

#include "model/map_design.h"

namespace klux {

// A design file's text turned into a design; "" or the one-line reason with
// the file's line.
std::string ReadRenderDesign(const std::string& fileName, MapDesign& design);

// The design drawn in --proj's catalogue projection instead of its own
// (nothing when --proj was not given): "" or the one line to show,
// "--proj +proj=merc: Mercator (merc) is not in the catalogue: ...".
std::string ApplyProjOption(const std::optional<std::string>& proj, MapDesign& design);

}  // namespace klux
