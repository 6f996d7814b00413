// Screenshots of the emulated display: the picture as a PNG file and the
// text cells as text, for --screenshot and a key script's <Shot> and <Cells>.
#pragma once
#include <string>

namespace klux {

class Screen;

// Writes the screen as a 16-colour palette PNG at the mode's own resolution,
// as every host output is written (platform/atomic_output_file.h): the old
// file stays unless the new one is complete. Returns an empty text on
// success, else the reason.
std::string WriteScreenPng(const Screen& screen, const std::string& path);

// Writes the text cells' dump the same way; "" or the reason.
std::string WriteCellDump(const std::string& text, const std::string& path);

}  // namespace klux
