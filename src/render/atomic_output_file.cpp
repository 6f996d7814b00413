// Writing under a temporary name, and putting a set of files in place
// together under a lock on the name, with the ending signals held.
#include "render/atomic_output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/dos/pending_files.h"
#include "platform/signal_exit.h"

namespace klux {
namespace {

namespace fs = std::filesystem;

std::string Describe(int error) { return std::strerror(error); }

// Where a file of this name is written: the name itself, or for a symbolic
// link the file it points to (through every link of a chain, even to a file
// not yet there).
std::string ResolveLinks(const std::string& target) {
  fs::path path(target);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path.string();
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return path.string();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path.string();
}

// A new hidden name beside `path`, with the file mkstemp made under it.
int MakeTemporary(const std::string& path, std::string& made) {
  const fs::path p(path);
  fs::path dir = p.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + p.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) made = pattern;
  return fd;
}

// "" when the file at `path` is on disk, else why not.
std::string SyncToDisk(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Describe(errno);
  std::string error;
  if (fsync(fd) != 0 && errno != EINVAL) error = Describe(errno);
  close(fd);
  return error;
}

// An advisory lock on a file's name: a hidden lock file beside it, made and
// removed by whoever holds it. One who waited on a lock file its holder has
// since removed tries again on the new one.
class NameLock {
 public:
  explicit NameLock(const std::string& path) {
    const fs::path p(path);
    lockPath_ = (p.parent_path() / ("." + p.filename().string() + ".lock")).string();
    for (int tries = 0; tries < 1000; ++tries) {
      fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd_ < 0) {
        error_ = Describe(errno);
        return;
      }
      while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error_ = Describe(errno);
        close(fd_);
        fd_ = -1;
        return;
      }
      struct stat held {}, named {};
      if (fstat(fd_, &held) == 0 && stat(lockPath_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
          held.st_dev == named.st_dev)
        return;
      close(fd_);
      fd_ = -1;
    }
    error_ = "the name stays locked";
  }
  ~NameLock() {
    if (fd_ < 0) return;
    unlink(lockPath_.c_str());
    close(fd_);
  }
  const std::string& Error() const { return error_; }

 private:
  std::string lockPath_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string target) : target_(std::move(target)) {
  if (fs::path(target_).filename().empty()) {
    error_ = "not a file name";
    return;
  }
  resolved_ = ResolveLinks(target_);
  std::error_code ec;
  if (fs::is_directory(resolved_, ec)) {
    error_ = Describe(EISDIR);
    return;
  }
  {
    // A signal between making the file and listing it would leave it.
    const SignalsHeld held;
    fd_ = MakeTemporary(resolved_, temporary_);
    if (fd_ >= 0) Remember();
  }
  if (fd_ < 0) {
    error_ = Describe(errno);
    return;
  }
  // mkstemp makes the file private; the output gets the usual rights.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

AtomicOutputFile AtomicOutputFile::Adopt(const std::string& temporaryPath, std::string target) {
  AtomicOutputFile file;
  file.target_ = std::move(target);
  file.resolved_ = ResolveLinks(file.target_);
  file.temporary_ = temporaryPath;
  file.Remember();
  return file;
}

AtomicOutputFile::AtomicOutputFile(AtomicOutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      resolved_(std::move(other.resolved_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      pendingSlot_(other.pendingSlot_),
      error_(std::move(other.error_)) {
  other.temporary_.clear();
  other.fd_ = -1;
  other.pendingSlot_ = -1;
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void AtomicOutputFile::Remember() { pendingSlot_ = RememberPendingFile(temporary_); }

void AtomicOutputFile::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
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

bool AtomicOutputFile::Close() {
  if (fd_ >= 0) {
    if (close(fd_) != 0 && errno != EINTR) Fail(Describe(errno));
    fd_ = -1;
  }
  if (error_.empty() && temporary_.empty()) Fail("not written");
  if (error_.empty()) Fail(SyncToDisk(temporary_));
  return error_.empty();
}

std::string AtomicOutputFile::Commit() {
  OutputSet set;
  set.Add(*this);
  return set.Commit();
}

void AtomicOutputFile::Discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
  }
  ForgetPendingFile(pendingSlot_);
  pendingSlot_ = -1;
}

std::string OutputSet::Commit() {
  auto discardAll = [&] {
    for (AtomicOutputFile* f : files_) f->Discard();
  };
  for (AtomicOutputFile* f : files_) {
    if (!f->Close()) {
      const std::string failure = f->Target() + ": " + f->Error();
      discardAll();
      return failure;
    }
  }
  if (files_.empty()) return {};
  // Nothing changes unless every file can take its place.
  for (AtomicOutputFile* f : files_) {
    struct stat st {};
    if (lstat(f->resolved_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      discardAll();
      return f->Target() + ": " + Describe(EISDIR);
    }
  }
  const SignalsHeld held;
  const NameLock lock(files_.front()->resolved_);
  if (!lock.Error().empty()) {
    discardAll();
    return files_.front()->Target() + ": " + lock.Error();
  }
  // Each new file is exchanged with the old one, which then waits under the
  // temporary name until all are in place; a failure exchanges them back.
  struct Step {
    std::string name, temporary;
    bool exchanged;  // else the name was new, or the file system cannot exchange
    bool replaced;   // an old file was replaced without an exchange: it cannot come back
  };
  std::vector<Step> done;
  std::string failure;
  for (AtomicOutputFile* f : files_) {
    const char* from = f->temporary_.c_str();
    const char* to = f->resolved_.c_str();
    const bool exchanged = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0;
    const int why = errno;
    if (exchanged) {
      done.push_back({f->resolved_, f->temporary_, true, false});
    } else if ((why == ENOENT || why == EINVAL || why == ENOSYS) && rename(from, to) == 0) {
      done.push_back({f->resolved_, f->temporary_, false, why != ENOENT});
      f->temporary_.clear();
    } else {
      failure = f->Target() + ": " + Describe(errno);
      break;
    }
  }
  // Old files of names the new output does not use go too, kept aside until
  // the end.
  std::vector<std::pair<std::string, std::string>> setAside;  // name, where it waits
  for (size_t i = 0; failure.empty() && i < removals_.size(); ++i) {
    const std::string name = ResolveLinks(removals_[i]);
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    std::string aside;
    const int fd = MakeTemporary(name, aside);
    if (fd < 0) {
      failure = removals_[i] + ": " + Describe(errno);
      break;
    }
    close(fd);
    if (rename(name.c_str(), aside.c_str()) != 0) {
      failure = removals_[i] + ": " + Describe(errno);
      unlink(aside.c_str());
      break;
    }
    setAside.push_back({name, aside});
  }
  if (!failure.empty()) {
    for (auto& [name, aside] : setAside) rename(aside.c_str(), name.c_str());
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
      if (step->exchanged) renameat2(AT_FDCWD, step->temporary.c_str(), AT_FDCWD, step->name.c_str(), RENAME_EXCHANGE);
      else if (!step->replaced) unlink(step->name.c_str());
    }
    discardAll();
    return failure;
  }
  for (auto& [name, aside] : setAside) unlink(aside.c_str());
  discardAll();  // the old files, now under the temporary names
  return {};
}

}  // namespace klux
