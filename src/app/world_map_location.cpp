// Looking for KLUX4.MAP in the start directory and then in the program's data folders.
#include "app/world_map_location.h"

#include <filesystem>
#include <system_error>

#include "model/map_design.h"

namespace klux {

std::string WorldMapDirectory(DosSystem& dos, const std::string& startDirectory,
                              const std::vector<std::string>& programDataDirectories) {
  if (dos.FileExists(DefaultWorldMapPath(startDirectory))) return startDirectory;
  for (const std::string& directory : programDataDirectories) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(directory) / "KLUX4.MAP", ec)) continue;
    const char letter = dos.DriveForDirectory(directory);
    if (!letter) return startDirectory;
    return std::string(1, letter) + ":";
  }
  return startDirectory;
}

}  // namespace klux
