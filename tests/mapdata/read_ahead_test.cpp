// A large boundary file is read ahead on a second thread: the sinks and the
// events must see exactly the calls, in exactly the order, of the file read
// on one thread, whether it is read to its end, stopped by Esc or by a
// failed output, or ended by a file error.
#include "mapdata/read_ahead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "graticule/convert_limits.h"
#include "mapdata/boundary_pass.h"
#include "mapdata/class_coded_reader.h"
#include "start_design.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

// Every call of the sink and the events as one line of text, points with
// every digit of their place and the size of the run they came in.
struct CallLog : MapSink, BoundaryPassEvents {
  std::vector<std::string> calls;
  std::thread::id drawingThread = std::this_thread::get_id();
  bool onOtherThread = false;
  int32_t escAt = -1;          // KeepReading says Esc at this counter
  int32_t throwAt = -1;        // KeepReading throws at this counter
  size_t failAfterPoints = 0;  // the output fails (a full disk) after this many points
  size_t points = 0;

  void Note(std::string call) {
    if (std::this_thread::get_id() != drawingThread) onOtherThread = true;
    calls.push_back(std::move(call));
  }
  static std::string Of(const char* kind, MapPoint p) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.17g %.17g %d", kind, p.X, p.Y, p.FeatureClass);
    return text;
  }

  bool StartFile(const MapLayer& layer) override {
    Note("start " + std::to_string(layer.Slot));
    return true;
  }
  void Points(std::span<const PathPoint> run) override {
    Note("run of " + std::to_string(run.size()));
    MapSink::Points(run);
  }
  void Move(MapPoint p) override { Point(Of("move", p)); }
  void Draw(MapPoint p) override { Point(Of("draw", p)); }
  void Symbol(MapPoint p) override { Point(Of("symbol", p)); }
  void Point(std::string call) {
    Note(std::move(call));
    ++points;
  }
  void EndLine() override { Note("line end"); }
  void EndFile() override { Note("end"); }
  void Stop() override { Note("stop"); }
  void Abandon() override { Note("abandon"); }
  int Error() const override { return failAfterPoints && points >= failAfterPoints ? 61 : 0; }
  std::string FileName() const override { return "D:\\OUT.TXT"; }

  void FileStarted(const std::string& name) override { Note("file " + name); }
  bool KeepReading(int32_t counter) override {
    Note("counter " + std::to_string(counter));
    if (counter == throwAt) throw std::runtime_error("session ended");
    return counter != escAt;
  }
  void FileError(int number, const std::string& output) override {
    Note("error " + std::to_string(number) + " " + output);
  }
  void FileNotice(const std::string& name, const std::string& notice) override {
    Note("notice " + name + " " + notice);
  }
};

// Little-endian 16-bit words.
void AddWords(std::string& bytes, std::initializer_list<int> words) {
  for (int w : words) {
    bytes += char(uint16_t(w) & 0xFF);
    bytes += char(uint16_t(w) >> 8);
  }
}

// A detailed class-coded world of `records` records: lines of three classes
// that wander with many repeated points, some beyond 80 degrees (outside
// the map) and some across the 180th meridian.
std::string DetailedMap(int records) {
  std::string map;
  uint32_t seed = 12345;
  const auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % uint32_t(range));
  };
  int lat = 0, lon = 0;
  for (int i = 0; i < records; ++i) {
    if (i % 250 == 0) {
      static const int kClasses[] = {1, 2, 7};
      lat = next(180 * 60) - 90 * 60;
      lon = next(360 * 60) - 180 * 60;
      AddWords(map, {kClasses[next(3)] * 1000, lat, lon});
      continue;
    }
    if (next(3) != 0) {  // two in three stay in the same minute
      lat = std::clamp(lat + next(21) - 10, -90 * 60, 90 * 60);
      lon += next(21) - 10;
      if (lon > 180 * 60) lon -= 360 * 60;
      if (lon < -180 * 60) lon += 360 * 60;
    }
    AddWords(map, {1, lat, lon});
  }
  AddWords(map, {0});
  return map;
}

// The same kind of world as a pen/latitude/longitude text file, its last
// line cut short when `cut` (a text read past its end: error 62).
std::string DetailedText(int records, bool cut) {
  std::string text;
  for (int i = 0; i < records; ++i) {
    const int pen = i % 40 == 0 ? 1 : 0;
    text += std::to_string(pen) + ", " + std::to_string(10 + (i / 3) % 50) + ", " +
            std::to_string(-170 + (i / 2) % 340) + "\r\n";
  }
  if (cut) text += "0, 12";
  return text;
}

struct Case {
  const char* name;
  std::string first, second;  // the files of slots 1 and 2
  int32_t escAt = -1;
  size_t failAfterPoints = 0;
};

std::vector<std::string> Draw(const Case& c, const ReadAheadSizes& sizes, bool* completed = nullptr,
                              bool* sinkOnOtherThread = nullptr) {
  testing::ScratchDir tree;
  HostOptions options;
  DosSystem dos{options, tree.Root().string(), DosSettings{}};
  MapDesign design = test::StartDesignWithoutFiles();
  tree.File("WORLD.MAP", c.first);
  tree.File("RIVERS.PRN", c.second);
  design.InputFiles[1].Name = "C:\\WORLD.MAP";
  design.InputFiles[1].MwdbMask = AllClassesMask;
  design.InputFiles[2].Name = "C:\\RIVERS.PRN";
  for (int i : {1, 2}) {
    design.InputFiles[size_t(i)].SymbolType = 1;
    design.InputFiles[size_t(i)].SymbolSize = "3";
  }
  design.InputFileCount = 2;
  CallLog log;
  log.escAt = c.escAt;
  log.failAfterPoints = c.failAfterPoints;
  const bool done = DrawBoundaryFiles(design, dos, BoundaryPassDisplay{"VGA", ColorSetFor("VGA")}, log, log, sizes);
  if (completed) *completed = done;
  if (sinkOnOtherThread) *sinkOnOtherThread = log.onOtherThread;
  return log.calls;
}

// On one thread: a threshold no file reaches.
constexpr ReadAheadSizes kOneThread{.FromBytes = UINT64_MAX};

TEST(ReadAhead, TheSinkAndTheEventsSeeWhatOneThreadWouldShow) {
  const std::string world = DetailedMap(30000);
  const Case cases[] = {
      {"read to the end", world, DetailedText(3000, false)},
      {"Esc in the first file", world, DetailedText(3000, false), 14500},
      {"Esc in the second file", world, DetailedText(3000, false), 2100},
      {"a failed output", world, DetailedText(3000, false), -1, 9000},
      {"a file error in the second file", world, DetailedText(3000, true)},
      {"a record cut short", world.substr(0, world.size() - 3), DetailedText(30, false)},
  };
  // Hand-overs of the usual size; of a few calls, so that the reading
  // waits for the drawing again and again; and a ring of the fewest.
  const ReadAheadSizes threaded[] = {
      {.FromBytes = 0},
      {.FromBytes = 0, .BatchCalls = 7, .BatchPoints = 50, .Batches = 2},
      {.FromBytes = 1000, .BatchCalls = 1, .BatchPoints = 1, .Batches = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool completedAlone = false;
    const std::vector<std::string> alone = Draw(c, kOneThread, &completedAlone);
    ASSERT_GT(alone.size(), 1000u);
    for (const ReadAheadSizes& sizes : threaded) {
      SCOPED_TRACE(sizes.BatchCalls);
      bool completed = !completedAlone, otherThread = true;
      const std::vector<std::string> calls = Draw(c, sizes, &completed, &otherThread);
      EXPECT_EQ(completed, completedAlone);
      EXPECT_FALSE(otherThread);
      ASSERT_EQ(calls.size(), alone.size());
      for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] != alone[i]) FAIL() << "call " << i << ": " << calls[i] << " instead of " << alone[i];
      }
    }
  }
}

// The cases above end as intended: the comparison would prove little if
// they all read to the end.
TEST(ReadAhead, TheCasesEndWhereTheyShould) {
  const std::string world = DetailedMap(30000);
  const auto last = [](const std::vector<std::string>& calls, size_t back) { return calls[calls.size() - back]; };
  std::vector<std::string> calls = Draw({"Esc", world, DetailedText(30, false), 14500}, {.FromBytes = 0});
  EXPECT_EQ(last(calls, 2), "counter 14500");
  EXPECT_EQ(last(calls, 1), "stop");
  calls = Draw({"full disk", world, DetailedText(30, false), -1, 9000}, {.FromBytes = 0});
  EXPECT_EQ(last(calls, 2), "abandon");
  EXPECT_EQ(last(calls, 1), "error 61 D:\\OUT.TXT");
  calls = Draw({"error 62", world, DetailedText(3000, true)}, {.FromBytes = 0});
  EXPECT_EQ(last(calls, 2), "error 62 D:\\OUT.TXT");
  EXPECT_EQ(last(calls, 1), "stop");
}

// A run of points arrives whole and as it was, however it fits the
// hand-overs.
TEST(ReadAhead, RunsArriveWholeWhateverTheirLength) {
  std::vector<PathPoint> points;
  for (int i = 0; i < 1000; ++i)
    points.push_back({MapPoint{i * 0.5, -i * 0.25, i % 8}, PathPoint::Step(i % 3)});
  const size_t lengths[] = {1, 127, 128, 129, 1000, 3};
  for (const ReadAheadSizes& sizes : {ReadAheadSizes{.FromBytes = 0, .BatchPoints = 2, .Batches = 2},
                                      ReadAheadSizes{.FromBytes = 0}}) {
    CallLog log;
    const auto read = [&](SinkCallRecorder& recorder) {
      for (size_t length : lengths) recorder.Points(std::span(points).first(length));
      return BoundaryReadResult{.End = BoundaryReadEnd::EndMarker};
    };
    const BoundaryReadResult r = ReadAhead(sizes, read, log, [](int32_t) { return true; });
    EXPECT_EQ(r.End, BoundaryReadEnd::EndMarker);
    std::vector<std::string> expected;
    for (size_t length : lengths) {
      expected.push_back("run of " + std::to_string(length));
      for (size_t i = 0; i < length; ++i) {
        const char* kinds[] = {"move", "draw", "symbol"};
        expected.push_back(CallLog::Of(kinds[i % 3], points[i].At));
      }
    }
    EXPECT_EQ(log.calls, expected);
  }
}

// What the reading throws arrives after every call it made before; what the
// drawing throws stops the reading and waits for it: no thread is left.
TEST(ReadAhead, AnExceptionOnEitherSideLeavesNoThreadRunning) {
  const ReadAheadSizes sizes{.FromBytes = 0, .BatchCalls = 3, .BatchPoints = 3, .Batches = 2};
  CallLog log;
  std::thread::id readingThread;
  const auto readThenThrow = [&](SinkCallRecorder& recorder) -> BoundaryReadResult {
    readingThread = std::this_thread::get_id();
    for (int32_t i = 1; i <= 10; ++i) recorder.CounterTick(i);
    throw std::runtime_error("out of memory");
  };
  EXPECT_THROW(ReadAhead(sizes, readThenThrow, log, [&](int32_t c) { return log.KeepReading(c); }),
               std::runtime_error);
  EXPECT_EQ(log.calls.size(), 10u);
  EXPECT_EQ(log.calls.back(), "counter 10");
  if (kReadAheadThreads) {
    EXPECT_NE(readingThread, std::this_thread::get_id());
  }

  // A reading that would never end is stopped by the drawing side's throw.
  CallLog endless;
  endless.throwAt = 500;
  const auto readForever = [](SinkCallRecorder& recorder) {
    for (int32_t i = 1; recorder.CounterTick(i); ++i) {
    }
    return BoundaryReadResult{.End = BoundaryReadEnd::Stopped};
  };
  EXPECT_THROW(ReadAhead(sizes, readForever, endless, [&](int32_t c) { return endless.KeepReading(c); }),
               std::runtime_error);
  EXPECT_EQ(endless.calls.size(), 500u);  // each tick once
  EXPECT_EQ(endless.calls.back(), "counter 500");
}

}  // namespace
}  // namespace klux
