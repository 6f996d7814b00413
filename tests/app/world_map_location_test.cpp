// Where the default world map is taken from: the start directory, or the
// program's data directories through a drive of their own.
#include "app/world_map_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

TEST(WorldMapDirectory, StartDirectoryFirstThenTheProgramsDataDirectories) {
  // The data directories as an installed program has them: beside it, then
  // the installed data folder.
  struct Case {
    bool inStart, inProgram, inShare;
    const char* expected;
    const char* driveDirectory;  // what D: is, or nullptr when there is no D:
  } cases[] = {
      {true, true, true, "C:", nullptr},
      {true, false, false, "C:", nullptr},
      {false, true, true, "D:", "bin"},
      {false, false, true, "D:", "share/klux"},
      {false, false, false, "C:", nullptr},  // nowhere: the start screen says so
  };
  for (const Case& c : cases) {
    ScratchDir t;
    t.MakeDir("c");
    t.MakeDir("bin");
    t.MakeDir("share/klux");
    if (c.inStart) t.File("c/klux4.map", "start");
    if (c.inProgram) t.File("bin/KLUX4.MAP", "program");
    if (c.inShare) t.File("share/klux/KLUX4.MAP", "share");
    DosSystem dos(HostOptions{}, t.Path("c"), DosSettings{});
    EXPECT_EQ(WorldMapDirectory(dos, dos.StartDirectory(), {t.Path("bin"), t.Path("share/klux")}), c.expected);
    EXPECT_EQ(dos.Drives().Exists('D'), c.driveDirectory != nullptr);
    if (c.driveDirectory) {
      EXPECT_EQ(std::filesystem::path(dos.Drives().Root('D')), std::filesystem::path(t.Path(c.driveDirectory)));
      EXPECT_TRUE(dos.FileExists("D:\\KLUX4.MAP"));
    }
  }
}

TEST(WorldMapDirectory, ProgramDirectoryAlreadyADriveKeepsItsLetter) {
  ScratchDir t;
  t.MakeDir("c");
  t.File("prog/KLUX4.MAP", "program");
  HostOptions options;
  options.drives.push_back({'D', t.Path("other")});
  options.drives.push_back({'M', t.Path("prog")});
  t.MakeDir("other");
  DosSystem dos(options, t.Path("c"), DosSettings{});
  EXPECT_EQ(WorldMapDirectory(dos, dos.StartDirectory(), {t.Path("prog")}), "M:");
  EXPECT_FALSE(dos.Drives().Exists('E'));
  // With D: taken, a new drive is the next free letter.
  ScratchDir u;
  u.MakeDir("c");
  u.MakeDir("d");
  u.File("prog/KLUX4.MAP");
  HostOptions taken;
  taken.drives.push_back({'D', u.Path("d")});
  DosSystem second(taken, u.Path("c"), DosSettings{});
  EXPECT_EQ(WorldMapDirectory(second, second.StartDirectory(), {u.Path("prog")}), "E:");
  EXPECT_EQ(WorldMapDirectory(second, second.StartDirectory(), {}), "C:");
}

}  // namespace
}  // namespace klux
