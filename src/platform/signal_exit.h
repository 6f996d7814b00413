// Ending the program on Ctrl+C and SIGTERM without leaving half-written files.
#pragma once

namespace klux {

// Ctrl+C (SIGINT) and SIGTERM end the program with status 128 + the signal's
// number, so that a script can tell an interrupted run from a finished one.
// Output files still being written are removed first (pending_files.h); a
// file they were to replace stays as it was. Installed before any window
// library is started, which then leaves these signals to us.
void EndOnSignals();

}  // namespace klux
