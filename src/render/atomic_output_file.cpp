// Writing under a temporary name, renaming at commit, and removing the temporary file on an
// interrupt with only async-signal-safe calls.
#include "render/atomic_output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace klux {
namespace {

// The temporary file being written, for the signal handler: a fixed buffer,
// since the handler may only call async-signal-safe functions.
char g_pending[4096];
volatile sig_atomic_t g_hasPending = 0;

void SetPending(const std::string& path) {
  g_hasPending = 0;
  if (path.size() >= sizeof g_pending) return;
  std::memcpy(g_pending, path.c_str(), path.size() + 1);
  g_hasPending = 1;
}

void OnInterrupt(int signal) {
  if (g_hasPending) unlink(g_pending);
  _exit(128 + signal);
}

std::string Describe(int error) { return std::strerror(error); }

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string target) : target_(std::move(target)) {
  namespace fs = std::filesystem;
  const fs::path path(target_);
  if (path.filename().empty()) {
    error_ = "not a file name";
    return;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error_ = "is a directory";
    return;
  }
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    error_ = Describe(errno);
    return;
  }
  temporary_ = pattern;
  SetPending(temporary_);
  // mkstemp makes the file private; the picture gets the usual rights.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void AtomicOutputFile::Fail(const std::string& what) {
  if (error_.empty()) error_ = what;
}

bool AtomicOutputFile::Write(const void* data, size_t length) {
  if (fd_ < 0 || !error_.empty()) return false;
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = ::write(fd_, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(Describe(errno));
      return false;
    }
    p += n;
    length -= size_t(n);
  }
  return true;
}

std::string AtomicOutputFile::Commit() {
  if (fd_ >= 0 && error_.empty()) {
    if (fsync(fd_) != 0 && errno != EINVAL) Fail(Describe(errno));
  }
  if (fd_ >= 0) {
    if (close(fd_) != 0) Fail(Describe(errno));
    fd_ = -1;
  }
  if (error_.empty() && !temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(Describe(errno));
    else {
      g_hasPending = 0;
      temporary_.clear();
    }
  }
  const std::string result = error_;
  Discard();
  return result;
}

void AtomicOutputFile::Discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    g_hasPending = 0;
    unlink(temporary_.c_str());
    temporary_.clear();
  }
}

void InstallInterruptCleanup() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace klux
