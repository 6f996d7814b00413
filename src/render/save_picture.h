// Saving the current design as a picture from the running program.
#pragma once
#include <string>

#include "model/map_design.h"

namespace klux {

struct Program;

// The host key that saves the current design as a picture: Ctrl+S, which
// the menus do not use.
inline constexpr int kSavePictureKey = 19;

// The name first offered: the last design file's directory and name with
// ".PNG", or MAP.PNG in `currentDirectory` ("C:\MAPS") when there is none.
std::string DefaultPictureName(const MapDesign& design, const std::string& currentDirectory);

// Asks for a PNG, SVG, PDF, TIF (GeoTIFF), GPK (GeoPackage) or GEO
// (GeoJSON) name in a one-line window and renders the current design into
// it as the batch render does, with Esc to stop. The
// outcome ("Saved NAME.PNG", or why not) is shown at the right end of the
// status line.
void SavePicture(Program& p);

}  // namespace klux
