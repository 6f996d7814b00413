// The frames of a map turned by hand: which files a frame draws, in which
// detail, from what the frames before them cost.
#include "mapdata/map_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/display_setup.h"
#include "projection/screen_mapping.h"
#include "start_design.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using D = FrameDetail;

// A world map of three lines: a coastline (class 1), a border (2) and an
// island (5), two points each.
std::string WorldMapBytes() {
  std::string bytes;
  auto word = [&bytes](int v) {
    bytes += char(v & 0xFF);
    bytes += char((v >> 8) & 0xFF);
  };
  for (int featureClass : {1, 2, 5}) {
    word(featureClass * 1000 + 1), word(600 * featureClass), word(600 * featureClass);
    word(1), word(600 * featureClass + 60), word(600 * featureClass + 60);
  }
  word(0);
  return bytes;
}

// Each layer the screen is given (G graticule, F file) and the classes of
// the files' points.
struct LayerSink : MapSink {
  std::string layers;
  std::set<int> classes;
  bool StartFile(const MapLayer& layer) override {
    layers += layer.IsGraticule() ? 'G' : 'F';
    return true;
  }
  void Move(MapPoint p) override { Note(p); }
  void Draw(MapPoint p) override { Note(p); }
  void Symbol(MapPoint p) override { Note(p); }
  void Note(MapPoint p) {
    if (layers.back() == 'F') classes.insert(p.FeatureClass);
  }
};

struct FrameMap {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  MapDesign design = test::StartDesignWithoutFiles();

  FrameMap() {
    EXPECT_TRUE(ApplyScreenMapping(design, MapAreaGeometry{}));
    tree.File("WORLD.MAP", WorldMapBytes());
    tree.File("LINE.PRN", "1, 10, 10\r\n0, 11, 12\r\n");
    design.InputFiles[1].Name = "C:\\WORLD.MAP";
    design.InputFiles[1].MwdbMask = 510;
    design.InputFiles[2].Name = "C:\\LINE.PRN";
    design.InputFiles[2].SymbolType = 1;
    design.InputFileCount = 2;
  }
  LayerSink Draw(FramePlan& plan) {
    LayerSink sink;
    DrawMapFrame(design, dos, MapDisplay{"VGA", ColorSetFor("VGA"), GeometryFor("VGA")}, sink, plan);
    return sink;
  }
};

TEST(FramePlan, FilesFitTheBudgetInTheirOrder) {
  FrameMap m;
  FramePlan plan(6.0);
  // Nothing known yet: everything whole, to learn its cost.
  EXPECT_EQ(plan.Plan(m.design)[1], D::Whole);
  EXPECT_EQ(plan.Plan(m.design)[2], D::Whole);
  const struct {
    const char* what;
    double graticule, worldWhole, worldOutlines, line;
    D world, lineDetail;
  } cases[] = {
      {"all fits", 1, 3, 1, 2, D::Whole, D::Whole},
      {"the world map thinned", 1, 6, 2, 2, D::Outlines, D::Whole},
      {"the line left out after it", 1, 4.5, 1, 1, D::Whole, D::Dropped},
      {"nothing left for files", 7, 1, 0.5, 0.1, D::Dropped, D::Dropped},
  };
  for (const auto& c : cases) {
    FramePlan plan(6.0);
    plan.GraticuleCost(c.graticule);
    plan.FileCost(1, m.design.InputFiles[1], D::Whole, c.worldWhole);
    plan.FileCost(1, m.design.InputFiles[1], D::Outlines, c.worldOutlines);
    plan.FileCost(2, m.design.InputFiles[2], D::Whole, c.line);
    const FramePlan::Details details = plan.Plan(m.design);
    EXPECT_EQ(details[1], c.world) << c.what;
    EXPECT_EQ(details[2], c.lineDetail) << c.what;
  }
  // A frame held up once does not thin a file; frame after frame it does.
  FramePlan held(6.0);
  held.FileCost(1, m.design.InputFiles[1], D::Whole, 4);
  held.FileCost(1, m.design.InputFiles[1], D::Whole, 15);
  EXPECT_EQ(held.Plan(m.design)[1], D::Whole);
  for (int i = 0; i < 10; ++i) held.FileCost(1, m.design.InputFiles[1], D::Whole, 15);
  EXPECT_EQ(held.Plan(m.design)[1], D::Outlines);
  // A frame that took less shows the cost at once.
  held.FileCost(1, m.design.InputFiles[1], D::Whole, 2);
  EXPECT_EQ(held.Plan(m.design)[1], D::Whole);

  // A file that is not a world map has no outlines to fall back on.
  FramePlan heavy(6.0);
  heavy.FileCost(2, m.design.InputFiles[2], D::Whole, 7);
  EXPECT_EQ(heavy.Plan(m.design)[2], D::Dropped);
  // Another selection of the world map is another cost.
  heavy.FileCost(1, m.design.InputFiles[1], D::Whole, 7);
  heavy.FileCost(1, m.design.InputFiles[1], D::Outlines, 7);
  EXPECT_EQ(heavy.Plan(m.design)[1], D::Dropped);
  m.design.InputFiles[1].MwdbMask = 2 | 4;
  EXPECT_EQ(heavy.Plan(m.design)[1], D::Whole);
  // A new drag tries again what a moment's delay may have held back, not
  // what costs far more than a frame has.
  FramePlan again(6.0);
  again.FileCost(1, m.design.InputFiles[1], D::Whole, 8);
  again.FileCost(2, m.design.InputFiles[2], D::Whole, 10);
  EXPECT_EQ(again.Plan(m.design)[1], D::Outlines);
  again.StartDrag();
  EXPECT_EQ(again.Plan(m.design)[1], D::Whole);
  EXPECT_EQ(again.Plan(m.design)[2], D::Dropped);
}

TEST(FramePlan, OutlinesAreAWorldMapsCoastsAndIslands) {
  InputFileSlot slot;
  slot.Name = "C:\\KLUX4.MAP";
  slot.MwdbMask = 510;
  EXPECT_TRUE(HasOutlines(slot));
  slot.MwdbMask = 2 | 32;  // coastlines and islands already
  EXPECT_FALSE(HasOutlines(slot));
  slot.MwdbMask = 4;  // borders alone: no outlines to keep
  EXPECT_FALSE(HasOutlines(slot));
  slot.Name = "C:\\LINE.PRN";
  slot.MwdbMask = 510;
  EXPECT_FALSE(HasOutlines(slot));
}

TEST(MapFrame, DrawsWhatThePlanSaysAndLearnsItsCost) {
  FrameMap m;
  FramePlan learning(6.0);
  const LayerSink whole = m.Draw(learning);
  EXPECT_EQ(whole.layers, "GGFF");
  EXPECT_EQ(whole.classes, (std::set<int>{0, 1, 2, 5}));
  // What the frame cost is known now, and a frame of no time draws no file.
  FramePlan none(0.0);
  none.FileCost(1, m.design.InputFiles[1], D::Whole, 0.5);
  none.FileCost(1, m.design.InputFiles[1], D::Outlines, 0.5);
  none.FileCost(2, m.design.InputFiles[2], D::Whole, 0.5);
  EXPECT_EQ(m.Draw(none).layers, "GG");

  FramePlan thin(6.0);
  thin.FileCost(1, m.design.InputFiles[1], D::Whole, 7);
  thin.FileCost(2, m.design.InputFiles[2], D::Whole, 7);
  const LayerSink outlines = m.Draw(thin);
  EXPECT_EQ(outlines.layers, "GGF");
  EXPECT_EQ(outlines.classes, (std::set<int>{1, 5}));
  // The thinning is the frame's: the design keeps its selection.
  EXPECT_EQ(m.design.InputFiles[1].MwdbMask, 510);
  EXPECT_EQ(m.design.InputFiles[2].Name, "C:\\LINE.PRN");
}

}  // namespace
}  // namespace klux
