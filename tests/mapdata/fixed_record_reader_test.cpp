// The DAT and GRF reader on hand-made records: coordinates, headers, skipped lines and the
// malformed counts and cut records it must survive.
#include "mapdata/fixed_record_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "point_recorder.h"

namespace klux {
namespace {

using test::kDeg;
using test::PointRecorder;

// A GRF or DAT header: minor code in columns 8-9, count in 10-15, major in
// 19-20.
std::string Header(int major, int minor, int count) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "       %02d%6d   %02d", minor, count, major);
  return buf;
}

// A coordinate record from its 15 characters, ended by CR LF.
std::string Coord(const std::string& fifteen) { return fifteen + "   \r\n"; }

const MapWindow kWorld{90 * kDeg, -90 * kDeg, -180 * kDeg, 360 * kDeg, true};

std::array<int16_t, 81> DlgWith(std::initializer_list<int> features) {
  std::array<int16_t, 81> table{};
  for (int f : features) table[size_t(f)] = -1;
  return table;
}

BoundaryReadResult Read(const std::string& text, FixedRecordKind kind, PointRecorder& r,
                        const std::array<int16_t, 81>& dlg = {}, const MapWindow& w = kWorld) {
  const std::vector<uint8_t> bytes = test::Bytes(text);
  return ReadFixedRecords(bytes, kind, dlg, w, r);
}

TEST(FixedRecords, CoordinateRecordsInDegreesMinutesSeconds) {
  struct Case {
    const char* record;
    int32_t lat, lon;
  } cases[] = {
      {"384512N0771030W     ", 139512, -277830},
      {"384512S0771030E     ", -139512, 277830},
      {"  4512N  71030W   \r\n", 45 * 60 + 12, -(7 * kDeg + 630)},
      {"38-512N0771030W     ", 38 * kDeg - 300 + 12, -277830},
      {"3x4512Nabc1030W     ", 3 * kDeg + 2712, -630},
      {"384512n0771030w     ", 139512, 277830},  // only capitals name the hemispheres
      {"000000N1800000W     ", 0, -180 * kDeg},
      {"9E9999N0000000E     ", 9 * kDeg + 99 * 60 + 99, 0},  // fields end at their columns
  };
  for (const auto& c : cases) {
    PointRecorder r;
    Read(c.record, FixedRecordKind::Dat, r);
    ASSERT_EQ(r.points.size(), 1u) << c.record;
    EXPECT_EQ(r.points[0].Lat, c.lat) << c.record;
    EXPECT_EQ(r.points[0].Lon, c.lon) << c.record;
  }
}

TEST(FixedRecords, HeadersStartLinesAndAreCounted) {
  const std::string text = Header(60, 3, 2) + Coord("100000N0200000E") + Coord("100100N0200000E") +
                           Header(0, 0, 0) + Coord("110000N0210000E");
  for (FixedRecordKind kind : {FixedRecordKind::Dat, FixedRecordKind::Grf}) {
    PointRecorder r;
    // A DAT header never skips, whatever its columns hold; in GRF code 6003
    // and code 0 have no feature.
    BoundaryReadResult res = Read(text, kind, r, DlgWith({58}));
    if (kind == FixedRecordKind::Dat) {
      EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
      EXPECT_EQ(res.Records, 5);
      ASSERT_EQ(r.points.size(), 3u);
      EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 2}));
      EXPECT_EQ(r.points[1].RecordNumber, 3);
      EXPECT_EQ(r.points[2].RecordNumber, 5);
      EXPECT_TRUE(r.ticks.empty());
    } else {
      // The second header's line has no records, so the point after it is
      // read and starts a line of its own.
      ASSERT_EQ(r.points.size(), 1u);
      EXPECT_TRUE(r.points[0].StartsLine);
      EXPECT_EQ(r.points[0].RecordNumber, 5);
      EXPECT_EQ(r.ticks, (std::vector<int32_t>{3, 4}));
    }
  }
}

TEST(FixedRecords, GrfLinesOfUnselectedFeaturesAreSkippedByPosition) {
  std::string text = Header(60, 1, 9);  // "National boundary, land"
  for (int i = 0; i < 9; ++i) text += Coord("100000N0200000E");
  text += Header(30, 1, 40);  // "River, double line, shoreline": not checked
  for (int i = 0; i < 40; ++i) text += Coord("500000N0200000E");
  text += Header(60, 1, 2) + Coord("120000N0220000E") + Coord("120100N0220000E");
  PointRecorder r;
  BoundaryReadResult res = Read(text, FixedRecordKind::Grf, r, DlgWith({58}));
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(res.Records, 54);
  // Ten records, then the skipped line brings the counter to 51 and reading
  // goes on at byte 1021, the header of the last line.
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{51}));
  ASSERT_EQ(r.points.size(), 11u);
  EXPECT_EQ(r.points[9].Lat, 12 * kDeg);
  EXPECT_EQ(r.points[9].RecordNumber, 53);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 9}));
  // The same line is drawn once its feature is checked.
  PointRecorder all;
  Read(text, FixedRecordKind::Grf, all, DlgWith({1, 58}));
  EXPECT_EQ(all.points.size(), 51u);
}

TEST(FixedRecords, SkipCountsThatLeadNowhereEndTheFileOrCountAsNothing) {
  struct Case {
    int count;
    size_t points;
  } cases[] = {
      {999999, 0},  // past the end of the file
      {0, 2},
      {1, 1},
  };
  for (const Case& c : cases) {
    const std::string text = Header(30, 1, c.count) + Coord("100000N0200000E") + Coord("100100N0200000E");
    PointRecorder r;
    BoundaryReadResult res = Read(text, FixedRecordKind::Grf, r);
    EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile) << c.count;
    EXPECT_EQ(r.points.size(), c.points) << c.count;
  }
}

// A negative count would move backwards: the file is malformed there, and
// nothing after the header is read, whether its line is selected or not.
TEST(FixedRecords, ANegativeCountStopsTheFileAtItsHeader) {
  for (const auto& selection : {DlgWith({}), DlgWith({1, 58})}) {
    const std::string text = Coord("090000N0100000E") + Header(30, 1, -5) + Coord("100000N0200000E") +
                             Header(30, 1, 1) + Coord("100100N0200000E");
    PointRecorder r;
    BoundaryReadResult res = Read(text, FixedRecordKind::Grf, r, selection);
    EXPECT_EQ(res.End, BoundaryReadEnd::Malformed);
    EXPECT_EQ(r.points.size(), 1u);
    EXPECT_EQ(res.Records, 2);
  }
  // DAT headers carry no count.
  PointRecorder dat;
  EXPECT_EQ(Read(Header(30, 1, -5) + Coord("100000N0200000E"), FixedRecordKind::Dat, dat).End,
            BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(dat.points.size(), 1u);
}

// A last point that the end of the file cut before its hemisphere column is
// not a place: the stub 351500S0800 would be 35 S 80 E.
TEST(FixedRecords, APointCutShortAtTheEndIsDropped) {
  for (FixedRecordKind kind : {FixedRecordKind::Dat, FixedRecordKind::Grf}) {
    for (const char* stub : {"351500S0800", "351500S08000001", "3515"}) {
      PointRecorder r;
      BoundaryReadResult res =
          Read(Header(0, 0, 0) + Coord("100000N0200000E") + stub, kind, r, DlgWith({1, 58}));
      EXPECT_EQ(res.End, BoundaryReadEnd::Truncated) << stub;
      const size_t whole = std::string(stub).size() >= 15 ? 2 : 1;
      ASSERT_EQ(r.points.size(), whole) << stub;
      EXPECT_EQ(r.points.back().Lat, whole == 2 ? -(35 * kDeg + 15 * 60) : 10 * kDeg) << stub;
    }
  }
}

TEST(FixedRecords, LineStartWaitsForTheFirstPointInsideTheWindow) {
  const MapWindow window{50 * kDeg, 20 * kDeg, -130 * kDeg, 70 * kDeg, false};
  const std::string text = Header(0, 0, 0) + Coord("600000N1000000W") + Coord("610000N1000000W") +
                           Coord("400000N1000000W") + Coord("400100N1000000W") + Coord("600000N1000000W") +
                           Coord("400200N1000000W");
  PointRecorder r;
  Read(text, FixedRecordKind::Dat, r, {}, window);
  ASSERT_EQ(r.points.size(), 6u);
  // Only a header makes a line start; leaving the window and coming back is
  // the point handler's business.
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 1, 2}));
}

TEST(FixedRecords, CounterTicksAtHundredsAndCanStop) {
  std::string text = Header(0, 0, 0);
  for (int i = 0; i < 249; ++i) text += Coord("100000N0200000E");
  PointRecorder r;
  EXPECT_EQ(Read(text, FixedRecordKind::Dat, r).Records, 250);
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{100, 200}));
  PointRecorder stop;
  stop.stopAtTick = 200;
  EXPECT_EQ(Read(text, FixedRecordKind::Dat, stop).End, BoundaryReadEnd::Stopped);
  EXPECT_EQ(stop.points.size(), 198u);  // records 2..199
}

TEST(FixedRecords, CtrlZEndsTheTextAndALastShortRecordIsPadded) {
  PointRecorder r;
  BoundaryReadResult res =
      Read(Header(0, 0, 0) + Coord("100000N0200000E") + "110000N0210000W", FixedRecordKind::Dat, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::Truncated);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[1].Lon, -21 * kDeg);
  PointRecorder z;
  Read(Header(0, 0, 0) + Coord("100000N0200000E") + "\x1A" + Coord("110000N0210000E"), FixedRecordKind::Dat, z);
  EXPECT_EQ(z.points.size(), 1u);
}

TEST(FixedRecords, LinesEndingInLfAloneSlipButStayHarmless) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "384512N0771030W   \n";
  for (FixedRecordKind kind : {FixedRecordKind::Dat, FixedRecordKind::Grf}) {
    PointRecorder r;
    BoundaryReadResult res = Read(text, kind, r, DlgWith({1, 58}));
    EXPECT_TRUE(res.End == BoundaryReadEnd::EndOfFile || res.End == BoundaryReadEnd::Truncated);
    EXPECT_LE(r.points.size(), 29u);
    // 570 characters: 28 whole records and a padded last one.
    if (kind == FixedRecordKind::Dat) {
      EXPECT_EQ(res.Records, 29);
    }
  }
}

TEST(FixedRecords, EveryCutReadsWithoutHarm) {
  std::string text = Header(60, 1, 2) + Coord("100000N0200000E") + Coord("100100N0200000E") +
                     Header(30, 1, 1) + Coord("110000N0210000E") + Header(60, 1, 1) + Coord("120000N0220000E");
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    PointRecorder r;
    BoundaryReadResult res = Read(text.substr(0, cut), FixedRecordKind::Grf, r, DlgWith({58}));
    // A cut inside a skipped line is passed over with it.
    EXPECT_TRUE(res.End == BoundaryReadEnd::EndOfFile || res.End == BoundaryReadEnd::Truncated) << cut;
    if (cut % 20 == 0) {
      EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile) << cut;
    }
    EXPECT_LE(r.points.size(), 3u);
  }
}

}  // namespace
}  // namespace klux
