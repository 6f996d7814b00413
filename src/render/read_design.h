// A design file read for --render and --crs.
#pragma once
#include <string>

#include "model/map_design.h"

namespace klux {

// A design file's text turned into a design; "" or the one-line reason with
// the file's line.
std::string ReadRenderDesign(const std::string& fileName, MapDesign& design);

}  // namespace klux
