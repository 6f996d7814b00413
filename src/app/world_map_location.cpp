#include "app/world_map_location.h"

#include <filesystem>
#include <system_error>

#include "model/map_design.h"

namespace klux {

std::string WorldMapDirectory(DosSystem& dos, const std::string& startDirectory,
                              const std::string& programDirectory) {
  if (dos.FileExists(DefaultWorldMapPath(startDirectory)) || programDirectory.empty()) return startDirectory;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(programDirectory) / "KLUX4.MAP", ec))
    return startDirectory;
  const char letter = dos.DriveForDirectory(programDirectory);
  if (!letter) return startDirectory;
  return std::string(1, letter) + ":";
}

}  // namespace klux
