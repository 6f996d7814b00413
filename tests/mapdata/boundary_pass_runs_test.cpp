// The boundary pass hands its points to the sinks in runs and spares a sink
// the repeated points it does not need: what each sink sees, and when, stays
// as if every point went to it on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graticule/convert_limits.h"
#include "mapdata/boundary_pass.h"
#include "mapdata/class_coded_reader.h"
#include "start_design.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

// Notes its calls, and the events' counter ticks (T) and errors (!) among
// them: S start of a layer, M move, D draw, L line end, E end of a layer,
// X stopped short.
struct TracingSink : MapSink {
  std::string calls;
  bool takesRepeats = true;  // false: a sink such as the screen, which a repeated point leaves unchanged

  bool StartFile(const MapLayer&) override {
    calls += 'S';
    return true;
  }
  void Move(MapPoint) override { calls += 'M'; }
  void Draw(MapPoint) override { calls += 'D'; }
  void Symbol(MapPoint) override { calls += 'Y'; }
  void EndLine() override { calls += 'L'; }
  void EndFile() override { calls += 'E'; }
  void Stop() override { calls += 'X'; }
  bool TakesRepeatedPoints() const override { return takesRepeats; }
};

struct TracingEvents : BoundaryPassEvents {
  std::string& trace;
  explicit TracingEvents(std::string& t) : trace(t) {}
  bool KeepReading(int32_t) override {
    trace += 'T';
    return true;
  }
  void FileError(int, const std::string&) override { trace += '!'; }
  void FileUnreadable(const std::string&, const std::string&) override { trace += '!'; }
};

// One file in slot 1 of the design, drawn as lines.
bool DrawOneFileWith(MapDesign design, const std::string& name, const std::string& bytes, MapSink& sink,
                     std::string& trace) {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  tree.File(name, bytes);
  design.InputFiles[1].Name = "C:\\" + name;
  design.InputFiles[1].SymbolType = 1;
  design.InputFiles[1].SymbolSize = "3";
  design.InputFileCount = 1;
  TracingEvents events(trace);
  return DrawBoundaryFiles(design, ResolveProjection(design), dos, BoundaryPassDisplay{"VGA", ColorSetFor("VGA")}, sink,
                           events);
}

// The map the program starts with (Mercator, 80 S to 80 N).
bool DrawOneFile(const std::string& name, const std::string& bytes, MapSink& sink, std::string& trace) {
  return DrawOneFileWith(test::StartDesignWithoutFiles(), name, bytes, sink, trace);
}

// A class-coded record: code, latitude and longitude in minutes, low byte first.
void AddRecord(std::string& bytes, std::initializer_list<int16_t> words) {
  for (int16_t w : words) {
    bytes += char(uint16_t(w) & 0xFF);
    bytes += char(uint16_t(w) >> 8);
  }
}

// 150 records on one point, then a line of two points.
std::string RepeatingMap() {
  std::string map;
  AddRecord(map, {1000, 600, 600});
  for (int i = 1; i < 150; ++i) AddRecord(map, {1, 600, 600});
  AddRecord(map, {2000, 660, 660});
  AddRecord(map, {1, 661, 661});
  AddRecord(map, {0});
  return map;
}

// The points of a detailed file repeat themselves; a sink that lists them
// gets every one, and each before the counter tick, the line end or the
// error that follows it in the file.
TEST(BoundaryPassRuns, EveryPointReachesTheSinkBeforeWhatFollowsIt) {
  // The same as a text file whose last line is cut short: error 62.
  std::string prn = "1, 10, 10\r\n";
  for (int i = 1; i < 150; ++i) prn += "0, 10, 10\r\n";
  prn += "1, 11, 11\r\n0, 11.5, 11.5\r\n0, 12";

  struct Case {
    const char* name;
    std::string bytes;
    std::string calls;
  };
  const std::string d98(98, 'D'), d51(51, 'D');
  const Case cases[] = {
      {"REPEAT.MAP", RepeatingMap(), "SLLM" + d98 + "T" + d51 + "LMDE"},
      {"REPEAT.PRN", prn, "SLLM" + d98 + "T" + d51 + "LMD!X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TracingSink sink;
    DrawOneFile(c.name, c.bytes, sink, sink.calls);
    EXPECT_EQ(sink.calls, c.calls);
  }
}

// A sink that a repeated point leaves unchanged is spared it, unless
// another sink of the layer lists every point.
TEST(BoundaryPassRuns, RepeatedPointsGoOnlyWhereASinkListsThem) {
  TracingSink alone;
  alone.takesRepeats = false;
  EXPECT_TRUE(DrawOneFile("REPEAT.MAP", RepeatingMap(), alone, alone.calls));
  EXPECT_EQ(alone.calls, "SLLMTLMDE");

  TracingSink screen, file;
  screen.takesRepeats = false;
  MapSinkFanOut both({&screen, &file});
  std::string ticks;
  EXPECT_TRUE(DrawOneFile("REPEAT.MAP", RepeatingMap(), both, ticks));
  EXPECT_EQ(file.calls, "SLLM" + std::string(149, 'D') + "LMDE");
  EXPECT_EQ(screen.calls, file.calls);
  EXPECT_EQ(ticks, "T");
}

// Every call with its point, to compare two runs point for point.
struct PointTracingSink : MapSink {
  std::vector<std::string> calls;
  bool takesRepeats = true;

  bool StartFile(const MapLayer&) override {
    calls.push_back("S");
    return true;
  }
  void Move(MapPoint p) override { Add('M', p); }
  void Draw(MapPoint p) override { Add('D', p); }
  void Symbol(MapPoint p) override { Add('Y', p); }
  void EndLine() override { calls.push_back("L"); }
  void EndFile() override { calls.push_back("E"); }
  bool TakesRepeatedPoints() const override { return takesRepeats; }

  void Add(char step, MapPoint p) {
    char text[96];
    std::snprintf(text, sizeof text, "%c %.17g %.17g %d", step, p.X, p.Y, p.FeatureClass);
    calls.push_back(text);
  }
};

// The calls less each drawn point that only repeats the line point before it.
std::vector<std::string> WithoutRepeatedDraws(const std::vector<std::string>& calls) {
  std::vector<std::string> kept;
  for (const std::string& call : calls) {
    const bool repeat = call[0] == 'D' && !kept.empty() && (kept.back()[0] == 'M' || kept.back()[0] == 'D') &&
                        kept.back().substr(1) == call.substr(1);
    if (!repeat) kept.push_back(call);
  }
  return kept;
}

// Lines that wander over the globe in whole minutes, over the poles' caps
// the Mercator map leaves out and across the 180th meridian, in three
// classes, most of whose points come again one to six times, a line's first
// point among them: as a class-coded file, and as a pen, latitude,
// longitude text (no classes).
struct WanderingFiles {
  std::string map, text;
};
WanderingFiles WanderingFilesWithRepeats() {
  uint32_t state = 12345;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return int((state >> 16) % uint32_t(n));
  };
  WanderingFiles files;
  auto add = [&](int16_t code, int lat, int lon) {
    AddRecord(files.map, {code, int16_t(lat), int16_t(lon)});
    char line[64];
    std::snprintf(line, sizeof line, "%d, %.6f, %.6f\r\n", code >= 1000 ? 1 : 0, lat / 60.0, lon / 60.0);
    files.text += line;
  };
  for (int line = 0; line < 80; ++line) {
    int lat = (next(170) - 85) * 60, lon = (next(360) - 180) * 60;
    const int16_t startCode = int16_t((1 + next(3)) * 1000);
    const int points = 2 + next(40);
    for (int i = 0; i < points; ++i) {
      if (i > 0) {
        lat = std::clamp(lat + next(121) - 60, -5400, 5400);
        lon += next(241) - 90;
        if (lon >= 10800) lon -= 21600;
        if (lon < -10800) lon += 21600;
      }
      add(i == 0 ? startCode : int16_t(1), lat, lon);
      if (next(3) > 0)
        for (int r = next(6); r >= 0; --r) add(1, lat, lon);
    }
  }
  AddRecord(files.map, {0});
  return files;
}

// Reading leaves out the repeats of a point that would change nothing on a
// sink that takes no repeated points: what such a sink gets is what a sink
// that lists every point gets, less the repeats, in every projection's kind
// of line rules (the window's edges, the 180th meridian, the far side of
// the globe).
TEST(BoundaryPassRuns, ARepeatLeftOutChangesNothingASinkSees) {
  const WanderingFiles files = WanderingFilesWithRepeats();
  for (ProjectionKind kind : {ProjectionKind::Mercator, ProjectionKind::Orthographic, ProjectionKind::ConformalConic,
                              ProjectionKind::HammerEqualArea}) {
    MapDesign design = test::StartDesignWithoutFiles();
    design.Projection = int16_t(kind);
    ASSERT_EQ(ApplyFirstChoiceDefaults(design), kGridOk);
    design.InputFiles[1].MwdbMask = AllClassesMask;
    for (const auto& [name, bytes] : {std::pair{"WANDER.MAP", files.map}, std::pair{"WANDER.PRN", files.text}}) {
      SCOPED_TRACE(std::to_string(int(kind)) + " " + name);
      PointTracingSink every, screen;
      screen.takesRepeats = false;
      std::string everyTicks, screenTicks;
      ASSERT_TRUE(DrawOneFileWith(design, name, bytes, every, everyTicks));
      ASSERT_TRUE(DrawOneFileWith(design, name, bytes, screen, screenTicks));
      EXPECT_GT(every.calls.size(), screen.calls.size());
      EXPECT_GT(screen.calls.size(), 200u);
      EXPECT_EQ(screen.calls, WithoutRepeatedDraws(every.calls));
      EXPECT_EQ(screenTicks, everyTicks);
    }
  }
}

}  // namespace
}  // namespace klux
