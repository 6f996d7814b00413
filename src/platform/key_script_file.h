// The text of a --keys-file script.
#pragma once
#include <string>

namespace klux {

// The text of a key script file. Anything that cannot be read whole as a
// file (missing, a directory, unreadable) gives false; the program then
// refuses the option as it refuses a bad script.
bool ReadKeyScriptFile(const std::string& path, std::string& text);

}  // namespace klux
