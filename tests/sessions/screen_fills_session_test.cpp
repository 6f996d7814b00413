// The map's land and water filled on the screen, as a user sets them: with
// --land and --water, in the FILLS window of Ctrl+F, in every display mode;
// under the lines of Run, the drag and the wheel, kept in the design file;
// and with no fills every screen as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>

#include "model/display_setup.h"
#include "output/screen_plotter.h"
#include "png_pixels.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "session.h"
#include "support/sphere_views.h"

namespace klux::testing {
namespace {

constexpr const char* kRun = "<Alt>R<Enter>";
constexpr const char* kLand = "#00aa00";   // green on the VGA
constexpr const char* kWater = "#5555ff";  // light blue
constexpr long kGreen = 0x00AA00, kLightBlue = 0x5555FF;
constexpr const char* kRecall = "<Alt-M>R<End><Enter>";  // the one design file of the folder

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

std::vector<std::string> Filled(const char* word = "VGA") { return {"--land", kLand, "--water", kWater, word}; }

// Where the start-up Mercator map puts a place on the VGA screen.
Pixel VgaPixelOf(double lat, double lon) {
  const MapDesign d = test::ViewDesign({"Mercator", ProjectionKind::Mercator, {}});
  const ProjectionResult r = Projector(d).Project(lat, std::fmod(lon - d.West + 720.0, 360.0));
  const Pixel p = PixelOf(d, r.X, r.Y);
  return {p.X, p.Y + 14};
}

// How many of the 5 by 5 pixels round a place are of a colour: on land a
// border or a river may cross it, and take up to half of them.
int Around(const RgbImage& image, Pixel at, long color) {
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) n += image.At(at.X + dx, at.Y + dy) == color;
  return n;
}

// Land and water to look at, well inside both: the Sahara, the interior of
// Brazil; the Pacific, the South Atlantic.
const Pixel kLands[] = {VgaPixelOf(22, 12), VgaPixelOf(-10, -55)};
const Pixel kWaters[] = {VgaPixelOf(0, -140), VgaPixelOf(-30, -15)};

// With no fills, which is how the program starts, a Run, the FILLS window
// left with Esc or with both fills off, and a drag draw every screen as they
// always did; in every display mode.
TEST(ScreenFillsSession, WithoutFillsEveryScreenIsAsItWas) {
  for (const char* word : {"VGA", "CGA", "HGC", "EGAMONO", "EGA64"}) {
    Session plain;
    CopyWorldMap(plain);
    ASSERT_EQ(plain
                  .RunKeys(std::string(kRun) + "<Shot a.png><Press 300 150><Move 330 160><Release 330 160><Shot b.png>",
                           {"--mouse", word})
                  .status,
              0);
    for (const char* window :
         {"<Ctrl-F><Esc>", "<Ctrl-F><Down><Up><Enter><Tab><Enter><Enter>", "<Ctrl-F><Down><Down><Esc>"}) {
      Session s;
      CopyWorldMap(s);
      const RunResult r = s.RunKeys(
          std::string(kRun) + window + "<Shot a.png><Press 300 150><Move 330 160><Release 330 160><Shot b.png>",
          {"--mouse", word});
      ASSERT_EQ(r.status, 0) << word << window << r.err;
      EXPECT_TRUE(s.ReadFile("a.png") == plain.ReadFile("a.png")) << word << window;
      EXPECT_TRUE(s.ReadFile("b.png") == plain.ReadFile("b.png")) << word << window;
    }
  }
}

// --land and --water fill the map of the first Run under its lines: every
// pixel a line of the unfilled map sets is set the same over the fills.
TEST(ScreenFillsSession, TheCommandLineFillsUnderTheLines) {
  Session plain, filled;
  CopyWorldMap(plain);
  CopyWorldMap(filled);
  ASSERT_EQ(plain.RunKeys(std::string(kRun) + "<Shot a.png>").status, 0);
  const RunResult r = filled.RunKeys(std::string(kRun) + "<Shot a.png>", Filled());
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage lines = ReadPng(plain.Path("a.png").string()), image = ReadPng(filled.Path("a.png").string());
  ASSERT_TRUE(lines.Ok() && image.Ok());
  for (const Pixel& p : kLands) {
    EXPECT_GE(Around(image, p, kGreen), 10) << p.X << " " << p.Y;
    EXPECT_EQ(Around(image, p, kLightBlue), 0) << p.X << " " << p.Y;
  }
  for (const Pixel& p : kWaters) EXPECT_EQ(Around(image, p, kLightBlue), 25) << p.X << " " << p.Y;
  int linePixels = 0, covered = 0;
  for (int y = 14; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const long before = lines.At(x, y);
      if (before == 0x0000AA) continue;  // the paper
      ++linePixels;
      covered += image.At(x, y) != before;
    }
  EXPECT_GT(linePixels, 10000);
  EXPECT_EQ(covered, 0) << "line pixels painted over";
  // Outside the globe the paper stays.
  EXPECT_EQ(image.At(5, 240), 0x0000AA);

  for (const char* bad : {"green", "#00aa0", "#00aa00x"}) {
    const RunResult refused = filled.RunKeys("", {"--land", bad});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.err.find(std::string("--land ") + bad + ": give the colour as #rrggbb"), std::string::npos)
        << refused.err;
  }
  const RunResult help = filled.Run({"--help"});
  EXPECT_NE(help.out.find("--land"), std::string::npos);
  EXPECT_NE(help.out.find("Ctrl+F"), std::string::npos);
}

// The FILLS window offers the display's colours by name, with the current
// fills marked; its choices fill the map at once and are the design's: a
// design file keeps them and brings them back.
TEST(ScreenFillsSession, TheWindowChoosesAndTheDesignKeeps) {
  Session s;
  CopyWorldMap(s);
  // Land: Brown, four rows below Green; water: Light Cyan, twelve rows
  // below "Off"; OK.
  std::string keys = std::string(kRun) + "<Ctrl-F><Cells w.txt>";
  for (int i = 0; i < 4; ++i) keys += "<Down>";
  keys += "<Enter>";
  for (int i = 0; i < 12; ++i) keys += "<Down>";
  keys += "<Enter><Enter><Shot a.png><Alt>MVF.CNF<Enter><Enter>";
  RunResult r = s.RunKeys(keys, {"--land", kLand});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> window = s.CellRows("w.txt");
  std::string text;
  for (const std::string& row : window) text += row + "\n";
  EXPECT_NE(text.find("FILLS"), std::string::npos) << text;
  for (const char* name : {"Land", "Water", "Off", "Black", "Blue", "Green", "Light Gray"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  // Green, the --land colour, is checked; the water is off.
  EXPECT_NE(text.find("\u221a    Green"), std::string::npos) << text;
  EXPECT_NE(text.find("\u221a Off"), std::string::npos) << text;

  const RgbImage image = ReadPng(s.Path("a.png").string());
  for (const Pixel& p : kLands) EXPECT_GE(Around(image, p, 0xAA5500), 10);
  for (const Pixel& p : kWaters) EXPECT_EQ(Around(image, p, 0x55FFFF), 25);
  const std::string design = s.ReadFile("F.CNF");
  EXPECT_NE(design.find("Fills"), std::string::npos);
  EXPECT_NE(design.find("#aa5500"), std::string::npos) << design;
  EXPECT_NE(design.find("#55ffff"), std::string::npos);

  // Recalled in a session of no fills, the design fills as it did.
  Session again;
  CopyWorldMap(again);
  std::filesystem::copy_file(s.Path("F.CNF"), again.Path("F.CNF"));
  r = again.RunKeys(kRecall + std::string(kRun) + "<Shot a.png>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(again.ReadFile("a.png") == s.ReadFile("a.png"));
}

// Every display mode fills: the colour modes in the colour of their
// palette nearest the one asked for, the modes of two tones in patterns,
// which the window lists by name; a fill's pixels in the land's 8 by 8
// block are not all one.
TEST(ScreenFillsSession, EveryDisplayModeFillsInItsOwnWay) {
  const struct {
    const char* word;
    const char* landName;  // what the window calls the --land colour
    bool patterns;
  } modes[] = {{"VGA", "Green", false}, {"EGA", "Green", false}, {"EGA64", "Black", false}, {"CGA", "Dots", true},
               {"MCGA", "Dots", true},  {"HGC", "Dots", true},   {"EGAMONO", "Dots", true}};
  for (const auto& m : modes) {
    Session plain, s;
    CopyWorldMap(plain);
    CopyWorldMap(s);
    ASSERT_EQ(plain.RunKeys(std::string(kRun) + "<Shot a.png>", {m.word}).status, 0);
    const RunResult r = s.RunKeys(std::string(kRun) + "<Shot a.png><Ctrl-F><Cells w.txt><Esc>", Filled(m.word));
    ASSERT_EQ(r.status, 0) << m.word << r.err;
    std::string text;
    for (const std::string& row : s.CellRows("w.txt")) text += row + "\n";
    EXPECT_NE(text.find(std::string("\u221a    ") + m.landName), std::string::npos) << m.word << "\n" << text;
    EXPECT_EQ(text.find("Close lines") != std::string::npos, m.patterns) << m.word;
    const RgbImage before = ReadPng(plain.Path("a.png").string()), after = ReadPng(s.Path("a.png").string());
    int changed = 0;
    for (size_t i = 0; i < after.rgb.size(); i += 3)
      changed += after.rgb[i] != before.rgb[i] || after.rgb[i + 1] != before.rgb[i + 1] ||
                 after.rgb[i + 2] != before.rgb[i + 2];
    EXPECT_GT(changed, after.width * after.height / 20) << m.word << ": the fills change the map";
  }
}

// Each of the thirteen projections fills under the lines of its Run and of
// a frame of a drag: the water's ink where the globe is, no line of the
// unfilled map painted over, the paper outside the globe left as it was.
class EveryProjection : public ::testing::TestWithParam<ProjectionKind> {};

TEST_P(EveryProjection, FillsUnderItsLines) {
  const ProjectionKind kind = GetParam();
  const std::string title(ProjectionTitleOf(int16_t(kind)));
  // The projection chosen, the dialogs that follow it left as they stand.
  std::string choose = "<Alt>P";
  for (int i = 1; i < MenuPositionOfProjection(int16_t(kind)); ++i) choose += "<Down>";
  choose += "<Enter><Esc><Esc>";
  Session plain, s;
  CopyWorldMap(plain);
  CopyWorldMap(s);
  ASSERT_EQ(plain.RunKeys(choose + kRun + "<Shot a.png>", {"--mouse"}).status, 0) << title;
  const RunResult r =
      s.RunKeys(choose + kRun + "<Shot a.png><Press 320 240><Move 330 244><Shot held.png><Release 330 244>",
                {"--mouse", "--land", kLand, "--water", kWater});
  ASSERT_EQ(r.status, 0) << title << r.err;
  const RgbImage lines = ReadPng(plain.Path("a.png").string()), image = ReadPng(s.Path("a.png").string()),
                 held = ReadPng(s.Path("held.png").string());
  ASSERT_TRUE(lines.Ok() && image.Ok() && held.Ok()) << title;
  int covered = 0, paperKept = 0, paperFilled = 0;
  for (int y = 14; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const long before = lines.At(x, y), after = image.At(x, y);
      if (before != 0x0000AA) {
        covered += after != before;
        continue;
      }
      paperKept += after == before;
      paperFilled += after == kGreen || after == kLightBlue;
    }
  EXPECT_EQ(covered, 0) << title << ": line pixels painted over";
  EXPECT_GT(image.Count(0x55, 0x55, 0xFF, 14), 10000) << title << ": the water";
  EXPECT_GT(image.Count(0x00, 0xAA, 0x00, 14), 2000) << title << ": the land";
  EXPECT_GT(paperFilled, 20000) << title;
  // Every paper pixel the Run left is either filled or still the paper.
  EXPECT_EQ(paperKept + paperFilled, lines.Count(0x00, 0x00, 0xAA, 14)) << title;
  EXPECT_GT(held.Count(0x55, 0x55, 0xFF, 14), 10000) << title << ": the frame of the drag";
  EXPECT_GT(held.Count(0x00, 0xAA, 0x00, 14), 2000) << title << ": the frame of the drag";
}

INSTANTIATE_TEST_SUITE_P(ScreenFillsSession, EveryProjection,
                         ::testing::Values(ProjectionKind::Mercator, ProjectionKind::Equirectangular,
                                           ProjectionKind::EquidistantConic, ProjectionKind::ConformalConic,
                                           ProjectionKind::AlbersEqualArea, ProjectionKind::HammerEqualArea,
                                           ProjectionKind::Robinson, ProjectionKind::Gnomonic,
                                           ProjectionKind::Stereographic, ProjectionKind::Orthographic,
                                           ProjectionKind::VerticalPerspective, ProjectionKind::AzimuthalEquidistant,
                                           ProjectionKind::AzimuthalEqualArea),
                         [](const ::testing::TestParamInfo<ProjectionKind>& info) {
                           std::string name;
                           for (const char c : ProjectionTitleOf(int16_t(info.param)))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// A drag and the wheel draw the fills too: after the release the screen is
// that of a Run of the design the drag left, and the frame under the held
// button is filled already.
TEST(ScreenFillsSession, TheDragAndTheWheelFill) {
  Session dragged;
  CopyWorldMap(dragged);
  RunResult r = dragged.RunKeys(std::string(kRun) + "<Press 320 240><Move 360 250><Shot held.png><Move 400 260>" +
                                    "<Release 400 260><Wheel 1><Shot a.png><Alt>MVT.CNF<Enter><Enter>",
                                {"--mouse", "--land", kLand, "--water", kWater});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage held = ReadPng(dragged.Path("held.png").string());
  EXPECT_GT(held.Count(0x00, 0xAA, 0x00), 20000);
  EXPECT_GT(held.Count(0x55, 0x55, 0xFF), 20000);
  EXPECT_GT(held.Count(0x55, 0xFF, 0x55), 3000) << "the frame's lines over the fills";

  Session typed;
  CopyWorldMap(typed);
  std::filesystem::copy_file(dragged.Path("T.CNF"), typed.Path("T.CNF"));
  r = typed.RunKeys(kRecall + std::string(kRun) + "<Move 400 260><Shot a.png>", {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(typed.ReadFile("a.png") == dragged.ReadFile("a.png"));
}

}  // namespace
}  // namespace klux::testing
