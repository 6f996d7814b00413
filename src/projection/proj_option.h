// The words of --proj ("+proj=NAME +lon_0=... +lat_0=..."): a catalogue choice checked before
// PROJ sees it. Its own file as the parser of a command-line value.
#pragma once
#include <string>
#include <string_view>

#include "model/map_design.h"

namespace klux {

// Reads "+proj=NAME [+lon_0=DEGREES] [+lat_0=DEGREES] [+KEY=VALUE ...]"
// into `choice`: the centre's longitude and latitude are the program's (the
// globe is turned to them), the further parameters PROJ's, kept in the
// order given. Refused: a word that is no "+KEY[=VALUE]", a key given twice,
// a value of characters PROJ's parameters never hold, a centre out of
// range, and the keys that would change the sphere, its units or its
// placing (+R, +ellps, +units, +x_0, +k_0, +axis, ...), which are the
// design's. Returns "" or why not, in one line.
std::string ParseProjOption(std::string_view text, CatalogueChoice& choice);

// The choice as --proj takes it: "+proj=wintri +lon_0=150 +lat_0=45 ...".
std::string ProjOptionText(const CatalogueChoice& choice);

}  // namespace klux
