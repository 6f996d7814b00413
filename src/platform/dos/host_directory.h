// Host directories as DOS directory entries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace klux {

// Attribute bits of a directory entry.
namespace dos_attr {
inline constexpr uint8_t ReadOnly = 0x01;
inline constexpr uint8_t Directory = 0x10;
inline constexpr uint8_t Archive = 0x20;
}  // namespace dos_attr

// One entry of a directory as DOS lists it.
struct DosDirEntry {
  std::string name;      // 8.3 name or alias, upper case
  std::string hostName;  // the name as the host lists it
  std::string hostPath;  // canonical host path of the entry
  uint8_t attributes = 0;
  uint32_t size = 0;     // bytes; larger files show 4294967295
  // Local modification time; the seconds are even, as DOS stores them.
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool IsDirectory() const { return attributes & dos_attr::Directory; }
};

// The entries of a host directory that lie inside `root`, sorted by name,
// with "." and ".." left out. Symbolic links count as what they lead to;
// links that lead outside `root`, or nowhere, and everything other than files
// and directories are not listed. Returns false when the directory cannot be
// read (`hostErrno` says why). `allHostNames`, when given, gets every name
// the host lists, those not shown too: what the aliases were made of.
bool ListHostDirectory(const std::string& hostDir, const std::string& root, std::vector<DosDirEntry>& entries,
                       int& hostErrno, std::vector<std::string>* allHostNames = nullptr);

// True when `path` is `root` or lies below it (both canonical).
bool IsWithinRoot(const std::string& path, const std::string& root);

}  // namespace klux
