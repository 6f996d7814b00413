// The folders the program's data and modules are looked for in, relative to the executable.
#include "platform/dos/program_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/dos/program_directory.h"

// The install layout, relative to the program's folder: CMake passes the
// layout it installs; the browser build, which installs nothing, keeps these.
#ifndef KLUX_DATA_DIR_FROM_PROGRAM
#define KLUX_DATA_DIR_FROM_PROGRAM "../share/klux"
#endif
#ifndef KLUX_MODULE_DIR_FROM_PROGRAM
#define KLUX_MODULE_DIR_FROM_PROGRAM "../lib/klux"
#endif
// The build folder keeps the program's data apart from its own files, so
// that the drive of the data shows the maps and fonts alone.
#define KLUX_BUILD_DATA_DIR_FROM_PROGRAM "share/klux"

namespace klux {
namespace {

namespace fs = std::filesystem;

std::string Below(const std::string& programDirectory, const char* relative) {
  std::string path = (fs::path(programDirectory) / relative).lexically_normal().string();
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> ProgramDataDirectories(const std::string& programDirectory) {
  if (programDirectory.empty()) return {};
  return {programDirectory, Below(programDirectory, KLUX_BUILD_DATA_DIR_FROM_PROGRAM),
          Below(programDirectory, KLUX_DATA_DIR_FROM_PROGRAM)};
}

std::vector<std::string> ProgramDataDirectories() { return ProgramDataDirectories(ProgramDirectory()); }

std::string ProgramDataFile(const std::string& name) {
  const std::vector<std::string> directories = ProgramDataDirectories();
  if (directories.empty()) return name;
  for (const std::string& directory : directories)
    if (IsFile(fs::path(directory) / name)) return (fs::path(directory) / name).string();
  return (fs::path(directories.front()) / name).string();
}

std::string ProgramDataFolder(const std::vector<std::string>& directories) {
  for (const std::string& directory : directories)
    if (IsFile(fs::path(directory) / kWorldMapFileName)) return directory;
  return {};
}

std::string ProgramDataDriveFolder() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* folder = std::getenv(kTestDataDirVariable)) return *folder ? ProgramDataFolder({folder}) : "";
  return ProgramDataFolder(ProgramDataDirectories());
#endif
}

std::string ProgramModuleDirectory(const std::string& programDirectory) {
  return Below(programDirectory.empty() ? std::string(".") : programDirectory, KLUX_MODULE_DIR_FROM_PROGRAM);
}

std::string ProgramModulePath(const std::string& programDirectory, const std::string& name) {
  const fs::path beside = fs::path(programDirectory.empty() ? std::string(".") : programDirectory) / name;
  if (IsFile(beside)) return beside.string();
  return (fs::path(ProgramModuleDirectory(programDirectory)) / name).string();
}

std::string ProgramModulePath(const std::string& name) { return ProgramModulePath(ProgramDirectory(), name); }

}  // namespace klux
