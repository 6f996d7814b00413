// The host's note at the right end of the status line, beside the menu
// titles: what saving a picture (Ctrl+S) and saving a design end with.
#pragma once
#include <string>

namespace klux {

struct Program;

// The width of the note; a longer text is cut.
inline constexpr int kStatusNoteWidth = 22;

// Writes `text` right-aligned in the last kStatusNoteWidth columns of the
// status line, over whatever note was there.
void ShowStatusNote(Program& p, std::string text);

// "Saved NAME.EXT" for a DOS path.
std::string SavedNote(const std::string& dosPath);

}  // namespace klux
