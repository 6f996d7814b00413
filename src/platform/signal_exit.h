// Ending the program on Ctrl+C, SIGTERM, SIGHUP and SIGQUIT without leaving
// half-written files.
#pragma once
#include <signal.h>

namespace klux {

// Ctrl+C (SIGINT), SIGTERM, SIGHUP (the terminal closed) and SIGQUIT end
// the program with status 128 + the signal's number, so that a script can
// tell an interrupted run from a finished one. Output files still being
// written are removed first (pending_files.h); a file they were to replace
// stays as it was. SIGPIPE is ignored: a closed pipe, standard error too, is
// a failed write (EPIPE) for the writer to handle, never the program's end.
// Installed before any window library is started, which then leaves these
// signals to us; a module that keeps files of its own installs it again.
void EndOnSignals();

// While one lives, the signals above wait: the few renames that put a set of
// files in place all happen, or none does. A signal that came meanwhile
// ends the program when the last one goes.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace klux
