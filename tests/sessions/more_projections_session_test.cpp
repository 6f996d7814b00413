// Ctrl+P's window "MORE PROJECTIONS" from key scripts: a projection of PROJ's catalogue chosen
// by typing, its centre checked as the limits dialog checks one, drawn by Run on the screen,
// turned by Ctrl+arrows, kept in the design file and recalled, and given up for one of the thirteen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kMapTop = 14;  // below the menu bar on VGA
constexpr const char* kRun = "<Alt>R<Enter>";
// Winkel tripel typed by name, its centre 10 E 45 N; the meridian's degrees
// are first typed out of range (200), which the window refuses.
constexpr const char* kChooseWinkel = "<Ctrl-P>wintri<Tab>200<Enter>010<Enter><Enter><Enter><Enter>45<Tab><Enter>";
// The name the second save offers, C:\W.CNF, erased.
constexpr const char* kEraseName = "<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp>";
constexpr const char* kSection = "\r\nPROJ projection\r\n\"wintri\",\"\", 10.0  45.0 \r\n";

int White(const std::string& png) { return ReadPng(png).Count(255, 255, 255, kMapTop); }
int Green(const std::string& png) { return ReadPng(png).Count(85, 255, 85, kMapTop); }

class MoreProjectionsSession : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP")); }
  Session s;
};

TEST_F(MoreProjectionsSession, ListsTheCatalogueByGroupAndTypingMovesToAName) {
  const RunResult r = s.RunKeys("<Ctrl-P><Cells a.txt>igh<Cells b.txt><Esc><Alt>MVE.CNF<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> a = s.CellRows("a.txt"), b = s.CellRows("b.txt");
  auto has = [](const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(a, "MORE PROJECTIONS"));
  EXPECT_TRUE(has(a, "─── pseudocylindrical ───"));
  EXPECT_TRUE(has(a, "Central meridian of the map?  000 00 00 E"));
  EXPECT_TRUE(has(a, "Centre latitude of the map?   00 00 00 N"));
  EXPECT_FALSE(has(a, "igh_o"));
  // The list has scrolled to Goode's homolosine, under the interrupted maps.
  EXPECT_TRUE(has(b, "─── interrupted ───"));
  EXPECT_TRUE(has(b, " igh       Interrupted Goode Homolosine"));
  // Esc chose nothing: the design file is the one of the thirteen.
  EXPECT_EQ(s.ReadFile("E.CNF").find("PROJ projection"), std::string::npos);
}

TEST_F(MoreProjectionsSession, RunDrawsTheChoiceKeptAndRecalledUntilOneOfTheThirteen) {
  // Mercator's map first, to tell the two apart.
  ASSERT_EQ(s.RunKeys(std::string(kRun) + "<Shot merc.png>").status, 0);
  RunResult r = s.RunKeys(std::string(kChooseWinkel) + kRun + "<Shot w.png><Alt>MVW.CNF<Enter><Enter>" +
                          "<Ctrl-Right><Shot turned.png><Alt>MV<End>" + kEraseName + "T.CNF<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string design = s.ReadFile("W.CNF");
  EXPECT_NE(design.find(kSection), std::string::npos) << design.substr(design.size() - 200);
  // The graticule and the outline in the graticule's colour, the world map
  // in its own; the corners of the screen lie outside the oblique map,
  // which Mercator's rectangle fills.
  const std::string w = s.Path("w.png").string(), merc = s.Path("merc.png").string();
  EXPECT_GT(White(w), 1000);
  EXPECT_GT(Green(w), 5000);
  const RgbImage shot = ReadPng(w), mercator = ReadPng(merc);
  ASSERT_TRUE(shot.Ok());
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 40}, {630, 40}, {8, 470}, {630, 470}}) {
    EXPECT_EQ(shot.At(x, y), 0x0000AAL) << x << "," << y;
  }
  EXPECT_NE(shot.rgb, mercator.rgb);
  // Ctrl+Right turns the centre one graticule spacing east.
  EXPECT_NE(s.ReadFile("T.CNF").find("\r\nPROJ projection\r\n\"wintri\",\"\", 55.0  45.0 \r\n"), std::string::npos);
  EXPECT_NE(ReadPng(s.Path("turned.png").string()).rgb, shot.rgb);

  // Recalled in a new session, Run draws the same map (W.CNF is the
  // list's second row once it is the only design file).
  fs::remove(s.Path("T.CNF"));
  r = s.RunKeys("<Alt-M>R<Down><Enter>" + std::string(kRun) + "<Shot again.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadPng(s.Path("again.png").string()).rgb, shot.rgb);

  // One of the thirteen takes its place: Mercator from the Projection menu,
  // its dialog accepted as it stands.
  r = s.RunKeys("<Alt-M>R<Down><Enter>" + ChooseProjection(1) + kRun + "<Shot back.png><Alt>MVB.CNF<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.ReadFile("B.CNF").find("PROJ projection"), std::string::npos);
  EXPECT_EQ(ReadPng(s.Path("back.png").string()).rgb, mercator.rgb);
}

// A drag moves the centre the other way from the pointer, by the map's
// degrees across and up; the wheel and + after it change nothing.
TEST_F(MoreProjectionsSession, DragTurnsTheCentre) {
  const RunResult r = s.RunKeys(std::string("<Ctrl-P>wintri<Enter>") + kRun +
                                    "<Press 320 240><Move 380 200><Move 420 180><Release 420 180><Wheel 2>+"
                                    "<Alt>MVD.CNF<Enter><Enter>",
                                {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string design = s.ReadFile("D.CNF");
  const std::string section = "\r\nPROJ projection\r\n\"wintri\",\"\",";
  const size_t at = design.find(section);
  ASSERT_NE(at, std::string::npos) << design.substr(design.size() - 200);
  double meridian = 0, latitude = 0;
  ASSERT_EQ(std::sscanf(design.c_str() + at + section.size(), "%lf %lf", &meridian, &latitude), 2) << design.substr(at);
  // 100 pixels right of some 630 for the globe's 360 degrees, 60 up of
  // some 390 for its 180.
  EXPECT_NEAR(meridian, -57, 3);
  EXPECT_NEAR(latitude, -28, 3);
}

// The report names the projection and its PROJ string, and takes its scale
// factors from PROJ: an equal-area map's areas are true everywhere, and its
// meridian and parallel scales make up for each other.
TEST_F(MoreProjectionsSession, ReportGivesThePROJStringAndPROJsScaleFactors) {
  const RunResult r = s.RunKeys(
      "<Ctrl-P>eqearth<Tab>030<Enter><Enter><Enter><Enter><Tab><Enter>"
      "<Alt>IR<Cells a.txt><PgDn><Cells b.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string all;
  for (const char* name : {"a.txt", "b.txt"})
    for (const std::string& row : s.CellRows(name)) all += row + "\n";
  for (const char* line : {"│ Projection Type: EQUAL EARTH ", "│       PROJ projection: eqearth ",
                           "│           PROJ string: +proj=eqearth +lon_0=30 +R=6371000 +units=m +no_defs ",
                           "│      Central Latitude:  00 00 00 N          Central Longitude: 030 00 00 E ",
                           "│  1    00 00 00 N   030 00 00 E       1.161       0.862           1.000 ",
                           "│  9    60 00 00 N   150 00 00 E       1.092       1.298           1.000 "})
    EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
  size_t rows = 0;
  for (size_t at = all.find("           1.000 "); at != std::string::npos; at = all.find("           1.000 ", at + 1))
    ++rows;
  EXPECT_EQ(rows, 9u) << all;
}

}  // namespace
}  // namespace klux::testing
