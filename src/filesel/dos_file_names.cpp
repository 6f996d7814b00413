// Expanding a typed file name against the current drive and directory, with the
// characters DOS refuses.
#include "filesel/dos_file_names.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "filesel/file_dialog_modes.h"
#include "mapdata/boundary_readers.h"
#include "platform/ascii.h"
#include "platform/dos/dos_system.h"

namespace klux {
namespace {

// Characters DOS refuses in a file name. Codes 128 to 155 and 160
// to 165 are the accented letters DOS accepts.
bool RefusedSpecChar(unsigned char c) {
  if (c <= 32 || c == 127) return true;
  if (c >= 156 && c <= 159) return true;
  if (c >= 166) return true;
  static constexpr std::string_view kRefused = "+,[]|;<=>\"";
  return kRefused.find(char(c)) != std::string_view::npos;
}

// "C:\MAPS\" is tested as "C:\MAPS"; the root keeps its backslash.
std::string DirectoryToTest(const std::string& full) {
  if (full.size() > 3 && full.back() == '\\') return full.substr(0, full.size() - 1);
  return full;
}

bool IsRoot(const std::string& full) { return full.size() == 3; }

// Takes the last directory off a full path ending in "\".
void DropLastDirectory(std::string& full) {
  const size_t cut = full.find_last_of('\\', full.size() - 2);
  full.resize(cut + 1);
}

// The typed name up to its first NUL, in upper case with "/" as "\", or
// nothing when it is empty or holds a character DOS refuses.
std::optional<std::string> NormalizedSpec(std::string_view spec) {
  spec = spec.substr(0, spec.find('\0'));
  if (spec.empty()) return std::nullopt;
  std::string s;
  s.reserve(spec.size());
  for (char raw : spec) {
    const char c = raw == '/' ? '\\' : AsciiUpper(raw);
    if (RefusedSpecChar(static_cast<unsigned char>(c))) return std::nullopt;
    s += c;
  }
  return s;
}

// Starts `out.Full` with the drive and, for a path that does not begin at
// the root, that drive's current directory; `rest` keeps what follows. A
// drive that is not there sets kSpecNoDrive, and its current directory is
// then not asked for. False for a misplaced colon.
bool StartAtDrive(const DosSystem& dos, const std::string& s, ExpandedFileSpec& out, std::string& rest) {
  char drive = dos.CurrentDrive();
  rest = s;
  const size_t colon = s.find(':');
  if (colon != std::string::npos) {
    if (colon != 1 || s.find(':', colon + 1) != std::string::npos) return false;
    drive = s[0];
    rest = s.substr(2);
    if (dos.DriveQuery(drive) != 0) out.Code = kSpecNoDrive;
  }
  out.Full = std::string(1, drive) + ":\\";
  if (!rest.empty() && rest[0] == '\\') {
    rest.erase(0, 1);
  } else if (out.Code == kSpecValid) {
    const std::string current = dos.CurrentDirectory(drive);  // "C:\MAPS" or "C:\"
    if (current.size() > 3) out.Full += current.substr(3) + "\\";
  }
  return true;
}

// Adds the directories of `rest` to `full`, "." and ".." worked out and each
// cut to 8 characters, and returns the last part, the name ("" when `rest`
// names a directory). Nothing for an empty part or ".." above the root.
std::optional<std::string> WalkDirectories(const std::string& rest, std::string& full) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = rest.find('\\', start)) != std::string::npos; start = slash + 1)
    parts.push_back(rest.substr(start, slash - start));
  std::string name = rest.substr(start);
  if (name == ".." || name == ".") {
    parts.push_back(name);
    name.clear();
  }
  for (const std::string& part : parts) {
    if (part.empty()) return std::nullopt;
    if (part == ".") continue;
    if (part == "..") {
      if (IsRoot(full)) return std::nullopt;
      DropLastDirectory(full);
      continue;
    }
    full += part.substr(0, 8) + "\\";
  }
  return name;
}

// A valid name whose directory is not on the disk gets kSpecNoDirectory.
void RequireDirectory(const DosSystem& dos, ExpandedFileSpec& out) {
  if (out.Code == kSpecValid && !IsRoot(out.Full) && !dos.DirectoryExists(DirectoryToTest(out.Full)))
    out.Code = kSpecNoDirectory;
}

// Ends `out.Full` with the name: "*.*" for none, the name cut to 8.3 when it
// has an extension, the directory's "\*.*" when a name without extension is
// a directory, and the default extension otherwise. False for a name that
// starts with a dot or has two.
bool EndWithName(const DosSystem& dos, const std::string& name, const std::string& extension,
                 ExpandedFileSpec& out) {
  const bool driveFound = out.Code != kSpecNoDrive;
  if (name.empty()) {
    RequireDirectory(dos, out);
    out.Full += "*.*";
    return true;
  }
  if (name[0] == '.') return false;
  const size_t dot = name.find('.');
  if (dot != std::string::npos) {
    const std::string ext = name.substr(dot + 1, 3);
    if (ext.find('.') != std::string::npos) return false;
    RequireDirectory(dos, out);
    out.Full += name.substr(0, std::min<size_t>(dot, 8)) + "." + ext;
    return true;
  }
  if (driveFound && dos.DirectoryExists(out.Full + name)) {
    out.Full += name + "\\*.*";
    return true;
  }
  RequireDirectory(dos, out);
  out.Full += name + "." + extension;
  return true;
}

}  // namespace

std::string WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

ExpandedFileSpec ExpandFileSpec(const DosSystem& dos, std::string_view spec, std::string_view defaultExtension) {
  ExpandedFileSpec out;
  if (!defaultExtension.empty() && defaultExtension[0] == '.') defaultExtension.remove_prefix(1);
  const std::string extension = AsciiUpper(defaultExtension.substr(0, 3));
  const std::optional<std::string> s = NormalizedSpec(spec);
  std::string rest;
  std::optional<std::string> name;
  if (s && StartAtDrive(dos, *s, out, rest)) name = WalkDirectories(rest, out.Full);
  if (!name || !EndWithName(dos, *name, extension, out)) {
    // A name that is not valid keeps what had been worked out of it.
    out.Code = kSpecNotValid;
  }
  return out;
}

std::string CompleteFileName(std::string_view text, char currentDrive) {
  std::string s(text);
  if (s.size() >= 2 && s[1] == ':') {
    if (s.size() < 3 || s[2] != '\\') s.insert(2, "\\");
  } else if (s.find(':') == std::string::npos) {
    s = std::string(1, currentDrive) + (!s.empty() && s[0] == '\\' ? ":" : ":\\") + s;
  }
  if (s.size() > size_t(kFileNameLineLength)) s.resize(size_t(kFileNameLineLength));
  return s;
}

std::string FileNameProblem(const DosSystem& dos, std::string_view name, Mode mode) {
  switch (ExpandFileSpec(dos, name, "").Code) {
    case kSpecNotValid: return "FILE SPECIFICATION IS NOT VALID!";
    case kSpecNoDrive: return "DISK DRIVE DOES NOT EXIST!";
    case kSpecNoDirectory: return "SUBDIRECTORY DOES NOT EXIST!";
    default: break;
  }
  const size_t cut = name.find_last_of("\\:");
  const std::string file = WithoutTrailingBlanks(cut == std::string_view::npos ? name : name.substr(cut + 1));
  const size_t dot = file.find('.');
  const size_t p = dot == std::string::npos ? 0 : dot + 1;  // 1-based, 0 when none
  const size_t length = file.size();
  if (p > 9 || (p == 0 && length > 8)) return "FILENAME IS TOO LONG!";
  if (p > 0 && length - p > 3) return "FILENAME EXTENSION IS TOO LONG!";
  if (SingleFileDialogOf(mode)) {
    const std::string_view extension = ModeWordText(mode);
    if (p == 0 || AsciiUpper(file.substr(p)) != extension)
      return "FILENAME EXTENSION MUST BE " + std::string(extension) + "!";
  }
  if (length == 0) return "YOU FORGOT THE FILENAME!";
  return "";
}

bool HasBoundaryFileExtension(std::string_view name) { return HasReaderExtension(WithoutTrailingBlanks(name)); }

std::string HostNameToKeep(const DosSystem& dos, std::string_view dosName) {
  const ResolvedPath r = dos.ResolvePath(dosName);
  if (r.error || !r.exists || AsciiUpper(r.longPath) == AsciiUpper(r.dosPath)) return {};
  return r.longPath;
}

LongGisName FindLongGisName(const DosSystem& dos, std::string_view typed) {
  const ResolvedPath r = dos.ResolveLongPath(typed);
  if (r.error || !r.exists || r.isDirectory) return {};
  const size_t cut = r.longPath.find_last_of('\\');
  if (!HasReaderHostExtension(std::string_view(r.longPath).substr(cut + 1))) return {};
  return {r.dosPath, AsciiUpper(r.longPath) == AsciiUpper(r.dosPath) ? std::string() : r.longPath};
}

std::string AliasOfCutGisName(const DosSystem& dos, std::string_view dosName) {
  const size_t cut = dosName.find_last_of("\\:");
  const std::string directory(dosName.substr(0, cut + 1));
  const std::string file = AsciiUpper(dosName.substr(cut + 1));
  const size_t dot = file.find('.');
  if (dot == std::string::npos || directory.empty()) return {};
  const std::string base = file.substr(0, dot), ext = file.substr(dot + 1);
  std::vector<DosDirEntry> entries;
  if (dos.FindFiles(directory + "*.*", 0, entries)) return {};
  for (const DosDirEntry& e : entries) {
    const std::string host = AsciiUpper(e.hostName);
    const size_t hostDot = host.rfind('.');
    if (hostDot == std::string::npos || !HasReaderHostExtension(host)) continue;
    const std::string hostExt = host.substr(hostDot + 1);
    if (host.substr(0, hostDot) == base && hostExt.size() > ext.size() && hostExt.compare(0, ext.size(), ext) == 0)
      return e.name;
  }
  return {};
}

}  // namespace klux
