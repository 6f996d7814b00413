// DOS files on the host: the open modes, temporary files that replace an old one when complete,
// reads, writes and the faults tests ask for.
#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/dos/dos_errors.h"
#include "platform/dos/pending_files.h"

namespace klux {

std::string TemporaryNameBeside(const std::string& hostPath) {
  static std::atomic<unsigned> counter{0};
  const auto slash = hostPath.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
  return directory + ".klux-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

namespace {

bool OpensForWriting(FileMode mode) { return mode != FileMode::Input && mode != FileMode::BinaryRead; }

// The descriptor of a new temporary file that is to replace `hostPath`, or
// -1 with `error` set. The old file must be one that could be written in
// place: a read-only file stays read-only, a link or a directory stays what
// it is.
int CreateReplacement(const std::string& hostPath, const struct stat* old, std::string& temporary, int& slot,
                      int& error) {
  if (old) {
    const int fd = open(hostPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      error = errno == ELOOP ? dos_error::PathFileAccessError : DosErrorFromErrno(errno);
      return -1;
    }
    close(fd);
  }
  temporary = TemporaryNameBeside(hostPath);
  // Listed before it exists, so that a signal can never leave it behind.
  slot = RememberPendingFile(temporary);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = DosErrorFromErrno(errno, true);
    ForgetPendingFile(slot);
    slot = -1;
    return -1;
  }
  // The new file keeps the old one's permissions.
  if (old) fchmod(fd, old->st_mode & 07777);
  return fd;
}

// The new temporary file that is to replace `hostPath` (see
// CreateReplacement), opened as a stream; nothing is left behind on failure.
FILE* OpenReplacement(const std::string& hostPath, const struct stat* old, std::string& temporary, int& slot,
                      int& error) {
  const int fd = CreateReplacement(hostPath, old, temporary, slot, error);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    error = DosErrorFromErrno(errno);
    close(fd);
    unlink(temporary.c_str());
    ForgetPendingFile(slot);
    return nullptr;
  }
  error = dos_error::None;
  return f;
}

// What open(2) and the stream are asked for, for a file opened in place.
// Truncation waits until the file is known to be a plain file.
struct InPlaceMode {
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  const char* stdioMode = "rb";
  bool truncate = false;
};

InPlaceMode InPlaceModeOf(FileMode mode) {
  InPlaceMode m;
  switch (mode) {
    case FileMode::Input:
    case FileMode::BinaryRead:
      m.flags |= O_RDONLY;
      break;
    case FileMode::Output:
      m.flags |= O_WRONLY | O_CREAT;
      m.stdioMode = "wb";
      m.truncate = true;
      break;
    case FileMode::Append:
      m.flags |= O_WRONLY | O_CREAT | O_APPEND;
      m.stdioMode = "ab";
      break;
    case FileMode::Binary:
      m.flags |= O_RDWR | O_CREAT;
      m.stdioMode = "r+b";
      break;
  }
  return m;
}

// Opens a plain file or a character device as it is, written where it
// stands: reads, appends, binary files and output to a device.
FILE* OpenInPlace(const std::string& hostPath, FileMode mode, int& error) {
  const InPlaceMode how = InPlaceModeOf(mode);
  const bool mustExist = mode == FileMode::Input || mode == FileMode::BinaryRead;
  const int fd = open(hostPath.c_str(), how.flags, 0666);
  if (fd < 0) {
    error = errno == ELOOP ? dos_error::PathFileAccessError : DosErrorFromErrno(errno);
    if (error == dos_error::FileNotFound && !mustExist) error = dos_error::PathNotFound;
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
    close(fd);
    error = dos_error::PathFileAccessError;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (how.truncate && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    error = DosErrorFromErrno(errno);
    close(fd);
    return nullptr;
  }
  FILE* f = fdopen(fd, how.stdioMode);
  if (!f) {
    error = DosErrorFromErrno(errno);
    close(fd);
    return nullptr;
  }
  error = dos_error::None;
  return f;
}

}  // namespace

std::unique_ptr<DosFile> DosFile::Open(const std::string& hostPath, FileMode mode, int& error,
                                       const FileOpenOptions& options) {
  if (options.faults && options.faults->OpenError() && OpensForWriting(mode)) {
    error = options.faults->OpenError();
    return nullptr;
  }
  if (mode == FileMode::Output) {
    // A regular file, or a name not yet taken, is replaced through a
    // temporary file; a device is written as it is.
    struct stat st;
    const bool exists = lstat(hostPath.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
      error = DosErrorFromErrno(errno, true);
      return nullptr;
    }
    if (exists && (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode))) {
      error = dos_error::PathFileAccessError;
      return nullptr;
    }
    if (!exists || S_ISREG(st.st_mode)) {
      std::string temporary;
      int slot = -1;
      FILE* f = OpenReplacement(hostPath, exists ? &st : nullptr, temporary, slot, error);
      if (!f) return nullptr;
      std::unique_ptr<DosFile> file(new DosFile(f, mode));
      file->faults_ = options.faults;
      file->replacing_ = options.replacing;
      file->temporary_ = std::move(temporary);
      file->target_ = hostPath;
      file->pendingSlot_ = slot;
      return file;
    }
  }
  FILE* f = OpenInPlace(hostPath, mode, error);
  if (!f) return nullptr;
  std::unique_ptr<DosFile> file(new DosFile(f, mode));
  file->faults_ = options.faults;
  return file;
}

DosFile::~DosFile() {
  if (!temporary_.empty() && file_) {
    Close();
    return;
  }
  if (file_) std::fclose(file_);
}

void DosFile::RemoveTemporary() {
  if (temporary_.empty()) return;
  unlink(temporary_.c_str());
  ForgetPendingFile(pendingSlot_);
  pendingSlot_ = -1;
  temporary_.clear();
}

void DosFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  RemoveTemporary();
}

bool DosFile::CanRead() const {
  return file_ && (mode_ == FileMode::Input || mode_ == FileMode::Binary || mode_ == FileMode::BinaryRead);
}

bool DosFile::CanWrite() const {
  return file_ && (mode_ == FileMode::Output || mode_ == FileMode::Append || mode_ == FileMode::Binary);
}

int DosFile::Failure() {
  const int e = errno;
  std::clearerr(file_);
  return DosErrorFromErrno(e != 0 ? e : EIO);
}

int DosFile::Read(void* buffer, size_t count, size_t& got) {
  got = 0;
  if (!CanRead()) return dos_error::BadFileMode;
  if (lastWasWrite_ && std::fflush(file_) != 0) return Failure();
  lastWasWrite_ = false;
  errno = 0;
  got = std::fread(buffer, 1, count, file_);
  if (got < count && std::ferror(file_)) return Failure();
  return dos_error::None;
}

int DosFile::WriteLimited(std::string_view bytes) {
  const size_t allowed = faults_ ? faults_->Allow(bytes.size()) : bytes.size();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, allowed, file_) != allowed) {
    failed_ = true;
    return Failure();
  }
  if (allowed < bytes.size()) {
    failed_ = true;
    return dos_error::DiskFull;
  }
  return dos_error::None;
}

int DosFile::Write(std::string_view bytes) {
  if (!CanWrite()) return dos_error::BadFileMode;
  if (!lastWasWrite_ && mode_ == FileMode::Binary && std::fseek(file_, 0, SEEK_CUR) != 0) return Failure();
  lastWasWrite_ = true;
  return WriteLimited(bytes);
}

int DosFile::Seek(int64_t position) {
  if (!file_) return dos_error::BadFileMode;
  if (position < 1) return dos_error::BadRecordNumber;
  errno = 0;
  if (fseeko(file_, off_t(position - 1), SEEK_SET) != 0) return Failure();
  lastWasWrite_ = false;
  return dos_error::None;
}

int64_t DosFile::Length() {
  if (!file_) return 0;
  std::fflush(file_);
  struct stat st;
  return fstat(fileno(file_), &st) == 0 ? int64_t(st.st_size) : 0;
}

int DosFile::Close() {
  if (!file_) return dos_error::BadFileMode;
  errno = 0;
  int result = std::fflush(file_) != 0 ? DosErrorFromErrno(errno ? errno : EIO) : dos_error::None;
  // A replacement must be on the disk before it takes the old file's place.
  if (result == dos_error::None && !temporary_.empty() && fsync(fileno(file_)) != 0)
    result = DosErrorFromErrno(errno ? errno : EIO);
  if (std::fclose(file_) != 0 && result == dos_error::None) result = DosErrorFromErrno(errno ? errno : EIO);
  file_ = nullptr;
  if (temporary_.empty()) return result;
  if (result == dos_error::None && failed_) result = dos_error::DeviceIoError;
  if (result != dos_error::None) {
    RemoveTemporary();
    return result;
  }
  if (replacing_ == Replacing::Held) {
    // The owner keeps the file from here on.
    ForgetPendingFile(pendingSlot_);
    pendingSlot_ = -1;
    temporary_.clear();
    return result;
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    result = DosErrorFromErrno(errno);
    RemoveTemporary();
    return result;
  }
  ForgetPendingFile(pendingSlot_);
  pendingSlot_ = -1;
  temporary_.clear();
  return result;
}

}  // namespace klux
