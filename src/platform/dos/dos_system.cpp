// DOS paths resolved on the host's drives, directories listed and files opened.
#include "platform/dos/dos_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ascii.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/pending_files.h"
#include "platform/dos/program_files.h"
#include "platform/dos/short_names.h"

namespace klux {
namespace {

// Components are joined after "X:\", e.g. 'C' with {"MAPS","COAST.MAP"} gives "C:\MAPS\COAST.MAP".
// No components gives "C:\".
std::string JoinDosPath(char drive, const std::vector<std::string>& components) {
  std::string path{drive, ':', '\\'};
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) path += '\\';
    path += components[i];
  }
  return path;
}

bool IsPatternChar(char c) { return c == '*' || c == '?'; }

// A search pattern in upper case, or "" when DOS would refuse it.
std::string NormalizePattern(std::string_view pattern) {
  if (pattern == "." || pattern == "..") return std::string(pattern);
  std::string plain;
  // Wildcards are swapped for a plain letter only to let NormalizeDosName judge the other
  // characters; the returned pattern keeps the wildcards.
  for (char c : pattern) plain += IsPatternChar(c) ? 'X' : c;
  if (NormalizeDosName(plain).empty()) return {};
  // Cut like a name, keeping the wildcards where they stood.
  const auto dot = pattern.find('.');
  // With no dot, min(npos, 8) takes the first eight characters of the whole pattern.
  // "abcdefghij.text" becomes "ABCDEFGH.TEX", and "*." becomes "*" because nothing follows the
  // dot.
  std::string out = AsciiUpper(pattern.substr(0, std::min<size_t>(dot, 8)));
  if (dot != std::string_view::npos && dot + 1 < pattern.size()) out += '.' + AsciiUpper(pattern.substr(dot + 1, 3));
  return out;
}

bool HasNonAscii(std::string_view s) {
  // The cast to unsigned char makes bytes of 128 and above compare as such even where char is
  // signed.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

}  // namespace

DosSystem::DosSystem(const HostOptions& options, const std::string& startDirectory, const DosSettings& settings)
    : settings_(settings), drives_(options, startDirectory), printers_(options, drives_.Root('C')) {
  startDirectory_ = CurrentDirectory('C');
  // On a fresh machine the current directory of C: is its root, so "C:\" becomes "C:". When C: is
  // unmapped the value is "".
  if (!startDirectory_.empty() && startDirectory_.back() == '\\') startDirectory_.pop_back();
}

DosSystem::DosSystem(const HostOptions& options) : DosSystem(options, HostCurrentDirectory(), ReadDosSettings()) {
  SetFileFaults(FileFaultsFromEnvironment());
  // Every mode has the same drives, so a design that names a file of the
  // program's data (D:\KLUX4.MAP) finds it in the window, headless and in
  // a render alike.
  dataFolder_ = ProgramDataDriveFolder();
  // The letter returned is not kept. A data folder that cannot be canonicalized, or that finds no
  // free letter, stays without a drive while dataFolder_ still names it.
  if (!dataFolder_.empty()) DriveForDirectory(dataFolder_);
}

DosSystem::~DosSystem() { DiscardHeldOutputs(); }

char DosSystem::DriveForDirectory(const std::string& hostDirectory) {
  // Mapping onto a throwaway DriveMap canonicalizes the directory the same way drives_ does, so
  // the comparison below matches a root however its path was spelt.
  DriveMap probe;
  probe.Map('A', hostDirectory);
  const std::string& root = probe.Root('A');
  if (root.empty()) return 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (drives_.Root(letter) == root) return letter;
  // New letters start at D:, so A: to C: are only reused, never assigned here.
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (drives_.Exists(letter)) continue;
    drives_.Map(letter, root);
    return letter;
  }
  return 0;
}

int DosSystem::DriveQuery(char letter) const { return drives_.Exists(letter) ? 0 : 15; }

bool DosSystem::SelectDrive(char letter) {
  if (!drives_.Exists(letter)) return false;
  // The stored letter is upper case, so SelectDrive('d') makes "D" current.
  currentDrive_ = char('A' + DriveIndex(letter));
  return true;
}

std::string DosSystem::CurrentDirectory(char letter) const {
  if (!drives_.Exists(letter)) return {};
  const int i = DriveIndex(letter);
  return JoinDosPath(char('A' + i), currentDirs_[i]);
}

int DosSystem::ChangeDirectory(std::string_view dosPath) {
  DosPathParts parts = SplitDosPath(dosPath, false);
  if (parts.error) return parts.error;
  ResolvedPath r = ResolveParts(parts.drive, parts.components);
  if (r.error) return r.error;
  if (!r.exists || !r.isDirectory) return dos_error::PathNotFound;
  // The normalized DOS components are stored, not host spellings. ResolveParts matches them again
  // against the host on each later use.
  currentDirs_[DriveIndex(parts.drive)] = parts.components;
  return dos_error::None;
}

// Everything is upper-cased and "/" turned into "\" before splitting, so components compare
// directly with the DOS names of the listings.
DosSystem::DosPathParts DosSystem::SplitDosPath(std::string_view dosPath, bool lastIsPattern) const {
  DosPathParts parts;
  std::string text;
  for (char c : dosPath) {
    if (c == '/') c = '\\';
    text += AsciiUpper(c);
  }
  if (text.empty()) {
    parts.error = dos_error::BadFileName;
    return parts;
  }
  std::string_view rest = text;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (DriveIndex(rest[0]) < 0) {
      parts.error = dos_error::BadFileName;
      return parts;
    }
    parts.drive = rest[0];
    rest.remove_prefix(2);
  } else {
    parts.drive = currentDrive_;
  }
  // A colon anywhere after the drive prefix, as in "C:A:X", is a bad name.
  if (rest.find(':') != std::string_view::npos) {
    parts.error = dos_error::BadFileName;
    return parts;
  }
  if (!drives_.Exists(parts.drive)) {
    parts.error = dos_error::DeviceUnavailable;
    return parts;
  }
  const bool absolute = !rest.empty() && rest[0] == '\\';
  // A path without a leading "\" starts from the drive's current directory, so "..\X" works from
  // there.
  if (!absolute) parts.components = currentDirs_[DriveIndex(parts.drive)];

  std::string_view dirPart = rest;
  if (lastIsPattern) {
    const auto slash = rest.rfind('\\');
    // Example: "C:\MAPS\*.MAP" gives lastRaw "*.MAP" and dirPart "\MAPS". The pattern is never
    // added to components.
    parts.lastRaw = std::string(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
    dirPart = slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
  }
  while (!dirPart.empty()) {
    const auto slash = dirPart.find('\\');
    std::string_view piece = dirPart.substr(0, slash);
    dirPart = slash == std::string_view::npos ? std::string_view() : dirPart.substr(slash + 1);
    // Empty pieces from doubled or leading backslashes are skipped, as is ".", so "C:\\MAPS\.\"
    // gives the same components as "C:\MAPS".
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      // Above the root there is nothing of this drive.
      if (parts.components.empty()) {
        parts.error = dos_error::PathNotFound;
        return parts;
      }
      parts.components.pop_back();
      continue;
    }
    std::string name = NormalizeDosName(piece);
    if (name.empty()) {
      parts.error = dos_error::BadFileName;
      return parts;
    }
    parts.components.push_back(std::move(name));
  }
  return parts;
}

ResolvedPath DosSystem::ResolveParts(char drive, const std::vector<std::string>& components, bool longNames) const {
  ResolvedPath r;
  const char letter = char('A' + DriveIndex(drive));
  r.dosPath = JoinDosPath(letter, components);
  r.longPath = r.dosPath;
  const std::string& root = drives_.Root(drive);
  struct stat st;
  // The drive's root is checked first. A mapped directory that has since gone gives DiskNotReady
  // before any component is looked at.
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    r.error = dos_error::DiskNotReady;
    return r;
  }
  std::string host = root;
  std::vector<DosDirEntry> entries;
  std::vector<std::string> dosNames, hostNames, listed;
  // Each component is looked up in a listing of the host directory reached so far. The matched
  // entry's hostPath becomes the next directory, so host spellings and aliases are followed step
  // by step.
  for (size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    int hostErrno = 0;
    // `listed` also receives the host names of the directory, which the earlier-alias lookup below
    // searches.
    if (!ListHostDirectory(host, root, entries, hostErrno, &listed)) {
      r.error = DosErrorFromErrno(hostErrno, true);
      return r;
    }
    const std::string& wanted = components[i];
    auto find = [&](auto matches) { return std::find_if(entries.begin(), entries.end(), matches); };
    auto it = entries.end();
    // The three passes are in order of preference: the exact host spelling, then the host spelling
    // in any case, then the DOS name. Within a pass the first entry in listing order wins.
    if (longNames) {
      const std::string upper = AsciiUpper(wanted);
      it = find([&](const DosDirEntry& e) { return e.hostName == wanted; });
      if (it == entries.end()) it = find([&](const DosDirEntry& e) { return AsciiUpper(e.hostName) == upper; });
      if (it == entries.end()) it = find([&](const DosDirEntry& e) { return e.name == upper; });
    } else {
      it = find([&](const DosDirEntry& e) { return e.name == wanted; });
    }
    if (it == entries.end()) {
      // A name saved or learnt under an alias of an earlier build.
      const std::string dosName = longNames ? AsciiUpper(wanted) : wanted;
      const size_t earlier = FindByEarlierAlias(listed, dosName);
      if (earlier != kNoEarlierAlias)
        it = find([&](const DosDirEntry& e) { return e.hostName == listed[earlier]; });
    }
    // A missing name in the middle of a path is an error. A missing last name is returned with
    // exists false, so callers can create it.
    if (it == entries.end()) {
      if (!last) {
        r.error = dos_error::PathNotFound;
        return r;
      }
      dosNames.push_back(wanted);
      hostNames.push_back(wanted);
      // For long names no hostPath is set, so a missing name only reports that it does not exist
      // and nothing can be created from it.
      if (longNames) {
        r.dosPath = JoinDosPath(letter, dosNames);
        r.longPath = JoinDosPath(letter, hostNames);
        return r;
      }
      // A new name is made on the host as the program spelt it; names beyond
      // ASCII would not be found again under the same spelling.
      if (HasNonAscii(wanted)) {
        r.error = dos_error::BadFileName;
        return r;
      }
      r.longPath = JoinDosPath(letter, hostNames);
      // The separator is left out when the directory is the filesystem root, giving "/NAME" rather
      // than "//NAME".
      r.hostPath = (host == "/" ? host : host + "/") + wanted;
      return r;
    }
    // A file standing where a directory is needed is reported as a missing path.
    if (!last && !it->IsDirectory()) {
      r.error = dos_error::PathNotFound;
      return r;
    }
    dosNames.push_back(it->name);
    hostNames.push_back(it->hostName);
    host = it->hostPath;
  }
  r.dosPath = JoinDosPath(letter, dosNames);
  r.longPath = JoinDosPath(letter, hostNames);
  r.hostPath = host;
  r.exists = true;
  // With no components, host is still the drive root, so the root resolves as an existing
  // directory.
  r.isDirectory = stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return r;
}

ResolvedPath DosSystem::ResolveLongPath(std::string_view path) const {
  ResolvedPath r;
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string_view rest = text;
  char drive = currentDrive_;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (DriveIndex(rest[0]) < 0) {
      r.error = dos_error::BadFileName;
      return r;
    }
    // Only the drive letter is upper-cased. Names keep the case given, because ResolveParts
    // matches them against host spellings first.
    drive = AsciiUpper(rest[0]);
    rest.remove_prefix(2);
  }
  if (!drives_.Exists(drive)) {
    r.error = dos_error::DeviceUnavailable;
    return r;
  }
  std::vector<std::string> components;
  if (rest.empty() || rest[0] != '\\') components = currentDirs_[DriveIndex(drive)];
  while (!rest.empty()) {
    const auto slash = rest.find('\\');
    std::string_view piece = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      if (components.empty()) {
        r.error = dos_error::PathNotFound;
        return r;
      }
      components.pop_back();
      continue;
    }
    // Nothing a host name may not hold, nor a character DOS reads as a
    // wildcard or a separator.
    if (piece.find_first_of(std::string_view("*?:\0", 4)) != std::string_view::npos) {
      r.error = dos_error::BadFileName;
      return r;
    }
    components.emplace_back(piece);
  }
  return ResolveParts(drive, components, true);
}

ResolvedPath DosSystem::ResolvePath(std::string_view dosPath) const {
  DosPathParts parts = SplitDosPath(dosPath, false);
  if (parts.error) {
    ResolvedPath r;
    r.error = parts.error;
    return r;
  }
  return ResolveParts(parts.drive, parts.components);
}

bool DosSystem::DirectoryExists(std::string_view dosPath) const {
  ResolvedPath r = ResolvePath(dosPath);
  return r.error == 0 && r.exists && r.isDirectory;
}

bool DosSystem::FileExists(std::string_view dosPath) const {
  ResolvedPath r = ResolvePath(dosPath);
  return r.error == 0 && r.exists && !r.isDirectory;
}

int DosSystem::FindFiles(std::string_view spec, uint8_t attributes, std::vector<DosDirEntry>& entries) const {
  entries.clear();
  DosPathParts parts = SplitDosPath(spec, true);
  if (parts.error) return parts.error;
  // An empty last part, as in "C:\MAPS\", lists like "*.*".
  const std::string pattern = NormalizePattern(parts.lastRaw.empty() ? "*.*" : parts.lastRaw);
  if (pattern.empty()) return dos_error::BadFileName;
  ResolvedPath dir = ResolveParts(parts.drive, parts.components);
  if (dir.error) return dir.error;
  if (!dir.exists || !dir.isDirectory) return dos_error::PathNotFound;

  const bool withDirectories = attributes & dos_attr::Directory;
  if (withDirectories && !parts.components.empty()) {
    // Below the root a directory lists itself and its parent first.
    std::vector<std::string> parentParts(parts.components.begin(), parts.components.end() - 1);
    ResolvedPath parent = ResolveParts(parts.drive, parentParts);
    for (const auto& [name, host] : {std::pair{std::string("."), dir.hostPath},
                                     std::pair{std::string(".."), parent.hostPath}}) {
      if (!MatchesDosPattern(name, pattern)) continue;
      DosDirEntry e;
      e.name = name;
      e.hostName = name;
      e.hostPath = host;
      e.attributes = dos_attr::Directory;
      entries.push_back(std::move(e));
    }
  }
  std::vector<DosDirEntry> listed;
  int hostErrno = 0;
  if (!ListHostDirectory(dir.hostPath, drives_.Root(parts.drive), listed, hostErrno)) {
    // Clearing here also drops any "." and ".." entries already added, so a failure never returns
    // a partial list.
    entries.clear();
    return DosErrorFromErrno(hostErrno, true);
  }
  for (auto& e : listed) {
    // Only the directory bit of `attributes` filters here; files are kept whatever the other bits
    // ask.
    if (e.IsDirectory() && !withDirectories) continue;
    if (MatchesDosPattern(e.name, pattern)) entries.push_back(std::move(e));
  }
  return dos_error::None;
}

std::unique_ptr<DosFile> DosSystem::OpenFile(std::string_view dosPath, FileMode mode, int& error,
                                             Replacing replacing) const {
  ResolvedPath r = ResolvePath(dosPath);
  if (r.error) {
    error = r.error;
    return nullptr;
  }
  FileOpenOptions options;
  options.faults = faults_;
  options.replacing = replacing;
  // held_ is keyed by host path, so any spelling that resolves to the same file finds the held
  // output. Input modes fall through and read the old file.
  if (auto it = held_.find(r.hostPath); it != held_.end()) {
    if (mode == FileMode::Append) {
      // Adds to the file being built, not to the old one.
      struct stat st;
      // If the temporary file has vanished, Append reports FileNotFound rather than creating a new
      // file.
      if (stat(it->second.temporary.c_str(), &st) != 0) {
        error = dos_error::FileNotFound;
        return nullptr;
      }
      return DosFile::Open(it->second.temporary, mode, error, options);
    }
    // A new Output on a held name drops the earlier unfinished file, so the open below starts a
    // fresh one.
    if (mode == FileMode::Output) DiscardOutput(dosPath);
  }
  if (r.exists && r.isDirectory) {
    error = dos_error::PathFileAccessError;
    return nullptr;
  }
  if (!r.exists && (mode == FileMode::Input || mode == FileMode::BinaryRead)) {
    error = dos_error::FileNotFound;
    return nullptr;
  }
  std::unique_ptr<DosFile> file = DosFile::Open(r.hostPath, mode, error, options);
  // A file is recorded as held only when DosFile wrote to a temporary path. The pending slot lets
  // that path be forgotten again on commit or discard.
  if (file && replacing == Replacing::Held && !file->TemporaryPath().empty()) {
    HeldOutput& held = held_[r.hostPath];
    held.temporary = file->TemporaryPath();
    held.pendingSlot = RememberPendingFile(held.temporary);
  }
  return file;
}

const DosSystem::HeldOutput* DosSystem::HeldFor(std::string_view dosPath, std::string* hostPath) const {
  // With nothing held, the path is not resolved at all. The returned pointer is valid only until
  // the entry is erased.
  if (held_.empty()) return nullptr;
  const ResolvedPath r = ResolvePath(dosPath);
  if (r.error) return nullptr;
  auto it = held_.find(r.hostPath);
  if (it == held_.end()) return nullptr;
  if (hostPath) *hostPath = it->first;
  return &it->second;
}

int DosSystem::CommitOutput(std::string_view dosPath) const {
  std::string target;
  const HeldOutput* held = HeldFor(dosPath, &target);
  if (!held) return dos_error::FileNotFound;
  int error = dos_error::None;
  if (rename(held->temporary.c_str(), target.c_str()) != 0) {
    // errno is converted before unlink, which could overwrite it. Whether or not the rename
    // succeeds, the entry is dropped below, so a failed commit cannot be retried.
    error = DosErrorFromErrno(errno);
    unlink(held->temporary.c_str());
  }
  ForgetPendingFile(held->pendingSlot);
  held_.erase(target);
  return error;
}

void DosSystem::DiscardOutput(std::string_view dosPath) const {
  std::string target;
  if (const HeldOutput* held = HeldFor(dosPath, &target)) {
    unlink(held->temporary.c_str());
    ForgetPendingFile(held->pendingSlot);
    held_.erase(target);
  }
}

void DosSystem::DiscardHeldOutputs() const {
  // The destructor calls this, so held files left uncommitted are removed when the system goes
  // away.
  for (const auto& [target, held] : held_) {
    unlink(held.temporary.c_str());
    ForgetPendingFile(held.pendingSlot);
  }
  held_.clear();
}

namespace {

// A printer port that meets the faults a test asked for.
class FaultyPrinterOutput : public PrinterOutput {
 public:
  FaultyPrinterOutput(std::unique_ptr<PrinterOutput> out, std::shared_ptr<FaultBudget> faults)
      : out_(std::move(out)), faults_(std::move(faults)) {}
  // Only the number of bytes the shared budget allows are passed on. Example: if it allows 3 of
  // 10, three bytes are written and DiskFull is returned. An error from the real port takes
  // precedence.
  int Write(std::string_view bytes) override {
    const size_t allowed = faults_->Allow(bytes.size());
    if (int e = out_->Write(bytes.substr(0, allowed))) return e;
    return allowed < bytes.size() ? dos_error::DiskFull : dos_error::None;
  }
  int Close() override { return out_->Close(); }

 private:
  std::unique_ptr<PrinterOutput> out_;
  std::shared_ptr<FaultBudget> faults_;
};

}  // namespace

std::unique_ptr<PrinterOutput> DosSystem::OpenPrinter(int port, int& error) const {
  // faults_ is the same FaultBudget handed to files in OpenFile, so printer and file writes draw
  // on one budget. An injected open error is returned before the real port is opened.
  if (faults_ && faults_->OpenError()) {
    error = faults_->OpenError();
    return nullptr;
  }
  std::unique_ptr<PrinterOutput> out = printers_.Open(port, error);
  if (out && faults_) return std::make_unique<FaultyPrinterOutput>(std::move(out), faults_);
  return out;
}

}  // namespace klux
