// "Run" as a user starts it: the graticule of every projection and the
// default world map over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_pixels.h"
#include "projection/projection_list.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;  // below the top text line on the VGA screen

int White(const RgbImage& img) { return img.Count(255, 255, 255, kMapTop); }
int Green(const RgbImage& img) { return img.Count(85, 255, 85, kMapTop); }

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// Keys that choose the projection at a menu position (1 to the list's length) and accept the
// parameters it proposes.
std::string ChooseProjection(int position) {
  std::string keys = "<Alt>P";
  // The arrows pass over the separators.
  for (int i = 1; i < position; ++i) keys += "<Down>";
  return keys + "<Enter><Esc><Esc><Esc>";
}

TEST(RunSession, DefaultGraticule) {
  Session s;
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot g.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  RgbImage img = ReadPng(s.Path("g.png").string());
  ASSERT_TRUE(img.Ok());
  // The outline of the Mercator map from 80 S to 80 N fills the width.
  EXPECT_GT(White(img), 2 * 600);
  EXPECT_EQ(Green(img), 0);  // no world map in this directory
}

TEST(RunSession, EveryProjectionDrawsItsGraticule) {
  for (int position = 1; position <= int(ProjectionList().size()); ++position) {
    Session s;
    RunResult r = s.RunKeys(ChooseProjection(position) + "<Alt>R<Enter><Shot g.png>");
    ASSERT_EQ(r.status, 0) << position << r.err;
    RgbImage img = ReadPng(s.Path("g.png").string());
    ASSERT_TRUE(img.Ok());
    EXPECT_GT(White(img), 400) << "projection at menu position " << position;
  }
}

TEST(RunSession, WorldMapOverTheGraticule) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot w.png><Cells w.txt><Alt>R<Down><Enter><Shot w70.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  RgbImage full = ReadPng(s.Path("w.png").string()), small = ReadPng(s.Path("w70.png").string());
  EXPECT_GT(Green(full), 20000);
  EXPECT_GT(Green(small), 10000);
  EXPECT_LT(Green(small), Green(full));
  // After the run the menu bar is back.
  EXPECT_NE(s.CellRows("w.txt")[0].find("Input/Output"), std::string::npos);
}

TEST(RunSession, EscStopsTheRun) {
  Session s;
  CopyWorldMap(s);
  // At the first key poll: the graticule stops and no boundary file is read.
  RunResult r = s.RunKeys("<Alt>R<Enter><!Esc><Shot g.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  RgbImage atOnce = ReadPng(s.Path("g.png").string());
  EXPECT_EQ(Green(atOnce), 0);
  EXPECT_GT(White(atOnce), 0);
  // Later, while the world map is read: part of it is drawn.
  RunResult later = s.RunKeys("<Alt>R<Enter><!Esc 200><Shot part.png><Alt>R<Enter><Shot all.png>");
  ASSERT_EQ(later.status, 0) << later.err;
  const int part = Green(ReadPng(s.Path("part.png").string()));
  const int all = Green(ReadPng(s.Path("all.png").string()));
  EXPECT_GT(part, 0);
  EXPECT_LT(part, all);
}

}  // namespace
}  // namespace klux::testing
