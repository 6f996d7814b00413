// The drive of the program's data (D:, the world maps and fonts) is there in
// every mode: a design saved headless with the world map from it renders
// with that map, from a start directory that has none.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

int Greenish(const RgbImage& img) {
  int n = 0;
  for (size_t i = 0; i + 2 < img.rgb.size(); i += 3)
    if (img.rgb[i + 1] > 150 && img.rgb[i] + 60 < img.rgb[i + 1] && img.rgb[i + 2] + 60 < img.rgb[i + 1]) ++n;
  return n;
}

TEST(DataDriveSession, ADesignSavedWithTheProgramsWorldMapRendersIt) {
  // A program laid out as its build folder has it: the modules beside it,
  // the world map in share/klux.
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  for (const char* module : {"klux-render.so", "klux-geo.so"})
    fs::create_symlink(fs::path(KLUX_EXE).parent_path() / module, program.Path(module));
  fs::create_directories(program.Path("share/klux"));
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", program.Path("share/klux/KLUX4.MAP"));

  Session user;
  user.UseProgram(exe);
  RunResult r = user.RunKeys("<Alt>R<Enter><Alt>MVW.CNF<Enter><Enter><Alt>ID<Cells dir.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(user.ReadFile("W.CNF").find("D:\\KLUX4.MAP"), std::string::npos);

  r = user.Run({"--render", "W.CNF", "--output", "w.png", "--width", "800", "--no-georef"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_GT(Greenish(ReadPng(user.Path("w.png").string())), 2000);
}

// A session names its program's data folder, or none, whatever the build
// folder holds: the tests give the same answers in a build folder with the
// world map in its share/klux (./scripts/run.sh's) as in one without.
TEST(DataDriveSession, ASessionGivesTheProgramItsOwnDataFolderOrNone) {
  Session data;
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", data.Path("KLUX4.MAP"));
  const std::string keys = "<Alt>MVW.CNF<Enter><Enter>";

  Session given;
  given.UseDataFolder(data.Dir());
  ASSERT_EQ(given.RunKeys(keys).status, 0);
  EXPECT_NE(given.ReadFile("W.CNF").find("D:\\KLUX4.MAP"), std::string::npos);

  // A program beside a world map of its own is given none.
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  fs::copy_file(data.Path("KLUX4.MAP"), program.Path("KLUX4.MAP"));
  Session none;
  none.UseProgram(exe);
  none.UseDataFolder("");
  ASSERT_EQ(none.RunKeys(keys).status, 0);
  EXPECT_NE(none.ReadFile("W.CNF").find("C:\\KLUX4.MAP"), std::string::npos);
  EXPECT_EQ(none.ReadFile("W.CNF").find("D:"), std::string::npos);
}

}  // namespace
}  // namespace klux::testing
