// DOS paths: whatever the program is given, a resolved path, a directory it
// changes to and every entry it lists stay inside the drive's directory,
// even where symbolic links lead out of it.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/dos/dos_system.h"
#include "platform/dos/host_directory.h"

namespace {

namespace fs = std::filesystem;

// Builds a temporary root holding drives C: and D: beside an outside directory with one file. C:
// gets symbolic links leading out (to the parent, to /, to the outside file), one to itself, links
// that stay inside, and two names differing only in case.
struct Tree {
  std::string c, d;  // the real paths of drives C: and D:
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "klux-fuzz-dos-XXXXXX").string();
    // canonical resolves any links in the temporary path, so c and d are real paths comparable
    // with what realpath returns.
    const fs::path root = fs::canonical(mkdtemp(pattern.data()));
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "SECRET.TXT") << "x";
    fs::create_directories(root / "c" / "MAPS" / "DEEP");
    fs::create_directories(root / "d");
    std::ofstream(root / "c" / "MAPS" / "WORLD.MAP") << "x";
    std::ofstream(root / "c" / "A long name.txt") << "x";
    std::ofstream(root / "c" / "lower.txt") << "x";
    std::ofstream(root / "c" / "LOWER.TXT") << "x";
    fs::create_symlink("../outside", root / "c" / "OUT");
    fs::create_symlink("/", root / "c" / "ROOT");
    fs::create_symlink("..", root / "c" / "UP");
    // A link to itself, which can never resolve to a real entry.
    fs::create_symlink("LOOP", root / "c" / "LOOP");
    fs::create_symlink("MAPS", root / "c" / "INSIDE");
    fs::create_symlink("../..", root / "c" / "MAPS" / "BACK");
    fs::create_symlink("../outside/SECRET.TXT", root / "c" / "SECRET.TXT");
    // From D:, TOC leads into C:'s directory, which lies outside D:.
    fs::create_symlink("../c", root / "d" / "TOC");
    c = (root / "c").string();
    d = (root / "d").string();
  }
};

// The real path of a host path, or of its directory when it does not exist.
std::string RealPlace(const std::string& hostPath, bool exists) {
  char real[PATH_MAX];
  if (exists) return realpath(hostPath.c_str(), real) ? real : "";
  const auto slash = hostPath.rfind('/');
  if (slash == std::string::npos) return "";
  KLUX_FUZZ_CHECK(hostPath.substr(slash + 1).find('/') == std::string::npos);
  // A slash at position 0 means the parent is the filesystem root: "/X" resolves "/".
  return realpath(hostPath.substr(0, slash ? slash : 1).c_str(), real) ? real : "";
}

// Fails the run unless the path's real place lies under the real root of the given drive; an
// unresolvable path also fails.
void CheckInside(const klux::DosSystem& dos, const std::string& hostPath, bool exists, char drive) {
  const std::string real = RealPlace(hostPath, exists);
  KLUX_FUZZ_CHECK(!real.empty());
  KLUX_FUZZ_CHECK(klux::IsWithinRoot(real, dos.Drives().Root(drive)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once and shared by every input; each input gets a new DosSystem, so current directories
  // do not carry over between inputs.
  static const Tree tree;
  klux::HostOptions options;
  options.drives.push_back({'D', tree.d});
  klux::DosSystem dos(options, tree.c, klux::DosSettings{});
  klux::fuzz::FuzzInput in(data, size);
  // Steps separated by NUL: the first byte of a step says what it does.
  std::string_view rest = in.RestText();
  // At most 16 steps run per input; an input without NUL is one step.
  for (int steps = 0; !rest.empty() && steps < 16; ++steps) {
    const size_t end = rest.find('\0');
    std::string_view step = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (step.empty()) continue;
    const char op = step[0];
    const std::string path(step.substr(1));
    // The first byte modulo 4 picks resolve, change directory, list or select drive; 'A' (65)
    // gives 1, a directory change.
    switch (op % 4) {
      case 0: {
        const klux::ResolvedPath r = dos.ResolvePath(path);
        if (r.error) break;
        // A resolved path must begin with a drive letter, a colon and a backslash before its real
        // place is checked.
        KLUX_FUZZ_CHECK(r.dosPath.size() >= 3 && r.dosPath[1] == ':' && r.dosPath[2] == '\\');
        CheckInside(dos, r.hostPath, r.exists, r.dosPath[0]);
        break;
      }
      case 1:
        // After a successful change, the current directory of both drives must still resolve to an
        // existing directory inside its drive.
        if (dos.ChangeDirectory(path) == 0) {
          for (char drive : {'C', 'D'}) {
            const klux::ResolvedPath r = dos.ResolvePath(dos.CurrentDirectory(drive));
            KLUX_FUZZ_CHECK(r.error == 0 && r.exists && r.isDirectory);
            CheckInside(dos, r.hostPath, true, drive);
          }
        }
        break;
      case 2: {
        std::vector<klux::DosDirEntry> entries;
        if (dos.FindFiles(path, klux::dos_attr::Directory, entries) != 0) break;
        char drive = dos.CurrentDrive();
        // A drive letter in the path overrides the current drive; clearing bit 0x20 uppercases it,
        // so 'd' (0x64) becomes 'D' (0x44).
        if (path.size() >= 2 && path[1] == ':') drive = char(path[0] & ~0x20);
        for (const klux::DosDirEntry& e : entries) {
          KLUX_FUZZ_CHECK(!e.name.empty());
          CheckInside(dos, e.hostPath, true, drive);
        }
        break;
      }
      default:
        // Only the first character is used; the effect shows in the checks of later steps.
        if (!path.empty()) dos.SelectDrive(path[0]);
        break;
    }
  }
  return 0;
}
