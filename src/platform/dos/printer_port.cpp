// The printer ports: their status bytes and the host commands or files they print to.
#include "platform/dos/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_errors.h"

// Passed to posix_spawn so the command inherits this process's environment.
extern char** environ;

namespace klux {

// A port that does not exist falls out of the switch and reports a time-out plus an I/O error.
uint8_t PrinterStatusByte(PrinterState state) {
  using namespace printer_status;
  switch (state) {
    case PrinterState::Ready:
      return NotBusy | Selected;
    case PrinterState::NotReady:
      return IoError;
    case PrinterState::OutOfPaper:
      return Selected | OutOfPaper | IoError;
    case PrinterState::NoPort:
      break;
  }
  return TimeOut | IoError;
}

// Ready's byte 0x90 (NotBusy|Selected) passes. OutOfPaper's 0x38 fails on its OutOfPaper and
// IoError bits.
bool PrinterStatusReady(uint8_t status) {
  using namespace printer_status;
  return (status & (TimeOut | IoError | OutOfPaper)) == 0 && (status & Selected) != 0;
}

namespace {

// A destination starting with '|' names a shell command; the rest of the string is the command.
bool IsCommand(const std::string& destination) { return !destination.empty() && destination[0] == '|'; }

// Short writes are resumed from where they stopped and EINTR is retried. Any other error returns
// its DOS error number, leaving the remaining bytes unwritten.
int WriteAll(int fd, std::string_view bytes, bool socket) {
  while (!bytes.empty()) {
    // A command that has ended must give an error, not end the program
    // through SIGPIPE; the socket send can say so.
    const ssize_t n = socket ? send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                             : write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno);
    }
    bytes.remove_prefix(size_t(n));
  }
  return dos_error::None;
}

// Owns its descriptor. After Close, Write answers BadFileNameOrNumber.
class FileOutput : public PrinterOutput {
 public:
  explicit FileOutput(int fd) : fd_(fd) {}
  ~FileOutput() override { Close(); }
  int Write(std::string_view bytes) override {
    return fd_ < 0 ? dos_error::BadFileNameOrNumber : WriteAll(fd_, bytes, false);
  }
  int Close() override {
    if (fd_ < 0) return dos_error::None;
    const int r = close(fd_);
    // The descriptor is forgotten whatever close returned, so the destructor's second Close
    // returns None instead of closing again.
    fd_ = -1;
    return r == 0 ? dos_error::None : DosErrorFromErrno(errno);
  }

 private:
  int fd_;
};

// Writes go to a socket whose other end is the command's standard input. Close ends that input and
// then waits for the command.
class CommandOutput : public PrinterOutput {
 public:
  CommandOutput(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
  ~CommandOutput() override { Close(); }
  int Write(std::string_view bytes) override {
    return fd_ < 0 ? dos_error::BadFileNameOrNumber : WriteAll(fd_, bytes, true);
  }
  int Close() override {
    if (fd_ < 0) return dos_error::None;
    close(fd_);
    fd_ = -1;
    int status = 0;
    // Waiting reaps the child. EINTR is retried; any other waitpid failure, a non-zero exit, or
    // death by a signal gives DeviceIoError.
    while (waitpid(pid_, &status, 0) < 0)
      if (errno != EINTR) return dos_error::DeviceIoError;
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? dos_error::None : dos_error::DeviceIoError;
  }

 private:
  int fd_;
  pid_t pid_;
};

std::unique_ptr<PrinterOutput> StartCommand(const std::string& command, int& error) {
  int sockets[2];
  // SOCK_CLOEXEC keeps both ends out of the child. Only the stdin copy made by dup2, which does
  // not inherit close-on-exec, survives exec.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    error = DosErrorFromErrno(errno);
    return nullptr;
  }
  // The command reads the printer's bytes; it shares nothing else of ours.
  shutdown(sockets[0], SHUT_WR);
  // Each end is made one-way: the command can only read and we can only write.
  shutdown(sockets[1], SHUT_RD);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sockets[0], STDIN_FILENO);
  // We ignore SIGPIPE; the command gets the usual default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // POSIX_SPAWN_SETSIGDEF with this set returns SIGPIPE to its default action in the child, even
  // though this process ignores it.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // Running through /bin/sh -c lets the destination use pipes, quoting and arguments.
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const int r = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the reading end is closed. Once the command exits, send then fails with EPIPE,
  // which WriteAll turns into an error.
  close(sockets[0]);
  if (r != 0) {
    close(sockets[1]);
    // Any spawn failure is reported as DeviceUnavailable rather than the spawn's own error number.
    error = dos_error::DeviceUnavailable;
    return nullptr;
  }
  error = dos_error::None;
  return std::make_unique<CommandOutput>(sockets[1], pid);
}

}  // namespace

// Defaults are set first and options override them. With drive C: at "/work", LPT2 goes to
// "/work/LPT2.PRN"; with no drive C: directory it goes to "LPT2.PRN", relative to the current
// directory.
PrinterPorts::PrinterPorts(const HostOptions& options, const std::string& driveCDirectory) {
  for (int port = 1; port <= 3; ++port) {
    std::string file = "LPT" + std::to_string(port) + ".PRN";
    SetDestination(port, driveCDirectory.empty() ? file : driveCDirectory + "/" + file);
  }
  // An option naming a port outside 1..3 is dropped by SetDestination.
  for (const auto& p : options.printers) SetDestination(p.port, p.destination);
}

const std::string& PrinterPorts::Destination(int port) const {
  // A static empty string lets an out-of-range port still return a reference.
  static const std::string none;
  return (port >= 1 && port <= 3) ? destinations_[port - 1] : none;
}

void PrinterPorts::SetDestination(int port, const std::string& destination) {
  if (port >= 1 && port <= 3) destinations_[port - 1] = destination;
}

PrinterState PrinterPorts::State(int port) const {
  const std::string& dest = Destination(port);
  if (dest.empty()) return PrinterState::NoPort;
  // A bare "|" names no command, so it is NotReady.
  if (IsCommand(dest)) return dest.size() > 1 ? PrinterState::Ready : PrinterState::NotReady;
  struct stat st;
  std::string directory;
  if (stat(dest.c_str(), &st) == 0) {
    // Directories and destinations this process cannot write are NotReady. A writable device (not
    // a regular file) is Ready with no free-space check.
    if (S_ISDIR(st.st_mode) || access(dest.c_str(), W_OK) != 0) return PrinterState::NotReady;
    if (!S_ISREG(st.st_mode)) return PrinterState::Ready;
    directory = dest;
  } else {
    if (errno != ENOENT) return PrinterState::NotReady;
    const auto slash = dest.rfind('/');
    // For a missing file, its directory must be writable and searchable. "out/lpt.txt" checks
    // "out", "lpt.txt" checks ".", and "/lpt" checks "/".
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : dest.substr(0, slash);
    if (access(directory.c_str(), W_OK | X_OK) != 0) return PrinterState::NotReady;
  }
  // A file on a full disk is a printer out of paper.
  struct statvfs fs;
  // f_blocks > 0 keeps file systems that report no blocks at all from looking full.
  if (statvfs(directory.c_str(), &fs) == 0 && fs.f_bavail == 0 && fs.f_blocks > 0) return PrinterState::OutOfPaper;
  return PrinterState::Ready;
}

std::unique_ptr<PrinterOutput> PrinterPorts::Open(int port, int& error) const {
  const std::string& dest = Destination(port);
  if (dest.empty() || dest == "|") {
    error = dos_error::DeviceUnavailable;
    return nullptr;
  }
  if (IsCommand(dest)) return StartCommand(dest.substr(1), error);
  // O_APPEND adds to existing output and O_CREAT makes a missing file; mode 0666 is reduced by the
  // umask.
  const int fd = open(dest.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENOENT here means a directory on the way is missing, so it maps to PathNotFound.
    error = errno == ENOENT ? dos_error::PathNotFound : DosErrorFromErrno(errno);
    return nullptr;
  }
  struct stat st;
  // A destination that opened but is a directory, or cannot be examined, is refused with
  // PathFileAccessError.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    error = dos_error::PathFileAccessError;
    return nullptr;
  }
  error = dos_error::None;
  return std::make_unique<FileOutput>(fd);
}

}  // namespace klux
