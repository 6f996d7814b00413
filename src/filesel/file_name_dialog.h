// The file name dialogs of the input, output, picture and design files.
#pragma once
#include <string>

#include "model/mode_word.h"

namespace klux {

struct Program;

// The file name dialog of the mode ("FILE.IN", "FILE.OUT", "GRID.OUT",
// "PCX", "PIC", "CGM", "CNF"). Names confirmed with " yes " at the end are
// stored in the design, and output names also as the run's requests; Esc
// stores nothing. For "FILE.IN" every accepted boundary file gets its
// symbol chosen and then its feature list. A mode that names no dialog
// does nothing.
void MenuFileName(Program& p, Mode mode);

// Checks a name the user typed (already completed with its drive) in the
// dialog of the mode: 0 when it may be used, otherwise -1 after the reason
// was shown.
int CheckFileName(Program& p, const std::string& name, Mode mode);

// Asks whether an existing file may be written over; true when the user
// lets it.
bool WriteOverExistingFile(Program& p);

// The shared message window telling why a name was refused.
void ShowFileNameProblem(Program& p, const std::string& title);

}  // namespace klux
