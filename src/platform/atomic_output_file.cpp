// Writing under a temporary name, and putting a set of files in place
// together under a lock on the name, with the ending signals held; devices
// and pipes written through.
#include "platform/atomic_output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dos/pending_files.h"
#include "platform/signal_exit.h"

namespace klux {
namespace {

namespace fs = std::filesystem;

std::string Describe(int error) { return std::strerror(error); }

// As many links as the system follows before it says ELOOP.
constexpr int kMostLinks = 40;

// Where a file of this name is: the name itself, or for a symbolic link the
// file it points to, through every link of a chain, even to a file not yet
// there. "" with `error` set for a chain that does not end.
std::string ResolveLinks(const std::string& target, int& error) {
  fs::path path(target);
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path.string();
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return path.string();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = ELOOP;
  return {};
}

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// A new hidden file in `folder` under a name short enough beside any name
// the folder may hold, with the file mkstemp made under it.
int MakeTemporary(const std::string& folder, std::string& made) {
  std::string pattern = (fs::path(folder) / ".klux.XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) made = pattern;
  return fd;
}

// The folder for the output of a device or a pipe until it is copied there.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes all of `length` bytes; 0 or the system's error.
int WriteAll(int fd, const char* p, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    p += n;
    length -= size_t(n);
  }
  return 0;
}

}  // namespace

// The same for every run that writes the name.
std::string OutputLockPath(const std::string& path) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : fs::path(path).filename().string()) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, ".klux-%016llx.lock", static_cast<unsigned long long>(hash));
  return (fs::path(FolderOf(path)) / name).string();
}

namespace {

// An advisory lock on a file's name: a hidden lock file beside it, made and
// removed by whoever holds it. One who waited on a lock file its holder has
// since removed tries again on the new one. A lock file that is anything but
// a regular file (a link planted to make us create a file elsewhere) is
// refused.
class NameLock {
 public:
  explicit NameLock(const std::string& path) : lockPath_(OutputLockPath(path)) {
    for (int tries = 0; tries < 1000; ++tries) {
      fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
      struct stat held {};
      if (fd_ < 0 || fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
        const int why = errno;
        error_ = fd_ >= 0 || why == ELOOP || why == EISDIR || why == ENXIO
                     ? "the lock file " + fs::path(lockPath_).filename().string() + " is not a regular file"
                     : Describe(why);
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        return;
      }
      while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error_ = Describe(errno);
        close(fd_);
        fd_ = -1;
        return;
      }
      struct stat named {};
      if (lstat(lockPath_.c_str(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev) return;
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

AtomicOutputFile::AtomicOutputFile(std::string target) : target_(std::move(target)) { Prepare(); }

void AtomicOutputFile::Prepare() {
  if (fs::path(target_).filename().empty()) {
    error_ = "not a file name";
    return;
  }
  struct stat st {};
  if (stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error_ = Describe(EISDIR);
      return;
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
      through_ = true;
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      error_ = "not a file, character device or pipe";
      return;
    }
    // The system's answer for this process: the superuser may write a file
    // without write permission, as a DOS file of the program's is written.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      error_ = Describe(errno);
      return;
    }
    replacing_ = true;
    oldMode_ = st.st_mode & 07777;
    oldOwner_ = st.st_uid;
    oldGroup_ = st.st_gid;
  } else if (errno != ENOENT) {
    error_ = Describe(errno);  // a loop of links, a name too long, a folder that is a file
    return;
  }
  int loop = 0;
  resolved_ = ResolveLinks(target_, loop);
  if (loop) {
    error_ = Describe(loop);
    return;
  }
  // The temporary file goes beside the file it replaces: that folder must
  // take it.
  if (faccessat(AT_FDCWD, FolderOf(resolved_).c_str(), W_OK | X_OK, AT_EACCESS) != 0) error_ = Describe(errno);
}

AtomicOutputFile AtomicOutputFile::Adopt(const std::string& path, std::string target) {
  AtomicOutputFile file(std::move(target));
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    file.Fail(Describe(errno));
  } else {
    char buffer[1 << 14];
    for (;;) {
      const ssize_t n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) file.Fail(Describe(errno));
      if (n <= 0 || !file.Write(buffer, size_t(n))) break;
    }
    close(in);
  }
  unlink(path.c_str());
  return file;
}

AtomicOutputFile::AtomicOutputFile(AtomicOutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      resolved_(std::move(other.resolved_)),
      through_(other.through_),
      replacing_(other.replacing_),
      oldMode_(other.oldMode_),
      oldOwner_(other.oldOwner_),
      oldGroup_(other.oldGroup_),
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

bool AtomicOutputFile::Begin() {
  if (!error_.empty()) return false;
  if (!temporary_.empty()) return true;
  const std::string folder = through_ ? TemporaryFolder() : FolderOf(resolved_);
  {
    // A signal between making the file and listing it would leave it.
    const SignalsHeld held;
    fd_ = MakeTemporary(folder, temporary_);
    if (fd_ >= 0) Remember();
  }
  if (fd_ < 0) {
    // The folder of a device's copy is not the one the user named.
    Fail(through_ ? "the temporary folder " + folder + ": " + Describe(errno) : Describe(errno));
    return false;
  }
  return true;
}

bool AtomicOutputFile::Write(const void* data, size_t length) {
  if (!Begin() || fd_ < 0) return false;
  if (const int why = WriteAll(fd_, static_cast<const char*>(data), length); why != 0) {
    Fail(Describe(why));
    return false;
  }
  return true;
}

bool AtomicOutputFile::Close() {
  if (error_.empty() && temporary_.empty()) Begin();  // an empty file is a file too
  if (fd_ >= 0) {
    if (close(fd_) != 0 && errno != EINTR) Fail(Describe(errno));
    fd_ = -1;
  }
  if (!error_.empty()) return false;
  if (through_) return true;  // copied from where it is; it never takes a name
  const int fd = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(Describe(errno));
    return false;
  }
  // The file keeps what the old one had: its owner and group (a process
  // that may not give them keeps its own), then its mode, which a change of
  // owner may have cut.
  if (replacing_) {
    if (fchown(fd, oldOwner_, oldGroup_) != 0 && fchown(fd, uid_t(-1), oldGroup_) != 0) errno = 0;
    fchmod(fd, oldMode_);
  } else {
    fchmod(fd, NewFileMode());
  }
  if (fsync(fd) != 0 && errno != EINVAL) Fail(Describe(errno));
  close(fd);
  return error_.empty();
}

bool AtomicOutputFile::WriteThrough() {
  // Never waiting: a pipe without a reader is refused, and so is a device
  // that would block.
  const int out = open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (out < 0) {
    const int why = errno;
    struct stat st {};
    Fail(why == ENXIO && stat(target_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) ? "no process is reading the pipe"
                                                                                 : Describe(why));
    return false;
  }
  struct stat st {};
  if (fstat(out, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    close(out);
    Fail("no longer a character device or pipe");
    return false;
  }
  fcntl(out, F_SETFL, fcntl(out, F_GETFL) & ~O_NONBLOCK);
  const int in = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail(Describe(errno));
  char buffer[1 << 16];
  while (in >= 0 && error_.empty()) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(Describe(errno));
    if (n <= 0) break;
    if (const int why = WriteAll(out, buffer, size_t(n)); why != 0) Fail(Describe(why));
  }
  if (in >= 0) close(in);
  if (close(out) != 0 && errno != EINTR) Fail(Describe(errno));
  return error_.empty();
}

std::string AtomicOutputFile::Commit() {
  OutputSet set;
  set.Add(*this);
  const std::string failure = set.Commit();
  return failure.empty() ? failure : error_.empty() ? failure : error_;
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
  auto failWith = [&](AtomicOutputFile& f, const std::string& why) {
    f.Fail(why);
    const std::string failure = f.Target() + ": " + f.Error();
    discardAll();
    return failure;
  };
  for (AtomicOutputFile* f : files_)
    if (!f->Close()) return failWith(*f, f->Error());
  // Nothing changes unless every file can take its place: a name that has
  // become something else than a file while the map was drawn is kept.
  for (AtomicOutputFile* f : files_) {
    struct stat st {};
    if (f->through_ || lstat(f->resolved_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    return failWith(*f, S_ISDIR(st.st_mode) ? Describe(EISDIR) : "no longer a regular file");
  }
  // What goes to a device or a pipe cannot be taken back: it goes first, so
  // that its failure changes no name. A reader that is slow to take it may
  // still be interrupted.
  for (AtomicOutputFile* f : files_)
    if (f->through_ && !f->WriteThrough()) return failWith(*f, f->Error());
  std::string lockName;
  for (AtomicOutputFile* f : files_)
    if (!f->through_ && lockName.empty()) lockName = f->resolved_;
  if (lockName.empty() && !removals_.empty()) {
    int loop = 0;
    lockName = ResolveLinks(removals_.front(), loop);
  }
  if (lockName.empty()) {
    discardAll();
    return {};
  }
  const SignalsHeld held;
  const NameLock lock(lockName);
  if (!lock.Error().empty()) {
    for (AtomicOutputFile* f : files_)
      if (!f->through_) return failWith(*f, lock.Error());
    discardAll();
    return removals_.front() + ": " + lock.Error();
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
    if (f->through_) continue;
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
      f->Fail(Describe(errno));
      failure = f->Target() + ": " + f->Error();
      break;
    }
  }
  // Old files of names the new output does not use go too, kept aside until
  // the end.
  std::vector<std::pair<std::string, std::string>> setAside;  // name, where it waits
  for (size_t i = 0; failure.empty() && i < removals_.size(); ++i) {
    int loop = 0;
    const std::string name = ResolveLinks(removals_[i], loop);
    struct stat st {};
    if (loop || lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string aside;
    const int fd = MakeTemporary(FolderOf(name), aside);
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
