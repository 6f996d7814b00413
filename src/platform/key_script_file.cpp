// Reading a key script file whole, pipes included.
#include "platform/key_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace klux {

bool ReadKeyScriptFile(const std::string& path, std::string& text) {
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A pipe (a shell's process substitution) is read like a file.
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      text.clear();
      return false;
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
  }
  close(fd);
  return true;
}

}  // namespace klux
