// "Run" as a user starts it: the graticule of every projection and the
// default world map over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "app/main_menu.h"
#include "graticule/graticule_feed.h"
#include "output/screen_plotter.h"
#include "png_pixels.h"
#include "projection/projection_list.h"
#include "projection/screen_mapping.h"
#include "session.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;  // below the top text line on the VGA screen

int White(const RgbImage& img) { return img.Count(255, 255, 255, kMapTop); }
int Green(const RgbImage& img) { return img.Count(85, 255, 85, kMapTop); }
constexpr long kWhite = 0xFFFFFF, kGreen = 0x55FF55;

// The same keys in this process: the design the session drew, fitted to the
// screen as its Run fitted it. Where the map's ink must be is worked out
// from it and looked for in the session's picture.
class DrawnDesign {
 public:
  explicit DrawnDesign(const std::string& keys) : program_(keys + "<Alt>R<Enter>") {
    DefineMenus(program_.p);
    program_.Run(MainLoop);
  }
  const MapDesign& Design() const { return program_.p.Design; }

  // The screen pixel of a point (latitude, longitude east of the map's
  // western limit) where the projection shows it; nothing where it does not.
  std::optional<Pixel> ScreenPixel(double lat, double lonRel) const {
    const MapDesign& d = Design();
    const GraticulePoint at = ProjectGraticulePoint(Projector(d), lat, lonRel, kPenDraw);
    if (!at.placed || at.penState == kPenHidden || at.penState == kPenOutside) return std::nullopt;
    const Pixel viewport = PixelOf(d, at.x, at.y);
    const DisplayGeometry& g = program_.p.Geometry;
    // The viewport's last row is the map area's height below its first.
    if (viewport.X < 0 || viewport.X > g.MaxX || viewport.Y < 0 || viewport.Y > g.MapAreaHeight)
      return std::nullopt;
    return Pixel{viewport.X, viewport.Y + g.CharHeight};
  }

  // The grid points of the design's graticule that the projection shows.
  std::vector<std::pair<Pixel, std::string>> GridPoints() const {
    const MapDesign& d = Design();
    std::vector<std::pair<Pixel, std::string>> points;
    for (double lat = d.South; lat <= d.North + 1e-9; lat += d.LatSpacing)
      for (double lon = 0; lon <= d.EastRel + 1e-9; lon += d.LonSpacing)
        if (std::optional<Pixel> at = ScreenPixel(lat, lon))
          points.emplace_back(*at, std::to_string(lat) + " " + std::to_string(lon));
    return points;
  }

 private:
  StartedProgram program_;
};

// A colour on the pixel or one of its eight neighbours: a line or a symbol
// may fall a pixel beside the point it stands for.
bool InkNear(const RgbImage& img, Pixel at, long color, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (img.At(at.X + dx, at.Y + dy) == color) return true;
  return false;
}

// The colour most of the map area has: the paper.
long Paper(const RgbImage& img) {
  std::map<long, int> counts;
  for (int y = kMapTop; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) ++counts[img.At(x, y)];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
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
  // Every grid point where the projection puts it; between them, the paper.
  const DrawnDesign drawn("");
  const MapDesign& d = drawn.Design();
  const auto points = drawn.GridPoints();
  EXPECT_GT(points.size(), 50u);
  for (const auto& [at, where] : points) EXPECT_TRUE(InkNear(img, at, kWhite)) << where;
  const long paper = Paper(img);
  EXPECT_NE(paper, kWhite);
  int between = 0;
  for (double lat = d.South + d.LatSpacing / 2; lat < d.North; lat += d.LatSpacing)
    for (double lon = d.LonSpacing / 2; lon < d.EastRel; lon += d.LonSpacing)
      if (std::optional<Pixel> at = drawn.ScreenPixel(lat, lon); at && ++between) {
        EXPECT_EQ(img.At(at->X, at->Y), paper) << lat << " " << lon;
      }
  EXPECT_GT(between, 50);
}

TEST(RunSession, EveryProjectionDrawsItsGraticule) {
  for (int position = 1; position <= int(ProjectionList().size()); ++position) {
    Session s;
    RunResult r = s.RunKeys(ChooseProjection(position) + "<Alt>R<Enter><Shot g.png>");
    ASSERT_EQ(r.status, 0) << position << r.err;
    RgbImage img = ReadPng(s.Path("g.png").string());
    ASSERT_TRUE(img.Ok());
    EXPECT_GT(White(img), 400) << "projection at menu position " << position;
    // The grid points where this projection puts them.
    const auto points = DrawnDesign(ChooseProjection(position)).GridPoints();
    EXPECT_GE(points.size(), 4u) << "projection at menu position " << position;
    for (const auto& [at, where] : points)
      EXPECT_TRUE(InkNear(img, at, kWhite)) << "projection at menu position " << position << ": " << where;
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
  // Known coasts are drawn where the projection puts them; the open sea
  // between grid lines is paper.
  const DrawnDesign drawn("");
  const double west = drawn.Design().West;
  const struct {
    const char* place;
    double lat, lon;
  } coasts[] = {{"Cape Agulhas", -34.83, 20.0}, {"Cape Horn", -55.98, -67.27}, {"Gibraltar", 36.14, -5.35},
                {"Cape Comorin", 8.08, 77.55}},
    seas[] = {{"South Pacific", -35, -105}, {"Indian Ocean", -45, 100}, {"North Atlantic", 30, -45}};
  const long paper = Paper(full);
  for (const auto& c : coasts) {
    const std::optional<Pixel> at = drawn.ScreenPixel(c.lat, c.lon - west);
    ASSERT_TRUE(at) << c.place;
    EXPECT_TRUE(InkNear(full, *at, kGreen, 2)) << c.place;
  }
  for (const auto& c : seas) {
    const std::optional<Pixel> at = drawn.ScreenPixel(c.lat, c.lon - west);
    ASSERT_TRUE(at) << c.place;
    EXPECT_EQ(full.At(at->X, at->Y), paper) << c.place;
  }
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
  // The southern edge, the first line, is drawn; the northern one is not.
  const DrawnDesign drawn("");
  const MapDesign& d = drawn.Design();
  const std::optional<Pixel> south = drawn.ScreenPixel(d.South, d.EastRel / 2 + d.LonSpacing / 2);
  const std::optional<Pixel> north = drawn.ScreenPixel(d.North, d.EastRel / 2 + d.LonSpacing / 2);
  ASSERT_TRUE(south && north);
  EXPECT_TRUE(InkNear(atOnce, *south, kWhite));
  EXPECT_FALSE(InkNear(atOnce, *north, kWhite));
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
