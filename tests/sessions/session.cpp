// Running the built program in a scratch directory and reading back what it leaves.
#include "session.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace klux::testing {
namespace fs = std::filesystem;

namespace {

// In the child: becomes the program with these arguments.
[[noreturn]] void ExecProgram(const fs::path& exe, const std::vector<std::string>& args) {
  // argv[0] is the executable's own path, followed by the caller's arguments. The strings in `all`
  // must outlive execv, because argv points into them.
  std::vector<std::string> all = {exe.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // execv returns only on failure. _exit then ends the child at once with status 127, so a program
  // that could not be started shows as 127.
  execv(exe.c_str(), argv.data());
  _exit(127);
}

}  // namespace

Session::Session() {
  // The counter is shared by every Session in the process, so two sessions in one test get
  // distinct directories (for example klux_session_4242_0 and klux_session_4242_1). The pid keeps
  // test processes running at the same time apart.
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() /
         ("klux_session_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  // Clearing first means a directory left under the same name starts empty.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

Session::~Session() {
  // KLUX_KEEP_SESSIONS=1 keeps the directory, with the screens and files the
  // program left there, for a look after the test.
  if (const char* keep = std::getenv("KLUX_KEEP_SESSIONS"); keep && std::string(keep) == "1") {
    std::fprintf(stderr, "session kept: %s\n", dir_.c_str());
    return;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void Session::SetDataFolderInChild() const {
  // Only the child's environment changes. After UseProgram resets dataFolder_, the variable stays
  // as the test process had it.
  if (dataFolder_) setenv("KLUX_TEST_DATA_DIR", dataFolder_->c_str(), 1);
}

RunResult Session::Run(const std::vector<std::string>& args, int timeoutSeconds,
                       const std::vector<std::pair<std::string, std::string>>& env) const {
  RunResult result;
  // Output goes to hidden files in the session directory, which ReadFile reads back after the
  // child ends.
  const fs::path outPath = dir_ / ".stdout", errPath = dir_ / ".stderr";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(127);
    SetDataFolderInChild();
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    ExecProgram(exe_, args);
  }
  int status = 0;
  // Polling with WNOHANG every 5 ms, instead of blocking, lets the deadline be checked between
  // polls.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      // The blocking waitpid after SIGKILL reaps the child. Setting status to -1 skips the
      // decoding below, so result.status keeps its default of -1.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Status is reported as a shell shows it: an exit code as is, and a signal as 128 plus its
  // number, for example SIGTERM 15 giving 143.
  if (status != -1) result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(".stdout");
  result.err = ReadFile(".stderr");
  return result;
}

RunResult Session::RunWithFileSizeLimit(const std::vector<std::string>& args, long maxFileBytes,
                                        int timeoutSeconds) const {
  RunOptions options;
  options.maxFileBytes = maxFileBytes;
  options.timeoutSeconds = timeoutSeconds;
  return RunWith(args, options);
}

RunResult Session::RunWith(const std::vector<std::string>& args, const RunOptions& options) const {
  RunResult result;
  int out[2], err[2];
  // If a pipe cannot be made, the result keeps status -1 and empty output.
  if (pipe(out) != 0) return result;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(127);
    SetDataFolderInChild();
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    using Out = RunOptions::Stdout;
    // An ignored SIGPIPE stays ignored across exec, so a write with no reader fails with EPIPE
    // instead of ending the program. Only BrokenPipeSignalled restores the default.
    signal(SIGPIPE, options.out == Out::BrokenPipeSignalled ? SIG_DFL : SIG_IGN);
    switch (options.out) {
      case Out::Captured: dup2(out[1], 1); break;
      case Out::DevFull: {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0) _exit(127);
        dup2(full, 1);
        close(full);
        break;
      }
      case Out::Closed: close(1); break;
      case Out::BrokenPipe:
      case Out::BrokenPipeSignalled: {
        int broken[2];
        if (pipe(broken) != 0) _exit(127);
        // The read end is closed at once, so any write to descriptor 1 finds no reader.
        close(broken[0]);
        dup2(broken[1], 1);
        close(broken[1]);
        break;
      }
    }
    dup2(err[1], 2);
    // The copies left after dup2 are closed, so the program holds the pipes only as descriptors 1
    // and 2.
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    if (options.maxFileBytes >= 0) {
      // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of killing the process.
      // The soft and hard limits are equal, so the program cannot raise its limit.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{rlim_t(options.maxFileBytes), rlim_t(options.maxFileBytes)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // setgroups and setgid come before setuid, because once the user is no longer the superuser
    // they would fail.
    if (options.uid >= 0 &&
        (setgroups(0, nullptr) != 0 || setgid(gid_t(options.gid)) != 0 || setuid(uid_t(options.uid)) != 0))
      _exit(127);
    ExecProgram(exe_, args);
  }
  // The parent must close its write ends, or read would never return 0 and the loop would run to
  // the deadline.
  close(out[1]);
  close(err[1]);
  // Both pipes are read as they fill, so that the program never waits on one.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  // `open` counts the pipes not yet at end of file.
  int open = 2;
  bool timedOut = false;
  while (open > 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      timedOut = true;
      break;
    }
    // The 100 ms poll timeout bounds how late the deadline is noticed.
    if (poll(fds, 2, 100) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, size_t(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  // After a timeout this reaps the killed child, and result.status stays -1.
  waitpid(pid, &status, 0);
  if (!timedOut) result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

RunResult Session::RunKeys(const std::string& keys, const std::vector<std::string>& more) const {
  // The key script travels as a single argument, with no shell quoting.
  std::vector<std::string> args = {"--headless", "--keys", keys};
  args.insert(args.end(), more.begin(), more.end());
  return Run(args);
}

std::string Session::ReadFile(const std::string& name) const {
  // A missing file gives an empty string.
  std::ifstream in(dir_ / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Session::WriteFile(const std::string& name, const std::string& content) const {
  std::ofstream out(dir_ / name, std::ios::binary);
  out << content;
}

std::vector<std::string> Session::CellRows(const std::string& name) const {
  std::vector<std::string> rows;
  std::istringstream in(ReadFile(name));
  // getline drops each newline. A last line without one still becomes a row, and an empty file
  // gives no rows.
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::pair<int, int> PngSize(const std::string& b) {
  // The header is the 8-byte signature, then the IHDR chunk's length and type, then width at
  // offset 16 and height at offset 20.
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  // be32 reads four bytes most significant first, so 00 00 00 64 gives 100.
  auto be32 = [&](size_t at) {
    return int((unsigned char)b[at] << 24 | (unsigned char)b[at + 1] << 16 |
               (unsigned char)b[at + 2] << 8 | (unsigned char)b[at + 3]);
  };
  return {be32(16), be32(20)};
}

}  // namespace klux::testing
