// Started from a directory of the user's, the program writes there and still
// finds the default world map beside itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kMapTop = 14;

bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(ProgramDirectorySession, WorldMapBesideTheProgramIsTheDefault) {
  // A copy of the program with the world map beside it.
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);

  Session user;
  user.UseProgram(exe);
  RunResult r = user.RunKeys("<Cells start.txt><Alt>R<Enter><Shot none.png><Alt>IXA.PCX<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  // Without a map anywhere the start screen says so, and nothing is drawn.
  EXPECT_TRUE(AnyRowHas(user.CellRows("start.txt"), "is not in the current directory"));
  EXPECT_EQ(ReadPng(user.Path("none.png").string()).Count(85, 255, 85, kMapTop), 0);

  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", program.Path("KLUX4.MAP"));
  r = user.RunKeys("<Cells start.txt><Alt>R<Enter><Shot map.png><Alt>IXB.PCX<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto start = user.CellRows("start.txt");
  EXPECT_FALSE(AnyRowHas(start, "is not in the current directory"));
  EXPECT_TRUE(AnyRowHas(start, "To draw the default world map: press Alt, then R, then Enter"));
  EXPECT_GT(ReadPng(user.Path("map.png").string()).Count(85, 255, 85, kMapTop), 20000);
  // What the program writes lands where it was started, not beside it.
  EXPECT_TRUE(fs::exists(user.Path("A.PCX")));
  EXPECT_TRUE(fs::exists(user.Path("B.PCX")));
  EXPECT_FALSE(fs::exists(program.Path("B.PCX")));
}

}  // namespace
}  // namespace klux::testing
