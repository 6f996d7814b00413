#pragma once
// A real X server for whole-program window tests: Xvfb at a chosen screen
// size, optionally with a window manager, and the program run in it.
#include <sys/types.h>

#include <string>
#include <vector>

#include "sessions/session.h"

namespace klux::testing {

// Whether a program is found on PATH.
bool OnPath(const std::string& program);

class XDisplay {
 public:
  // Starts Xvfb with one screen of this size; with `windowManager`, openbox
  // too. Ok() says whether it came up.
  XDisplay(int width, int height, bool windowManager = false);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ok() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }
  // Runs a shell command on this display; its standard output.
  std::string Shell(const std::string& command) const;

 private:
  pid_t server_ = -1, manager_ = -1;
  std::string name_;
};

// The program in a window on `display`, started in the session's directory
// with its input traced on standard error.
class WindowRun {
 public:
  WindowRun(const XDisplay& display, const Session& session, const std::vector<std::string>& args);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // The window's id once it is shown; empty after `seconds`.
  std::string WaitForWindow(int seconds = 20);
  // The window's inside size.
  std::pair<int, int> Size(const std::string& window) const;
  // Waits until the window has this size; false after `seconds`.
  bool WaitForSize(const std::string& window, int w, int h, int seconds = 10) const;
  // Waits until standard error holds `text`; false after `seconds`.
  bool WaitForTrace(const std::string& text, int seconds = 10) const;
  // Waits for the end: the exit status, or -1 after `seconds` (then killed).
  int Wait(int seconds = 20);
  std::string Err() const { return session_.ReadFile(".window-stderr"); }
  std::string Out() const { return session_.ReadFile(".window-stdout"); }

 private:
  const XDisplay& display_;
  const Session& session_;
  pid_t pid_ = -1;
};

}  // namespace klux::testing
