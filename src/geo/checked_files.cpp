// The "/vsiklux/" file system: GDAL's reads and writes as system calls on
// the host file, every failure kept, writes gathered into large ones.
#include "geo/checked_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <cpl_vsi.h>

namespace klux {
namespace {

// Paths under this prefix reach the callbacks installed in Install; HostPath strips the prefix
// before each system call.
constexpr const char* kPrefix = "/vsiklux/";
// Writes are gathered to this size: GDAL's drivers write a few bytes at a
// time (the GeoJSON driver a number at a time).
constexpr size_t kGather = size_t(256) << 10;

// The first error since the last CheckedWrites was constructed, shared by every handle and thread,
// hence the mutex.
std::mutex failureMutex;
std::string failure;

void Record(int error) {
  std::lock_guard<std::mutex> lock(failureMutex);
  // Only the first failure is kept; later errors do not overwrite it.
  if (failure.empty()) failure = std::strerror(error);
}

const char* HostPath(const char* name) {
  const size_t n = std::strlen(kPrefix);
  return std::strncmp(name, kPrefix, n) == 0 ? name + n : name;
}

// One open file. position is GDAL's logical offset, which can be ahead of the disk while bytes
// wait in gathered, covering offsets gatheredAt up to gatheredAt + gathered.size(). Once failed is
// set, no further bytes are written.
struct Handle {
  int fd = -1;
  vsi_l_offset position = 0;
  std::vector<char> gathered;  // written from gatheredAt on, not yet passed to the system
  vsi_l_offset gatheredAt = 0;
  bool atEnd = false;
  bool failed = false;
};

// Writes the gathered bytes at their own offset, retrying on EINTR and after partial writes. A
// write of zero bytes is recorded as ENOSPC. The buffer is cleared whether or not it succeeded.
bool Pass(Handle& h) {
  size_t done = 0;
  while (!h.failed && done < h.gathered.size()) {
    const ssize_t n = pwrite(h.fd, h.gathered.data() + done, h.gathered.size() - done, off_t(h.gatheredAt + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Record(n < 0 ? errno : ENOSPC);
      h.failed = true;
    } else {
      done += size_t(n);
    }
  }
  h.gathered.clear();
  return !h.failed;
}

// Modes follow fopen: 'w' creates and truncates, 'a' creates and appends, '+' opens read-write,
// and a null mode reads. For example, "w+" gives O_RDWR | O_CREAT | O_TRUNC.
void* Open(void*, const char* name, const char* access) {
  const std::string mode = access ? access : "r";
  const bool plus = mode.find('+') != std::string::npos;
  int flags = O_CLOEXEC;
  const bool writing = mode[0] == 'w' || mode[0] == 'a' || plus;
  if (mode[0] == 'w') flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
  else if (mode[0] == 'a') flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  else flags |= plus ? O_RDWR : O_RDONLY;
  const int fd = open(HostPath(name), flags, 0666);
  if (fd < 0) {
    // GDAL looks for files that may not be there; only a file it would
    // write is a failure.
    if (writing && errno != ENOENT) Record(errno);
    return nullptr;
  }
  auto* h = new Handle;
  h->fd = fd;
  // An appending handle starts at the file's end.
  if (mode[0] == 'a') h->position = vsi_l_offset(lseek(fd, 0, SEEK_END));
  return h;
}

// These pass straight to the system on the host path and record nothing.
int Stat(void*, const char* name, VSIStatBufL* buffer, int) { return stat64(HostPath(name), buffer); }
int Unlink(void*, const char* name) { return unlink(HostPath(name)); }
int Rename(void*, const char* from, const char* to) { return rename(HostPath(from), HostPath(to)); }

vsi_l_offset Tell(void* file) { return static_cast<Handle*>(file)->position; }

int Seek(void* file, vsi_l_offset offset, int whence) {
  Handle& h = *static_cast<Handle*>(file);
  h.atEnd = false;
  if (whence == SEEK_SET) {
    h.position = offset;
  } else if (whence == SEEK_CUR) {
    h.position += offset;
  } else {
    struct stat st {};
    if (fstat(h.fd, &st) != 0) return -1;
    // The end counts the gathered bytes not yet on disk: a 100-byte file with 50 bytes gathered at
    // 100 ends at 150.
    h.position = std::max(vsi_l_offset(st.st_size), h.gatheredAt + h.gathered.size()) + offset;
  }
  return 0;
}

size_t Read(void* file, void* buffer, size_t size, size_t count) {
  Handle& h = *static_cast<Handle*>(file);
  // Gathered bytes go to disk first, so a read sees them.
  if (!Pass(h) || size == 0) return 0;
  const size_t wanted = size * count;
  size_t done = 0;
  while (done < wanted) {
    const ssize_t n = pread(h.fd, static_cast<char*>(buffer) + done, wanted - done, off_t(h.position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  h.position += done;
  if (done < wanted) h.atEnd = true;
  // Whole items only: size 4 and count 3 with 10 bytes read returns 2, while position still
  // advances by 10.
  return done / size;
}

int Eof(void* file) { return static_cast<Handle*>(file)->atEnd ? 1 : 0; }

size_t Write(void* file, const void* buffer, size_t size, size_t count) {
  Handle& h = *static_cast<Handle*>(file);
  if (h.failed) return 0;
  // A write that does not continue the gathered run, as after a seek, first passes the old run to
  // the disk.
  if (!h.gathered.empty() && h.position != h.gatheredAt + h.gathered.size() && !Pass(h)) return 0;
  if (h.gathered.empty()) h.gatheredAt = h.position;
  const size_t length = size * count;
  h.gathered.insert(h.gathered.end(), static_cast<const char*>(buffer), static_cast<const char*>(buffer) + length);
  h.position += length;
  if (h.gathered.size() >= kGather && !Pass(h)) return 0;
  // count is returned before the bytes reach the disk; a later failure shows in Flush, Close or
  // Failure.
  return count;
}

int Flush(void* file) { return Pass(*static_cast<Handle*>(file)) ? 0 : -1; }

int Truncate(void* file, vsi_l_offset length) {
  Handle& h = *static_cast<Handle*>(file);
  // Gathered bytes are passed first, so they cannot land past the new length afterwards.
  if (!Pass(h)) return -1;
  if (ftruncate(h.fd, off_t(length)) != 0) {
    Record(errno);
    h.failed = true;
    return -1;
  }
  return 0;
}

int Close(void* file) {
  auto* h = static_cast<Handle*>(file);
  bool ok = Pass(*h);
  // The handle is freed even when passing or closing fails; EINTR from close is not recorded.
  if (close(h->fd) != 0 && errno != EINTR) {
    Record(errno);
    ok = false;
  }
  delete h;
  return ok ? 0 : -1;
}

void Install() {
  static std::once_flag once;
  // call_once installs the handler once per process, even when several threads call CheckedPath.
  std::call_once(once, [] {
    VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
    callbacks->open = Open;
    callbacks->stat = Stat;
    callbacks->unlink = Unlink;
    callbacks->rename = Rename;
    callbacks->tell = Tell;
    callbacks->seek = Seek;
    callbacks->read = Read;
    callbacks->eof = Eof;
    callbacks->write = Write;
    callbacks->flush = Flush;
    callbacks->truncate = Truncate;
    callbacks->close = Close;
    VSIInstallPluginHandler(kPrefix, callbacks);
    VSIFreeFilesystemPluginCallbacksStruct(callbacks);
  });
}

}  // namespace

// Installs the handler on first use and returns the name that GDAL should open.
std::string CheckedPath(const std::string& path) {
  Install();
  return kPrefix + path;
}

std::string WhyWritesFail(const std::string& path) {
  // No O_CREAT: a missing file gives its error text; an empty result means the probe found nothing
  // wrong.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string why;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else {
    // A block of its own, past the end: a full disk has none to give.
    static const char block[4096] = {};
    // The next multiple of 4096 strictly past the end: size 5000 gives 8192, and size 4096 also
    // gives 8192. The file is left grown by that block.
    const off_t end = (st.st_size + off_t(sizeof block)) / off_t(sizeof block) * off_t(sizeof block);
    if (pwrite(fd, block, sizeof block, end) < 0) why = std::strerror(errno);
    else if (fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
  }
  close(fd);
  return why;
}

// Clears the shared failure, so Failure reports only errors since this object was made.
CheckedWrites::CheckedWrites() {
  std::lock_guard<std::mutex> lock(failureMutex);
  failure.clear();
}

std::string CheckedWrites::Failure() const {
  std::lock_guard<std::mutex> lock(failureMutex);
  return failure;
}

}  // namespace klux
