// The boundary pass hands its points to the sinks in runs and spares a sink
// the repeated points it does not need: what each sink sees, and when, stays
// as if every point went to it on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "mapdata/boundary_pass.h"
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

// The map the program starts with (Mercator, 80 S to 80 N), one file in
// slot 1 drawn as lines.
bool DrawOneFile(const std::string& name, const std::string& bytes, MapSink& sink, std::string& trace) {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  MapDesign design = test::StartDesignWithoutFiles();
  tree.File(name, bytes);
  design.InputFiles[1].Name = "C:\\" + name;
  design.InputFiles[1].SymbolType = 1;
  design.InputFiles[1].SymbolSize = "3";
  design.InputFileCount = 1;
  TracingEvents events(trace);
  return DrawBoundaryFiles(design, dos, BoundaryPassDisplay{"VGA", ColorSetFor("VGA")}, sink, events);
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

}  // namespace
}  // namespace klux
