#pragma once
// The one-line window that asks for the name of a picture to save (Ctrl+S),
// with the notes below the name that say what may be saved: the desktop's
// renderer and the page's screen picture ask with it.
#include <string>
#include <vector>

namespace klux {

struct Program;

// Asks for a name in a window titled `title`, `offered` first; `nameChars`
// are the characters the name may hold (small letters become capitals),
// `notes` the lines shown under the name. "" when the user left it with Esc
// or a click outside.
std::string AskPictureName(Program& p, const std::string& title, const std::string& offered, const char* nameChars,
                           const std::vector<std::string>& notes = {});

}  // namespace klux
