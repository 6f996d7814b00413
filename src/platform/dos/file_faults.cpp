// Reading the disk-full and open-error faults from the environment.
#include "platform/dos/file_faults.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace klux {
namespace {

// Only text that is wholly a non-negative decimal number counts. from_chars must consume every
// character, so "12x", "" or "-5" give false, and so does a null pointer from an unset variable.
bool WholeNumber(const char* text, int64_t& value) {
  if (!text) return false;
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= 0;
}

}  // namespace

FileFaults FileFaultsFromEnvironment() {
  FileFaults faults;
  int64_t value = 0;
  if (WholeNumber(std::getenv(kDiskFullAfterVariable), value)) faults.diskFullAfter = value;
  // The open error is kept only within 1..255; "300" or "0" leave openError at 0, meaning no
  // fault.
  if (WholeNumber(std::getenv(kOpenErrorVariable), value) && value >= 1 && value <= 255) faults.openError = int(value);
  return faults;
}

size_t FaultBudget::Allow(size_t wanted) {
  // A negative limit means no limit, so the call returns at once without taking the lock.
  if (faults_.diskFullAfter < 0) return wanted;
  std::lock_guard lock(mutex_);
  // Every caller takes from one shared left_ under the lock. For example, with left_ 100 and
  // wanted 150, 100 bytes are allowed, left_ becomes 0, and every later call gets 0.
  const size_t allowed = left_ < int64_t(wanted) ? size_t(left_) : wanted;
  left_ -= int64_t(allowed);
  return allowed;
}

}  // namespace klux
