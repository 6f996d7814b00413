// The start screen that stays open under everything the program shows.
#pragma once
#include <memory>

namespace klux {

struct Program;
class Window;

// The help line at the bottom of the start screen.
inline constexpr const char* kStartHelpLine =
    " Esc: erase window        Alt+letter: select menu        Alt+P+X: exit program";

// Opens the full-screen window of the start screen and draws it; the window
// stays open under everything the program shows later.
std::unique_ptr<Window> DrawStartScreen(Program& p);

}  // namespace klux
