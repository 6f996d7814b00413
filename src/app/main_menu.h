// The menu bar, the main loop that runs the program until "Exit", and its top-line notes.
#pragma once
#include <string>

namespace klux {

struct Program;

// Builds the menu bar with its four pull-down menus.
void DefineMenus(Program& p);

// Waits for menu choices and keys and carries them out until "Exit";
// returns the exit status.
int MainLoop(Program& p);

// The top line while "T" is held: the projection and the minutes the last
// drawing or printing took.
std::string TimeLine(const Program& p);

// Minutes as the top line writes them: rounded to two decimals, no leading
// blank, BASIC style (".25", "0", "1.5").
std::string MinutesText(double minutes);

}  // namespace klux
