// Feature selection as a user meets it: "Geographic Features" for the
// world map, the lists the input file dialog opens for each kind of
// boundary file, the marks kept between visits, what "Run" then draws, and
// the selection saved with the design.
#include <gtest/gtest.h>

#include <filesystem>

#include "designfile/design_file.h"
#include "model/map_design.h"
#include "parameter_screen.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;  // below the top text line on the VGA screen
const char* const kCheck = "\u221A";  // the check mark as the cell dump writes it

int Green(const RgbImage& img) { return img.Count(85, 255, 85, kMapTop); }
int Red(const RgbImage& img) { return img.Count(255, 85, 85, kMapTop); }

void CopyWorldMap(const Session& s, const std::string& as = "KLUX4.MAP") {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path(as));
}

// The lists' frames start at column 6 and row 5, 4 rows down on VGA.
std::string Inner(const std::vector<std::string>& rows, int col, int row, int length) {
  const size_t r = size_t(9 + row);
  return r < rows.size() ? CellText(rows[r], 6 + col, length) : std::string();
}

std::string Padded(std::string utf8, int width, int length) {
  for (int i = length; i < width; ++i) utf8 += ' ';
  return utf8;
}

const char* const kGeographicFeatures = "<Alt>MF";

int GreenAfterRun(const std::string& keys) {
  Session s;
  CopyWorldMap(s);
  const RunResult r = s.RunKeys(keys + "<Alt>R<Enter><Shot m.png>");
  EXPECT_EQ(r.status, 0) << r.err;
  return Green(ReadPng(s.Path("m.png").string()));
}

TEST(FeaturesSession, WorldMapClassesSwitchedOff) {
  const int all = GreenAfterRun("");
  ASSERT_GT(all, 20000);
  // Coastlines off (the first row, current when the list opens).
  const int noCoast = GreenAfterRun(std::string(kGeographicFeatures) + "<Space><End><Enter>");
  EXPECT_LT(noCoast, all);
  EXPECT_GT(noCoast, 0);
  // Every class off: nothing of the world map.
  std::string everyRow;
  for (int i = 0; i < 8; ++i) everyRow += "<Space><Down>";
  EXPECT_EQ(GreenAfterRun(kGeographicFeatures + everyRow + "<End><Enter>"), 0);
  // Esc after toggling draws everything still.
  EXPECT_EQ(GreenAfterRun(std::string(kGeographicFeatures) + "<Space><Esc>"), all);
}

TEST(FeaturesSession, GeographicFeaturesLayout) {
  Session s;
  CopyWorldMap(s);
  ASSERT_EQ(s.RunKeys(std::string(kGeographicFeatures) + "<Cells l.txt><Esc>").status, 0);
  const auto rows = s.CellRows("l.txt");
  ASSERT_GT(rows.size(), 24u);
  EXPECT_EQ(CellText(rows[8], 5, 1), "\u250C");
  EXPECT_EQ(CellText(rows[8], 67, 1), "\u2510");
  EXPECT_EQ(CellText(rows[22], 67, 1), "\u2518");
  EXPECT_NE(rows[8].find(" SELECT MICRO WORLD DATA BANK II FEATURES "), std::string::npos);
  EXPECT_EQ(Inner(rows, 1, 1, 40), "Various geographical features from Micro");
  EXPECT_EQ(Inner(rows, 1, 5, 41), "Move through the list box with the up (\u2191)");
  EXPECT_EQ(Inner(rows, 1, 8, 38), "Features marked by a check (\u221A) will be");
  EXPECT_EQ(Inner(rows, 1, 12, 37), "will select the checkmarked features.");
  const std::string check = kCheck;
  const std::pair<std::string, int> list[] = {
      {check + " Coastlines", 12}, {check + " Islands", 9}, {check + " Lakes", 7}, {check + " Rivers", 8},
      {check + " Countries", 11},  {"", 0},                 {check + " U.S.A.", 8}, {check + " Canada", 8},
      {check + " Australia", 11},  {"", 0},                 {"  Proceed", 9}};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Inner(rows, 45, 1 + i, 13), Padded(list[i].first, 13, list[i].second)) << i;
}

// Opens "Map Input Filenames", names `file` on line 2 and takes the symbol
// dialog's settings with the colour `colorDowns` rows below Green.
std::string NameOnLine2(const std::string& file, int colorDowns = 0) {
  std::string keys = "<Alt>II<Tab>" + file + "<Enter><Tab>";
  for (int i = 0; i < colorDowns; ++i) keys += "<Down>";
  return keys + "<Enter><Enter><Enter>";
}
// Ends the list on line 3 and confirms it.
const char* const kFinishList = "<Bksp><Bksp><Bksp><Enter><Enter>";

TEST(FeaturesSession, ListsOfTheInputFileDialog) {
  struct Case {
    const char* file;
    const char* title;
    std::vector<std::pair<std::string, int>> top;  // the first rows, with their lengths
  } const cases[] = {
      {"WDCOAST.PKD",
       " SELECT WORLD DATA BANK II FEATURES ",
       {{"  Proceed", 9}, {"", 0}, {"  International Boundaries", 26}, {"  Indefinite or in dispute", 26}}},
      {"ROADS.GRF",
       " SELECT USGS DIGITAL LINE GRAPH FEATURES ",
       {{"  Proceed", 9}, {"", 0}, {"  River, double line, shoreline", 31}, {"  River, double line, centerline", 32},
        {"  River, perennial,        <30 km", 33}}},
  };
  for (const Case& c : cases) {
    Session s;
    CopyWorldMap(s);
    s.WriteFile(c.file, "");
    ASSERT_EQ(s.RunKeys(NameOnLine2(c.file) + "<Cells l.txt><Esc><Esc>").status, 0);
    const auto rows = s.CellRows("l.txt");
    ASSERT_GT(rows.size(), 24u);
    EXPECT_NE(rows[8].find(c.title), std::string::npos) << c.file;
    EXPECT_EQ(CellText(rows[8], 70, 1), "\u2510");
    EXPECT_EQ(Inner(rows, 1, 1, 26), "Move through list box with");
    EXPECT_EQ(Inner(rows, 1, 8, 20), "(\u221A) will be plotted.");
    EXPECT_EQ(Inner(rows, 1, 12, 21), "the checked features.");
    for (size_t i = 0; i < c.top.size(); ++i)
      EXPECT_EQ(Inner(rows, 28, 1 + int(i), 34), Padded(c.top[i].first, 34, c.top[i].second)) << c.file << i;
  }
}

TEST(FeaturesSession, MarksAreKeptBetweenVisits) {
  Session s;
  CopyWorldMap(s);
  // Rivers off and Proceed; Lakes off and Esc; then look again.
  const std::string keys = std::string(kGeographicFeatures) + "<Down><Down><Down><Space><End><Enter>" +
                           kGeographicFeatures + "<Down><Down><Space><Esc>" + kGeographicFeatures +
                           "<Cells l.txt><Esc>";
  ASSERT_EQ(s.RunKeys(keys).status, 0);
  const auto rows = s.CellRows("l.txt");
  EXPECT_EQ(Inner(rows, 45, 3, 7), std::string(kCheck) + " Lakes");
  EXPECT_EQ(Inner(rows, 45, 4, 8), "  Rivers");
  EXPECT_EQ(Inner(rows, 45, 5, 11), std::string(kCheck) + " Countries");
}

TEST(FeaturesSession, OneClickOnAMarkTogglesIt) {
  Session s;
  CopyWorldMap(s);
  // The list's mark column is screen column 51; Lakes is row 12, Rivers 13,
  // 14 pixels a row. Rivers' mark, then Lakes' name.
  const std::string keys = std::string(kGeographicFeatures) + "<Click 412 189><Click 436 175><Cells l.txt><Esc>";
  const RunResult r = s.RunKeys(keys, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = s.CellRows("l.txt");
  EXPECT_EQ(Inner(rows, 45, 3, 7), std::string(kCheck) + " Lakes");
  EXPECT_EQ(Inner(rows, 45, 4, 8), "  Rivers");
  EXPECT_EQ(Inner(rows, 45, 1, 12), std::string(kCheck) + " Coastlines");
}

// A second world map file in red: a new file shows every class checked but
// draws nothing until its classes are confirmed with Proceed.
TEST(FeaturesSession, SecondWorldMapDrawsWhatIsChosen) {
  const struct {
    const char* listKeys;
    bool drawn;
  } cases[] = {{"<Esc>", false},
               {"<Space><End><Enter>", true},
               {"<End><Enter>", true},
               {"<Space><Down><Space><Down><Space><Down><Space><Down><Space><Down><Space><Down><Space><Down><Space>"
                "<End><Enter>",
                false}};
  for (const auto& c : cases) {
    Session s;
    CopyWorldMap(s);
    CopyWorldMap(s, "WORLD2.MAP");
    const RunResult r = s.RunKeys(NameOnLine2("WORLD2.MAP", 2) + c.listKeys + kFinishList +
                                  "<Alt>R<Enter><Shot m.png>");
    ASSERT_EQ(r.status, 0) << r.err;
    const int red = Red(ReadPng(s.Path("m.png").string()));
    if (c.drawn) EXPECT_GT(red, 5000) << c.listKeys;
    else EXPECT_EQ(red, 0) << c.listKeys;
  }
}

TEST(FeaturesSession, SelectionIsSavedWithTheDesign) {
  Session s;
  CopyWorldMap(s);
  s.WriteFile("WDRIVER.PKD", "");
  // World map: Rivers and Countries off. Line 2: a river file with
  // "International Boundaries" and "Indefinite or in dispute" on.
  const std::string keys = std::string(kGeographicFeatures) + "<Down><Down><Down><Space><Down><Space><End><Enter>" +
                           NameOnLine2("WDRIVER.PKD") + "<Down><Space><Down><Space><Home><Enter>" + kFinishList +
                           "<Alt>MVWORLD.CNF<Enter><Enter>";
  const RunResult r = s.RunKeys(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  MapDesign design;
  SetDefaults(design);
  const std::string text = s.ReadFile("WORLD.CNF");
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(ReadDesignText(text, design).Ok());
  const InputFileSlot& world = design.InputFiles[1];
  EXPECT_EQ(world.MwdbMask, 378);
  EXPECT_EQ(world.MwdbFeatures, (std::array<int16_t, 9>{0, 0, 0, 1, 1, 0, 0, 0, 0}));
  const InputFileSlot& rivers = design.InputFiles[2];
  EXPECT_EQ(rivers.Name, "C:\\WDRIVER.PKD");
  for (int f = 1; f <= 41; ++f) EXPECT_EQ(rivers.WdbFeatures[size_t(f)], f <= 2 ? -1 : 0) << f;
}

}  // namespace
}  // namespace klux::testing
