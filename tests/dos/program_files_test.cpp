// Where the program finds its own files: beside itself, as in a build folder,
// or in the installed tree around it, wherever that tree has been moved.
#include "platform/dos/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace klux {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

TEST(ProgramFiles, DataBesideTheProgramThenInTheBuildsThenInTheTreesShareFolder) {
  EXPECT_EQ(ProgramDataDirectories("/opt/moved/bin"),
            (std::vector<std::string>{"/opt/moved/bin", "/opt/moved/bin/share/klux", "/opt/moved/share/klux"}));
  EXPECT_TRUE(ProgramDataDirectories("").empty());
  // The running test program has its build folder's fonts nowhere beside it
  // under this name, so the answer is the place beside it.
  EXPECT_EQ(fs::path(ProgramDataFile("NO_SUCH.FON")).filename(), "NO_SUCH.FON");
}

TEST(ProgramFiles, ModuleBesideTheProgramElseInTheTreesModuleFolder) {
  ScratchDir t;
  const std::string bin = t.Path("bin");
  t.MakeDir("bin");
  const fs::path moduleDirectory = ProgramModuleDirectory(bin);
  // Inside the tree, beside bin, with no ".." left in it.
  EXPECT_EQ(moduleDirectory.lexically_relative(t.Root()).begin()->string(), "lib");
  EXPECT_EQ(moduleDirectory.filename(), "klux");
  EXPECT_EQ(moduleDirectory.string().find(".."), std::string::npos);

  EXPECT_EQ(fs::path(ProgramModulePath(bin, "klux-gis.so")), moduleDirectory / "klux-gis.so");
  t.File("bin/klux-gis.so");
  EXPECT_EQ(fs::path(ProgramModulePath(bin, "klux-gis.so")), fs::path(bin) / "klux-gis.so");
}

// The program's data folder, the one its drive stands for, is the first
// that holds the world map: fonts alone do not make one.
TEST(ProgramFiles, TheDataFolderIsTheFirstWithTheWorldMap) {
  ScratchDir t;
  t.MakeDir("bin/share/klux");
  t.MakeDir("share/klux");
  t.File("bin/share/klux/HELV_VGA.FON");
  const std::vector<std::string> directories = ProgramDataDirectories(t.Path("bin"));
  EXPECT_EQ(ProgramDataFolder(directories), "");
  t.File("share/klux/KLUX4.MAP");
  EXPECT_EQ(fs::path(ProgramDataFolder(directories)), fs::path(t.Path("share/klux")));
  t.File("bin/share/klux/KLUX4.MAP");
  EXPECT_EQ(fs::path(ProgramDataFolder(directories)), fs::path(t.Path("bin/share/klux")));
}

}  // namespace
}  // namespace klux
