// Looking for KLUX4.MAP in the start directory and then in the program's data folders.
#include "app/world_map_location.h"

#include "model/map_design.h"
#include "platform/dos/program_files.h"

namespace klux {

std::string WorldMapDirectory(DosSystem& dos, const std::string& startDirectory,
                              const std::vector<std::string>& programDataDirectories) {
  if (dos.FileExists(DefaultWorldMapPath(startDirectory))) return startDirectory;
  const std::string folder = ProgramDataFolder(programDataDirectories);
  if (folder.empty()) return startDirectory;
  const char letter = dos.DriveForDirectory(folder);
  return letter ? std::string(1, letter) + ":" : startDirectory;
}

}  // namespace klux
