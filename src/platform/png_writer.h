// Screenshots of the emulated display as PNG files.
#pragma once
#include <string>

namespace klux {

class Screen;

// Writes the screen as a 16-colour palette PNG at the mode's own resolution. Returns an
// empty text on success, else what went wrong.
std::string WriteScreenPng(const Screen& screen, const std::string& path);

}  // namespace klux
