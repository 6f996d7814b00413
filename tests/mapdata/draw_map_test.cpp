// The one map pipeline on its own: a recording sink and recorded events
// stand for the screen, the files and the user.
#include "mapdata/draw_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "projection/screen_mapping.h"
#include "start_design.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

struct RecordingSink : MapSink {
  // B the map's start, G a graticule layer, F a file layer, T a text, Z the
  // map's end, X stopped short, A abandoned; points and line ends are left out.
  std::string calls;
  char failAt = 0;  // the call after which the outputs report a full disk
  int error = 0;

  void Note(char c) {
    calls += c;
    if (c == failAt) error = 61;
  }
  void StartMap() override { Note('B'); }
  bool StartFile(const MapLayer& layer) override {
    Note(layer.IsGraticule() ? 'G' : 'F');
    if (layer.IsGraticule()) gridFiles.push_back(layer.GridFileName);
    return true;
  }
  void Move(MapPoint) override {}
  void Draw(MapPoint) override {}
  void Symbol(MapPoint) override {}
  void Text(const MapText&, const TextPagePosition&) override { Note('T'); }
  void EndMap() override { Note('Z'); }
  void Stop() override { Note('X'); }
  void Abandon() override { Note('A'); }
  int Error() const override { return error; }
  std::string FileName() const override { return error ? "D:\\MAP.PIC" : ""; }
  std::vector<std::string> gridFiles;
};

struct RecordingEvents : MapDrawEvents {
  std::string seen;  // n not started, g graticule ended, b boundary files start, f file started, e file error
  int graticulePolls = 0, stopAtPoll = -1;
  GraticuleResult graticule = GraticuleResult::Completed;
  std::vector<std::pair<int, std::string>> errors;

  void MapNotStarted(int number, const std::string& output) override {
    seen += 'n';
    errors.push_back({number, output});
  }
  bool KeepDrawingGraticule() override { return ++graticulePolls != stopAtPoll; }
  void GraticuleEnded(GraticuleResult result, int number, const std::string& output) override {
    seen += 'g';
    graticule = result;
    if (number) errors.push_back({number, output});
  }
  void BoundaryFilesStarting() override { seen += 'b'; }
  void FileStarted(const std::string&) override { seen += 'f'; }
  void FileError(int number, const std::string& output) override {
    seen += 'e';
    errors.push_back({number, output});
  }
};

// The map the program starts with (Mercator from 80 S to 80 N, its outline
// and grid points), one boundary file, one text, and a picture requested.
struct Map {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  MapDesign design;
  RunRequests runs;
  RecordingSink sink;
  RecordingEvents events;

  explicit Map(const std::string& boundaryFile = "LINE.PRN") {
    design = test::StartDesignWithoutFiles();
    design.MapScale = 1 / (design.XMax - design.XMin);
    EXPECT_TRUE(ApplyScreenMapping(design, MapAreaGeometry{}));
    tree.File("LINE.PRN", "1, 10, 10\r\n0, 11, 12\r\n");
    design.InputFiles[1].Name = "C:\\" + boundaryFile;
    design.InputFiles[1].SymbolType = 1;
    design.InputFileCount = 1;
    design.Texts[1].Text = "TITLE";
    runs.RunPicName = "C:\\MAP.PIC";
    runs.RunGridName2 = "C:\\OUTLINE.TXT";
  }
  MapProgress Draw() {
    const MapDisplay display{"VGA", ColorSetFor("VGA"), GeometryFor("VGA")};
    return DrawMap(design, ResolveProjection(design), dos, display, runs, sink, events);
  }
};

TEST(DrawMap, StartGraticuleFilesTextsAndEndInThatOrder) {
  Map m;
  EXPECT_EQ(m.Draw(), MapProgress::Whole);
  EXPECT_EQ(m.sink.calls, "BGGFTZ");
  EXPECT_EQ(m.events.seen, "gbf");
  EXPECT_EQ(m.events.graticule, GraticuleResult::Completed);
  // The outline pass writes the second grid file; the grid points none.
  EXPECT_EQ(m.sink.gridFiles, (std::vector<std::string>{"C:\\OUTLINE.TXT", ""}));
  EXPECT_TRUE(m.events.errors.empty());
  EXPECT_TRUE(m.runs.RunPicName.empty());  // the picture made uses up its request
}

// Each way a map ends early: where it stops, what the sinks are told, what
// the events hear, and that the picture's request is kept.
TEST(DrawMap, AMapThatEndsEarlyStopsOrAbandonsItsOutputs) {
  struct Case {
    const char* what;
    char failAt;
    int stopAtPoll;
    const char* boundaryFile;
    MapProgress progress;
    const char* calls;
    const char* seen;
    int error;
  } cases[] = {
      {"the picture cannot be created", 'B', -1, "LINE.PRN", MapProgress::None, "B", "n", 61},
      {"Esc at the first graticule line", 0, 1, "LINE.PRN", MapProgress::None, "BGX", "g", 0},
      {"the grid file cannot be written", 'G', -1, "LINE.PRN", MapProgress::None, "BGA", "g", 61},
      {"a boundary file is not there", 0, -1, "GONE.PRN", MapProgress::Graticule, "BGGFX", "gbfe", 53},
      {"the end of the picture cannot be written", 'Z', -1, "LINE.PRN", MapProgress::Graticule, "BGGFTZ", "gbfe", 61},
  };
  for (const Case& c : cases) {
    Map m(c.boundaryFile);
    m.sink.failAt = c.failAt;
    m.events.stopAtPoll = c.stopAtPoll;
    EXPECT_EQ(m.Draw(), c.progress) << c.what;
    EXPECT_EQ(m.sink.calls, c.calls) << c.what;
    EXPECT_EQ(m.events.seen, c.seen) << c.what;
    if (c.error) {
      ASSERT_EQ(m.events.errors.size(), 1u) << c.what;
      EXPECT_EQ(m.events.errors[0].first, c.error) << c.what;
    } else {
      EXPECT_TRUE(m.events.errors.empty()) << c.what;
    }
    EXPECT_EQ(m.runs.RunPicName, "C:\\MAP.PIC") << c.what;
  }
}

}  // namespace
}  // namespace klux
