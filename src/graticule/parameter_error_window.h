// The message window of a parameter error code on a running program.
#pragma once
#include <string>

namespace klux {

struct Program;

// Shows the message window of a parameter or file name error code such as
// "LAT SPACE ZERO"; "GRID OK" shows nothing.
void ShowParameterError(Program& p, const std::string& code);

}  // namespace klux
