// Every reader that delivers through a BoundaryPointSink starts a line before
// the record counter ticks for that line's first point, so that Esc at that
// tick still finds the previous line ended in the output.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "mapdata/simple_point_readers.h"
#include "model/bit_cast.h"
#include "point_recorder.h"

namespace klux {
namespace {

using test::Bytes;
using test::kDeg;

const MapWindow kWorld{90 * kDeg, -90 * kDeg, -180 * kDeg, 360 * kDeg, true};

// The calls a reader makes, in order; only line starts and ticks, and the
// points that start lines.
struct EventLog : BoundaryPointSink {
  std::vector<std::string> log;
  int32_t stopAt = 100;
  void StartLine(const BoundaryPoint& p) override { log.push_back("start " + std::to_string(p.RecordNumber)); }
  bool Point(const BoundaryPoint& p) override {
    if (p.StartsLine) log.push_back("point " + std::to_string(p.RecordNumber));
    return true;
  }
  bool KeepReading(int32_t counter) override {
    log.push_back("tick " + std::to_string(counter));
    return counter != stopAt;
  }
};

std::string Word(int16_t v) { return {char(uint16_t(v) & 0xFF), char(uint16_t(v) >> 8)}; }
std::string Single(float v) {
  const uint32_t u = BitCast<uint32_t>(v);
  return {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
}

// A packed segment of `count` points at 10 N 10 E, each a step east.
std::string PackedSegment(int count) {
  std::string s = {char(1), char(count / 100), char(count % 100)};
  const std::string west = {5, 0, 0, 0}, south = {10, 0, 0}, east = {6, 0, 0, 0}, north = {11, 0, 0};
  s += west + south + east + north + west + south;
  for (int i = 1; i < count; ++i) s += std::string{1, 0};
  return s;
}

using Reader = std::function<BoundaryReadResult(std::span<const uint8_t>, BoundaryPointSink&)>;

struct Case {
  const char* name;
  std::string bytes;  // the first point and record 100 start lines, no other
  Reader read;
  int firstPoint = 1;  // the record of the first point
};

std::vector<Case> Cases() {
  std::string bin = Word(kBinLineStart) + Word(1000) + Word(1000);
  std::string mps = Single(10) + Single(10) + "\r\n";
  std::string mp1 = "10 10\r\n", prn = "1, 10, 10\r\n";
  // A DAT header is a record too: header, points 2 to 98, header, point 100.
  const std::string header = "                  \r\n", point = "100000N0100000E   \r\n";
  std::string dat = header + point;
  for (int i = 2; i <= 99; ++i) {
    bin += Word(1) + Word(1000) + Word(1000);
    mps += Single(10) + Single(10) + (i == 99 ? std::string("\x01\r\n") : std::string("\r\n"));
    mp1 += "10 10\r\n";
    prn += "0, 10, 10\r\n";
    if (i >= 3 && i <= 98) dat += point;
  }
  bin += Word(kBinLineStart) + Word(1000) + Word(1000);
  mps += Single(10) + Single(10) + "\r\n";
  mp1 += "END\r\n10 10\r\n";
  prn += "1, 10, 10\r\n";
  dat += header + point;
  const PackedCodeSelection all = [] {
    PackedCodeSelection s;
    s.fill(true);
    return s;
  }();
  return {
      {"BIN", bin, ReadBinPoints},
      {"MPS", mps, ReadMpsPoints},
      {"MP1", mp1, ReadMp1Points},
      {"PRN", prn, ReadPenPointText},
      {"PKV", PackedSegment(99) + PackedSegment(1),
       [all](std::span<const uint8_t> b, BoundaryPointSink& s) { return ReadPackedSegments(b, kWorld, all, s); }},
      {"DAT", dat,
       [](std::span<const uint8_t> b, BoundaryPointSink& s) {
         return ReadFixedRecords(b, FixedRecordKind::Dat, {}, kWorld, s);
       },
       2},
  };
}

TEST(LineStartOrder, TheLineStartsBeforeItsRecordTicks) {
  for (const Case& c : Cases()) {
    EventLog events;
    const std::vector<uint8_t> bytes = Bytes(c.bytes);
    const BoundaryReadResult r = c.read(bytes, events);
    EXPECT_EQ(r.End, BoundaryReadEnd::Stopped) << c.name;
    const std::string first = std::to_string(c.firstPoint);
    EXPECT_EQ(events.log, (std::vector<std::string>{"start " + first, "point " + first, "start 100", "tick 100"}))
        << c.name;

    EventLog whole;
    whole.stopAt = -1;
    c.read(bytes, whole);
    EXPECT_EQ(whole.log,
              (std::vector<std::string>{"start " + first, "point " + first, "start 100", "tick 100", "point 100"}))
        << c.name;
  }
}

}  // namespace
}  // namespace klux
