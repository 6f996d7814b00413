#pragma once
// Runs the built program headless in a scratch directory, as a user would
// from a shell, and reads what it leaves behind.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace klux::testing {

struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// How a run's process is set up beyond its arguments.
struct RunOptions {
  int timeoutSeconds = 120;
  std::vector<std::pair<std::string, std::string>> env;
  // Every file it writes limited to this many bytes (RLIMIT_FSIZE, SIGXFSZ
  // ignored); none when negative.
  long maxFileBytes = -1;
  // Run as this user and group, without supplementary groups (the test must
  // be the superuser); as the test's own when negative.
  long uid = -1, gid = -1;
  // What standard output is: a pipe the test reads, /dev/full, closed, or a
  // pipe nobody reads (with SIGPIPE ignored, or as the shell left it).
  enum class Stdout { Captured, DevFull, Closed, BrokenPipe, BrokenPipeSignalled };
  Stdout out = Stdout::Captured;
};

class Session {
 public:
  Session();  // a fresh, empty working directory
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  // Runs klux with these arguments in Dir(); a run that hangs is killed
  // after `timeoutSeconds` and reported with status -1.
  RunResult Run(const std::vector<std::string>& args, int timeoutSeconds = 120,
                const std::vector<std::pair<std::string, std::string>>& env = {}) const;
  // Runs klux as Run does, with every file it writes limited to
  // `maxFileBytes` (RLIMIT_FSIZE, SIGXFSZ ignored): a write past the limit
  // fails with EFBIG in every library, as on a full disk. Standard output
  // and error are pipes, which the limit does not reach.
  RunResult RunWithFileSizeLimit(const std::vector<std::string>& args, long maxFileBytes,
                                 int timeoutSeconds = 120) const;
  // Runs klux as Run does, set up as `options` say; standard output and
  // error are pipes (unless told otherwise), so that nothing of the run is
  // in the directory.
  RunResult RunWith(const std::vector<std::string>& args, const RunOptions& options) const;
  // --headless plus the script, then any further arguments.
  RunResult RunKeys(const std::string& keys, const std::vector<std::string>& more = {}) const;

  // Runs this executable instead of the built one (a copy placed elsewhere),
  // with the data folder its own folders give it.
  void UseProgram(std::filesystem::path exe) {
    exe_ = std::move(exe);
    dataFolder_.reset();
  }
  // The program's data folder (drive D: when it holds the world map); none
  // until a test gives one, whatever the build folder holds, so that a test
  // gives the same answer in every build folder.
  void UseDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  // In a child process about to become the program: the session's data
  // folder, for a test that starts the program itself.
  void SetDataFolderInChild() const;

  std::string ReadFile(const std::string& name) const;
  void WriteFile(const std::string& name, const std::string& content) const;
  // The rows of a <Cells FILE> dump.
  std::vector<std::string> CellRows(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path exe_ = KLUX_EXE;
  std::optional<std::filesystem::path> dataFolder_ = std::filesystem::path();
};

// Width and height from a PNG file's header; {0, 0} when it is no PNG.
std::pair<int, int> PngSize(const std::string& bytes);

// Keys that choose the projection at a menu position (1 to the list's
// length; the arrows pass over the separators) and accept the parameters
// it proposes.
inline std::string ChooseProjection(int position) {
  std::string keys = "<Alt>P";
  for (int i = 1; i < position; ++i) keys += "<Down>";
  return keys + "<Enter><Esc><Esc><Esc>";
}

}  // namespace klux::testing
