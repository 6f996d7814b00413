// The map parameter dialogs that the menus open: limits and standard parallels.
#pragma once
#include <cstdint>
#include <string>

#include "model/mode_word.h"

namespace klux {

struct Program;

// The map parameter dialogs, chosen by the mode:
// - "GRID VALUES": "LATITUDE AND LONGITUDE LIMITS" (proposing the
//   projection's defaults the first time it is opened for a projection);
// - "STD PARALLELS": "SELECTION OF STANDARD PARALLELS", or a notice for a
//   projection that has none;
// - "DEFAULT.GRID": the start-up map, converted without a window.
// A dialog is left only with values that pass every check.
void EditMapParameters(Program& p, Mode mode);

// The projection whose standard parallels were last accepted; 0 before any.
int16_t& StdParallelsProjection(Program& p);

}  // namespace klux
