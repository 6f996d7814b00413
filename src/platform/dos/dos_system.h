// The emulated DOS: drives, current directories, path resolution, files, printers and
// directory listings, the program's one way to the host's files.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_settings.h"
#include "platform/dos/file_faults.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/printer_port.h"
#include "platform/host_options.h"

namespace klux {

// A DOS path taken to the host.
struct ResolvedPath {
  int error = 0;            // 0, or the error number of the failure
  std::string hostPath;     // canonical host path; for a new name, its directory + "/" + the name
  std::string dosPath;      // the full DOS path, such as "C:\MAPS\COAST.MAP" or "C:\"
  // The same path as the user knows it: every name as the host spells it
  // ("C:\Maps\naturalearth_countries.shp"). For a name that matches
  // nothing, the name as given.
  std::string longPath;
  bool exists = false;
  bool isDirectory = false;
};

// The DOS and BIOS services of the emulated machine: drives mapped onto host
// directories, paths, directory listings, files, printer ports, and what the
// machine says about itself (dos_settings.h names the environment variables
// that change those answers).
//
// A DOS path (upper or lower case, "\" or "/") is resolved component by
// component, matching host names without regard to case; host names that are
// not 8.3 names are found under their aliases. A name that matches nothing
// stands for itself, so new files can be made. ".." above a drive's root and
// symbolic links that lead out of the drive's directory are never followed.
//
// Error numbers of the resolution: 64 a name DOS refuses (a wildcard, "+",
// two dots, a new name with characters beyond ASCII); 68 a drive that is not
// mapped; 71 a mapped drive whose directory has gone; 76 a directory on the
// way that does not exist, or a path that would leave its drive.
class DosSystem {
 public:
  // `startDirectory` is drive C: unless the options map C elsewhere. The
  // current drive at start is C: and every drive's current directory is its
  // root.
  DosSystem(const HostOptions& options, const std::string& startDirectory, const DosSettings& settings);
  // The same on the process's current directory and the environment (which
  // may also ask for file faults, file_faults.h), with the program's data
  // folder (ProgramDataDriveFolder) as a drive of its own. The first has
  // no data folder.
  explicit DosSystem(const HostOptions& options);
  ~DosSystem();
  DosSystem(const DosSystem&) = delete;
  DosSystem& operator=(const DosSystem&) = delete;

  // Makes writes and opens fail as a test asks, from now on.
  void SetFileFaults(const FileFaults& faults) { faults_ = std::make_shared<FaultBudget>(faults); }

  // What the machine says about itself.
  DosVersion Version() const { return settings_.version; }
  const DisplayCodes& Display() const { return settings_.display; }
  bool HerculesDriverInstalled() const { return settings_.herculesDriver; }

  // The host folder of the program's data (the world maps, the fonts), a
  // drive of its own; "" for none.
  const std::string& DataFolder() const { return dataFolder_; }

  // Drives.
  const DriveMap& Drives() const { return drives_; }
  // Makes a host directory reachable: the drive whose root it already is, or
  // else the first unmapped letter from D: on. Returns the letter, or 0 when
  // the directory cannot be resolved or no letter is free.
  char DriveForDirectory(const std::string& hostDirectory);
  // The kit's drive test: 15 for a drive that does not exist, else 0.
  int DriveQuery(char letter) const;
  char CurrentDrive() const { return currentDrive_; }
  // Makes a drive current; false (and no change) when it does not exist.
  bool SelectDrive(char letter);
  // "C:\MAPS", or "C:\" at the root; "" for a drive that does not exist.
  std::string CurrentDirectory(char letter) const;
  // The current directory at start without a trailing "\" ("C:" at the root).
  const std::string& StartDirectory() const { return startDirectory_; }
  // Changes the current directory of the path's drive; 0 or an error number.
  int ChangeDirectory(std::string_view dosPath);

  // Paths.
  ResolvedPath ResolvePath(std::string_view dosPath) const;
  // A path whose names may be host names that are no 8.3 names, as a user
  // types them or a design keeps them ("C:\naturalearth_countries.shp"):
  // each name is found by its host spelling, then without regard to case,
  // then as a DOS name. Nothing is cut to 8.3; a name that matches nothing
  // is reported as not existing.
  ResolvedPath ResolveLongPath(std::string_view path) const;
  bool DirectoryExists(std::string_view dosPath) const;
  bool FileExists(std::string_view dosPath) const;

  // Find-first and find-next in one: the entries matching `spec` (a path
  // whose last part may hold "*" and "?", such as "C:\MAPS\*.*"). Directories
  // are included when `attributes` has dos_attr::Directory; below the root
  // "." and ".." come first, then the rest sorted by name. An empty result is
  // not an error; the error numbers are those of ResolvePath.
  int FindFiles(std::string_view spec, uint8_t attributes, std::vector<DosDirEntry>& entries) const;

  // Opens a file; null with `error` set when it fails (53 for a missing file
  // read, 75 for a directory, and those of ResolvePath and the host).
  //
  // Output replaces a file of the name only when it is complete (dos_file.h).
  // With Replacing::Held a file is written in several opens: the first
  // (Output) starts it beside the old file, each later Append of the same
  // name adds to it there, and CommitOutput puts it in place.
  std::unique_ptr<DosFile> OpenFile(std::string_view dosPath, FileMode mode, int& error,
                                    Replacing replacing = Replacing::OnClose) const;
  // Puts a held file in place of the file of its name; 0 or an error number
  // (then the held file is removed and the old file stays).
  int CommitOutput(std::string_view dosPath) const;
  // Removes the held file of a name, if there is one; the file of that name
  // stays as it was.
  void DiscardOutput(std::string_view dosPath) const;
  // Removes every held file that was not committed.
  void DiscardHeldOutputs() const;

  // The BIOS status byte of a port (printer_port.h names the bits).
  uint8_t PrinterStatus(int port) const { return printers_.Status(port); }
  std::unique_ptr<PrinterOutput> OpenPrinter(int port, int& error) const;

 private:
  // Drive letter and components of a DOS path, before the host is asked.
  struct DosPathParts {
    int error = 0;
    char drive = 0;
    std::vector<std::string> components;
    std::string lastRaw;  // the last component as given (for patterns)
  };
  DosPathParts SplitDosPath(std::string_view dosPath, bool lastIsPattern) const;
  // With `longNames` the components may be host spellings (ResolveLongPath).
  ResolvedPath ResolveParts(char drive, const std::vector<std::string>& components, bool longNames = false) const;

  struct HeldOutput {
    std::string temporary;
    int pendingSlot = -1;
  };
  // The held file of a host path's name, or null.
  const HeldOutput* HeldFor(std::string_view dosPath, std::string* hostPath = nullptr) const;

  DosSettings settings_;
  std::shared_ptr<FaultBudget> faults_;
  // Held output files by the host path they are to replace.
  mutable std::map<std::string, HeldOutput> held_;
  DriveMap drives_;
  PrinterPorts printers_;
  char currentDrive_ = 'C';
  std::array<std::vector<std::string>, 26> currentDirs_;
  std::string startDirectory_;
  std::string dataFolder_;
};

}  // namespace klux
