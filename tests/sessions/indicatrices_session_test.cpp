// Ctrl+T as a user meets it in the program: Tissot's indicatrices over the drawn map, in one colour of the
// display mode, gone again with the map as it was; kept over the next Run and over a drag's frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr const char* kRun = "<Alt>R<Enter>";

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// The pixels where two screens differ, by the colour the second has there.
std::map<long, int> Changed(const RgbImage& from, const RgbImage& to) {
  std::map<long, int> colours;
  if (from.width != to.width || from.height != to.height) return colours;
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x)
      if (from.At(x, y) != to.At(x, y)) ++colours[to.At(x, y)];
  return colours;
}

TEST(IndicatricesSession, CtrlTShowsThemOverTheDrawnMapAndTakesThemAway) {
  Session s;
  CopyWorldMap(s);
  const RunResult r = s.RunKeys(std::string(kRun) + "<Shot a.png><Ctrl-T><Shot b.png><Ctrl-T><Shot c.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage plain = ReadPng(s.Path("a.png")), shown = ReadPng(s.Path("b.png"));
  ASSERT_TRUE(plain.Ok() && shown.Ok());
  // Drawn over the map in one colour, the screen's light red.
  const std::map<long, int> added = Changed(plain, shown);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added.begin()->first, 0xFF5555);
  EXPECT_GT(added.begin()->second, 2000);
  // Off again, the screen is the map as Run drew it.
  EXPECT_TRUE(s.ReadFile("c.png") == s.ReadFile("a.png"));
}

// Turned on before a map, they come with the next Run; turned on, they
// follow a drag's frames and its release, and stay off screens they are
// not asked on.
TEST(IndicatricesSession, TheyComeWithTheNextRunAndFollowADrag) {
  const std::string drag = "<Press 300 240><Move 360 260><Shot f.png><Release 360 260><Shot g.png>";
  Session plain, shown;
  for (Session* s : {&plain, &shown}) CopyWorldMap(*s);
  ASSERT_EQ(plain.RunKeys(std::string(kRun) + "<Shot a.png>" + drag, {"--mouse"}).status, 0);
  const RunResult r = shown.RunKeys(std::string("<Ctrl-T>") + kRun + "<Shot a.png>" + drag, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* shot : {"a.png", "f.png", "g.png"}) {
    const std::map<long, int> added = Changed(ReadPng(plain.Path(shot)), ReadPng(shown.Path(shot)));
    ASSERT_FALSE(added.empty()) << shot;
    EXPECT_EQ(added.begin()->first, 0xFF5555) << shot;
    EXPECT_GT(added.begin()->second, 1000) << shot;
  }
  // The drag moved the map: its ellipses moved with it.
  EXPECT_FALSE(shown.ReadFile("a.png") == shown.ReadFile("g.png"));
}

// Ctrl+S saves what the screen shows: with Ctrl+T, the ellipses.
TEST(IndicatricesSession, CtrlSSavesThemWhenShown) {
  Session plain, shown;
  for (Session* s : {&plain, &shown}) CopyWorldMap(*s);
  ASSERT_EQ(plain.RunKeys(std::string(kRun) + "<Ctrl-S><Enter>").status, 0);
  const RunResult r = shown.RunKeys(std::string(kRun) + "<Ctrl-T><Ctrl-S><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage without = ReadPng(plain.Path("MAP.PNG")), with = ReadPng(shown.Path("MAP.PNG"));
  ASSERT_TRUE(without.Ok() && with.Ok());
  int changed = 0;
  for (const auto& [colour, count] : Changed(without, with)) changed += count;
  EXPECT_GT(changed, 20000);
}

}  // namespace
}  // namespace klux::testing
