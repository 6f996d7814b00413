// The SIGINT and SIGTERM handler that removes pending output and exits.
#include "platform/signal_exit.h"

#include <signal.h>
#include <unistd.h>

#include "platform/dos/pending_files.h"

namespace klux {
namespace {

void EndNow(int signal) {
  RemovePendingFilesNow();
  // Only what is safe in a handler: the open files close with the process.
  _exit(128 + signal);
}

}  // namespace

void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    // A signal the shell told us to ignore (a job started with nohup or in
    // the background) stays ignored.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace klux
