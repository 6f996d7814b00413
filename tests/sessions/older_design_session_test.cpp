// A design file of the older layout (no version line, no arc-second and range
// lines) recalled as the first thing after start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The same design in the layout without the version line: no arc-second and
// range lines, six feature flags a slot, 22 parameter texts, 40 map texts.
std::string OlderLayout(const std::string& current) {
  const std::vector<std::string> all = Lines(current);
  std::vector<std::string> lines(all.begin() + 1, all.begin() + 9);
  for (int s = 0; s < 9; ++s) {
    const size_t a = size_t(9 + 5 * s);
    lines.push_back(all[a]);
    lines.push_back(all[a + 1].substr(0, 6 * 4 - 1));
    lines.push_back(all[a + 4]);
  }
  for (size_t i = 54; i <= 62; ++i) lines.push_back(all[i]);
  for (size_t i = 67; i <= 77; ++i) lines.push_back(all[i]);
  for (size_t i = 82; i <= 84 + 4 * 40; ++i) lines.push_back(all[i]);
  lines.push_back(all[485]);
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

TEST(OlderDesignSession, AzimuthalDesignRecalledAtStartDrawsAsEntered) {
  // Stereographic (the seventh projection) and Azimuthal equal-area (the
  // eleventh) with the ranges they propose.
  for (int position : {7, 11}) {
    std::string choose = "<Alt>P";
    for (int i = 1; i < position; ++i) choose += "<Down>";
    choose += "<Enter><Esc><Esc><Esc>";
    Session entered;
    CopyWorldMap(entered);
    RunResult e = entered.RunKeys(choose + "<Alt>MVAZ.CNF<Enter><Enter><Alt>R<Enter><Shot e.png>");
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string current = entered.ReadFile("AZ.CNF");
    ASSERT_EQ(current.rfind("Configuration file version 1.30", 0), 0u);

    Session recalled;
    CopyWorldMap(recalled);
    recalled.WriteFile("AZ.CNF", OlderLayout(current));
    RunResult r = recalled.RunKeys("<Alt-M>R<End><Enter><Alt>R<Enter><Shot r.png>");
    ASSERT_EQ(r.status, 0) << r.err;
    const RgbImage want = ReadPng(entered.Path("e.png").string());
    const RgbImage got = ReadPng(recalled.Path("r.png").string());
    ASSERT_TRUE(want.Ok() && got.Ok());
    // The world map inside the circle, and the graticule's points.
    const int green = want.Count(85, 255, 85, kMapTop);
    EXPECT_GT(green, 5000) << position;
    EXPECT_EQ(got.Count(85, 255, 85, kMapTop), green) << position;
    EXPECT_EQ(got.Count(255, 255, 255, kMapTop), want.Count(255, 255, 255, kMapTop)) << position;
  }
}

}  // namespace
}  // namespace klux::testing
