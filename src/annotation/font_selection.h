// Choosing and loading the map texts' face for the display.
#pragma once
#include <string>
#include <string_view>

#include "model/mode_word.h"
#include "model/video_word.h"

namespace klux {

struct FontLibrary;
struct Program;

// Face of the loaded font files in Program::LoadedFace.
inline constexpr int kNoFace = 0, kCourierFace = 1, kHelveticaFace = 2;

// The program's font module, made empty on first use.
FontLibrary& ProgramFonts(Program& p);

// Font file name ending for a display word: "CGA.FON", "EGA.FON" or "VGA.FON".
std::string FontFileSuffix(Video videoWord);

// The message window's first line for a font loading error number.
std::string FontErrorLine(int code);

// Asks for a face (or, in mode "CNF", takes it from the font file name a
// design file named), loads that face's font file from the program's own
// directory and reports a failure. Afterwards Program::LoadedFace tells
// which face is loaded, 0 when none.
void SelectFontFace(Program& p, Mode mode = Mode::FontSelect);

}  // namespace klux
