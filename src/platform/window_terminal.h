// The terminal of a run in a window, which loads the window system only when needed.
#pragma once
#include <memory>
#include <vector>

#include "platform/key_script.h"
#include "platform/terminal.h"

namespace klux {

// The terminal of a run in a window. Nothing of the window system is loaded
// until it is needed: the window module (SDL and what it pulls in) is loaded
// when the program attaches its first display, or earlier only to sound a
// beep. So text screens print and exit without a display, and open no window.
// A key script plays first; then the keyboard takes over.
//
// When the window cannot be opened, Attach says why on standard error and
// ends the session with status 2.
std::unique_ptr<Terminal> MakeWindowTerminal(std::vector<ScriptItem> script, bool mousePresent);

}  // namespace klux
