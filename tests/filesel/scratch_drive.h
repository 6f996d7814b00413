/*
 * Gives tests a throwaway host directory: ScratchDir makes a uniquely named directory under the
 * system temporary directory when built and removes it, with everything in it, when destroyed.
 * Copying is deleted, so only one object removes a given directory. Its helpers write, read and
 * create entries by paths relative to that directory. DriveOptions maps drive D: onto an optional
 * second ScratchDir.
 */
#pragma once
// A scratch host directory as drive C: (and optionally D:) of a DosSystem.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/dos/dos_system.h"

namespace klux::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("klux_filesel_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  void Write(const std::string& relative, const std::string& content = "x") const {
    std::ofstream(dir_ / relative, std::ios::binary) << content;
  }
  void MakeDir(const std::string& relative) const { std::filesystem::create_directories(dir_ / relative); }
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
};

// C: is `c`; D: is `d` when given.
inline HostOptions DriveOptions(const ScratchDir* d = nullptr) {
  HostOptions options;
  if (d) options.drives.push_back({'D', d->Dir().string()});
  return options;
}

}  // namespace klux::testing
