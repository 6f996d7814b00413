// Listing a host directory as DOS entries, with dates, attributes and the root kept.
#include "platform/dos/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/dos/short_names.h"

namespace klux {

// The check on the character after the prefix keeps "/data2" from counting as inside "/data". An
// empty root contains nothing; root "/" contains every absolute path.
bool IsWithinRoot(const std::string& path, const std::string& root) {
  if (root.empty()) return false;
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

namespace {

// The entry keeps its default date when the time cannot be converted or lies before 1980. Seconds
// are rounded down to even, so 37 becomes 36.
void SetTime(DosDirEntry& e, time_t t) {
  struct tm local {};
  if (!localtime_r(&t, &local)) return;
  if (local.tm_year + 1900 < 1980) return;  // DOS dates start in 1980
  e.year = local.tm_year + 1900;
  e.month = local.tm_mon + 1;
  e.day = local.tm_mday;
  e.hour = local.tm_hour;
  e.minute = local.tm_min;
  e.second = local.tm_sec / 2 * 2;
}

// When a name came into its directory: its birth time where the file system
// keeps one, else the last change of its contents (a link's own times).
int64_t ArrivalTime(const std::string& path) {
#ifdef STATX_BTIME
  struct statx sx {};
  // AT_SYMLINK_NOFOLLOW reads a link's own times. The modification time stands in when the file
  // system reports no birth time.
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &sx) == 0) {
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
#endif
  struct stat st;
  // A name that cannot be examined gets INT64_MAX, so it is numbered after its group's other
  // names.
  if (lstat(path.c_str(), &st) != 0) return INT64_MAX;
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

bool ListHostDirectory(const std::string& hostDir, const std::string& root, std::vector<DosDirEntry>& entries,
                       int& hostErrno, std::vector<std::string>* allHostNames) {
  entries.clear();
  hostErrno = 0;
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) {
    hostErrno = errno;
    return false;
  }
  std::vector<std::string> hostNames;
  // readdir returns null both at the end and on error, so errno is cleared first and read after
  // the loop to tell the two apart.
  errno = 0;
  while (struct dirent* d = readdir(dir)) hostNames.emplace_back(d->d_name);
  const int readErrno = errno;
  closedir(dir);
  if (readErrno != 0) {
    hostErrno = readErrno;
    return false;
  }

  // Keeps the root from producing "//name".
  const std::string prefix = hostDir == "/" ? "/" : hostDir + "/";
  const std::vector<std::string> dosNames =
      AssignDosNames(hostNames, [&](size_t i) { return ArrivalTime(prefix + hostNames[i]); });
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (dosNames[i].empty()) continue;
    std::string path = prefix + hostNames[i];
    struct stat st;
    // lstat rather than stat, so a link is seen as a link and checked against the root before it
    // is followed.
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      char real[PATH_MAX];
      // realpath follows the whole chain of links. Dangling links and targets outside the root are
      // skipped. stat on the target supplies its type, size and time, and hostPath becomes the
      // target's path.
      if (!realpath(path.c_str(), real) || !IsWithinRoot(real, root) || stat(real, &st) != 0) continue;
      path = real;
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
    DosDirEntry e;
    e.name = dosNames[i];
    e.hostName = hostNames[i];
    e.hostPath = std::move(path);
    if (S_ISDIR(st.st_mode)) {
      e.attributes = dos_attr::Directory;
    } else {
      e.attributes = dos_attr::Archive;
      // Sizes above 4 GiB minus one show as UINT32_MAX.
      e.size = st.st_size > off_t(UINT32_MAX) ? UINT32_MAX : uint32_t(st.st_size);
      // Read-only reflects whether this process may write the file, not the mode bits alone.
      if (access(e.hostPath.c_str(), W_OK) != 0) e.attributes |= dos_attr::ReadOnly;
    }
    SetTime(e, st.st_mtime);
    entries.push_back(std::move(e));
  }
  // Host listing order is arbitrary, so entries are sorted by DOS name.
  std::sort(entries.begin(), entries.end(), [](const DosDirEntry& a, const DosDirEntry& b) { return a.name < b.name; });
  // hostNames is moved out only here, after the loop has finished using it.
  if (allHostNames) *allHostNames = std::move(hostNames);
  return true;
}

}  // namespace klux
