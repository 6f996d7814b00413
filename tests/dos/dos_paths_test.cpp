// DOS paths resolved on the host: a table of cases, links kept inside their drive, drives and
// current directories.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos_system.h"
#include "platform/dos/short_names.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

// Drive C: with a few files and links, drive D: beside it, and a directory
// outside both that links try to reach.
class DosPaths : public ::testing::Test {
 protected:
  // Relative link targets resolve against the link's own directory, so "../outside" leaves drive C
  // while "Maps" stays inside it.
  void SetUp() override {
    t.File("c/coast.map", "line1\r\nline2\r\n");
    t.File("c/README", "read me");
    t.File("c/Maps/World.cnf", "cnf");
    t.File("c/Maps/Long File Name.txt", "long");
    t.File("c/Maps/sub/deep.dat", "deep");
    t.File("d/data.bin", "0123");
    t.File("outside/secret.txt", "secret");
    t.Link("c/inlink", "Maps");
    t.Link("c/outlink", "../outside");
    t.Link("c/ESCAPE.TXT", "../outside/secret.txt");
    t.Link("c/DANGLE.TXT", "../outside/new.txt");
    // Drive D is put in options before Make reads them; any test that adds a drive must also do so
    // before calling Make.
    options.drives = {{'D', t.Path("d")}};
  }
  DosSystem Make() { return DosSystem(options, t.Path("c"), DosSettings{}); }

  ScratchDir t;
  HostOptions options;
};

// The successful cases cover names in either case, paths with no drive or only a leading backslash
// taken from C's root, forward slashes, "." and ".." steps, an alias, a name cut to 8.3 and a link
// inside the drive; a missing last name resolves as typed with exists false. The failures are 76
// for leaving the drive or a missing path, 68 for an unmapped drive and 64 for a bad name,
// wildcard, second dot, empty text, misplaced drive or a byte above 0x7F.
TEST_F(DosPaths, ResolutionTable) {
  struct Case {
    std::string dosPath;
    int error;
    const char* host;  // relative to the tree; "" when there is none
    bool exists;
  } cases[] = {
      {"C:\\COAST.MAP", 0, "c/coast.map", true},
      {"c:\\coast.map", 0, "c/coast.map", true},
      {"COAST.MAP", 0, "c/coast.map", true},
      {"\\COAST.MAP", 0, "c/coast.map", true},
      {"C:/maps/world.cnf", 0, "c/Maps/World.cnf", true},
      {"C:\\MAPS\\" + AliasStem("Long File Name.txt") + "~1.TXT", 0, "c/Maps/Long File Name.txt", true},
      {"C:\\MAPS\\SUB\\..\\WORLD.CNF", 0, "c/Maps/World.cnf", true},
      {"C:\\MAPS\\.\\WORLD.CNF", 0, "c/Maps/World.cnf", true},
      {"C:\\MAPS\\SUB\\DEEP.DAT", 0, "c/Maps/sub/deep.dat", true},
      {"C:\\MAPS\\WORLD.CNFX", 0, "c/Maps/World.cnf", true},  // cut to 8.3 as DOS does
      {"C:\\MAPS\\NEW.TXT", 0, "c/Maps/NEW.TXT", false},
      {"C:\\INLINK\\WORLD.CNF", 0, "c/Maps/World.cnf", true},
      {"C:\\", 0, "c", true},
      {"C:\\MAPS\\", 0, "c/Maps", true},
      {"D:\\DATA.BIN", 0, "d/data.bin", true},
      // Ways out of the drive.
      {"C:\\..\\OUTSIDE\\SECRET.TXT", 76, "", false},
      {"C:\\MAPS\\..\\..\\D\\DATA.BIN", 76, "", false},
      {"..", 76, "", false},
      {"C:\\OUTLINK\\SECRET.TXT", 76, "", false},
      // Missing directories, files on the way, bad names, missing drives.
      {"C:\\NOSUCH\\X.TXT", 76, "", false},
      {"C:\\COAST.MAP\\X", 76, "", false},
      {"Q:\\X.TXT", 68, "", false},
      {"C:\\A+B.TXT", 64, "", false},
      {"C:\\*.MAP", 64, "", false},
      {"C:\\A.B.C", 64, "", false},
      {"", 64, "", false},
      {"C:X:\\Y", 64, "", false},
      {"1:\\X", 64, "", false},
      {"C:\\CAF\x82.TXT", 64, "", false},
  };
  // One system resolves every case from C's root; hostPath and exists are compared only when the
  // expected error is 0.
  DosSystem dos = Make();
  for (const auto& c : cases) {
    ResolvedPath r = dos.ResolvePath(c.dosPath);
    EXPECT_EQ(r.error, c.error) << c.dosPath;
    if (c.error == 0) {
      EXPECT_EQ(r.hostPath, t.Path(c.host)) << c.dosPath;
      EXPECT_EQ(r.exists, c.exists) << c.dosPath;
    }
  }
}

// Names saved or learnt under the aliases of earlier builds reach the same
// files and folders, and come back under today's alias with the host
// spelling beside it; a name that is not there stays a new name.
TEST_F(DosPaths, EarlierAliasesOfFilesAndFoldersStillResolve) {
  // The long names mean both the file and the folder need aliases.
  t.File("c/LongCoastline1.map", "coast");
  t.File("c/LongDirectoryName/IN.MAP", "in");
  // AssignDosNames gives the aliases these names have now, in the order passed, so now[0] belongs
  // to the file and now[1] to the folder.
  const std::vector<std::string> now = AssignDosNames({"LongCoastline1.map", "LongDirectoryName"});
  struct Case {
    const char* dosPath;
    const char* host;
    std::string dosNow;
    const char* longPath;
  } cases[] = {
      {"C:\\LONGCO~1.MAP", "c/LongCoastline1.map", "C:\\" + now[0], "C:\\LongCoastline1.map"},
      {"C:\\longco~1.map", "c/LongCoastline1.map", "C:\\" + now[0], "C:\\LongCoastline1.map"},
      {"C:\\LO50C5~1.MAP", "c/LongCoastline1.map", "C:\\" + now[0], "C:\\LongCoastline1.map"},
      {"C:\\LONGDI~1\\IN.MAP", "c/LongDirectoryName/IN.MAP", "C:\\" + now[1] + "\\IN.MAP",
       "C:\\LongDirectoryName\\IN.MAP"},
      {"C:\\LONGDI~1", "c/LongDirectoryName", "C:\\" + now[1], "C:\\LongDirectoryName"},
  };
  DosSystem dos = Make();
  // Each alias in the table, in either case, must reach the existing host file or folder,
  // including as a directory step; dosPath then reports the alias AssignDosNames gives and
  // longPath the host spelling.
  for (const auto& c : cases) {
    const ResolvedPath r = dos.ResolvePath(c.dosPath);
    EXPECT_EQ(r.error, 0) << c.dosPath;
    EXPECT_TRUE(r.exists) << c.dosPath;
    EXPECT_EQ(r.hostPath, t.Path(c.host)) << c.dosPath;
    EXPECT_EQ(r.dosPath, c.dosNow) << c.dosPath;
    EXPECT_EQ(r.longPath, c.longPath) << c.dosPath;
  }
  // FileExists and DirectoryExists accept these aliases too.
  EXPECT_TRUE(dos.FileExists("C:\\LONGDI~1\\IN.MAP"));
  EXPECT_TRUE(dos.DirectoryExists("C:\\LONGDI~1"));
  EXPECT_EQ(dos.ResolvePath("C:\\LONGDI~1").hostPath, t.Path("c/LongDirectoryName"));
  // A ~2 alias that no file carries is not an error: it resolves as a new name in the root,
  // spelled as typed, with exists false.
  const ResolvedPath missing = dos.ResolvePath("C:\\LONGCO~2.MAP");
  EXPECT_EQ(missing.error, 0);
  EXPECT_FALSE(missing.exists);
  EXPECT_EQ(missing.hostPath, t.Path("c/LONGCO~2.MAP"));
  // A missing alias used as a directory step fails with 76, like any missing directory.
  EXPECT_EQ(dos.ResolvePath("C:\\LONGDI~2\\IN.MAP").error, 76);
}

TEST_F(DosPaths, LinksOutOfTheDriveAreNotFollowed) {
  DosSystem dos = Make();
  // The link's own name is not listed, so the name stands for a new file;
  // opening it must not write through the link.
  for (const char* name : {"C:\\ESCAPE.TXT", "C:\\DANGLE.TXT"}) {
    for (FileMode mode : {FileMode::Output, FileMode::Append, FileMode::Binary}) {
      int error = 0;
      EXPECT_EQ(dos.OpenFile(name, mode, error), nullptr) << name;
      EXPECT_EQ(error, 75) << name;
    }
    int error = 0;
    EXPECT_EQ(dos.OpenFile(name, FileMode::Input, error), nullptr);
    EXPECT_EQ(error, 53) << name;
  }
  // The link target is unchanged and the dangling link's target was not created, so no write went
  // through either link.
  EXPECT_EQ(t.Read("outside/secret.txt"), "secret");
  EXPECT_FALSE(std::filesystem::exists(t.Path("outside/new.txt")));
}

TEST_F(DosPaths, DrivesAndCurrentDirectories) {
  DosSystem dos = Make();
  // A new system starts on drive C at its root; StartDirectory gives the drive without a path.
  EXPECT_EQ(dos.CurrentDrive(), 'C');
  EXPECT_EQ(dos.CurrentDirectory('C'), "C:\\");
  EXPECT_EQ(dos.StartDirectory(), "C:");
  // Mapped drives answer 0 and an unmapped one 15; CurrentDirectory of an unmapped drive is empty.
  EXPECT_EQ(dos.DriveQuery('C'), 0);
  EXPECT_EQ(dos.DriveQuery('D'), 0);
  EXPECT_EQ(dos.DriveQuery('A'), 15);
  EXPECT_EQ(dos.CurrentDirectory('Q'), "");

  // The ".." is applied before the change, so the current directory becomes C:\MAPS;
  // StartDirectory stays as it was.
  EXPECT_EQ(dos.ChangeDirectory("c:\\maps\\sub\\.."), 0);
  EXPECT_EQ(dos.CurrentDirectory('C'), "C:\\MAPS");
  EXPECT_EQ(dos.StartDirectory(), "C:");
  // Names with no drive or leading backslash now resolve from MAPS; ".." climbs to the root, and a
  // leading backslash starts from it.
  EXPECT_EQ(dos.ResolvePath("WORLD.CNF").hostPath, t.Path("c/Maps/World.cnf"));
  EXPECT_EQ(dos.ResolvePath("SUB\\DEEP.DAT").hostPath, t.Path("c/Maps/sub/deep.dat"));
  EXPECT_EQ(dos.ResolvePath("..\\COAST.MAP").hostPath, t.Path("c/coast.map"));
  EXPECT_EQ(dos.ResolvePath("\\COAST.MAP").hostPath, t.Path("c/coast.map"));
  // A failed change returns 76 for a file or a missing directory and 68 for an unmapped drive, and
  // leaves the current directory as it was.
  EXPECT_EQ(dos.ChangeDirectory("C:\\COAST.MAP"), 76);
  EXPECT_EQ(dos.ChangeDirectory("C:\\NOPE"), 76);
  EXPECT_EQ(dos.ChangeDirectory("Q:\\"), 68);
  EXPECT_EQ(dos.CurrentDirectory('C'), "C:\\MAPS");

  // Selecting an unmapped drive fails and keeps C; a lower-case letter is accepted.
  EXPECT_FALSE(dos.SelectDrive('Q'));
  EXPECT_EQ(dos.CurrentDrive(), 'C');
  EXPECT_TRUE(dos.SelectDrive('d'));
  EXPECT_EQ(dos.CurrentDrive(), 'D');
  // Relative names now resolve from D's root.
  EXPECT_EQ(dos.ResolvePath("DATA.BIN").hostPath, t.Path("d/data.bin"));
  // Each drive keeps its own current directory.
  EXPECT_EQ(dos.ResolvePath("C:WORLD.CNF").hostPath, t.Path("c/Maps/World.cnf"));

  // DirectoryExists is false for a file and for a link leading out of the drive; FileExists is
  // false for a directory and for such a link.
  EXPECT_TRUE(dos.DirectoryExists("C:\\MAPS"));
  EXPECT_TRUE(dos.DirectoryExists("C:\\"));
  EXPECT_FALSE(dos.DirectoryExists("C:\\COAST.MAP"));
  EXPECT_FALSE(dos.DirectoryExists("C:\\OUTLINK"));
  EXPECT_TRUE(dos.FileExists("C:\\COAST.MAP"));
  EXPECT_FALSE(dos.FileExists("C:\\MAPS"));
  EXPECT_FALSE(dos.FileExists("C:\\ESCAPE.TXT"));
}

TEST_F(DosPaths, DriveWhoseDirectoryHasGoneIsNotReady) {
  // The E directory exists when the system is built and is removed afterwards, so the drive is
  // mapped but its root is gone.
  t.MakeDir("e");
  options.drives.push_back({'E', t.Path("e")});
  DosSystem dos = Make();
  std::filesystem::remove(t.Path("e"));
  // Both resolving and opening report 71, not a missing-path number.
  EXPECT_EQ(dos.ResolvePath("E:\\X.TXT").error, 71);
  int error = 0;
  EXPECT_EQ(dos.OpenFile("E:\\X.TXT", FileMode::Output, error), nullptr);
  EXPECT_EQ(error, 71);
}

TEST_F(DosPaths, MachineAnswersComeFromTheSettings) {
  DosSettings settings;
  settings.version = {2, 10};
  settings.display = {3, 3, 0, 0, 64};
  settings.herculesDriver = false;
  // Version, Display and HerculesDriverInstalled report what was passed to the constructor.
  DosSystem dos(options, t.Path("c"), settings);
  EXPECT_EQ(dos.Version(), (DosVersion{2, 10}));
  EXPECT_EQ(dos.Display(), (DisplayCodes{3, 3, 0, 0, 64}));
  EXPECT_FALSE(dos.HerculesDriverInstalled());
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// Feeds long, short, null-containing, dot-filled and random texts to ResolvePath and FindFiles;
// only where results lead is checked, not which error comes back.
TEST_F(DosPaths, AnyTextIsAnsweredWithoutHarm) {
  DosSystem dos = Make();
  std::vector<std::string> texts = {
      std::string(5000, '\\'), "C:" + std::string(3000, 'A'), std::string("C:\\\0\\X", 6), "C:\\" + std::string(400, '.'),
      ":", "C:", "\\\\", "C:\\MAPS\\\\WORLD.CNF", "C:..", "C:\\.\\..\\.",
  };
  // 300 repeats of \MAPS\.. make a 2402-character path that climbs back to the root each time.
  std::string many = "C:";
  for (int i = 0; i < 300; ++i) many += "\\MAPS\\..";
  texts.push_back(many);
  // A fixed seed makes the pseudo-random texts the same on every run; each step is a 32-bit linear
  // congruential update, and bits 16 to 23 give one byte.
  uint32_t seed = 12345;
  for (int n = 0; n < 300; ++n) {
    std::string s;
    // Text lengths cycle from 1 to 40 bytes.
    for (int k = 0; k < 1 + n % 40; ++k) {
      seed = seed * 1103515245 + 12345;
      s += char((seed >> 16) & 0xFF);
    }
    texts.push_back(s);
  }
  for (const auto& text : texts) {
    ResolvedPath r = dos.ResolvePath(text);
    if (r.error == 0) {
      // rfind at position 0 checks that the host path begins with drive C's root, so no accepted
      // text leads outside it.
      EXPECT_EQ(r.hostPath.rfind(t.Path("c"), 0), 0u) << text;
    }
    std::vector<DosDirEntry> entries;
    // The FindFiles error is ignored; every entry it returns must still lie under drive C.
    dos.FindFiles(text, dos_attr::Directory, entries);
    for (const auto& e : entries) EXPECT_EQ(e.hostPath.rfind(t.Path("c"), 0), 0u) << text;
  }
}

}  // namespace
}  // namespace klux
