// The executable's directory from /proc/self/exe.
#include "platform/dos/program_directory.h"

#include <limits.h>
#include <unistd.h>

namespace klux {

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  // readlink does not terminate its result, so the length n bounds the copy. "/usr/bin/klux"
  // yields "/usr/bin", and "/klux" yields "/".
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, size_t(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace klux
