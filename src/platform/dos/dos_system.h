#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_settings.h"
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
  // The same on the process's current directory and the environment.
  explicit DosSystem(const HostOptions& options);

  // What the machine says about itself.
  DosVersion Version() const { return settings_.version; }
  const DisplayCodes& Display() const { return settings_.display; }
  bool HerculesDriverInstalled() const { return settings_.herculesDriver; }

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
  std::unique_ptr<DosFile> OpenFile(std::string_view dosPath, FileMode mode, int& error) const;

  // Printer ports LPT1 to LPT3.
  const PrinterPorts& Printers() const { return printers_; }
  // The BIOS status byte of a port (printer_port.h names the bits).
  uint8_t PrinterStatus(int port) const { return printers_.Status(port); }
  std::unique_ptr<PrinterOutput> OpenPrinter(int port, int& error) const { return printers_.Open(port, error); }

 private:
  // Drive letter and components of a DOS path, before the host is asked.
  struct DosPathParts {
    int error = 0;
    char drive = 0;
    std::vector<std::string> components;
    std::string lastRaw;  // the last component as given (for patterns)
  };
  DosPathParts SplitDosPath(std::string_view dosPath, bool lastIsPattern) const;
  ResolvedPath ResolveParts(char drive, const std::vector<std::string>& components) const;

  DosSettings settings_;
  DriveMap drives_;
  PrinterPorts printers_;
  char currentDrive_ = 'C';
  std::array<std::vector<std::string>, 26> currentDirs_;
  std::string startDirectory_;
};

}  // namespace klux
