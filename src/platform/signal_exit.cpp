// The handler of the ending signals that removes pending output and exits.
#include "platform/signal_exit.h"

#include <pthread.h>
#include <unistd.h>

#include "platform/dos/pending_files.h"

namespace klux {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = 65;

// A module (klux-render.so) holds a copy of this library with its own list
// of pending files; its handler removes those, then hands the signal to the
// handler installed before it, the program's, which removes the program's
// and ends it.
void (*previous[kSignalCount])(int) = {};

void EndNow(int signal) {
  RemovePendingFilesNow();
  if (signal > 0 && signal < kSignalCount && previous[signal]) previous[signal](signal);
  // Only what is safe in a handler: the open files close with the process.
  _exit(128 + signal);
}

}  // namespace

void EndOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigemptyset(&action.sa_mask);
  // One ending signal does not interrupt the handler of another.
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    // A signal the shell told us to ignore (a job started with nohup or in
    // the background) stays ignored.
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler != SIG_DFL && old.sa_handler != EndNow)
      previous[signal] = old.sa_handler;
    sigaction(signal, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kEndingSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace klux
