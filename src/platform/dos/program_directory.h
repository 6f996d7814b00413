// The host directory of the running executable.
#pragma once
#include <string>

namespace klux {

// The host directory that holds the running executable (where the font files
// lie beside it), without a trailing "/"; "" when the host cannot tell.
std::string ProgramDirectory();

}  // namespace klux
