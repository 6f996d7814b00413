// The scratch host directories tests write in, and host options that map them as drives.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_options.h"

namespace klux::testing {

// A scratch host directory, removed again at the end of the test: a drive of
// a DosSystem, or a place for files a test writes and reads back.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klux-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = std::filesystem::canonical(pattern);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  void MakeDir(const std::string& relative) const { std::filesystem::create_directories(root_ / relative); }
  // Writes a file, making its directories; returns its host path.
  std::string File(const std::string& relative, std::string_view bytes = "") const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return Path(relative);
  }
  std::string File(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    return File(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  void Link(const std::string& relative, const std::string& target) const {
    std::filesystem::create_symlink(target, root_ / relative);
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t EntryCount() const {
    return size_t(std::distance(std::filesystem::directory_iterator(root_), std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path root_;
};

// Host options with `d` as drive D: when given (C: is the DosSystem's start
// directory).
inline HostOptions DriveOptions(const ScratchDir* d = nullptr) {
  HostOptions options;
  if (d) options.drives.push_back({'D', d->Root().string()});
  return options;
}

}  // namespace klux::testing
