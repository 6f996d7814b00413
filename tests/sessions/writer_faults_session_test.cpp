// Every file --render writes, on a disk that fills: each writer (Cairo,
// libpng, GDAL's drivers, SQLite, our own files) meets a file-size limit at
// a table of sizes and must fail in one line with the file's name and the
// real reason, keep the old file and its sidecars, and leave nothing behind.
// Also the PNG and its sidecars as one output: renders racing to one name,
// and a sidecar that cannot take its place. Then every host output and the
// key script's pictures and cell dumps against a table of what a name may
// already be (a device, a pipe, a read-only file, links of every kind, a
// name of 255 bytes, a folder or file system that takes nothing, a full
// disk, a planted lock file), as the superuser and as another user; and
// standard output that takes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/atomic_output_file.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

// Every name in the session's directory but its own captures.
std::set<std::string> Names(const Session& s) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.Dir())) {
    const std::string name = e.path().filename().string();
    if (name != ".stdout" && name != ".stderr") names.insert(name);
  }
  return names;
}

// The design the program starts with, saved as D.CNF, over the world map.
void WriteDefaultDesign(const Session& s) {
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  ASSERT_EQ(s.RunKeys("<Alt>MVD.CNF<Enter><Enter>").status, 0);
  ASSERT_TRUE(fs::exists(s.Path("D.CNF")));
}

struct Output {
  std::string name;
  std::vector<std::string> sidecars;  // written beside it
  std::vector<std::string> more;      // further arguments
};

const Output kOutputs[] = {
    {"m.png", {"m.pgw", "m.png.aux.xml"}, {}}, {"m.svg", {}, {}},  {"m.pdf", {}, {}},
    {"m.tif", {}, {"--width", "600"}},         {"m.gpkg", {}, {}}, {"m.geojson", {}, {}},
};

// One test per output, so that the six formats' renders run side by side.
class FullDisk : public ::testing::TestWithParam<Output> {};

TEST_P(FullDisk, KeepsTheOldFiles) {
  Session s;
  WriteDefaultDesign(s);
  const Output& o = GetParam();
  std::vector<std::string> args = {"--render", "D.CNF", "--output", o.name};
  args.insert(args.end(), o.more.begin(), o.more.end());
  // The whole output, to learn its size.
  const RunResult whole = s.Run(args);
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_EQ(whole.err, "");
  const long size = long(fs::file_size(s.Path(o.name)));
  for (const std::string& sidecar : o.sidecars) ASSERT_TRUE(fs::exists(s.Path(sidecar))) << sidecar;
  // The first write, a few blocks in, half-way and the very last byte.
  for (const long limit : {0L, 1L, 3000L, size / 2, size - 1}) {
    if (limit >= size) continue;
    SCOPED_TRACE("files limited to " + std::to_string(limit) + " of " + std::to_string(size) + " bytes");
    s.WriteFile(o.name, "old");
    for (const std::string& sidecar : o.sidecars) s.WriteFile(sidecar, "old " + sidecar);
    const std::set<std::string> before = Names(s);
    const RunResult r = s.RunWithFileSizeLimit(args, limit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "klux: " + o.name + ": File too large\n");
    EXPECT_EQ(s.ReadFile(o.name), "old");
    for (const std::string& sidecar : o.sidecars) EXPECT_EQ(s.ReadFile(sidecar), "old " + sidecar);
    EXPECT_EQ(Names(s), before);
  }
}

INSTANTIATE_TEST_SUITE_P(WriterFaultsSession, FullDisk, ::testing::ValuesIn(kOutputs),
                         [](const ::testing::TestParamInfo<Output>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

// The GIS outputs with their polygons, which are written first: a limit
// that falls among them (GeoJSON's water polygon holds its first 3000
// bytes) or later keeps the old file too. (The water alone: the land's
// polygons take minutes under the sanitizers.)
TEST(WriterFaultsSession, AFullDiskKeepsTheOldFileOfTheFilledGisOutputs) {
  Session s;
  WriteDefaultDesign(s);
  for (const std::string name : {"f.gpkg", "f.geojson"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> args = {"--render", "D.CNF", "--output", name, "--water", "#c0c0ff"};
    const RunResult whole = s.Run(args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long size = long(fs::file_size(s.Path(name)));
    for (const long limit : {3000L, size / 2}) {
      SCOPED_TRACE("files limited to " + std::to_string(limit) + " of " + std::to_string(size) + " bytes");
      s.WriteFile(name, "old");
      const std::set<std::string> before = Names(s);
      const RunResult r = s.RunWithFileSizeLimit(args, limit);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "klux: " + name + ": File too large\n");
      EXPECT_EQ(s.ReadFile(name), "old");
      EXPECT_EQ(Names(s), before);
    }
  }
}

// The six numbers of a world file.
std::vector<double> WorldFile(const std::string& text) {
  std::vector<double> terms;
  size_t at = 0;
  while (at < text.size()) {
    size_t used = 0;
    try {
      terms.push_back(std::stod(text.substr(at), &used));
    } catch (...) {
      break;
    }
    at += used;
  }
  return terms;
}

// Renders of one name at different widths, all at once: whichever ends last,
// the picture and its world file are of the same render (the map's width in
// metres is the pixel size times the width in pixels).
TEST(WriterFaultsSession, RendersRacingToOneNameNeverMixThePictureAndItsWorldFile) {
  Session s;
  WriteDefaultDesign(s);
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "one.png", "--width", "100"}).status, 0);
  const std::vector<double> one = WorldFile(s.ReadFile("one.pgw"));
  ASSERT_EQ(one.size(), 6u);
  const double mapWidth = one[0] * 100;
  for (int round = 0; round < 3; ++round) {
    std::vector<pid_t> jobs;
    for (int width = 100; width < 180; width += 10) {
      const pid_t pid = fork();
      if (pid == 0) {
        if (chdir(s.Dir().c_str()) != 0) _exit(127);
        s.SetDataFolderInChild();
        const std::string w = std::to_string(width);
        execl(KLUX_EXE, KLUX_EXE, "--render", "D.CNF", "--output", "map.png", "--width", w.c_str(), nullptr);
        _exit(127);
      }
      jobs.push_back(pid);
    }
    for (pid_t pid : jobs) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const int width = PngSize(s.ReadFile("map.png")).first;
    const std::vector<double> terms = WorldFile(s.ReadFile("map.pgw"));
    ASSERT_EQ(terms.size(), 6u);
    EXPECT_NEAR(terms[0] * width, mapWidth, mapWidth * 1e-6) << "round " << round << ": " << width << " px";
    const std::string aux = s.ReadFile("map.png.aux.xml");
    EXPECT_NE(aux.find("<SRS"), std::string::npos) << aux;
    std::set<std::string> names = Names(s);
    EXPECT_EQ(names, (std::set<std::string>{"D.CNF", "KLUX4.MAP", "one.png", "one.pgw", "one.png.aux.xml", "map.png",
                                            "map.pgw", "map.png.aux.xml"}));
  }
}

// A sidecar that cannot take its place fails the whole output: the old
// picture and the other sidecar stay.
TEST(WriterFaultsSession, ASidecarThatCannotBeReplacedKeepsTheOldPicture) {
  Session s;
  WriteDefaultDesign(s);
  s.WriteFile("m.png", "old");
  s.WriteFile("m.png.aux.xml", "old aux");
  fs::create_directory(s.Path("m.pgw"));
  const std::set<std::string> before = Names(s);
  const RunResult r = s.Run({"--render", "D.CNF", "--output", "m.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "klux: m.pgw: Is a directory\n");
  EXPECT_EQ(s.ReadFile("m.png"), "old");
  EXPECT_EQ(s.ReadFile("m.png.aux.xml"), "old aux");
  EXPECT_TRUE(fs::is_directory(s.Path("m.pgw")));
  EXPECT_EQ(Names(s), before);
}

// An output name that is a symbolic link is written through: the file it
// points to is replaced (or made, for a link to nothing yet), and the link
// stays a link. The sidecars go beside the name given, where GIS tools look.
TEST(WriterFaultsSession, ASymbolicLinkIsWrittenThrough) {
  Session s;
  WriteDefaultDesign(s);
  fs::create_directory(s.Path("maps"));
  s.WriteFile("maps/real.png", "old");
  fs::create_symlink("maps/real.png", s.Path("m.png"));
  fs::create_symlink("maps/new.svg", s.Path("m.svg"));
  for (const char* output : {"m.png", "m.svg"}) {
    const RunResult r = s.Run({"--render", "D.CNF", "--output", output, "--width", "200"});
    ASSERT_EQ(r.status, 0) << output << r.err;
    EXPECT_TRUE(fs::is_symlink(s.Path(output))) << output;
  }
  EXPECT_EQ(PngSize(s.ReadFile("maps/real.png")), std::make_pair(200, 144));
  EXPECT_EQ(s.ReadFile("maps/new.svg").substr(0, 5), "<?xml");
  EXPECT_TRUE(fs::exists(s.Path("m.pgw")));
  EXPECT_TRUE(fs::exists(s.Path("m.png.aux.xml")));
  std::set<std::string> maps;
  for (const auto& e : fs::directory_iterator(s.Path("maps"))) maps.insert(e.path().filename().string());
  EXPECT_EQ(maps, (std::set<std::string>{"real.png", "new.svg"}));
}

// The design the program starts with, its world map replaced by three
// points, as D.CNF: a render of it takes a fraction of a second.
void WritePointsDesign(const Session& s) {
  WriteDefaultDesign(s);
  fs::remove(s.Path("KLUX4.MAP"));
  std::string design = s.ReadFile("D.CNF");
  const size_t at = design.find("KLUX4.MAP");
  ASSERT_NE(at, std::string::npos);
  design.replace(at, 9, "POINTS.PRN");
  s.WriteFile("D.CNF", design);
  s.WriteFile("POINTS.PRN", "1, 10, 10\r\n0, 20, 20\r\n0, 20, 40\r\n");
}

// Every writer of a host file: the renders, and the screen's picture and
// cells as a key script and --screenshot write them.
enum class WriterKind { Render, Shot, Cells, Screenshot };

struct Writer {
  const char* label;
  WriterKind kind;
  std::string extension;
  bool sidecars = false;  // the PNG's world file and GDAL's sidecar go beside it
  std::vector<std::string> more;
};

const Writer kWriters[] = {
    {"--render png", WriterKind::Render, "png", true, {"--width", "200"}},
    {"--render png --no-georef", WriterKind::Render, "png", false, {"--width", "200", "--no-georef"}},
    {"--render svg", WriterKind::Render, "svg"},
    {"--render pdf", WriterKind::Render, "pdf"},
    {"--render tif", WriterKind::Render, "tif", false, {"--width", "200"}},
    {"--render gpkg", WriterKind::Render, "gpkg"},
    {"--render geojson", WriterKind::Render, "geojson"},
    {"<Shot>", WriterKind::Shot, "png"},
    {"<Cells>", WriterKind::Cells, "txt"},
    {"--screenshot", WriterKind::Screenshot, "png"},
};

std::vector<std::string> ArgsOf(const Writer& w, const std::string& name) {
  switch (w.kind) {
    case WriterKind::Render: {
      std::vector<std::string> args{"--render", "D.CNF", "--output", name};
      args.insert(args.end(), w.more.begin(), w.more.end());
      return args;
    }
    case WriterKind::Shot: return {"--headless", "--keys", "<Shot " + name + ">"};
    case WriterKind::Cells: return {"--headless", "--keys", "<Cells " + name + ">"};
    case WriterKind::Screenshot: return {"--headless", "--screenshot", name};
  }
  return {};
}

// The one line on standard error when `name` could not be written.
std::string LineOf(const Writer& w, const std::string& name, const std::string& reason) {
  switch (w.kind) {
    case WriterKind::Render: return "klux: " + name + ": " + reason + "\n";
    case WriterKind::Shot: return "klux: <Shot " + name + ">: " + reason + "\n";
    case WriterKind::Cells: return "klux: <Cells " + name + ">: " + reason + "\n";
    case WriterKind::Screenshot: return "klux: --screenshot " + name + ": " + reason + "\n";
  }
  return {};
}

// Names no longer than a folder's entries may be.
bool Fits(const std::string& name) { return fs::path(name).filename().string().size() <= 255; }

std::vector<std::string> SidecarsOf(const Writer& w, const std::string& name) {
  if (!w.sidecars) return {};
  std::vector<std::string> fitting;
  for (const std::string& sidecar : {name.substr(0, name.size() - 3) + "pgw", name + ".aux.xml"})
    if (Fits(sidecar)) fitting.push_back(sidecar);
  return fitting;
}

bool IsCharDevice(const std::string& path, unsigned majorNumber, unsigned minorNumber) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == majorNumber &&
         minor(st.st_rdev) == minorNumber;
}

bool IsFifo(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A character device like the system's (1, 7 is /dev/full, 1, 3 /dev/null)
// that anyone may write; "" or why it cannot be made here.
std::string MakeDevice(const std::string& path, unsigned minor) {
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return std::string("mknod: ") + strerror(errno);
  chmod(path.c_str(), 0666);
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) return std::string("a device made here cannot be opened: ") + strerror(errno);
  close(fd);
  return {};
}

// The reading end of a pipe, opened without waiting for a writer, read on a
// thread of its own as the writer fills it, as a program reading the pipe
// would.
// Reads a pipe in a process of its own, from before the program starts
// until after it ends. A thread would do, but the test forks the program
// while it runs, and a child forked while another thread holds a lock of
// the sanitizers' allocator waits for it for ever.
class PipeReader {
 public:
  explicit PipeReader(const std::string& path) {
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    bytes_ = memfd_create("pipe-reader", MFD_CLOEXEC);
    int control[2];
    if (fd_ < 0 || bytes_ < 0 || pipe2(control, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(control[1]);
      ReadUntilDone(control[0]);
      _exit(0);
    }
    close(control[0]);
    stop_ = control[1];
  }
  ~PipeReader() { Finish(); }
  // What the pipe carried, once its writer is gone.
  std::string Finish() {
    if (pid_ > 0) {
      close(stop_);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      struct stat st {};
      if (fstat(bytes_, &st) == 0) {
        text_.resize(size_t(st.st_size));
        if (pread(bytes_, text_.data(), text_.size(), 0) != st.st_size) text_.clear();
      }
    }
    for (int* fd : {&fd_, &bytes_})
      if (*fd >= 0) close(std::exchange(*fd, -1));
    return text_;
  }

 private:
  // Only system calls here: this is a fork of a process that may have had
  // other threads.
  void ReadUntilDone(int stop) const {
    for (;;) {
      pollfd p[2] = {{fd_, POLLIN, 0}, {stop, POLLIN, 0}};
      poll(p, 2, 20);
      const bool last = p[1].revents != 0;
      char buffer[1 << 16];
      for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
        if (write(bytes_, buffer, size_t(n)) != n) return;
      if (last) return;
    }
  }

  int fd_ = -1;
  int bytes_ = -1;  // what was read, in memory
  int stop_ = -1;   // closed when the writer is gone
  pid_t pid_ = -1;
  std::string text_;
};

// Who runs the program: whoever runs the test (the superuser in CI), or
// another user, who owns the folders the output goes to.
enum class Runner { TheTest, AnotherUser };
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// One writer's output meeting one fault, in a folder of its own.
struct Scene {
  const Session& s;
  const Writer& writer;
  std::string folder;
  std::string name;  // the output as the command names it
  bool privileged;   // the program runs as the superuser
  bool otherUser;
  std::string reference;               // the output written to a plain file
  std::unique_ptr<PipeReader> reader;  // of a pipe the output goes to
  std::vector<std::string> mounts;     // undone at the end
  std::vector<std::string> lockedFolders;
  long maxFileBytes = -1;
  std::vector<std::string> made;  // files the output makes where none were

  ~Scene() {
    for (const std::string& folder : lockedFolders) chmod(s.Path(folder).c_str(), 0755);
    for (auto m = mounts.rbegin(); m != mounts.rend(); ++m) umount2(s.Path(*m).c_str(), MNT_DETACH);
  }
  std::string Path(const std::string& relative) const { return s.Path(relative).string(); }
  std::string Base() const { return fs::path(name).filename().string(); }
  // Hands every file of the folder, and the temporary folder, to the user
  // the program runs as.
  void GiveToRunner() const {
    if (!otherUser) return;
    std::error_code ec;
    for (const std::string& top : {folder, std::string("tmp")}) {
      lchown(Path(top).c_str(), kOtherUser, kOtherGroup);
      for (auto it = fs::recursive_directory_iterator(Path(top), ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        lchown(it->path().c_str(), kOtherUser, kOtherGroup);
    }
  }
  // A small file system at `relative` (a tmpfs); "" or why not here.
  std::string Mount(const std::string& relative, const char* options = "size=256k") {
    fs::create_directories(Path(relative));
    if (mount("tmpfs", Path(relative).c_str(), "tmpfs", 0, options) != 0)
      return std::string("a file system cannot be mounted here: ") + strerror(errno);
    mounts.push_back(relative);
    return {};
  }
};

// What a run ends with: written, or one line with this reason for this name
// ("" for the output's own name).
struct Expected {
  std::string reason;
  std::string culprit;
};

struct Fault {
  const char* label;
  // Where the output goes, below the writer's folder, and how long its
  // name is (0 for a short one).
  const char* subfolder;
  size_t nameLength;
  // Sets what the name is; "" when it is ready, else why it cannot be on
  // this machine (the case is skipped). Called before the old sidecars are
  // written (`folder`) and after (`name`).
  std::string (*folder)(Scene&);
  std::string (*name)(Scene&);
  Expected (*expect)(const Scene&);
  // What must hold afterwards, beyond the common checks.
  void (*check)(Scene&, bool written);
};

std::string NoFolder(Scene&) { return {}; }
Expected Written(const Scene&) { return {}; }
std::string OldFile(Scene& sc) {
  sc.s.WriteFile(sc.name, "old");
  return {};
}
// The old file is there as it was, or replaced by the new output.
void OldFileKeptUnlessWritten(Scene& sc, bool written) {
  if (written) EXPECT_NE(sc.s.ReadFile(sc.name), "old");
  else EXPECT_EQ(sc.s.ReadFile(sc.name), "old");
  EXPECT_NE(sc.s.ReadFile(sc.name), "");
}

const Fault kFaults[] = {
    {"ACharacterDeviceThatIsFull", "", 0, NoFolder, [](Scene& sc) { return MakeDevice(sc.Path(sc.name), 7); },
     [](const Scene&) { return Expected{"No space left on device"}; },
     [](Scene& sc, bool) { EXPECT_TRUE(IsCharDevice(sc.Path(sc.name), 1, 7)); }},
    {"ACharacterDeviceThatTakesAll", "", 0, NoFolder, [](Scene& sc) { return MakeDevice(sc.Path(sc.name), 3); },
     Written, [](Scene& sc, bool) { EXPECT_TRUE(IsCharDevice(sc.Path(sc.name), 1, 3)); }},
    {"APipeWithAReader", "", 0, NoFolder,
     [](Scene& sc) {
       // The same output to a plain file, to compare.
       const std::string ref = "ref/" + sc.Base();
       fs::create_directories(sc.Path("ref"));
       const RunResult r = sc.s.RunWith(ArgsOf(sc.writer, ref), RunOptions{});
       if (r.status != 0) return "the output cannot be written to a plain file: " + r.err;
       sc.reference = sc.s.ReadFile(ref);
       fs::remove_all(sc.Path("ref"));
       if (mkfifo(sc.Path(sc.name).c_str(), 0666) != 0) return std::string("mkfifo: ") + strerror(errno);
       chmod(sc.Path(sc.name).c_str(), 0666);
       sc.reader = std::make_unique<PipeReader>(sc.Path(sc.name));
       return std::string();
     },
     Written,
     [](Scene& sc, bool) {
       EXPECT_TRUE(IsFifo(sc.Path(sc.name)));
       const std::string got = sc.reader->Finish();
       EXPECT_EQ(got.size(), sc.reference.size());
       EXPECT_EQ(got.substr(0, 16), sc.reference.substr(0, 16));
     }},
    {"APipeWithoutAReader", "", 0, NoFolder,
     [](Scene& sc) {
       if (mkfifo(sc.Path(sc.name).c_str(), 0666) != 0) return std::string("mkfifo: ") + strerror(errno);
       chmod(sc.Path(sc.name).c_str(), 0666);
       return std::string();
     },
     [](const Scene&) { return Expected{"no process is reading the pipe"}; },
     [](Scene& sc, bool) { EXPECT_TRUE(IsFifo(sc.Path(sc.name))); }},
    // The superuser may write it, as the system says and as cp does: the
    // file is replaced and keeps its mode, owner and group. Anyone else
    // may not.
    {"AReadOnlyFile", "", 0, NoFolder,
     [](Scene& sc) {
       OldFile(sc);
       if (geteuid() == 0) lchown(sc.Path(sc.name).c_str(), kOtherUser + 1, kOtherGroup + 1);
       chmod(sc.Path(sc.name).c_str(), 0444);
       return std::string();
     },
     [](const Scene& sc) { return sc.privileged ? Expected{} : Expected{"Permission denied"}; },
     [](Scene& sc, bool written) {
       OldFileKeptUnlessWritten(sc, written);
       struct stat st {};
       ASSERT_EQ(stat(sc.Path(sc.name).c_str(), &st), 0);
       EXPECT_EQ(st.st_mode & 07777, 0444u);
       if (sc.privileged) {
         EXPECT_EQ(st.st_uid, kOtherUser + 1);
         EXPECT_EQ(st.st_gid, kOtherGroup + 1);
       }
     }},
    {"ALinkToAFile", "", 0, NoFolder,
     [](Scene& sc) {
       sc.s.WriteFile(sc.folder + "/real." + sc.writer.extension, "old");
       fs::create_symlink("real." + sc.writer.extension, sc.Path(sc.name));
       return std::string();
     },
     Written,
     [](Scene& sc, bool) {
       EXPECT_TRUE(fs::is_symlink(sc.Path(sc.name)));
       const std::string real = sc.s.ReadFile(sc.folder + "/real." + sc.writer.extension);
       EXPECT_NE(real, "old");
       EXPECT_NE(real, "");
     }},
    {"ALinkToADevice", "", 0, NoFolder,
     [](Scene& sc) {
       if (std::string why = MakeDevice(sc.Path(sc.folder + "/full"), 7); !why.empty()) return why;
       fs::create_symlink("full", sc.Path(sc.name));
       return std::string();
     },
     [](const Scene&) { return Expected{"No space left on device"}; },
     [](Scene& sc, bool) {
       EXPECT_TRUE(fs::is_symlink(sc.Path(sc.name)));
       EXPECT_TRUE(IsCharDevice(sc.Path(sc.folder + "/full"), 1, 7));
     }},
    {"ADanglingLink", "", 0, NoFolder,
     [](Scene& sc) {
       fs::create_directories(sc.Path(sc.folder + "/real"));
       fs::create_symlink("real/new." + sc.writer.extension, sc.Path(sc.name));
       sc.made.push_back(sc.folder + "/real/new." + sc.writer.extension);
       return std::string();
     },
     Written,
     [](Scene& sc, bool) {
       EXPECT_TRUE(fs::is_symlink(sc.Path(sc.name)));
       EXPECT_NE(sc.s.ReadFile(sc.folder + "/real/new." + sc.writer.extension), "");
     }},
    {"ALoopOfLinks", "", 0, NoFolder,
     [](Scene& sc) {
       fs::create_symlink("loop", sc.Path(sc.name));
       fs::create_symlink(sc.Base(), sc.Path(sc.folder + "/loop"));
       return std::string();
     },
     [](const Scene&) { return Expected{"Too many levels of symbolic links"}; },
     [](Scene& sc, bool) {
       EXPECT_TRUE(fs::is_symlink(sc.Path(sc.name)));
       EXPECT_TRUE(fs::is_symlink(sc.Path(sc.folder + "/loop")));
     }},
    // The longest name a folder takes; a PNG's sidecar of that name would
    // be longer, and is named as the output that cannot be.
    {"ANameOf255Bytes", "", 255, NoFolder, OldFile,
     [](const Scene& sc) {
       return sc.writer.sidecars ? Expected{"File name too long", sc.name + ".aux.xml"} : Expected{};
     },
     OldFileKeptUnlessWritten},
    // The superuser may write in any folder, as the system says.
    {"AFolderThatTakesNothing", "locked", 0, NoFolder,
     [](Scene& sc) {
       OldFile(sc);
       const std::string locked = sc.folder + "/locked";
       sc.GiveToRunner();
       chmod(sc.Path(locked).c_str(), 0555);
       sc.lockedFolders.push_back(locked);
       return std::string();
     },
     [](const Scene& sc) { return sc.privileged ? Expected{} : Expected{"Permission denied"}; },
     OldFileKeptUnlessWritten},
    {"AReadOnlyFileSystem", "disk", 0, [](Scene& sc) { return sc.Mount(sc.folder + "/disk"); },
     [](Scene& sc) {
       OldFile(sc);
       sc.GiveToRunner();
       if (mount(nullptr, sc.Path(sc.folder + "/disk").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
         return std::string("the file system cannot be made read-only: ") + strerror(errno);
       return std::string();
     },
     [](const Scene&) { return Expected{"Read-only file system"}; }, OldFileKeptUnlessWritten},
    {"AFullDisk", "disk", 0, [](Scene& sc) { return sc.Mount(sc.folder + "/disk"); },
     [](Scene& sc) {
       OldFile(sc);
       // Every block taken.
       const int fd = open(sc.Path(sc.folder + "/disk/filler").c_str(), O_WRONLY | O_CREAT, 0644);
       static const char block[4096] = {};
       while (fd >= 0 && write(fd, block, sizeof block) > 0) {}
       if (fd >= 0) close(fd);
       return std::string();
     },
     [](const Scene&) { return Expected{"No space left on device"}; }, OldFileKeptUnlessWritten},
    // A link planted where the lock file goes would make the writer create
    // a file wherever it points.
    {"ALockFileThatIsALink", "", 0, NoFolder,
     [](Scene& sc) {
       fs::create_symlink("planted", OutputLockPath(sc.Path(sc.name)));
       return OldFile(sc);
     },
     [](const Scene& sc) {
       return Expected{"the lock file " + fs::path(OutputLockPath(sc.name)).filename().string() +
                       " is not a regular file"};
     },
     [](Scene& sc, bool written) {
       OldFileKeptUnlessWritten(sc, written);
       EXPECT_FALSE(fs::exists(sc.Path(sc.folder + "/planted")));
     }},
    {"AFileSizeLimit", "", 0, NoFolder,
     [](Scene& sc) {
       sc.maxFileBytes = 1;
       return OldFile(sc);
     },
     [](const Scene&) { return Expected{"File too large"}; }, OldFileKeptUnlessWritten},
};

// Every name below a folder (links as they are, never followed), and below
// the one given the program as TMPDIR.
void ListNames(const fs::path& folder, const fs::path& root, std::set<std::string>& names) {
  for (const auto& e : fs::directory_iterator(folder)) {
    names.insert(e.path().lexically_relative(root).string());
    if (fs::is_directory(e.symlink_status())) ListNames(e.path(), root, names);
  }
}

std::set<std::string> NamesIn(const Session& s, const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& top : {folder, std::string("tmp")}) ListNames(s.Path(top), s.Dir(), names);
  return names;
}

class EveryOutput : public ::testing::TestWithParam<std::tuple<size_t, Runner>> {};

// Whatever the name is, it stays what it was unless it is a file the
// program may replace (through its links): a device or a pipe is written
// through, and what cannot be written is refused in one line. The old file
// or device is intact, no temporary file is left, and the status says how
// it went.
TEST_P(EveryOutput, KeepsWhatTheNameIs) {
  const Fault& fault = kFaults[std::get<0>(GetParam())];
  const bool otherUser = std::get<1>(GetParam()) == Runner::AnotherUser;
  if (otherUser && geteuid() != 0) GTEST_SKIP() << "only the superuser can run the program as another user";
  Session s;
  WritePointsDesign(s);
  fs::create_directory(s.Path("tmp"));
  for (size_t i = 0; i < std::size(kWriters); ++i) {
    const Writer& w = kWriters[i];
    SCOPED_TRACE(w.label);
    Scene sc{s, w, "w" + std::to_string(i), "", geteuid() == 0 && !otherUser, otherUser};
    std::string base = w.kind == WriterKind::Render ? "m" : w.kind == WriterKind::Cells ? "c" : "s";
    if (fault.nameLength) base = std::string(fault.nameLength - w.extension.size() - 1, 'n');
    const std::string where = sc.folder + (*fault.subfolder ? std::string("/") + fault.subfolder : "");
    sc.name = where + "/" + base + "." + w.extension;
    fs::create_directories(s.Path(sc.folder));
    if (std::string why = fault.folder(sc); !why.empty()) GTEST_SKIP() << why;
    fs::create_directories(s.Path(where));
    const std::vector<std::string> sidecars = SidecarsOf(w, sc.name);
    for (const std::string& sidecar : sidecars) s.WriteFile(sidecar, "old sidecar");
    if (std::string why = fault.name(sc); !why.empty()) GTEST_SKIP() << why;
    sc.GiveToRunner();
    std::set<std::string> expectedNames = NamesIn(s, sc.folder);

    RunOptions options;
    options.timeoutSeconds = 60;
    options.env = {{"TMPDIR", s.Path("tmp").string()}};
    options.maxFileBytes = sc.maxFileBytes;
    if (otherUser) {
      options.uid = kOtherUser;
      options.gid = kOtherGroup;
    }
    const RunResult r = s.RunWith(ArgsOf(w, sc.name), options);
    const Expected expected = fault.expect(sc);
    const bool written = expected.reason.empty();
    if (written) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, LineOf(w, expected.culprit.empty() ? sc.name : expected.culprit, expected.reason));
    }
    for (const std::string& sidecar : sidecars) {
      if (written) EXPECT_NE(s.ReadFile(sidecar), "old sidecar") << sidecar;
      else EXPECT_EQ(s.ReadFile(sidecar), "old sidecar") << sidecar;
    }
    if (written) expectedNames.insert(sc.made.begin(), sc.made.end());
    EXPECT_EQ(NamesIn(s, sc.folder), expectedNames);
    fault.check(sc, written);
  }
}

INSTANTIATE_TEST_SUITE_P(WriterFaultsSession, EveryOutput,
                         ::testing::Combine(::testing::Range(size_t(0), std::size(kFaults)),
                                            ::testing::Values(Runner::TheTest, Runner::AnotherUser)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, Runner>>& info) {
                           return std::string(kFaults[std::get<0>(info.param)].label) +
                                  (std::get<1>(info.param) == Runner::AnotherUser ? "AsAnotherUser" : "");
                         });

// A picture's file is made when its first byte is written, after the map
// has read its files: a render killed while it reads them (here a GIS file
// whose every open takes twenty seconds) leaves nothing behind. The feature
// files are written as the map is drawn, and are made when drawing starts.
TEST(WriterFaultsSession, ARenderKilledWhileItReadsItsFilesLeavesNothing) {
  Session s;
  WritePointsDesign(s);
  std::string design = s.ReadFile("D.CNF");
  design.replace(design.find("POINTS.PRN"), 10, "LINE.KML");
  s.WriteFile("K.CNF", design);
  s.WriteFile("LINE.KML",
              "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><LineString>"
              "<coordinates>10,10 20,20 30,10</coordinates></LineString></Placemark></kml>\n");
  for (const char* output : {"m.png", "m.svg", "m.pdf", "m.tif"}) {
    SCOPED_TRACE(output);
    s.WriteFile(output, "old");
    const std::set<std::string> before = Names(s);
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(s.Dir().c_str()) != 0) _exit(127);
      setenv("KLUX_TEST_GIS_OPEN_DELAY_MS", "20000", 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      execl(KLUX_EXE, KLUX_EXE, "--render", "K.CNF", "--output", output, nullptr);
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Well into the open, however slowly the program started.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Names(s), before);
    EXPECT_EQ(s.ReadFile(output), "old");
  }
}

// A picture or dump the script cannot write is told in one line; the script
// goes on, and the program's status says that something failed.
TEST(WriterFaultsSession, AScriptGoesOnPastAFileItCannotWrite) {
  Session s;
  s.WriteFile("old.txt", "old");
  const RunResult r =
      s.RunWith({"--headless", "--keys", "<Shot nodir/s.png><Cells c.txt><Alt>P<Cells old.txt>"}, RunOptions{});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "klux: <Shot nodir/s.png>: No such file or directory\n");
  EXPECT_NE(s.ReadFile("c.txt"), "");
  EXPECT_NE(s.ReadFile("old.txt"), s.ReadFile("c.txt"));  // written after the projection menu opened
  // As at the end of a script, so when --screenshot cannot write.
  const RunResult shot = s.RunWith({"--headless", "--screenshot", "nodir/s.png"}, RunOptions{});
  EXPECT_EQ(shot.status, 1);
  EXPECT_EQ(shot.err, "klux: --screenshot nodir/s.png: No such file or directory\n");
}

// An answer on standard output that does not arrive fails the command with
// one line: a full disk, a descriptor the shell closed, a reader gone.
TEST(WriterFaultsSession, StandardOutputThatTakesNothingFailsInOneLine) {
  Session s;
  WritePointsDesign(s);
  using Out = RunOptions::Stdout;
  const std::pair<Out, std::string> outputs[] = {{Out::DevFull, "No space left on device"},
                                                 {Out::Closed, "Bad file descriptor"},
                                                 {Out::BrokenPipe, "Broken pipe"}};
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--help"}, {"--crs", "D.CNF"}}) {
    RunOptions options;
    ASSERT_EQ(s.RunWith(args, options).status, 0) << args[0];
    for (const auto& [out, reason] : outputs) {
      SCOPED_TRACE(args[0] + " to " + reason);
      options.out = out;
      const RunResult r = s.RunWith(args, options);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "klux: standard output: " + reason + "\n");
    }
    // Under a shell that leaves SIGPIPE as it is, the signal may end it, as
    // it ends any program writing to a pipe nobody reads.
    options.out = Out::BrokenPipeSignalled;
    const RunResult r = s.RunWith(args, options);
    EXPECT_NE(r.status, 0) << args[0];
    EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace klux::testing
