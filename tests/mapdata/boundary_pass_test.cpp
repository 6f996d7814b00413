// The boundary pass on its own: no program, no window; a recording sink and
// recorded events stand for the screen, the files and the user.
#include "mapdata/boundary_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "platform/dos/short_names.h"
#include "start_design.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

struct RecordingSink : MapSink {
  std::vector<MapLayer> layers;
  std::string calls;  // S start of a layer, M move, D draw, Y symbol, L line end, E end of a layer,
                      // X the layer stopped short (its output ended there and kept),
                      // A the map abandoned after a failed output (nothing unfinished kept)
  int failAtLayer = 0;  // the layer (from 1) whose start fails with a full disk
  int failAtSymbol = 0;  // the symbol (from 1) whose writing fails with a full disk
  int error = 0;

  bool StartFile(const MapLayer& layer) override {
    layers.push_back(layer);
    calls += 'S';
    if (int(layers.size()) == failAtLayer) error = 61;
    return true;
  }
  void Move(MapPoint) override { calls += 'M'; }
  void Draw(MapPoint) override { calls += 'D'; }
  void Symbol(MapPoint) override {
    calls += 'Y';
    if (std::count(calls.begin(), calls.end(), 'Y') == failAtSymbol) error = 61;
  }
  void EndLine() override { calls += 'L'; }
  void EndFile() override { calls += 'E'; }
  void Stop() override { calls += 'X'; }
  void Abandon() override { calls += 'A'; }
  int Error() const override { return error; }
  std::string FileName() const override { return error ? "D:\\OUT.TXT" : ""; }
};

struct RecordingEvents : BoundaryPassEvents {
  std::vector<std::string> files;
  std::vector<int32_t> counters;
  std::vector<std::pair<int, std::string>> errors;
  int32_t stopAt = -1;

  void FileStarted(const std::string& name) override { files.push_back(name); }
  bool KeepReading(int32_t counter) override {
    counters.push_back(counter);
    return counter != stopAt;
  }
  void FileError(int number, const std::string& output) override { errors.push_back({number, output}); }
  void FileUnreadable(const std::string& name, const std::string&) override { errors.push_back({-1, name}); }
  void FileUndrawable(const std::string& name, const std::string& reason) override {
    errors.push_back({-2, name + ": " + reason});
  }
  void FileMissing(const std::string& userName) override { errors.push_back({-3, userName}); }
  void FileNotice(const std::string& name, const std::string& notice) override {
    notices.push_back(name + ": " + notice);
  }
  std::vector<std::string> notices;
};

struct Pass {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  MapDesign design;
  RecordingSink sink;
  RecordingEvents events;

  // The map the program starts with: Mercator from 80 S to 80 N.
  Pass() {
    design = test::StartDesignWithoutFiles();
    design.InputFileCount = 0;
  }

  void Slot(int i, const std::string& name, int16_t symbolType) {
    InputFileSlot& slot = design.InputFiles[size_t(i)];
    slot.Name = "C:\\" + name;
    slot.SymbolType = symbolType;
    slot.SymbolSize = "3";
    design.InputFileCount = std::max<int16_t>(design.InputFileCount, int16_t(i));
  }
  bool Run() {
    return DrawBoundaryFiles(design, ResolveProjection(design), dos, BoundaryPassDisplay{"VGA", ColorSetFor("VGA")},
                             sink, events);
  }
};

// Three points on a line, then two more starting a new one.
const char* kTwoLines = "1, 10, 10\r\n0, 11, 12\r\n0, 12, 14\r\n1, 20, 30\r\n0, 21, 31\r\n";

TEST(BoundaryPass, EachFileIsALayerOfMovesDrawsOrSymbols) {
  Pass p;
  p.tree.File("A.PRN", kTwoLines);
  p.tree.File("B.PRN", kTwoLines);
  p.Slot(1, "A.PRN", 1);
  p.Slot(3, "B.PRN", 4);
  EXPECT_TRUE(p.Run());
  EXPECT_EQ(p.events.files, (std::vector<std::string>{"C:\\A.PRN", "C:\\B.PRN"}));
  EXPECT_TRUE(p.events.errors.empty());
  ASSERT_EQ(p.sink.layers.size(), 2u);
  EXPECT_EQ(p.sink.layers[0].Slot, 1);
  EXPECT_EQ(p.sink.layers[1].Slot, 3);
  EXPECT_EQ(p.sink.layers[1].PlotStyle, 4);
  EXPECT_FALSE(p.sink.layers[0].IsGraticule());
  // The first line of a run ends twice: once at its start, once as the
  // first point inside the window.
  EXPECT_EQ(p.sink.calls, "SLLMDDLMDE" "SLYYYLYYE");
}

TEST(BoundaryPass, AFileErrorIsReportedAndEndsThePass) {
  Pass p;
  p.tree.File("SHORT.PRN", "1, 10, 10\r\n0, 20");
  p.tree.File("B.PRN", kTwoLines);
  p.Slot(1, "GONE.DAT", 1);
  p.Slot(2, "B.PRN", 1);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.events.errors, (std::vector<std::pair<int, std::string>>{{53, ""}}));
  EXPECT_EQ(p.sink.calls, "SX");

  Pass cut;
  cut.tree.File("SHORT.PRN", "1, 10, 10\r\n0, 20");
  cut.Slot(1, "SHORT.PRN", 1);
  EXPECT_FALSE(cut.Run());
  EXPECT_EQ(cut.events.errors, (std::vector<std::pair<int, std::string>>{{62, ""}}));
  EXPECT_EQ(cut.sink.calls, "SLLMX");
}

TEST(BoundaryPass, AFailedOutputIsReportedWithItsFileName) {
  Pass p;
  p.tree.File("A.PRN", kTwoLines);
  p.Slot(1, "A.PRN", 1);
  p.Slot(2, "A.PRN", 1);
  p.sink.failAtLayer = 2;
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.events.errors, (std::vector<std::pair<int, std::string>>{{61, "D:\\OUT.TXT"}}));
  EXPECT_EQ(p.sink.calls, "SLLMDDLMDE" "SE");
}

// A line of 250 points along 10 N.
std::string TwoHundredFiftyPoints() {
  std::string prn = "1, 10, 10\r\n";
  for (int i = 1; i < 250; ++i) prn += "0, 10, " + std::to_string(10 + i / 10.0) + "\r\n";
  return prn;
}

// An output that fails inside a file is seen at the next counter tick: the
// map is abandoned, not ended, and the error is reported with its file.
TEST(BoundaryPass, AnOutputFailingInsideAFileAbandonsTheMap) {
  Pass p;
  p.tree.File("LONG.PRN", TwoHundredFiftyPoints());
  p.Slot(1, "LONG.PRN", 2);
  p.sink.failAtSymbol = 50;
  EXPECT_FALSE(p.Run());
  EXPECT_TRUE(p.events.counters.empty());  // the events are not asked
  EXPECT_EQ(p.events.errors, (std::vector<std::pair<int, std::string>>{{61, "D:\\OUT.TXT"}}));
  EXPECT_EQ(p.sink.calls.back(), 'A');
  EXPECT_EQ(std::count(p.sink.calls.begin(), p.sink.calls.end(), 'X'), 0);
}

TEST(BoundaryPass, TheEventsStopItAtTheCounter) {
  Pass p;
  p.tree.File("LONG.PRN", TwoHundredFiftyPoints());
  p.Slot(1, "LONG.PRN", 2);
  p.Slot(2, "LONG.PRN", 2);
  p.events.stopAt = 200;
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.events.counters, (std::vector<int32_t>{100, 200}));
  EXPECT_EQ(p.sink.layers.size(), 1u);
  EXPECT_EQ(std::count(p.sink.calls.begin(), p.sink.calls.end(), 'Y'), 199);
  EXPECT_TRUE(p.events.errors.empty());
}

std::string GeoJsonLine(const std::string& coordinates) {
  return R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":)"
         R"({"type":"LineString","coordinates":)" + coordinates + "}}]}";
}

// A slot that names its file by its host name reads that file, whatever its
// Name says; when the file has gone the pass ends with that name, and no
// file of the old alias is read in its place.
TEST(BoundaryPass, AHostNamedFileIsReadByItsHostName) {
  const std::string citiesAlias = AssignDosNames({"naturalearth_cities.geojson"})[0];
  for (bool countriesThere : {true, false}) {
    Pass p;
    if (countriesThere) p.tree.File("naturalearth_countries.geojson", GeoJsonLine("[[10,10],[11,12],[12,14]]"));
    p.tree.File("naturalearth_cities.geojson", GeoJsonLine("[[20,10],[21,12]]"));
    p.Slot(1, citiesAlias, 1);  // the alias names the other file today
    p.design.InputFiles[1].HostName = "C:\\naturalearth_countries.geojson";
    if (countriesThere) {
      EXPECT_TRUE(p.Run());
      EXPECT_TRUE(p.events.errors.empty());
      EXPECT_EQ(p.sink.calls, "SLLMDDE");
    } else {
      EXPECT_FALSE(p.Run());
      EXPECT_EQ(p.events.errors,
                (std::vector<std::pair<int, std::string>>{{-3, "C:\\naturalearth_countries.geojson"}}));
      EXPECT_EQ(p.sink.calls, "SX");
    }
  }
}

// Invalid points and empty files are told once at their end and the pass
// goes on; a layer in metres without a coordinate system ends it, by name.
TEST(BoundaryPass, GisNoticesAndTheLayerWithoutCoordinateSystem) {
  Pass p;
  p.tree.File("WILD.JSO", GeoJsonLine("[[10,10],[1e300,10],[11,12],[12,95]]"));
  p.tree.File("EMPTY.JSO", R"({"type":"FeatureCollection","features":[]})");
  p.tree.File("B.PRN", kTwoLines);
  p.Slot(1, "WILD.JSO", 1);
  p.Slot(2, "EMPTY.JSO", 1);
  p.Slot(3, "B.PRN", 1);
  EXPECT_TRUE(p.Run());
  EXPECT_EQ(p.events.notices, (std::vector<std::string>{"C:\\WILD.JSO: Invalid points: 2", "C:\\EMPTY.JSO: Nothing to draw"}));
  EXPECT_EQ(p.sink.layers.size(), 3u);

  Pass metres;
  // Without a "crs" member GeoJSON is WGS 84; a GML file without srsName has
  // no coordinate system.
  metres.tree.File("GRID.GML", R"(<?xml version="1.0"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
<gml:featureMember><ogr:grid><ogr:geometryProperty><gml:LineString>
<gml:coordinates>300000,6000000 310000,6010000</gml:coordinates>
</gml:LineString></ogr:geometryProperty></ogr:grid></gml:featureMember></ogr:FeatureCollection>)");
  metres.Slot(1, "GRID.GML", 1);
  EXPECT_FALSE(metres.Run());
  ASSERT_EQ(metres.events.errors.size(), 1u);
  EXPECT_EQ(metres.events.errors[0].first, -2);
  EXPECT_NE(metres.events.errors[0].second.find("Layer grid has no coordinate system"), std::string::npos)
      << metres.events.errors[0].second;
}

}  // namespace
}  // namespace klux
