// The class-coded reader on file images built record by record: decoding, the end marker,
// class masks and the record counter, from memory and from a stream.
#include "mapdata/class_coded_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "point_recorder.h"

namespace klux {
namespace {

// A file image built record by record.
struct MapFile {
  std::vector<uint8_t> bytes;
  // Writes the word low byte first, so -600 is stored as 0xFDA8 and pushed as 0xA8 then 0xFD.
  MapFile& Word(int16_t v) {
    bytes.push_back(uint8_t(uint16_t(v) & 0xFF));
    bytes.push_back(uint8_t(uint16_t(v) >> 8));
    return *this;
  }
  // One record is three words (code, latitude, longitude), so six bytes.
  MapFile& Rec(int16_t code, int16_t lat, int16_t lon) { return Word(code).Word(lat).Word(lon); }
  // A line of `points` points of a class, starting at (lat, lon) minutes.
  MapFile& Line(int featureClass, int points, int16_t lat = 0, int16_t lon = 0) {
    // The first record carries the class as a multiple of 1000 (class 3 gives code 3000); each
    // later record has code 1 and steps the longitude by one minute, so Line(3, 4) from (0, 0)
    // ends at longitude 3.
    Rec(int16_t(featureClass * 1000), lat, lon);
    for (int i = 1; i < points; ++i) Rec(1, lat, int16_t(lon + i));
    return *this;
  }
  // The end marker is a single zero word, two bytes and not a whole record, which is why a
  // finished image is a multiple of six plus two.
  MapFile& End() { return Word(0); }
};

using Recorder = test::PointRecorder;

BoundaryReadResult ReadSpan(const MapFile& f, int16_t mask, Recorder& r) {
  return ReadClassCoded(std::span<const uint8_t>(f.bytes), mask, r);
}

BoundaryReadResult ReadStream(const std::vector<uint8_t>& bytes, int16_t mask, Recorder& r) {
  // The bytes are copied into a binary string stream so that the stream overload reads exactly
  // what the span overload reads.
  std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
  return ReadClassCoded(in, mask, r);
}

// Compares every field the tests check, to match points read from a span against points read from
// a stream.
bool SamePoint(const BoundaryPoint& a, const BoundaryPoint& b) {
  return a.Lat == b.Lat && a.Lon == b.Lon && a.StartsLine == b.StartsLine &&
         a.FeatureClass == b.FeatureClass && a.RecordNumber == b.RecordNumber;
}

// 3000 minutes times 60 gives 180000 arc seconds and -590 gives -35400; the code 1500 yields class
// 1.
TEST(ClassCodedReader, DecodesMinutesIntoArcSecondsWithLineStarts) {
  // 50°00'N 10°00'W to 50°10'N 9°50'W; the 500 of the first code is ignored.
  MapFile f;
  f.Rec(1500, 3000, -600).Rec(1, 3010, -590).End();
  Recorder r;
  BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker);
  EXPECT_EQ(res.Records, 2);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].Lat, 180000);
  EXPECT_EQ(r.points[0].Lon, -36000);
  EXPECT_TRUE(r.points[0].StartsLine);
  EXPECT_EQ(r.points[0].FeatureClass, 1);
  EXPECT_EQ(r.points[0].RecordNumber, 1);
  EXPECT_EQ(r.points[1].Lat, 180600);
  EXPECT_EQ(r.points[1].Lon, -35400);
  EXPECT_FALSE(r.points[1].StartsLine);
  EXPECT_EQ(r.points[1].FeatureClass, 1);
  EXPECT_EQ(r.points[1].RecordNumber, 2);
}

TEST(ClassCodedReader, NothingIsReadAfterTheEndMarker) {
  MapFile f;
  // The second line and the stray word 77 follow the marker, so only the first two records count.
  f.Line(2, 2).End().Line(3, 5).Word(77);  // garbage after the marker
  Recorder r;
  BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker);
  EXPECT_EQ(res.Records, 2);
  EXPECT_EQ(r.points.size(), 2u);
}

TEST(ClassCodedReader, ExtremeCoordinatesPassUnchanged) {
  MapFile f;
  // All three records are delivered, so -999 and 999 do not end the class-8 line begun by 8999,
  // and 32767 and -32768 minutes are scaled by 60 without clamping.
  f.Rec(8999, 5400, 10800).Rec(-999, -5400, -10800).Rec(999, 32767, -32768).End();
  Recorder r;
  ReadSpan(f, AllClassesMask, r);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[0].FeatureClass, 8);
  EXPECT_EQ(r.points[0].Lat, 324000);
  EXPECT_EQ(r.points[0].Lon, 648000);
  EXPECT_EQ(r.points[1].Lat, -324000);
  EXPECT_EQ(r.points[1].Lon, -648000);
  EXPECT_EQ(r.points[2].Lat, 32767 * 60);
  EXPECT_EQ(r.points[2].Lon, -32768 * 60);
}

TEST(ClassMasks, BitsAndKinds) {
  // Classes 1 to 8 use bits 1 to 8 and bit 0 is unused, so the bits sum to 2 + 4 + ... + 256 =
  // 510, which is AllClassesMask.
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(ClassBit(c), 1 << c) << c;
  // Out-of-range classes give 0, including 32, where a plain shift of an int would overflow.
  for (int c : {-1, 0, 9, 32}) EXPECT_EQ(ClassBit(c), 0) << c;
  int sum = 0;
  for (int c = 1; c <= 8; ++c) sum += ClassBit(c);
  EXPECT_EQ(sum, AllClassesMask);

  struct Case {
    const char* name;
    std::optional<ClassCodedKind> kind;
  };
  // The cases show that the kind ignores case and any drive or path, that a bare "MAP" still
  // counts, and that "AP", the empty name and a .PKD name give no class-coded kind.
  const Case cases[] = {
      {"C:\\KLUX4.MAP", ClassCodedKind::Map}, {"WORLD.ALL", ClassCodedKind::All},
      {"A:\\X.CCI", ClassCodedKind::Cci},     {"cities.pnt", ClassCodedKind::Pnt},
      {"C:\\COAST.PKD", std::nullopt},        {"MAP", ClassCodedKind::Map},
      {"AP", std::nullopt},                   {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassCodedKindOf(c.name), c.kind) << c.name;

  // A Pnt file reads every class whatever mask is requested, while the other kinds pass the mask
  // through unchanged, 0 included.
  EXPECT_EQ(ReadingClassMask(ClassCodedKind::Pnt, 0), AllClassesMask);
  EXPECT_EQ(ReadingClassMask(ClassCodedKind::Pnt, 2), AllClassesMask);
  for (ClassCodedKind k : {ClassCodedKind::Map, ClassCodedKind::All, ClassCodedKind::Cci}) {
    EXPECT_EQ(ReadingClassMask(k, 378), 378);
    EXPECT_EQ(ReadingClassMask(k, 0), 0);
  }
}

TEST(ClassMasks, SelectWhichLinesAreDelivered) {
  // One two-point line of each class, in the order of the default map.
  MapFile f;
  // Eight two-point lines make 16 records, which every case below counts.
  for (int c : {1, 5, 6, 7, 2, 4, 3, 8}) f.Line(c, 2);
  f.End();

  struct Case {
    int16_t mask;
    std::vector<int> classes;
  };
  const Case cases[] = {
      {AllClassesMask, {1, 5, 6, 7, 2, 4, 3, 8}},
      {510 - 4 - 128, {1, 5, 6, 4, 3, 8}},  // "Countries" and "Rivers" off
      {2, {1}},
      {256, {8}},
      {1 | 512 | 1024, {}},  // bits that belong to no class
      {0, {}},
  };
  for (const Case& c : cases) {
    Recorder r;
    BoundaryReadResult res = ReadSpan(f, c.mask, r);
    EXPECT_EQ(res.Records, 16) << c.mask;  // skipped records still count
    std::vector<int> expected;
    // Each selected class contributes the two points of its line.
    for (int cls : c.classes) expected.insert(expected.end(), {cls, cls});
    EXPECT_EQ(r.Classes(), expected) << c.mask;
    // Every delivered line begins with a line start, also after a skipped one.
    for (size_t i = 0; i < r.points.size(); ++i)
      EXPECT_EQ(r.points[i].StartsLine, i % 2 == 0) << c.mask << " point " << i;
  }
}

TEST(ClassMasks, PointFileIsReadWhole) {
  MapFile f;
  f.Line(7, 2).Line(2, 2).End();
  Recorder r;
  // The requested mask of 0 is overridden for a Pnt file, so both lines arrive in file order.
  ReadSpan(f, ReadingClassMask(ClassCodedKind::Pnt, 0), r);
  EXPECT_EQ(r.Classes(), (std::vector<int>{7, 7, 2, 2}));
}

TEST(RecordCounter, TicksEveryHundredRecordsSelectedOrNot) {
  MapFile f;
  // 130 + 120 = 250 records: the counter ticks at 100 and 200 even with mask 0, when nothing at
  // all is delivered.
  f.Line(7, 130).Line(1, 120).End();  // 250 records
  for (int16_t mask : {int16_t(AllClassesMask), int16_t(2), int16_t(0)}) {
    Recorder r;
    BoundaryReadResult res = ReadSpan(f, mask, r);
    EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker);
    EXPECT_EQ(res.Records, 250);
    EXPECT_EQ(r.ticks, (std::vector<int32_t>{100, 200})) << mask;
  }
}

TEST(RecordCounter, StopAtATickEndsBeforeThatRecordIsDelivered) {
  MapFile f;
  f.Line(1, 250).End();
  Recorder r;
  r.stopAtTick = 200;
  // The tick for record 200 comes before that record is delivered, so 199 points arrive while
  // Records still counts 200.
  BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::Stopped);
  EXPECT_EQ(res.Records, 200);
  EXPECT_EQ(r.points.size(), 199u);
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{100, 200}));

  // Also while only skipped records pass by.
  Recorder skipped;
  skipped.stopAtTick = 100;
  // With mask 0 nothing is delivered, yet the stop at tick 100 still ends the read with 100
  // records.
  res = ReadSpan(f, 0, skipped);
  EXPECT_EQ(res.End, BoundaryReadEnd::Stopped);
  EXPECT_EQ(res.Records, 100);
}

TEST(RecordCounter, ALineIsStartedBeforeItsRecordTicks) {
  // Record 100 starts a selected line of class 1; record 200 starts a line of
  // class 7, which is not selected.
  MapFile f;
  // Record 100 starts the second class-1 line and record 200 starts the class-7 line; mask 2 below
  // selects class 1 only.
  f.Line(1, 99).Line(1, 100).Line(7, 50).End();
  struct Events : BoundaryPointSink {
    std::vector<std::string> log;
    void StartLine(const BoundaryPoint& p) override { log.push_back("start " + std::to_string(p.RecordNumber)); }
    bool Point(const BoundaryPoint& p) override {
      // Only line starts are logged, to keep the expected log short.
      if (p.StartsLine) log.push_back("point " + std::to_string(p.RecordNumber));
      return true;
    }
    bool KeepReading(int32_t counter) override {
      log.push_back("tick " + std::to_string(counter));
      return counter != stopAt;
    }
    int32_t stopAt = 100;
  } events;
  BoundaryReadResult res = ReadClassCoded(std::span<const uint8_t>(f.bytes), 2, events);
  EXPECT_EQ(res.End, BoundaryReadEnd::Stopped);
  // StartLine for record 100 is logged before its tick, and stopping at that tick keeps Point from
  // being called for it.
  EXPECT_EQ(events.log, (std::vector<std::string>{"start 1", "point 1", "start 100", "tick 100"}));

  events.log.clear();
  events.stopAt = -1;
  MapFile g;
  g.Line(1, 199).Line(7, 1).End();
  ReadClassCoded(std::span<const uint8_t>(g.bytes), 2, events);
  // Record 200 starts an unselected class-7 line, so no start is logged and only its tick appears.
  EXPECT_EQ(events.log, (std::vector<std::string>{"start 1", "point 1", "tick 100", "tick 200"}));
}

TEST(RecordCounter, SinkCanStopAtAnyPoint) {
  MapFile f;
  f.Line(1, 10).End();
  Recorder r;
  r.stopAfterPoints = 3;
  BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::Stopped);
  EXPECT_EQ(r.points.size(), 3u);
  // The record whose point the sink refused is still counted, so Records is 3 and not 2.
  EXPECT_EQ(res.Records, 3);
}

TEST(OpenCases, CodesWithoutAClassHideTheirLineOnly) {
  for (int16_t bad : {int16_t(9000), int16_t(9999), int16_t(32767), int16_t(-1000),
                      int16_t(-1500), int16_t(-32768)}) {
    MapFile f;
    // Records: two for the class-1 line, three for the hidden line (the bad code, then 1 and -5),
    // and two for the class-6 line, seven in all; the class-6 start is record 6 and still arrives
    // as a line start.
    f.Line(1, 2).Rec(bad, 100, 100).Rec(1, 101, 101).Rec(-5, 102, 102).Line(6, 2).End();
    Recorder r;
    BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
    EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker) << bad;
    EXPECT_EQ(res.Records, 7) << bad;
    EXPECT_EQ(r.Classes(), (std::vector<int>{1, 1, 6, 6})) << bad;
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_TRUE(r.points[2].StartsLine);
    EXPECT_EQ(r.points[2].RecordNumber, 6);
  }
}

TEST(OpenCases, PointsBeforeTheFirstLineStartAreCountedOnly) {
  MapFile f;
  // Neither continuation record has a line start before it, so they are counted but not delivered.
  f.Rec(1, 10, 10).Rec(-3, 11, 11).Line(4, 2).End();
  Recorder r;
  BoundaryReadResult res = ReadSpan(f, AllClassesMask, r);
  EXPECT_EQ(res.Records, 4);
  EXPECT_EQ(r.Classes(), (std::vector<int>{4, 4}));
}

TEST(BadInput, EveryCutOfAFileIsReadUpToItsLastWholeRecord) {
  MapFile f;
  f.Line(1, 3).Line(7, 2).End();  // 5 records, 32 bytes
  for (size_t len = 0; len <= f.bytes.size(); ++len) {
    std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.begin() + std::ptrdiff_t(len));
    Recorder fromSpan, fromStream;
    BoundaryReadResult a = ReadClassCoded(std::span<const uint8_t>(cut), AllClassesMask, fromSpan);
    BoundaryReadResult b = ReadStream(cut, AllClassesMask, fromStream);
    // len / 6 gives the whole records, capped at 5 because the marker is not one; for example 20
    // bytes give 3 records and Truncated, 30 give 5 and EndOfFile, 31 give 5 and Truncated, and 32
    // give EndMarker.
    const int32_t whole = int32_t(std::min<size_t>(len / 6, 5));
    BoundaryReadEnd expected = len == f.bytes.size() ? BoundaryReadEnd::EndMarker
                             : len % 6 == 0        ? BoundaryReadEnd::EndOfFile
                                                   : BoundaryReadEnd::Truncated;
    EXPECT_EQ(a.End, expected) << len;
    EXPECT_EQ(a.Records, whole) << len;
    EXPECT_EQ(fromSpan.points.size(), size_t(whole)) << len;
    EXPECT_EQ(b.End, a.End) << len;
    EXPECT_EQ(b.Records, a.Records) << len;
    EXPECT_EQ(fromStream.points.size(), fromSpan.points.size()) << len;
  }
}

TEST(BadInput, RandomBytesNeverOverrunOrMisbehave) {
  // A fixed seed makes every round repeat the same bytes.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes(rng() % 700);
    for (auto& b : bytes) b = uint8_t(rng());
    // Half the buffers avoid zero codes, so they run to the end of the data.
    if (round % 2)
      for (size_t i = 0; i + 1 < bytes.size(); i += 6)
        if (bytes[i] == 0 && bytes[i + 1] == 0) bytes[i] = 1;
    Recorder fromSpan, fromStream;
    BoundaryReadResult a = ReadClassCoded(std::span<const uint8_t>(bytes), AllClassesMask, fromSpan);
    BoundaryReadResult b = ReadStream(bytes, AllClassesMask, fromStream);
    // Each counted record must lie within the buffer, and each delivered point must have a class
    // from 1 to 8 and whole-minute coordinates, multiples of 60.
    ASSERT_LE(size_t(a.Records) * 6, bytes.size()) << round;
    ASSERT_LE(fromSpan.points.size(), size_t(a.Records)) << round;
    for (const auto& p : fromSpan.points) {
      ASSERT_GE(p.FeatureClass, 1);
      ASSERT_LE(p.FeatureClass, 8);
      ASSERT_EQ(p.Lat % 60, 0);
      ASSERT_EQ(p.Lon % 60, 0);
    }
    ASSERT_EQ(b.End, a.End) << round;
    ASSERT_EQ(b.Records, a.Records) << round;
    ASSERT_EQ(fromStream.points.size(), fromSpan.points.size()) << round;
    for (size_t i = 0; i < fromSpan.points.size(); ++i)
      ASSERT_TRUE(SamePoint(fromSpan.points[i], fromStream.points[i])) << round << " " << i;
  }
}

TEST(StreamInput, RecordsAcrossBlockBoundariesAndFromTheStreamPosition) {
  MapFile f;
  // 40 lines of 250 records make 10000 records, and 60000 bytes plus the two-byte marker make
  // 60002.
  for (int i = 0; i < 40; ++i) f.Line(1 + i % 8, 250, int16_t(i), int16_t(-i));
  f.End();  // 10000 records, 60002 bytes: several blocks, records straddle them
  Recorder fromSpan, fromStream;
  BoundaryReadResult a = ReadSpan(f, AllClassesMask, fromSpan);
  BoundaryReadResult b = ReadStream(f.bytes, AllClassesMask, fromStream);
  EXPECT_EQ(a.Records, 10000);
  EXPECT_EQ(b.End, BoundaryReadEnd::EndMarker);
  EXPECT_EQ(b.Records, 10000);
  ASSERT_EQ(fromStream.points.size(), fromSpan.points.size());
  for (size_t i = 0; i < fromSpan.points.size(); ++i)
    ASSERT_TRUE(SamePoint(fromSpan.points[i], fromStream.points[i])) << i;

  // An odd prefix that the caller has already read past.
  std::string text = "X";
  text.append(f.bytes.begin(), f.bytes.end());
  std::istringstream in(text, std::ios::binary);
  // Consuming the "X" leaves the stream one byte in, so the reader must start at the current
  // position and not at the stream's beginning.
  in.get();
  Recorder shifted;
  EXPECT_EQ(ReadClassCoded(in, AllClassesMask, shifted).Records, 10000);
}

// The default world map as shipped.
TEST(DefaultWorldMap, DecodesCompletelyWithEveryPointOnTheGlobe) {
  // The shipped map is found under the directory that KLUX_SOURCE_DIR names.
  std::ifstream in(std::string(KLUX_SOURCE_DIR) + "/data/KLUX4.MAP", std::ios::binary);
  ASSERT_TRUE(in) << "data/KLUX4.MAP missing";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  struct Checker : BoundaryPointSink {
    // Per class it counts lines, lines of fewer than two points, points beyond 324000 or 648000
    // arc seconds (90 and 180 degrees), and points that repeat the one before within a line.
    std::array<int, 9> linesOfClass{};
    int pointsInLine = 0, shortLines = 0, outside = 0, repeats = 0;
    BoundaryPoint last;
    bool Point(const BoundaryPoint& p) override {
      if (p.StartsLine) {
        // The test on last.RecordNumber keeps the very first line start from being scored as the
        // end of a short line.
        if (last.RecordNumber && pointsInLine < 2) ++shortLines;
        ++linesOfClass[size_t(p.FeatureClass)];
        pointsInLine = 0;
      } else if (p.Lat == last.Lat && p.Lon == last.Lon) {
        ++repeats;
      }
      ++pointsInLine;
      if (p.Lat < -324000 || p.Lat > 324000 || p.Lon < -648000 || p.Lon > 648000) ++outside;
      last = p;
      return true;
    }
  } check;
  BoundaryReadResult res = ReadClassCoded(std::span<const uint8_t>(bytes), AllClassesMask, check);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndMarker);
  EXPECT_EQ(size_t(res.Records) * 6 + 2, bytes.size());  // the marker is the last word
  EXPECT_EQ(check.outside, 0);
  EXPECT_EQ(check.repeats, 0);
  EXPECT_EQ(check.shortLines, 0);
  // The last line is never closed by a following start, so its length is checked here after
  // reading.
  EXPECT_GE(check.pointsInLine, 2);
  for (int c = 1; c <= 8; ++c) EXPECT_GT(check.linesOfClass[size_t(c)], 0) << "class " << c;
  // Every record belongs to a selected line, so nothing was skipped.
  EXPECT_GT(res.Records, 50000);
  EXPECT_LT(bytes.size(), 2u << 20);
}

}  // namespace
}  // namespace klux
