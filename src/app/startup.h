// Everything the program does before its first screen: the analysis, its glyphs and the text
// screens it may end with.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace klux {

struct Program;
class GlyphSet;

// Checks the machine, reads the command-line word, chooses the graphics mode
// and colours, sets the design to its defaults and computes the default map.
// Returns nothing when the program goes on in graphics mode, or the exit
// status after a text screen (help, video report, a display or DOS it cannot
// use) has been written to standard output.
std::optional<int> StartUpAnalysis(Program& program, const std::string& commandTail);

// The program's own shapes: the map symbols at codes 224 to 230.
void SetProgramGlyphs(GlyphSet& glyphs);

// Writes a code page 437 text screen to standard output as UTF-8.
void PrintTextScreen(const std::vector<std::string>& lines);

}  // namespace klux
