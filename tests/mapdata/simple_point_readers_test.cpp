// The BIN, MPS, MP1 and PRN readers on hand-made bytes: line starts, cut records and numbers
// that are no place.
#include "mapdata/simple_point_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/bit_cast.h"
#include "point_recorder.h"

namespace klux {
namespace {

using test::Bytes;
using test::kDeg;
using test::PointRecorder;

// The saturated values the readers give for numbers too large, infinite or NaN.
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

// Builds little-endian reader input; each method returns *this so records chain.
struct ByteFile {
  std::vector<uint8_t> bytes;
  ByteFile& Word(int16_t v) {
    bytes.push_back(uint8_t(uint16_t(v) & 0xFF));
    bytes.push_back(uint8_t(uint16_t(v) >> 8));
    return *this;
  }
  // A BIN record is 6 bytes: the words pen, longitude, latitude, in that order.
  ByteFile& Bin(int16_t pen, int16_t lon, int16_t lat) { return Word(pen).Word(lon).Word(lat); }
  // Writes the float's bit pattern low byte first, as the MPS reader expects.
  ByteFile& Single(float v) {
    const uint32_t u = BitCast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(u >> (8 * i)));
    return *this;
  }
  // An MPS record is 8 number bytes, latitude first, then a tail that runs to its line feed.
  ByteFile& Mps(float lat, float lon, std::vector<uint8_t> tail = {13, 10}) {
    Single(lat).Single(lon);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return *this;
  }
};

// ---- BIN ----

TEST(BinPoints, PenCodesMarkLineStartsAndZeroEnds) {
  // A zero pen word ends the data: the record after it is never read, so Records is 2 and End is
  // EndMarker.
  ByteFile f;
  f.Bin(21324, -7700, 3890).Bin(1, -7690, 3895).Word(0).Bin(21324, 0, 0);
  PointRecorder r;
  BoundaryReadResult res = ReadBinPoints(f.bytes, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker);
  EXPECT_EQ(res.Records, 2);
  ASSERT_EQ(r.points.size(), 2u);
  // The words are hundredths of a degree: 3890 × 36 = 140040 arc-seconds, which is 38.9 × 3600.
  EXPECT_EQ(r.points[0].Lat, 3890 * 36);
  EXPECT_EQ(r.points[0].Lon, -7700 * 36);
  EXPECT_EQ(r.points[1].Lat, 3895 * 36);
  EXPECT_EQ(r.points[1].Lon, -7690 * 36);
  // Only pen 21324 starts a line; pen 1 continues it.
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0}));
}

TEST(BinPoints, AnyOtherPenContinuesEvenOnTheFirstRecord) {
  ByteFile f;
  // Pens 1, -1 and 21325 all continue, even on the first record. The last record checks that
  // -32768 × 36 = -1179648 does not overflow.
  f.Bin(1, 100, 100).Bin(-1, 200, 200).Bin(21325, 300, 300).Bin(21324, 400, 400).Bin(-32768, -32768, 32767);
  PointRecorder r;
  // No zero pen appears, so the data simply runs out: EndOfFile, not EndMarker.
  EXPECT_EQ(ReadBinPoints(f.bytes, r).End, BoundaryReadEnd::EndOfFile);
  ASSERT_EQ(r.points.size(), 5u);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{3}));
  EXPECT_EQ(r.points[4].Lon, -32768 * 36);
  EXPECT_EQ(r.points[4].Lat, 32767 * 36);
}

TEST(BinPoints, EveryCutKeepsOnlyWholeRecords) {
  ByteFile f;
  f.Bin(21324, 1, 1).Bin(1, 2, 2).Bin(1, 3, 3);
  // 18 bytes hold three records. A cut keeps cut / 6 points, and a leftover of 1 to 5 bytes means
  // Truncated; cut 13 gives 2 points, Truncated.
  for (size_t cut = 0; cut <= f.bytes.size(); ++cut) {
    PointRecorder r;
    BoundaryReadResult res = ReadBinPoints(std::span(f.bytes).first(cut), r);
    EXPECT_EQ(r.points.size(), cut / 6) << cut;
    EXPECT_EQ(res.End, cut % 6 == 0 ? BoundaryReadEnd::EndOfFile : BoundaryReadEnd::Truncated) << cut;
  }
}

// ---- MPS ----

TEST(MpsPoints, TailMarkStartsTheNextRecordsLine) {
  ByteFile f;
  // A tail holding a 1 byte makes the next record start a line. Records 1 and 3 have such tails,
  // so points 1 and 3 start lines as well as point 0.
  f.Mps(38.9f, -77.25f, {1, 13, 10})  // a one-point line, and the next starts anew
      .Mps(39.0f, -77.0f, {13, 10})
      .Mps(39.5f, -76.5f, {7, 1, 1, 10})
      .Mps(40.0f, -76.0f, {10});
  PointRecorder r;
  EXPECT_EQ(ReadMpsPoints(f.bytes, r).End, BoundaryReadEnd::EndOfFile);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 1, 3}));
  EXPECT_EQ(r.points[0].Lat, 140040);  // 38.9 as stored is 38.9000015
  // -77.25 is exact in float: -77.25 × 3600 = -278100.
  EXPECT_EQ(r.points[0].Lon, -278100);
  EXPECT_EQ(r.points[2].Lat, int32_t(39.5 * kDeg));
}

TEST(MpsPoints, NumbersThatAreNoPlaceLieOutsideEveryWindow) {
  ByteFile f;
  // NaN and infinity saturate as the arc-second conversion does. -3e38 saturates low, and 1e-30
  // rounds to 0.
  f.Mps(std::numeric_limits<float>::quiet_NaN(), 10.0f)
      .Mps(10.0f, std::numeric_limits<float>::infinity())
      .Mps(-3.0e38f, 1.0e-30f);
  PointRecorder r;
  ReadMpsPoints(f.bytes, r);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[0].Lat, kLowest);
  EXPECT_EQ(r.points[1].Lon, kHighest);
  EXPECT_EQ(r.points[2].Lat, kLowest);
  EXPECT_EQ(r.points[2].Lon, 0);
}

TEST(MpsPoints, CutNumbersAreDroppedAndAMissingLastLineFeedIsNot) {
  ByteFile f;
  // Record 1 is 10 bytes (with CR LF) and record 2 is 9 (CR only). A point counts once its 8
  // number bytes are there, and a missing tail is no fault. Cuts inside the numbers (1–7, 11–17)
  // are Truncated; cut 9 gives 1 point and EndOfFile.
  f.Mps(1.0f, 2.0f, {13, 10}).Mps(3.0f, 4.0f, {13});
  for (size_t cut = 0; cut <= f.bytes.size(); ++cut) {
    PointRecorder r;
    BoundaryReadResult res = ReadMpsPoints(std::span(f.bytes).first(cut), r);
    const size_t whole = cut < 8 ? 0 : cut < 18 ? 1 : 2;
    EXPECT_EQ(r.points.size(), whole) << cut;
    const bool between = cut == 0 || (cut >= 8 && cut <= 10) || cut >= 18;
    EXPECT_EQ(res.End, between ? BoundaryReadEnd::EndOfFile : BoundaryReadEnd::Truncated) << cut;
  }
}

// ---- MP1 ----

TEST(Mp1Points, ItemsThatAreNoPointBreakTheLine) {
  PointRecorder r;
  // The END line breaks the line and takes no record number: the point on the fourth line is
  // record 3.
  ReadMp1Points(Bytes("45.5 -122.7\r\n45.6 -122.6\r\nEND\r\n40.0 -105.0\r\n"), r);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 2}));
  // 45.5 × 3600 = 163800 and -122.7 × 3600 = -441720.
  EXPECT_EQ(r.points[0].Lat, 163800);
  EXPECT_EQ(r.points[0].Lon, -441720);
  EXPECT_EQ(r.points[2].Lat, 40 * kDeg);
  EXPECT_EQ(r.points[2].RecordNumber, 3);
}

// Each item between two "1 1" points that is not a point ends the line, so the second point starts
// a new one (starts {0, 1}).
TEST(Mp1Points, WhatCountsAsAPoint) {
  struct Case {
    const char* text;
    std::vector<size_t> starts;  // of the points "1 1" around the item
    size_t points;
  } cases[] = {
      {"1 1\n2 2\n", {0}, 2},
      {"1 1\n+2 2\n3 3\n", {0, 1}, 2},   // "+" is no point
      {"1 1\n.5 2\n3 3\n", {0, 1}, 2},   // nor "."
      {"1 1\n\n3 3\n", {0, 1}, 2},       // an empty line
      {"1 1\n   \n3 3\n", {0, 1}, 2},    // blanks only
      {"1 1\n45.5\n3 3\n", {0, 1}, 2},   // a number without its partner
      {"1 1\n-45.5\n3 3\n", {0, 1}, 2},
      {"1 1,2 2\n", {0}, 2},             // a comma ends an item
      {"1 1,\n2 2\n", {0, 1}, 2},        // and leaves an empty one before the line end
      {"1 1\r2 2\r\r3 3", {0, 2}, 3},    // CR alone ends lines
      {"1 1\n2 2\x1A\n3 3\n", {0}, 2},   // Ctrl-Z ends the text
      {"", {}, 0},
      {"\r\n", {}, 0},
  };
  for (const Case& c : cases) {
    PointRecorder r;
    // Each case ends as EndOfFile, including a Ctrl-Z that drops the text after it.
    EXPECT_EQ(ReadMp1Points(Bytes(c.text), r).End, BoundaryReadEnd::EndOfFile) << c.text;
    EXPECT_EQ(r.points.size(), c.points) << c.text;
    EXPECT_EQ(r.LineStarts(), c.starts) << c.text;
  }
}

// Each coordinate is read as far as its number goes. "0.0001389" is 0.50004 arc-seconds, which
// rounds up to 1.
TEST(Mp1Points, NumbersAreReadAsFarAsTheyGo) {
  struct Case {
    const char* line;
    int32_t lat, lon;
  } cases[] = {
      {"45.5 -122.7", 163800, -441720},   {"  45.5    -122.7   ", 163800, -441720},
      {"45.5\t-122.7", 163800, -441720},  {"4x5 -12y", 4 * kDeg, -12 * kDeg},
      {"1e999 -1e999", kHighest, kLowest}, {"-0 abc", 0, 0},
      {"0.0001389 0", 1, 0},
  };
  for (const Case& c : cases) {
    PointRecorder r;
    ReadMp1Points(Bytes(c.line), r);
    ASSERT_EQ(r.points.size(), 1u) << c.line;
    EXPECT_EQ(r.points[0].Lat, c.lat) << c.line;
    EXPECT_EQ(r.points[0].Lon, c.lon) << c.line;
  }
}

// ---- PRN and the rest ----

TEST(PenPointText, PenLatitudeLongitudeRecords) {
  // The same two records in four layouts. Numbers are taken three at a time whatever the
  // separators or line breaks, and blank lines at the end are ignored.
  for (const char* text : {"1, 51.5, -0.1\r\n0, 51.6, 0.0\r\n", "1 51.5 -0.1\n0 51.6 0", "1,51.5,-0.1,0,51.6,0\r\n\r\n  \r\n",
                           "  1 ,  51.5 , -0.1\r0\r51.6\r0.0\r"}) {
    PointRecorder r;
    BoundaryReadResult res = ReadPenPointText(Bytes(text), r);
    EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile) << text;
    ASSERT_EQ(r.points.size(), 2u) << text;
    // 51.5 × 3600 = 185400, -0.1 gives -360 and 51.6 gives 185760.
    EXPECT_EQ(r.points[0].Lat, 185400);
    EXPECT_EQ(r.points[0].Lon, -360);
    EXPECT_EQ(r.points[1].Lat, 185760);
    EXPECT_EQ(r.points[1].Lon, 0);
    EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0})) << text;
  }
}

// A record needs all three numbers. Running out before them, even in empty or blank text, is
// PastEnd, while Ctrl-Z ends the text as EndOfFile. "1, 2, 3, 4" delivers one point, then fails on
// the dangling 4.
TEST(PenPointText, ReadingPastTheEndIsTheFileError) {
  struct Case {
    const char* text;
    size_t points;
  } cases[] = {
      {"", 0}, {"  \r\n\r\n", 0}, {"1, 51.5", 0}, {"1, 51.5, -0.1\r\n0, 51.6", 1}, {"1, 2, 3, 4", 1},
      {"1, 2, 3\x1A 0, 4, 5", 1},
  };
  for (const Case& c : cases) {
    PointRecorder r;
    BoundaryReadResult res = ReadPenPointText(Bytes(c.text), r);
    const bool whole = std::string(c.text).find('\x1A') != std::string::npos;
    EXPECT_EQ(res.End, whole ? BoundaryReadEnd::EndOfFile : BoundaryReadEnd::PastEnd) << c.text;
    EXPECT_EQ(r.points.size(), c.points) << c.text;
  }
}

TEST(PenPointText, GarbageReadsAsFarAsItsNumbersGo) {
  PointRecorder r;
  // Each field reads as far as its number goes: "x" is 0, 1e999 saturates and "-0x10" reads as -0,
  // which gives 0.
  ReadPenPointText(Bytes("x, y, z\n2.5e1, 1e999, -1e999\n0.4 12abc -0x10\n0.5 1 1\n"), r);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.points[0].Lat, 0);
  EXPECT_EQ(r.points[1].Lat, kHighest);
  EXPECT_EQ(r.points[1].Lon, kLowest);
  EXPECT_EQ(r.points[2].Lat, 12 * kDeg);
  EXPECT_EQ(r.points[2].Lon, 0);
  // Pens are whole numbers, rounded halves to even: 25 starts a line, 0.4
  // and 0.5 do not.
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{1}));
}

// ---- shared: the record counter ----

TEST(SimplePointCounter, EveryReaderTicksAtHundredsAndStops) {
  ByteFile bin, mps;
  std::string mp1, prn;
  // 250 records in each format, with point i at longitude i degrees; BIN stores i × 100
  // hundredths.
  for (int i = 0; i < 250; ++i) {
    bin.Bin(1, int16_t(i * 100), 0);
    mps.Mps(0.0f, float(i));
    mp1 += "0 " + std::to_string(i) + "\r\n";
    prn += "0, 0, " + std::to_string(i) + "\r\n";
  }
  using Reader = BoundaryReadResult (*)(std::span<const uint8_t>, BoundaryPointSink&);
  const std::pair<Reader, std::vector<uint8_t>> readers[] = {
      {ReadBinPoints, bin.bytes}, {ReadMpsPoints, mps.bytes}, {ReadMp1Points, Bytes(mp1)}, {ReadPenPointText, Bytes(prn)}};
  for (const auto& [read, bytes] : readers) {
    PointRecorder r;
    EXPECT_EQ(read(bytes, r).Records, 250);
    // The counter ticks after each full hundred records, so 250 records give ticks 100 and 200,
    // with no tick at 250.
    EXPECT_EQ(r.ticks, (std::vector<int32_t>{100, 200}));
    ASSERT_EQ(r.points.size(), 250u);
    EXPECT_EQ(r.points[249].Lon, 249 * kDeg);
    PointRecorder stop;
    // When tick 200 says stop, the sink holds 199 points: the 200th record's point is not
    // delivered.
    stop.stopAtTick = 200;
    EXPECT_EQ(read(bytes, stop).End, BoundaryReadEnd::Stopped);
    EXPECT_EQ(stop.points.size(), 199u);
    PointRecorder early;
    // The sink refusing its third point stops reading at once, with End Stopped.
    early.stopAfterPoints = 3;
    EXPECT_EQ(read(bytes, early).End, BoundaryReadEnd::Stopped);
    EXPECT_EQ(early.points.size(), 3u);
  }
}

}  // namespace
}  // namespace klux
