// "Map Input Filenames" as a user runs it: a boundary file chosen from a
// scratch directory with its symbol and colour, drawn by "Run"; and the
// names of the output dialogs kept with the design.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;  // below the top text line on the VGA screen

int Red(const RgbImage& img) { return img.Count(255, 85, 85, kMapTop); }
int Green(const RgbImage& img) { return img.Count(85, 255, 85, kMapTop); }

std::string Erase(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Bksp>";
  return keys;
}

// A zigzag across the default Mercator map, latitude then longitude.
const char* const kZigzag = "10 -150\r\n-40 -60\r\n50 30\r\n-20 120\r\n";

// Opens "Map Input Filenames", replaces line 1 ("C:\KLUX4.MAP") with `name`,
// picks the symbol row and colour row (moves down from the first row and
// from Green), ends the list on line 2 and answers " yes ".
std::string ChooseOneFile(const std::string& name, int symbolDowns, int colorDowns) {
  std::string keys = "<Alt>II" + Erase(12) + name + "<Enter><Home>";
  for (int i = 0; i < symbolDowns; ++i) keys += "<Down>";
  keys += "<Enter>";
  for (int i = 0; i < colorDowns; ++i) keys += "<Down>";
  keys += "<Enter><Enter><Enter>";  // colour chosen, size entered, OK
  return keys + Erase(3) + "<Enter><Enter>";
}

TEST(FileselInputSession, ChosenFileIsDrawnInItsColour) {
  Session s;
  std::filesystem::create_directory(s.Path("MAPS"));
  s.WriteFile("MAPS/ZIGZAG.MP1", kZigzag);
  // A red line.
  RunResult r = s.RunKeys(ChooseOneFile("MAPS\\ZIGZAG.MP1", 0, 2) + "<Alt>R<Enter><Shot m.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage line = ReadPng(s.Path("m.png").string());
  ASSERT_TRUE(line.Ok());
  EXPECT_GT(Red(line), 300);  // three long strokes
  EXPECT_EQ(Green(line), 0);
}

TEST(FileselInputSession, SymbolsAtThePoints) {
  Session s;
  s.WriteFile("ZIGZAG.MP1", kZigzag);
  // Solid squares (row 5) in red, then open ones in the same colour: the
  // solid ones cover more pixels, and neither joins the points.
  RunResult solid = s.RunKeys(ChooseOneFile("ZIGZAG.MP1", 4, 2) + "<Alt>R<Enter><Shot solid.png>");
  ASSERT_EQ(solid.status, 0) << solid.err;
  RunResult open = s.RunKeys(ChooseOneFile("ZIGZAG.MP1", 3, 2) + "<Alt>R<Enter><Shot open.png>");
  ASSERT_EQ(open.status, 0) << open.err;
  const int solidRed = Red(ReadPng(s.Path("solid.png").string()));
  const int openRed = Red(ReadPng(s.Path("open.png").string()));
  EXPECT_GT(openRed, 0);
  EXPECT_GT(solidRed, openRed);
  EXPECT_LT(solidRed, 4 * 100);  // four small squares, no lines
}

TEST(FileselInputSession, WorldMapKeptAndSecondFileAdded) {
  Session s;
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  s.WriteFile("ZIGZAG.MP1", kZigzag);
  // Line 2 gets the zigzag in red; line 3 ends the list.
  const std::string keys = "<Alt>II<Tab>ZIGZAG.MP1<Enter><Tab><Down><Down><Enter><Enter><Enter>" + Erase(3) +
                           "<Enter><Enter><Alt>R<Enter><Shot both.png>";
  RunResult r = s.RunKeys(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage both = ReadPng(s.Path("both.png").string());
  EXPECT_GT(Green(both), 20000);
  EXPECT_GT(Red(both), 300);
}

TEST(FileselInputSession, NoFilesLeftDrawsOnlyTheGraticule) {
  Session s;
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  RunResult r = s.RunKeys("<Alt>II" + Erase(12) + "<Enter><Enter><Alt>R<Enter><Shot g.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Green(ReadPng(s.Path("g.png").string())), 0);
}

TEST(FileselInputSession, EscKeepsTheOldList) {
  Session s;
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  // Line 1 erased, but the dialog left with Esc before ENTER.
  RunResult r = s.RunKeys("<Alt>II" + Erase(12) + "<Esc><Alt>R<Enter><Shot w.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(Green(ReadPng(s.Path("w.png").string())), 20000);
}

TEST(FileselInputSession, OutputNamesAreSavedWithTheDesign) {
  Session s;
  // Save as PIC, Save as CGM, Save as PCX (name only), Save as ASCII map
  // output, then Save Map Design.
  const std::string keys =
      "<Alt>IC" "WORLD.PIC<Enter><Enter>"
      "<Alt>IG" "WORLD.CGM<Enter><Enter>"
      "<Alt>IX" "WORLD.PCX<Enter><Enter>"
      "<Alt>IA<Enter>" "POINTS.TXT<Enter><Enter>"
      "<Alt>MV" "WORLD.CNF<Enter><Enter>";
  RunResult r = s.RunKeys(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string design = s.ReadFile("WORLD.CNF");
  ASSERT_EQ(design.rfind("Configuration file version 1.30", 0), 0u) << design.substr(0, 80);
  for (const char* name : {"C:\\WORLD.PIC", "C:\\WORLD.CGM", "C:\\WORLD.PCX", "C:\\POINTS.TXT", "C:\\WORLD.CNF"})
    EXPECT_NE(design.find(name), std::string::npos) << name;
}

TEST(FileselInputSession, ExistingDesignFileIsKeptUntilTheUserSaysSo) {
  Session s;
  s.WriteFile("WORLD.CNF", "keep");
  // Esc at "FILENAME ALREADY EXISTS!", then Esc out of the dialog.
  RunResult kept = s.RunKeys("<Alt>MVWORLD.CNF<Enter><Esc><Esc>");
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(s.ReadFile("WORLD.CNF"), "keep");
  // " write over file ".
  RunResult over = s.RunKeys("<Alt>MVWORLD.CNF<Enter><Tab><Enter><Enter>");
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_EQ(s.ReadFile("WORLD.CNF").rfind("Configuration file version 1.30", 0), 0u);
}

}  // namespace
}  // namespace klux::testing
