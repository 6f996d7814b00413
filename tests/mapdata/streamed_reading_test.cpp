// Boundary files are read a block at a time: what a reader passes over it
// does not read, and a file of any size takes no more memory than a small
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graticule/convert_limits.h"
#include "mapdata/boundary_pass.h"
#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "point_recorder.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using test::kDeg;
using test::PointRecorder;

// A file in memory that counts the bytes read from it and the moves.
struct CountingSource : SpanSource {
  using SpanSource::SpanSource;
  size_t Read(uint8_t* buffer, size_t count) override {
    const size_t got = SpanSource::Read(buffer, count);
    bytesRead += got;
    return got;
  }
  void Seek(uint64_t offset) override {
    ++seeks;
    SpanSource::Seek(offset);
  }
  size_t bytesRead = 0;
  int seeks = 0;
};

// A packed segment of `count` points near (lat, lon) degrees.
std::string Segment(uint8_t code, int count, int lat, int lon) {
  std::string s = {char(code), char(count / 100), char(count % 100)};
  const std::string west = {char(lon / 2), char(lon % 2), 0, 0}, south = {char(lat), 0, 0};
  const std::string east = {char((lon + 1) / 2), char((lon + 1) % 2), 0, 0}, north = {char(lat + 1), 0, 0};
  s += west + south + east + north + west + south;
  for (int i = 1; i < count; ++i) s += std::string{1, 1};
  return s;
}

TEST(StreamedReading, SegmentsOutsideTheWindowAreNotRead) {
  std::string file;
  for (int i = 0; i < 40; ++i) file += Segment(1, 9000, 50, 100);  // far outside the window
  file += Segment(1, 10, 10, 10);                                   // inside it
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  const MapWindow window{20 * kDeg, 0, 0, 20 * kDeg, false};
  PackedCodeSelection all;
  all.fill(true);
  CountingSource source(bytes);
  PointRecorder r;
  const BoundaryReadResult res = ReadPackedSegments(source, window, all, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(r.points.size(), 10u);
  EXPECT_EQ(res.Records, 40 * 9000 + 10);
  EXPECT_EQ(r.ticks.size(), 40u);  // Esc is polled after every segment passed over
  EXPECT_GE(source.seeks, 39);
  EXPECT_LT(source.bytesRead, bytes.size() / 4);

  // The same bytes from memory give the same points.
  PointRecorder fromMemory;
  EXPECT_EQ(ReadPackedSegments(std::span<const uint8_t>(bytes), window, all, fromMemory).Records, res.Records);
  EXPECT_EQ(fromMemory.points.size(), r.points.size());
}

TEST(StreamedReading, AGrfLineNotSelectedIsNotRead) {
  auto coordinate = [](int i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d0000N%03d0000E   \r\n", 10 + i % 50, 10 + i % 100);
    return std::string(buf);
  };
  // 6003 has no feature: its 5000 records are passed over; 6001 is drawn.
  std::string file = "       03 5000    60";
  for (int i = 0; i < 5000; ++i) file += coordinate(i);
  file += "       01    3    60";
  for (int i = 0; i < 3; ++i) file += coordinate(i);
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  std::array<int16_t, 100> dlg{};
  dlg.fill(-1);
  const MapWindow window{90 * kDeg, -90 * kDeg, -180 * kDeg, 360 * kDeg, true};
  CountingSource source(bytes);
  PointRecorder r;
  const BoundaryReadResult res = ReadFixedRecords(source, FixedRecordKind::Grf, dlg, window, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(r.points.size(), 3u);
  EXPECT_EQ(res.Records, 5005);
  EXPECT_EQ(source.seeks, 1);
  EXPECT_LT(source.bytesRead, bytes.size() / 10);
}

// A boundary file of 8 GB (sparse: a few records and then zeros) is drawn
// without being loaded: the BIN reader meets its end marker at once.
TEST(StreamedReading, AFileOfEightGigabytesIsReadAsFarAsItsData) {
  testing::ScratchDir tree;
  std::string bin;
  auto word = [&](int v) { bin += {char(v & 0xFF), char((v >> 8) & 0xFF)}; };
  word(21324), word(1000), word(1000), word(1), word(1500), word(1200), word(1), word(2000), word(1500);
  tree.File("HUGE.BIN", bin);
  std::error_code error;
  std::filesystem::resize_file(tree.Root() / "HUGE.BIN", uint64_t(8) << 30, error);
  if (error) GTEST_SKIP() << "no sparse file of 8 GB here: " << error.message();

  HostOptions options;
  DosSystem dos(options, tree.Root().string(), DosSettings{});
  MapDesign d;
  SetDefaults(d);
  ASSERT_EQ(ComputeDefaultParameters(d), kGridOk);
  d.InputFiles[1].Name = "C:\\HUGE.BIN";
  d.InputFileCount = 1;
  struct : MapSink {
    void Move(MapPoint) override { ++points; }
    void Draw(MapPoint) override { ++points; }
    void Symbol(MapPoint) override { ++points; }
    int points = 0;
  } sink;
  struct : BoundaryPassEvents {
    void FileError(int number, const std::string&) override { errors.push_back(number); }
    void FileUnreadable(const std::string&, const std::string&) override { errors.push_back(-1); }
    std::vector<int> errors;
  } events;
  EXPECT_TRUE(
      DrawBoundaryFiles(d, ResolveProjection(d), dos, BoundaryPassDisplay{"VGA", ColorSetFor("VGA")}, sink, events));
  EXPECT_EQ(sink.points, 3);
  EXPECT_TRUE(events.errors.empty());
}

}  // namespace
}  // namespace klux
