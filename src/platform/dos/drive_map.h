// Which host directory each DOS drive letter stands for.
#pragma once
#include <array>
#include <string>

#include "platform/host_options.h"

namespace klux {

// The index of a drive letter, either case (0 is A:); -1 for anything else.
int DriveIndex(char letter);

// Which host directory each DOS drive letter stands for. Only mapped drives
// exist; C: is the directory the program was started in unless the options
// map it elsewhere.
class DriveMap {
 public:
  DriveMap() = default;
  // From the --drive options; `startDirectory` serves as C: when no option
  // names C. Directories are kept as canonical absolute paths; a directory
  // that cannot be resolved leaves its drive unmapped (ValidateDriveOptions
  // refuses those before start).
  DriveMap(const HostOptions& options, const std::string& startDirectory);

  bool Exists(char letter) const;
  // The canonical host directory of a drive, "" when it is not mapped.
  const std::string& Root(char letter) const;
  void Map(char letter, const std::string& hostDirectory);

 private:
  std::array<std::string, 26> roots_;
};

// Checks the --drive options before start: every directory must exist.
// Returns "" or the message to show.
std::string ValidateDriveOptions(const HostOptions& options);

// Marks the drives that exist (index 0 is A:) and returns the number of the
// highest one (A = 1), 0 when none exists.
int FindDrives(const DriveMap& drives, std::array<bool, 26>& present);

// The host's current directory, "" when it cannot be read.
std::string HostCurrentDirectory();

}  // namespace klux
