// Every writer of the program on a disk that fills up and on a device that
// refuses to open: the error window, the program going on, no temporary
// file left, and the old file kept byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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
  EXPECT_NE(Screen(s, "m.txt").find("Equirectangular"), std::string::npos) << what << Screen(s, "m.txt");
}

TEST(FailingDiskSession, AFullDiskKeepsTheOldFileOfEveryWriter) {
  for (const Writer& w : kWriters) {
    for (const char* after : {"0", "40"}) {
      Session s;
      Prepare(s, w);
      const RunResult r = s.Run({"--headless", "--keys", w.keys + kAfter}, 120, {{"KLUX_TEST_DISK_FULL_AFTER", after}});
      const std::string what = std::string(w.what) + " full after " + after;
      const std::string window = Screen(s, "e.txt");
      EXPECT_NE(window.find("DISK DRIVE C IS FULL!"), std::string::npos) << what << window;
      ExpectTheProgramGoesOn(s, r, what);
      EXPECT_EQ(s.ReadFile(w.file), kOld) << what;
      EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << what;
    }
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

TEST(FailingDiskSession, EscDuringARunKeepsTheOldFile) {
  for (const Writer& w : kWriters) {
    if (std::string(w.keys).rfind(kRun) != std::string(w.keys).size() - std::string(kRun).size()) continue;
    // Esc in the graticule, and in the boundary file after 2000 records.
    for (const char* esc : {"<!Esc>", "<!Esc 25>"}) {
      if (!w.worldMap && std::string(esc) != "<!Esc>") continue;  // a grid file is complete after its pass
      Session s;
      Prepare(s, w);
      const RunResult r = s.RunKeys(w.keys + esc + "<Cells a.txt>");
      EXPECT_EQ(r.status, 0) << w.what << r.err;
      EXPECT_EQ(s.ReadFile(w.file), kOld) << w.what << esc;
      EXPECT_EQ(Names(s), std::set<std::string>{w.file}) << w.what << esc;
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

}  // namespace
}  // namespace klux::testing
