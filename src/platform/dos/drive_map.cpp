// Drive letters mapped to canonical host directories from the options.
#include "platform/dos/drive_map.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ascii.h"

namespace klux {
namespace {

// realpath removes "..", "." and symbolic links, so equal directories compare equal. An empty,
// unresolvable or non-directory path gives "", which elsewhere means an unmapped drive.
std::string CanonicalDirectory(const std::string& dir) {
  if (dir.empty()) return {};
  char buffer[PATH_MAX];
  if (!realpath(dir.c_str(), buffer)) return {};
  struct stat st;
  if (stat(buffer, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return buffer;
}

}  // namespace

int DriveIndex(char letter) {
  const char c = AsciiUpper(letter);
  // Lower case is accepted; anything outside A-Z gives -1, which callers treat as no drive.
  return (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
}

// C: is mapped first from the start directory, so a --drive entry for C replaces it. For a
// repeated letter the last entry wins.
DriveMap::DriveMap(const HostOptions& options, const std::string& startDirectory) {
  Map('C', startDirectory);
  for (const auto& d : options.drives) Map(d.letter, d.directory);
}

bool DriveMap::Exists(char letter) const { return !Root(letter).empty(); }

const std::string& DriveMap::Root(char letter) const {
  // A static empty string lets a reference be returned for an invalid letter.
  static const std::string none;
  const int i = DriveIndex(letter);
  return i < 0 ? none : roots_[i];
}

void DriveMap::Map(char letter, const std::string& hostDirectory) {
  const int i = DriveIndex(letter);
  // Mapping a directory that cannot be canonicalized stores "", which unmaps the letter.
  if (i >= 0) roots_[i] = CanonicalDirectory(hostDirectory);
}

std::string ValidateDriveOptions(const HostOptions& options) {
  for (const auto& d : options.drives) {
    if (DriveIndex(d.letter) < 0) return std::string("--drive: not a drive letter: ") + d.letter;
    struct stat st;
    if (stat(d.directory.c_str(), &st) != 0)
      return std::string("--drive ") + d.letter + "=" + d.directory + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::string("--drive ") + d.letter + "=" + d.directory + ": not a directory";
  }
  return {};
}

// Returns one more than the index of the highest present drive: only A: and C: give 3, and no
// drives give 0.
int FindDrives(const DriveMap& drives, std::array<bool, 26>& present) {
  int highest = 0;
  for (int i = 0; i < 26; ++i) {
    present[i] = drives.Exists(char('A' + i));
    if (present[i]) highest = i + 1;
  }
  return highest;
}

std::string HostCurrentDirectory() {
  char buffer[PATH_MAX];
  // An empty string is returned when getcwd fails, for example when the path is longer than
  // PATH_MAX.
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

}  // namespace klux
