// Starting Xvfb and a window manager, running the program in them and waiting for its window.
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace klux::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Calls `done` every 50 ms until it returns true or the deadline passes, then asks once more, so a
// condition met right at the deadline still counts; with zero seconds `done` runs exactly once.
template <typename F>
bool PollUntil(F done, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// Asks politely with SIGTERM and gives the process five seconds to be reaped, then SIGKILL and a
// blocking wait; resetting `pid` to -1 makes a second call, such as a destructor after Wait, do
// nothing.
void StopProcess(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  if (!PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 5)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

// Sends a forked child's standard input, output and error to /dev/null, so the server's and the
// manager's messages stay out of the test output.
void QuietStdio() {
  int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
}

}  // namespace

// Splits PATH on colons and reports true for the first directory holding an entry with the
// owner-execute bit; an unset PATH gives false.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    struct stat st {};
    const std::string full = dir + "/" + program;
    if (stat(full.c_str(), &st) == 0 && (st.st_mode & S_IXUSR)) return true;
  }
  return false;
}

XDisplay::XDisplay(int width, int height, bool windowManager) {
  if (!OnPath("Xvfb")) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  // Xvfb gets the pipe's write end through -displayfd, so it picks a free display number itself
  // and writes it there; until that number arrives, `name_` stays empty and Ok() is false.
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    QuietStdio();
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops its copy of the write end, so the read side hangs up if the server exits
  // without writing.
  close(fds[1]);
  // The server writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  // Reads until a newline, end of file, an error or 20 seconds, waking every 200 ms to recheck the
  // deadline; "1\n" becomes the name ":1".
  while (Clock::now() < deadline && poll(&p, 1, 200) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, size_t(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    StopProcess(server_);
    return;
  }
  name_ = ":" + number;
  if (windowManager) {
    // openbox runs on the new display with its standard streams silenced, like the server.
    manager_ = fork();
    if (manager_ == 0) {
      QuietStdio();
      setenv("DISPLAY", name_.c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready when it has claimed the screen.
    PollUntil([&] { return Shell("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
              20);
  }
}

// The manager is stopped first, while the server it is connected to still runs.
XDisplay::~XDisplay() {
  StopProcess(manager_);
  StopProcess(server_);
}

std::string XDisplay::Shell(const std::string& command) const {
  // Standard error is discarded, so only standard output comes back; a failed popen gives an empty
  // string.
  const std::string full = "DISPLAY=" + name_ + " " + command + " 2>/dev/null";
  std::string out;
  if (FILE* f = popen(full.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    pclose(f);
  }
  return out;
}

WindowRun::WindowRun(const XDisplay& display, const Session& session, const std::vector<std::string>& args)
    : display_(display), session_(session) {
  // The child moves into the session directory, sets up its environment and redirects output into
  // files that Err() and Out() read back; the parent returns at once without waiting.
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(session.Dir().c_str()) != 0) _exit(127);
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("KLUX_TRACE_INPUT", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Xvfb has no GPU: GL there is Mesa's software emulation, whose driver
    // is unloaded at the end, leaving the leak checker only nameless leaks.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    int out = open(session.Path(".window-stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(session.Path(".window-stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    session.SetDataFolderInChild();
    // Builds argv as KLUX_EXE followed by `args`, with a null pointer at the end; `all` owns the
    // strings until execv replaces the process.
    std::vector<std::string> all = {KLUX_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(KLUX_EXE, argv.data());
    _exit(127);
  }
}

WindowRun::~WindowRun() { StopProcess(pid_); }

std::string WindowRun::WaitForWindow(int seconds) {
  std::string id;
  PollUntil(
      [&] {
        // Takes the first visible window whose name is exactly KARTOLUX; `id` stays empty until
        // one appears.
        std::istringstream in(display_.Shell("xdotool search --onlyvisible --name '^KARTOLUX$'"));
        in >> id;
        return !id.empty();
      },
      seconds);
  return id;
}

std::pair<int, int> WindowRun::Size(const std::string& window) const {
  std::istringstream in(display_.Shell("xwininfo -id " + window));
  int w = 0, h = 0;
  for (std::string line; std::getline(in, line);) {
    // 9 and 10 are the lengths of the "  Width: " and "  Height: " prefixes; if a line is missing,
    // its value stays 0.
    if (line.find("  Width: ") == 0) w = std::atoi(line.c_str() + 9);
    if (line.find("  Height: ") == 0) h = std::atoi(line.c_str() + 10);
  }
  return {w, h};
}

bool WindowRun::WaitForSize(const std::string& window, int w, int h, int seconds) const {
  return PollUntil([&] { return Size(window) == std::pair<int, int>{w, h}; }, seconds);
}

bool WindowRun::WaitForTrace(const std::string& text, int seconds) const {
  return PollUntil([&] { return Err().find(text) != std::string::npos; }, seconds);
}

int WindowRun::Wait(int seconds) {
  int status = 0;
  if (pid_ <= 0) return -1;
  if (!PollUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, seconds)) {
    StopProcess(pid_);
    return -1;
  }
  pid_ = -1;
  // As a shell reports it: the exit code, or 128 plus the signal number, e.g. 143 for SIGTERM.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace klux::testing
