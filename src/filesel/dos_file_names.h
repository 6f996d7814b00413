// Typed file names as the file name dialogs take them: expansion, checks and their codes.
#pragma once
#include <string>
#include <string_view>

#include "model/mode_word.h"

namespace klux {

class DosSystem;

// Result codes of ExpandFileSpec.
inline constexpr int kSpecValid = 0;
inline constexpr int kSpecNotValid = -1;
inline constexpr int kSpecNoDrive = 1;
inline constexpr int kSpecNoDirectory = 2;

struct ExpandedFileSpec {
  std::string Full;  // drive, directory, name and extension, such as "C:\MAPS\COAST.MAP"
  int Code = kSpecValid;
};

// Parses a typed file name as DOS would take it: letters in upper case,
// "/" as "\", the drive and directory made absolute from the current drive
// and that drive's current directory, "." and ".." worked out, parts cut to
// 8.3. The drive and the directory are looked up on the disk; the file
// itself need not exist. A name without extension gets `defaultExtension`,
// a directory gets "*.*".
ExpandedFileSpec ExpandFileSpec(const DosSystem& dos, std::string_view spec, std::string_view defaultExtension);

// What the input line does to a typed name before it is checked: a drive
// without "\" after its colon gets one, a name without drive gets the
// current drive's root. The result is cut to the line's 48 characters.
inline constexpr int kFileNameLineLength = 48;
std::string CompleteFileName(std::string_view text, char currentDrive);

// The reason a name may not be used, as the title of its message window
// ("FILENAME IS TOO LONG!"), or "" when it may. The modes of the dialogs
// that name one file (SingleFileDialogOf: PCX, PIC, CGM, CNF) demand their
// extension.
std::string FileNameProblem(const DosSystem& dos, std::string_view name, Mode modeWord);

// The boundary file extensions the program has readers for, judged by the
// last three characters of the name (trailing blanks aside): those the
// reader records name (mapdata/boundary_readers.h).
bool HasBoundaryFileExtension(std::string_view name);

// What a design keeps as the host name of the file `dosName`: the path with
// every name as the host spells it, or "" when that is the DOS name but for
// letter case (or the file does not exist).
std::string HostNameToKeep(const DosSystem& dos, std::string_view dosName);

// A GIS file typed by its long name ("C:\NC.GPKG"): the DOS name it goes
// in under and its host name, or empty names when `typed` names no existing
// file with one of the host extensions of the reader records (.shp,
// .geojson, .json, .gpkg, .kml, .gml).
struct LongGisName {
  std::string DosName;
  std::string HostName;
};
LongGisName FindLongGisName(const DosSystem& dos, std::string_view typed);

// For a GIS name that names no file ("C:\NC.GPK"): the DOS name of a file
// in that directory whose host name has the same base name and an extension
// that begins with the typed one but is longer ("nc.gpkg"), or "".
std::string AliasOfCutGisName(const DosSystem& dos, std::string_view dosName);

// A text without its trailing blanks.
std::string WithoutTrailingBlanks(std::string_view text);

}  // namespace klux
