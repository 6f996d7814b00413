// The --crs command, kept beside the render because it reads designs the same way.
#pragma once
#include "platform/host_options.h"

namespace klux {

// The command `klux --crs DESIGN.CNF [--proj ...]`: the design's projection
// as a PROJ string and then as WKT2 on standard output, status 0; or one
// line on standard error and status 1 (2 for a command-line error).
int RunCrsCommand(const HostOptions& options);

// The command `klux --list-projections`: the catalogue of PROJ's
// projections, a line each, PROJ's name, a tab and its full name; status 0,
// or one line on standard error and status 1 when PROJ's module cannot be
// loaded.
int RunListProjectionsCommand(const HostOptions& options);

}  // namespace klux
