// Random input for every packed, fixed-record and simple point reader: it must
// end, deliver points in record order and never read outside its buffer (the
// sanitizers watch the last).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "mapdata/simple_point_readers.h"
#include "point_recorder.h"

namespace klux {
namespace {

using test::kDeg;
using test::PointRecorder;

using Reader = std::function<BoundaryReadResult(std::span<const uint8_t>, BoundaryPointSink&)>;

std::vector<std::pair<const char*, Reader>> AllReaders() {
  static const MapWindow world{90 * kDeg, -90 * kDeg, -180 * kDeg, 360 * kDeg, true};
  static const MapWindow small{50 * kDeg, 20 * kDeg, 170 * kDeg, 20 * kDeg, true};
  static PackedCodeSelection every = [] {
    PackedCodeSelection s;
    s.fill(true);
    return s;
  }();
  static PackedCodeSelection odd = [] {
    PackedCodeSelection s{};
    for (size_t i = 1; i < s.size(); i += 2) s[i] = true;
    return s;
  }();
  static std::array<int16_t, 81> someDlg = [] {
    std::array<int16_t, 81> t{};
    for (size_t i = 0; i < t.size(); i += 3) t[i] = -1;
    return t;
  }();
  return {
      {"packed, world", [](auto d, auto& s) { return ReadPackedSegments(d, world, every, s); }},
      {"packed, small window", [](auto d, auto& s) { return ReadPackedSegments(d, small, odd, s); }},
      {"DAT", [](auto d, auto& s) { return ReadFixedRecords(d, FixedRecordKind::Dat, {}, world, s); }},
      {"GRF", [](auto d, auto& s) { return ReadFixedRecords(d, FixedRecordKind::Grf, someDlg, small, s); }},
      {"BIN", ReadBinPoints},
      {"MPS", ReadMpsPoints},
      {"MP1", ReadMp1Points},
      {"PRN", ReadPenPointText},
  };
}

// Points come in record order, and the counter never goes back.
void CheckOrder(const PointRecorder& r, const BoundaryReadResult& res, const std::string& what) {
  int32_t last = 0;
  for (const BoundaryPoint& p : r.points) {
    ASSERT_GT(p.RecordNumber, last) << what;
    last = p.RecordNumber;
  }
  EXPECT_GE(res.Records, last) << what;
  for (size_t i = 1; i < r.ticks.size(); ++i) ASSERT_GE(r.ticks[i], r.ticks[i - 1]) << what;
}

TEST(ReaderRobustness, RandomBytes) {
  std::mt19937 rng(20261212);
  for (const auto& [name, read] : AllReaders()) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> data(rng() % 300);
      for (uint8_t& b : data) b = uint8_t(rng());
      PointRecorder r;
      BoundaryReadResult res = read(data, r);
      CheckOrder(r, res, name);
      EXPECT_LE(r.points.size(), data.size()) << name;
    }
  }
}

// Bytes from the alphabet of the text formats, so that the text readers get
// past their first character and the record readers meet plausible fields.
TEST(ReaderRobustness, RandomTextOfDigitsBlanksAndLineEnds) {
  static const std::string alphabet = "0123456789          ..,,--+eED\r\n\r\n\t NSWE\x1A";
  std::mt19937 rng(4711);
  for (const auto& [name, read] : AllReaders()) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> data(rng() % 400);
      for (uint8_t& b : data) b = uint8_t(alphabet[rng() % alphabet.size()]);
      PointRecorder r;
      CheckOrder(r, read(data, r), name);
    }
  }
}

// Packed segments with small counts and random steps, cut anywhere, with the
// sink stopping at random moments.
TEST(ReaderRobustness, PlausiblePackedFilesCutAndStopped) {
  std::mt19937 rng(99);
  const MapWindow window{60 * kDeg, -60 * kDeg, -30 * kDeg, 90 * kDeg, false};
  PackedCodeSelection some{};
  for (size_t i = 0; i < some.size(); i += 2) some[i] = true;
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> data;
    const int segments = int(rng() % 6);
    for (int s = 0; s < segments; ++s) {
      const size_t count = 1 + rng() % 130;
      data.push_back(uint8_t(rng() % 4));
      data.push_back(uint8_t(count / 100));
      data.push_back(uint8_t(count % 100));
      for (int i = 0; i < 21; ++i) data.push_back(uint8_t(int8_t(int(rng() % 120) - 60)));
      for (size_t i = 1; i < count; ++i) data.push_back(uint8_t(rng()));
      for (size_t i = 1; i < count; ++i) data.push_back(uint8_t(rng()));
    }
    data.resize(data.empty() ? 0 : rng() % (data.size() + 1));
    PointRecorder r;
    r.stopAtTick = int32_t(rng() % 400);
    r.stopAfterPoints = rng() % 300;
    CheckOrder(r, ReadPackedSegments(data, window, some, r), "packed");
  }
}

}  // namespace
}  // namespace klux
