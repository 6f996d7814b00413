// Every writer of the program on a disk that fills up and on a device that
// refuses to open: the error window, the program going on, no temporary
// file left, and the old file kept byte for byte. A Run stopped by Esc or by
// a boundary file that cannot be read is no failed write: its files, ended
// as far as the map was drawn, take the place of the old ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "output/pic_records.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRun = "<Alt>R<Enter>";
constexpr const char* kOverwrite = "<Tab><Enter>";  // "< write over file >"
const std::string kOld = "old contents\r\n";

struct Writer {
  const char* what;
  const char* file;      // the file the writer replaces ("" for none)
  std::string keys;      // up to the moment the error window is up
  const char* location;  // the error window's location text
  bool worldMap = false;
};

const Writer kWriters[] = {
    {"design file", "OLD.CNF", std::string("<Alt>MVOLD.CNF<Enter>") + kOverwrite + "<Enter>", " in SaveCNF!"},
    {"PCX", "OLD.PCX", std::string(kRun) + "<Alt>IXOLD.PCX<Enter>" + kOverwrite + "<Enter>", " in SavePCX!"},
    {"PIC", "OLD.PIC", std::string("<Alt>ICOLD.PIC<Enter>") + kOverwrite + "<Enter>" + kRun, " in Page90!", true},
    {"CGM", "OLD.CGM", std::string("<Alt>IGOLD.CGM<Enter>") + kOverwrite + "<Enter>" + kRun, " in Page90!", true},
    {"grid file", "OLD.TXT",
     std::string("<Alt>MG<Down><Down><Enter><Alt>IA<Down><Enter>OLD.TXT<Enter>") + kOverwrite + "<Enter>" + kRun,
     " in PrintGridScreen!"},
    {"ASCII map file", "OLD.TXT", std::string("<Alt>IA<Enter>OLD.TXT<Enter>") + kOverwrite + "<Enter>" + kRun,
     " in Page90!", true},
};

std::string Screen(const Session& s, const std::string& cells) {
  std::string all;
  for (const std::string& row : s.CellRows(cells)) all += row + "\n";
  return all;
}

// The names in the session's directory, hidden ones too, without the
// session's own files.
std::set<std::string> Names(const Session& s) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.Dir())) {
    const std::string name = e.path().filename().string();
    if (name != ".stdout" && name != ".stderr" && name != "KLUX4.MAP" && name.find(".txt") == std::string::npos)
      names.insert(name);
  }
  return names;
}

void Prepare(const Session& s, const Writer& w) {
  if (w.worldMap) fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  s.WriteFile(w.file, kOld);
}

// After the window: OK, and the menus are back and working.
const std::string kAfter = "<Cells e.txt><Enter><Cells a.txt><Alt>P<Cells m.txt><Esc><Esc>";

void ExpectTheProgramGoesOn(const Session& s, const RunResult& r, const std::string& what) {
  EXPECT_EQ(r.status, 0) << what << r.err;
  EXPECT_NE(s.CellRows("a.txt")[0].find("Input/Output"), std::string::npos) << what << Screen(s, "a.txt");
  // Nothing claims the file saved, nor, once the window is gone, that it is
  // still being written.
  EXPECT_EQ(s.CellRows("a.txt")[0].find("Saved "), std::string::npos) << what << Screen(s, "a.txt");
  EXPECT_EQ(s.CellRows("a.txt")[0].find("Printing"), std::string::npos) << what << Screen(s, "a.txt");
  EXPECT_NE(Screen(s, "m.txt").find("Equirectangular"), std::string::npos) << what << Screen(s, "m.txt");
}

// The full disk's window is as wide as its longest line: every line is read whole.
void ExpectTheFullDiskWindow(const std::string& window, const std::string& what) {
  for (const char* line : {"DISK DRIVE C IS FULL!", " Insert a new formatted disk, or ",
                           "exit the program and delete any", "unneeded files from the disk."})
    EXPECT_NE(window.find(line), std::string::npos) << what << window;
}

TEST(FailingDiskSession, AFullDiskKeepsTheOldFileOfEveryWriter) {
  for (const Writer& w : kWriters) {
    for (const char* after : {"0", "40"}) {
      Session s;
      Prepare(s, w);
      const RunResult r = s.Run({"--headless", "--keys", w.keys + kAfter}, 120, {{"KLUX_TEST_DISK_FULL_AFTER", after}});
      const std::string what = std::string(w.what) + " full after " + after;
      const std::string window = Screen(s, "e.txt");
      ExpectTheFullDiskWindow(window, what);
      ExpectTheProgramGoesOn(s, r, what);
      EXPECT_EQ(s.ReadFile(w.file), kOld) << what;
      EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << what;
    }
  }
}

// The same writers meeting a real limit of the system (RLIMIT_FSIZE: a
// write past it fails with EFBIG) rather than our own counter of bytes.
TEST(FailingDiskSession, AFileSizeLimitKeepsTheOldFileOfEveryWriter) {
  for (const Writer& w : kWriters) {
    // The grid file of the design is smaller than the screen dumps the test
    // reads, which the limit must let through.
    if (std::string(w.what) == "grid file") continue;
    Session s;
    Prepare(s, w);
    // Above the screen dumps the test reads, below every other file written.
    const RunResult r = s.RunWithFileSizeLimit({"--headless", "--keys", w.keys + kAfter}, 8192);
    const std::string window = Screen(s, "e.txt");
    ExpectTheFullDiskWindow(window, w.what);
    ExpectTheProgramGoesOn(s, r, w.what);
    EXPECT_EQ(s.ReadFile(w.file), kOld) << w.what;
    EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << w.what;
  }
}

TEST(FailingDiskSession, AFileThatCannotBeOpenedKeepsTheOldOne) {
  for (const Writer& w : kWriters) {
    Session s;
    Prepare(s, w);
    const RunResult r = s.Run({"--headless", "--keys", w.keys + kAfter}, 120, {{"KLUX_TEST_OPEN_ERROR", "70"}});
    // A picture is created before the graticule.
    const std::string location = std::string(w.what) == "PIC" || std::string(w.what) == "CGM"
                                     ? " in PrintGridHeader!"
                                     : w.location;
    const std::string window = Screen(s, "e.txt");
    EXPECT_NE(window.find("ERROR  70" + location), std::string::npos) << w.what << window;
    ExpectTheProgramGoesOn(s, r, w.what);
    EXPECT_EQ(s.ReadFile(w.file), kOld) << w.what;
    EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << w.what;
  }
}

TEST(FailingDiskSession, APrinterPortFileKeepsWhatItHeldAndWhatReachedIt) {
  const std::string keys = std::string(kRun) + "<Alt>IP<Home><Down><Space><End><Enter><Enter>" + kAfter;
  struct Case {
    const char* variable;
    const char* value;
    const char* message;
    size_t added;
  } cases[] = {
      {"KLUX_TEST_DISK_FULL_AFTER", "500", "ERROR  27 in PrintMap!", 500},
      {"KLUX_TEST_OPEN_ERROR", "57", "ERROR  57 in PrintMap!", 0},
  };
  for (const Case& c : cases) {
    Session s;
    s.WriteFile("out.prn", kOld);
    const RunResult r = s.Run({"--headless", "--lpt", "1=out.prn", "--keys", keys}, 120, {{c.variable, c.value}});
    const std::string window = Screen(s, "e.txt");
    EXPECT_NE(window.find(c.message), std::string::npos) << c.variable << window;
    ExpectTheProgramGoesOn(s, r, c.variable);
    // A printer port that is a file is added to, as a printer prints.
    const std::string printed = s.ReadFile("out.prn");
    EXPECT_EQ(printed.substr(0, kOld.size()), kOld);
    EXPECT_EQ(printed.size(), kOld.size() + c.added) << c.variable;
  }
}

const Writer& WriterOf(const std::string& what) {
  for (const Writer& w : kWriters)
    if (what == w.what) return w;
  ADD_FAILURE() << what;
  return kWriters[0];
}

int Word(const std::string& s, size_t at) { return (uint8_t(s[at]) << 8) | uint8_t(s[at + 1]); }

// A file a stopped Run left is whole in its kind, and ends where the map
// stopped: a picture's records or elements add up to its length with no end
// written, a text file's lines are whole, and a grid file ends with the break
// record of its last line.
void ExpectWellFormed(const std::string& kind, const std::string& file, const std::string& name) {
  SCOPED_TRACE(kind + " " + name);
  ASSERT_GT(file.size(), 2u);
  if (kind == "PIC") {
    ASSERT_EQ(file.substr(0, PicHeader().size()), PicHeader());
    size_t at = PicHeader().size();
    while (at < file.size()) {
      const uint8_t op = uint8_t(file[at]);
      if (op == 0xA0 || op == 0xA2) {
        at += 5;
      } else if (op == 0x30 || op == 0xD0) {
        ASSERT_LT(at + 1, file.size());
        at += 2 + 4 * (size_t(uint8_t(file[at + 1])) + 1);
      } else {
        FAIL() << "opcode " << int(op) << " at " << at;  // the end byte 60 among them
      }
    }
    EXPECT_EQ(at, file.size()) << "a record runs past the end";
  } else if (kind == "CGM") {
    size_t at = 0;
    std::set<int> heads;
    while (at + 2 <= file.size()) {
      heads.insert(Word(file, at) & ~31);
      size_t length = size_t(Word(file, at) & 31), start = at + 2;
      if (length == 31) {
        ASSERT_LE(at + 4, file.size());
        length = size_t(Word(file, at + 2));
        start = at + 4;
      }
      at = start + length + length % 2;
    }
    ASSERT_EQ(at, file.size()) << "an element runs past the end";
    EXPECT_EQ(heads.count(0x00A0), 0u);  // END PICTURE
    EXPECT_EQ(heads.count(0x0040), 0u);  // END METAFILE
  } else {
    ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
    std::string line;
    for (size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
      line = file.substr(start, end - start);
      ASSERT_EQ(line.size(), 19u) << line;
    }
    if (kind == "grid file") {
      EXPECT_EQ(line, " 5.000000  5.000000");
    }
  }
}

TEST(FailingDiskSession, EscDuringARunPutsTheStoppedMapInPlaceOfTheOldFile) {
  const struct {
    const char* what;
    const char* esc;  // Esc in the graticule, or in the world map after 2000 records
    bool replaced;
  } cases[] = {
      {"PIC", "<!Esc>", true},
      {"PIC", "<!Esc 25>", true},
      {"CGM", "<!Esc>", true},
      {"CGM", "<!Esc 25>", true},
      {"grid file", "<!Esc>", true},
      {"ASCII map file", "<!Esc 25>", true},
      // Stopped in the graticule, the Run never began the ASCII map file.
      {"ASCII map file", "<!Esc>", false},
  };
  for (const auto& c : cases) {
    const Writer& w = WriterOf(c.what);
    Session s;
    Prepare(s, w);
    const RunResult r = s.RunKeys(w.keys + c.esc + "<Cells a.txt>");
    const std::string what = std::string(c.what) + " " + c.esc;
    EXPECT_EQ(r.status, 0) << what << r.err;
    EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << what;
    if (!c.replaced) {
      EXPECT_EQ(s.ReadFile(w.file), kOld) << what;
      continue;
    }
    EXPECT_NE(s.ReadFile(w.file), kOld) << what;
    ExpectWellFormed(c.what, s.ReadFile(w.file), c.esc);
  }
}

// A boundary file cut inside its last line: ERROR 62, and the Run's file
// ends after that file's first point.
TEST(FailingDiskSession, AReadErrorInABoundaryFilePutsTheStoppedMapInPlaceOfTheOldFile) {
  const std::string cutFile =
      "<Alt>II<Tab>SHORT.PRN<Enter><Tab><Enter><Enter><Enter>"  // line 2, its symbol dialog
      "<Bksp><Bksp><Bksp><Enter><Enter>";                       // end the list
  const struct {
    const char* what;
    std::string request;
  } cases[] = {
      {"PIC", std::string("<Alt>ICOLD.PIC<Enter>") + kOverwrite + "<Enter>"},
      {"CGM", std::string("<Alt>IGOLD.CGM<Enter>") + kOverwrite + "<Enter>"},
      // The second line of the output list belongs to the second input file.
      {"ASCII map file", std::string("<Alt>IA<Enter><Tab>OLD.TXT<Enter>") + kOverwrite + "<Enter>"},
  };
  for (const auto& c : cases) {
    const Writer& w = WriterOf(c.what);
    Session s;
    s.WriteFile(w.file, kOld);
    s.WriteFile("SHORT.PRN", "1, 10, 10\r\n0, 20");
    // The world map is not there: its line is passed over.
    const RunResult r = s.RunKeys(cutFile + c.request + kRun + kAfter);
    const std::string window = Screen(s, "e.txt");
    EXPECT_NE(window.find("ERROR  62 in Page90!"), std::string::npos) << c.what << window;
    ExpectTheProgramGoesOn(s, r, c.what);
    std::set<std::string> names = Names(s);
    names.erase("SHORT.PRN");
    EXPECT_EQ(names, std::set<std::string>{w.file}) << c.what;
    const std::string file = s.ReadFile(w.file);
    EXPECT_NE(file, kOld) << c.what;
    ExpectWellFormed(c.what, file, "ERROR 62");
    if (std::string(c.what) == "ASCII map file") {
      // The break records of the line's start and of its first point inside
      // the window, and that point, 10 N 10 E.
      EXPECT_EQ(file, " 5.000000  5.000000\r\n 5.000000  5.000000\r\n 0.527778  0.415660\r\n");
    }
  }
}

TEST(FailingDiskSession, ASaveThatSucceedsStillReplacesTheFile) {
  for (const Writer& w : kWriters) {
    Session s;
    Prepare(s, w);
    const RunResult r = s.Run({"--headless", "--keys", w.keys + "<Cells a.txt>"});
    EXPECT_EQ(r.status, 0) << w.what << r.err;
    EXPECT_NE(s.ReadFile(w.file), kOld) << w.what;
    EXPECT_GT(s.ReadFile(w.file).size(), 40u) << w.what;
    EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << w.what;
  }
}

// The program's own files, the model the host outputs follow: a device is
// written where it stands and stays a device (a full one is a full disk); a
// file the user may not write is refused with ERROR 70, while the
// superuser, whom the system lets write it, replaces it and it keeps its
// mode.
TEST(FailingDiskSession, ADeviceStaysADeviceAndAReadOnlyFileIsRefused) {
  const std::string pic = "<Alt>ICOLD.PIC<Enter><Enter>" + std::string(kRun);
  for (const unsigned device : {7u, 3u}) {  // /dev/full's and /dev/null's
    Session s;
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    if (mknod(s.Path("OLD.PIC").c_str(), S_IFCHR | 0666, makedev(1, device)) != 0)
      GTEST_SKIP() << "devices cannot be made here: " << std::strerror(errno);
    const RunResult r = s.Run({"--headless", "--keys", pic + kAfter});
    EXPECT_EQ(Screen(s, "e.txt").find("DISK DRIVE C IS FULL!") != std::string::npos, device == 7) << Screen(s, "e.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(lstat(s.Path("OLD.PIC").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(minor(st.st_rdev), device);
  }
  for (const bool otherUser : {false, true}) {
    if (otherUser && geteuid() != 0) continue;  // the test's own run is that user's
    Session s;
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    s.WriteFile("OLD.PIC", kOld);
    chmod(s.Path("OLD.PIC").c_str(), 0444);
    RunOptions options;
    if (otherUser) {
      options.uid = options.gid = 65534;
      for (const char* name : {"", "OLD.PIC", "KLUX4.MAP"}) ASSERT_EQ(chown(s.Path(name).c_str(), 65534, 65534), 0);
    }
    const RunResult r = s.RunWith(
        {"--headless", "--keys", "<Alt>ICOLD.PIC<Enter>" + std::string(kOverwrite) + "<Enter>" + kRun + kAfter},
        options);
    EXPECT_EQ(r.status, 0) << r.err;
    const bool refused = otherUser || geteuid() != 0;
    EXPECT_EQ(Screen(s, "e.txt").find("ERROR  70") != std::string::npos, refused) << Screen(s, "e.txt");
    EXPECT_EQ(s.ReadFile("OLD.PIC") == kOld, refused);
    struct stat st {};
    ASSERT_EQ(stat(s.Path("OLD.PIC").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
  }
}

}  // namespace
}  // namespace klux::testing
