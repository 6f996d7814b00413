// Where the default world map is taken from.
#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos_system.h"

namespace klux {

// The DOS directory the default world map KLUX4.MAP is taken from: the start
// directory when it holds the file; otherwise the first of the program's data
// directories on the host that holds it (beside the program, then the
// installed data folder: see ProgramDataDirectories), reached through a drive
// of its own (see DosSystem::DriveForDirectory); otherwise the start
// directory still, so the user is told the map is missing there. Directories
// are given without a trailing separator, as DOS start directories ("C:") are.
std::string WorldMapDirectory(DosSystem& dos, const std::string& startDirectory,
                              const std::vector<std::string>& programDataDirectories);

}  // namespace klux
