// The page preloads the program's own files (fonts, the world map) here.
#include "platform/dos/program_directory.h"

namespace klux {

std::string ProgramDirectory() { return "/klux"; }

}  // namespace klux
