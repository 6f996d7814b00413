// The text screens written instead of the program, as lines tests can compare.
#pragma once
#include <string>
#include <vector>

#include "model/display_setup.h"

namespace klux {

// The text screen shown instead of the program when the display cannot be
// used or the command line asks for help or the video analysis: the lines in
// code page 437, framed by the two rules of horizontal-line characters.
// `dosVersionText` is the version as " #.#" shows it (the DOS screen only).
std::vector<std::string> FailureScreenLines(Video videoWord,
                                            const DisplayIdentification& id);
std::vector<std::string> DosVersionScreenLines(const std::string& dosVersionText);

// Exit status after a failure screen: 0 for the help and video reports.
int FailureScreenStatus(Video videoWord);

}  // namespace klux
