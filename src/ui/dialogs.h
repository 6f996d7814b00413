// The message, question and pick windows every operation of the program uses.
#pragma once
#include <string>
#include <string_view>

#include "model/mode_word.h"
#include "platform/kit/window_kit.h"

namespace klux {

struct Program;

// Opens a dialog's framed window with its shadow, in the colours every dialog
// shares. rect is on the 80 by 25 text screen; the window stands where the
// display mode puts that screen. Disk directories use the narrow shadow.
Window OpenDialog(Program& p, TextRect rect, std::string_view title, bool wideShadow = true);

// Waits until no mouse button is held, so the click that closed one window
// does not act on the next.
void WaitMouseRelease(Program& p);

// The message window: title, up to four lines and one button, from
// Program::Messages; topRow is the screen row of the top frame before the
// screen's centring offset is added.
void ShowMessage(Program& p, int topRow);

// The question window with two buttons (captions in Messages 1 and 2 at
// ButtonColumn and ButtonRow); returns 1 or 2. Esc picks the second button
// when the question is asked in the "CNF" or "PCX" file name dialog (mode),
// else the first.
int ShowQuestion(Program& p, int topRow, Mode mode = Mode::None);

// The pick windows "GRID TYPE", "ASCII OUTPUT" and "FONT SELECT", chosen by
// the mode: stores the chosen line number in its design field and returns the
// chosen line in upper case without surrounding blanks. Esc leaves
// Result ExitWindow. Any other mode opens nothing and returns "".
std::string PickWindow(Program& p, Mode mode);

}  // namespace klux
