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

}  // namespace
}  // namespace klux::testing
