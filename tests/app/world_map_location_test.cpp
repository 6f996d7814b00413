// Where the default world map is taken from: the start directory, or the
// program's own directory through a drive of its own.
#include "app/world_map_location.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

TEST(WorldMapDirectory, StartDirectoryFirstThenTheProgramDirectory) {
  struct Case {
    bool inStart, inProgram;
    const char* expected;
    bool programDrive;
  } cases[] = {
      {true, true, "C:", false},
      {true, false, "C:", false},
      {false, true, "D:", true},
      {false, false, "C:", false},  // nowhere: the start screen says so
  };
  for (const Case& c : cases) {
    ScratchDir t;
    t.MakeDir("c");
    t.MakeDir("prog");
    if (c.inStart) t.File("c/klux4.map", "start");
    if (c.inProgram) t.File("prog/KLUX4.MAP", "program");
    DosSystem dos(HostOptions{}, t.Path("c"), DosSettings{});
    EXPECT_EQ(WorldMapDirectory(dos, dos.StartDirectory(), t.Path("prog")), c.expected);
    EXPECT_EQ(dos.Drives().Exists('D'), c.programDrive);
    if (c.programDrive) {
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
  EXPECT_EQ(WorldMapDirectory(dos, dos.StartDirectory(), t.Path("prog")), "M:");
  EXPECT_FALSE(dos.Drives().Exists('E'));
  // With D: taken, a new drive is the next free letter.
  ScratchDir u;
  u.MakeDir("c");
  u.MakeDir("d");
  u.File("prog/KLUX4.MAP");
  HostOptions taken;
  taken.drives.push_back({'D', u.Path("d")});
  DosSystem second(taken, u.Path("c"), DosSettings{});
  EXPECT_EQ(WorldMapDirectory(second, second.StartDirectory(), u.Path("prog")), "E:");
  EXPECT_EQ(WorldMapDirectory(second, second.StartDirectory(), ""), "C:");
}

}  // namespace
}  // namespace klux
