// The disk and device faults tests ask for, so every writer's failure path can be tried.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace klux {

// Faults of the disks and devices that tests ask for, so that every writer's
// failure path can be tried without a full disk or a broken device.
struct FileFaults {
  int64_t diskFullAfter = -1;  // bytes that may be written in all; later writes fail with 61; -1 no limit
  int openError = 0;           // the error number of every open for writing; 0 none
};

// The environment variables that ask for faults in a whole-program run: a
// number of bytes, and an error number from 1 to 255. Anything else asks for
// nothing.
inline constexpr const char* kDiskFullAfterVariable = "KLUX_TEST_DISK_FULL_AFTER";
inline constexpr const char* kOpenErrorVariable = "KLUX_TEST_OPEN_ERROR";
FileFaults FileFaultsFromEnvironment();

// The faults as the files of one DOS system meet them: the bytes still
// allowed are shared by every file and printer port opened through it.
class FaultBudget {
 public:
  explicit FaultBudget(const FileFaults& faults) : faults_(faults), left_(faults.diskFullAfter) {}
  int OpenError() const { return faults_.openError; }
  // How many of `wanted` bytes may be written; the rest find the disk full.
  size_t Allow(size_t wanted);

 private:
  FileFaults faults_;
  std::mutex mutex_;
  int64_t left_;
};

}  // namespace klux
