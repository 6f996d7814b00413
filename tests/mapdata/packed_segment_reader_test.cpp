// The packed segment reader on file images built segment by segment: coordinates, counts,
// selected codes, boxes outside the window and stopping.
#include "mapdata/packed_segment_reader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "point_recorder.h"

namespace klux {
namespace {

using test::kDeg;
using test::PointRecorder;

struct LatLon {
  int32_t lat, lon;  // arc-seconds
};

// A file image built segment by segment.
struct PackedFile {
  std::vector<uint8_t> bytes;

  void Byte(int v) { bytes.push_back(uint8_t(int8_t(v))); }
  // Degrees, minutes and seconds all carry the sign of the value.
  void Lon(int32_t sec) {
    const int32_t deg = sec / 3600, min = sec % 3600 / 60, s = sec % 60;
    Byte(deg / 2), Byte(deg % 2), Byte(min), Byte(s);
  }
  void Lat(int32_t sec) { Byte(sec / 3600), Byte(sec % 3600 / 60), Byte(sec % 60); }
  void Head(uint8_t code, size_t count) {
    bytes.push_back(code);
    bytes.push_back(uint8_t(count / 100));
    bytes.push_back(uint8_t(count % 100));
  }
  // A segment whose box is the points' own extent unless one is given.
  PackedFile& Segment(uint8_t code, const std::vector<LatLon>& points) {
    int32_t s = points[0].lat, n = s, w = points[0].lon, e = w;
    for (const LatLon& p : points) s = std::min(s, p.lat), n = std::max(n, p.lat), w = std::min(w, p.lon), e = std::max(e, p.lon);
    return Segment(code, points, {s, w}, {n, e});
  }
  PackedFile& Segment(uint8_t code, const std::vector<LatLon>& points, LatLon southWest, LatLon northEast) {
    Head(code, points.size());
    Lon(southWest.lon), Lat(southWest.lat), Lon(northEast.lon), Lat(northEast.lat);
    Lon(points[0].lon), Lat(points[0].lat);
    for (size_t i = 1; i < points.size(); ++i) {
      Byte(points[i].lon - points[i - 1].lon);
      Byte(points[i].lat - points[i - 1].lat);
    }
    return *this;
  }
};

// A line of `count` points going east one arc-second at a time.
std::vector<LatLon> EastwardLine(size_t count, LatLon from) {
  std::vector<LatLon> points;
  for (size_t i = 0; i < count; ++i) points.push_back({from.lat, from.lon + int32_t(i)});
  return points;
}

PackedCodeSelection All() {
  PackedCodeSelection s;
  s.fill(true);
  return s;
}

const MapWindow kWorld{90 * kDeg, -90 * kDeg, -180 * kDeg, 360 * kDeg, true};

BoundaryReadResult Read(const PackedFile& f, PointRecorder& r, const MapWindow& w = kWorld,
                        const PackedCodeSelection& sel = All()) {
  return ReadPackedSegments(f.bytes, w, sel, r);
}

TEST(PackedSegments, FirstPointInFullThenSteps) {
  PackedFile f;
  f.Segment(1, {{38 * kDeg + 50, -77 * kDeg - 30}, {38 * kDeg + 60, -77 * kDeg - 100}, {38 * kDeg - 68, -77 * kDeg + 27}});
  f.Segment(2, {{-10 * kDeg, 170 * kDeg}});
  EXPECT_EQ(f.bytes.size(), 24u + 2 * 2 + 24u);  // one point: no steps
  PointRecorder r;
  BoundaryReadResult res = Read(f, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(res.Records, 4);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.points[0].Lat, 38 * kDeg + 50);
  EXPECT_EQ(r.points[0].Lon, -77 * kDeg - 30);
  EXPECT_EQ(r.points[1].Lon, -77 * kDeg - 100);
  EXPECT_EQ(r.points[2].Lat, 38 * kDeg - 68);
  EXPECT_EQ(r.points[2].Lon, -77 * kDeg + 27);
  EXPECT_EQ(r.points[3].Lat, -10 * kDeg);
  EXPECT_EQ(r.points[3].Lon, 170 * kDeg);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 3}));
  EXPECT_EQ(r.points[3].RecordNumber, 4);
  EXPECT_TRUE(r.ticks.empty());
}

TEST(PackedSegments, CoordinateBytesAreSignedAndOnlyTheirSumCounts) {
  struct Case {
    std::vector<int> lon;  // four bytes
    std::vector<int> lat;  // three bytes
    int32_t lonSec, latSec;
  } cases[] = {
      {{90, 0, 0, 0}, {-10, -30, 0}, 180 * kDeg, -(10 * kDeg + 30 * 60)},
      {{-90, 0, 0, 0}, {89, 59, 59}, -180 * kDeg, 90 * kDeg - 1},
      {{-38, -1, -10, -30}, {0, 0, -1}, -(77 * kDeg + 630), -1},
      {{10, -1, 70, -128}, {1, -61, 127}, 19 * kDeg + 4200 - 128, 3600 - 3660 + 127},
      {{127, 127, 127, 127}, {127, 127, 127}, 381 * kDeg + 127 * 61, 127 * 3661},
  };
  for (const Case& c : cases) {
    PackedFile f;
    f.Head(0, 1);
    // A box beyond the whole globe: west and south as small as the bytes go,
    // east and north as large.
    for (int i = 0; i < 7; ++i) f.Byte(-128);
    for (int i = 0; i < 7; ++i) f.Byte(127);
    for (int v : c.lon) f.Byte(v);
    for (int v : c.lat) f.Byte(v);
    PointRecorder r;
    PackedCodeSelection sel = All();
    MapWindow anything{INT32_MAX, INT32_MIN, INT32_MIN / 2, INT32_MAX, false};
    Read(f, r, anything, sel);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].Lon, c.lonSec);
    EXPECT_EQ(r.points[0].Lat, c.latSec);
  }
}

TEST(PackedSegments, CountIsHighTimesHundredPlusLow) {
  PackedFile f;
  f.Segment(1, EastwardLine(307, {10 * kDeg, 10 * kDeg}));
  f.Segment(1, {{-5 * kDeg, -5 * kDeg}});
  EXPECT_EQ(f.bytes[1], 3);
  EXPECT_EQ(f.bytes[2], 7);
  PointRecorder r;
  EXPECT_EQ(Read(f, r).End, BoundaryReadEnd::EndOfFile);
  ASSERT_EQ(r.points.size(), 308u);
  EXPECT_EQ(r.points[306].Lon, 10 * kDeg + 306);
  EXPECT_EQ(r.points[307].Lat, -5 * kDeg);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 307}));
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{100, 200, 300}));
}

TEST(PackedSegments, UnselectedCodesArePassedOverButCounted) {
  PackedFile f;
  f.Segment(7, EastwardLine(150, {0, 0}));
  f.Segment(9, EastwardLine(60, {kDeg, kDeg}));
  f.Segment(7, EastwardLine(3, {2 * kDeg, 2 * kDeg}));
  PackedCodeSelection sel{};
  sel[9] = true;
  PointRecorder r;
  BoundaryReadResult res = Read(f, r, kWorld, sel);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  EXPECT_EQ(res.Records, 213);
  ASSERT_EQ(r.points.size(), 60u);
  EXPECT_EQ(r.points[0].Lat, kDeg);
  EXPECT_TRUE(r.points[0].StartsLine);
  EXPECT_EQ(r.points[0].RecordNumber, 151);
  // Each skipped segment is shown at once; the read one at its 200th record.
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{150, 200, 213}));
}

TEST(PackedSegments, BoxesOutsideTheWindowArePassedOver) {
  const MapWindow window{50 * kDeg, 20 * kDeg, -130 * kDeg, 70 * kDeg, false};  // 130 W to 60 W
  struct Case {
    LatLon southWest, northEast;
    bool read;
  } cases[] = {
      {{30 * kDeg, -100 * kDeg}, {40 * kDeg, -90 * kDeg}, true},
      {{51 * kDeg, -100 * kDeg}, {60 * kDeg, -90 * kDeg}, false},   // north of it
      {{10 * kDeg, -100 * kDeg}, {19 * kDeg, -90 * kDeg}, false},   // south
      {{30 * kDeg, -59 * kDeg}, {40 * kDeg, -50 * kDeg}, false},    // east
      {{30 * kDeg, -150 * kDeg}, {40 * kDeg, -131 * kDeg}, false},  // west
      {{50 * kDeg, -60 * kDeg}, {60 * kDeg, -50 * kDeg}, true},     // touches a corner
      {{0, -170 * kDeg}, {80 * kDeg, 170 * kDeg}, true},            // around it
  };
  for (const Case& c : cases) {
    PackedFile f;
    f.Segment(1, {{35 * kDeg, -95 * kDeg}, {35 * kDeg, -94 * kDeg + 100}}, c.southWest, c.northEast);
    PointRecorder r;
    Read(f, r, window);
    EXPECT_EQ(r.points.size(), c.read ? 2u : 0u) << c.southWest.lat << " " << c.southWest.lon;
    EXPECT_EQ(r.ticks.size(), c.read ? 0u : 1u);
  }
}

TEST(PackedSegments, BoxAcrossTheWestEdgeOfAWrappedWindowIsRead) {
  const MapWindow window{80 * kDeg, -80 * kDeg, 170 * kDeg, 20 * kDeg, true};  // 170 E to 170 W
  PackedFile f;
  // 165 E to 175 W: relative west 355 degrees, relative east 15.
  f.Segment(1, {{0, 165 * kDeg}, {0, 165 * kDeg + 100}}, {-1 * kDeg, 165 * kDeg}, {kDeg, -175 * kDeg});
  // 150 E to 160 E lies wholly west of the window.
  f.Segment(1, {{0, 150 * kDeg}}, {0, 150 * kDeg}, {0, 160 * kDeg});
  PointRecorder r;
  Read(f, r, window);
  // Points outside the window are delivered; the window test drops them.
  EXPECT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.ticks, (std::vector<int32_t>{3}));
}

TEST(PackedSegments, StopsWhenAskedAtATickOrAPoint) {
  PackedFile f;
  f.Segment(7, EastwardLine(40, {0, 0}));
  f.Segment(1, EastwardLine(250, {kDeg, kDeg}));
  PackedCodeSelection sel{};
  sel[1] = true;
  {
    PointRecorder r;
    r.stopAtTick = 100;
    BoundaryReadResult res = Read(f, r, kWorld, sel);
    EXPECT_EQ(res.End, BoundaryReadEnd::Stopped);
    EXPECT_EQ(r.points.size(), 59u);  // records 41..99; the 100th is not delivered
  }
  {
    PointRecorder r;
    r.stopAtTick = 40;  // Esc seen right after the skipped segment
    EXPECT_EQ(Read(f, r, kWorld, sel).End, BoundaryReadEnd::Stopped);
    EXPECT_TRUE(r.points.empty());
  }
  {
    PointRecorder r;
    r.stopAfterPoints = 5;
    EXPECT_EQ(Read(f, r, kWorld, sel).End, BoundaryReadEnd::Stopped);
    EXPECT_EQ(r.points.size(), 5u);
  }
}

// An empty segment is its head alone: passed over, and every segment after
// it is read.
TEST(PackedSegments, EmptySegmentsArePassedOver) {
  PackedFile f;
  f.Segment(1, EastwardLine(3, {0, 0}));
  f.bytes.resize(f.bytes.size() + 48, 0);  // two empty segments of zero bytes
  const size_t empty = f.bytes.size();
  f.Segment(1, EastwardLine(1, {kDeg, 0}));
  f.bytes[empty + 1] = f.bytes[empty + 2] = 0;  // and one with a box and a point, but no count
  f.Segment(1, EastwardLine(3, {kDeg, 0}));
  PointRecorder r;
  BoundaryReadResult res = Read(f, r);
  EXPECT_EQ(res.End, BoundaryReadEnd::EndOfFile);
  ASSERT_EQ(r.points.size(), 6u);
  EXPECT_EQ(r.LineStarts(), (std::vector<size_t>{0, 3}));
  EXPECT_EQ(r.points[3].Lat, kDeg);
  EXPECT_EQ(res.Records, 6);
  EXPECT_EQ(r.ticks.size(), 3u);  // Esc is polled at each empty segment
  // Zero bytes that pad a file end it as an empty segment, or a cut one.
  PackedFile padded;
  padded.Segment(1, EastwardLine(3, {0, 0}));
  padded.bytes.resize(padded.bytes.size() + 30, 0);
  PointRecorder p;
  EXPECT_EQ(Read(padded, p).End, BoundaryReadEnd::Truncated);
  EXPECT_EQ(p.points.size(), 3u);
}

TEST(PackedSegments, EveryCutDeliversOnlyWholePoints) {
  PackedFile f;
  f.Segment(1, EastwardLine(5, {0, 0}));
  f.Segment(2, EastwardLine(4, {kDeg, kDeg}));
  PackedCodeSelection sel = All();
  sel[2] = false;  // the second is skipped, cut or not
  const size_t first = 24 + 2 * 4;
  for (size_t cut = 0; cut <= f.bytes.size(); ++cut) {
    std::vector<uint8_t> part(f.bytes.begin(), f.bytes.begin() + long(cut));
    PointRecorder r;
    BoundaryReadResult res = ReadPackedSegments(part, kWorld, sel, r);
    const size_t whole = cut < 24 ? 0 : std::min<size_t>(5, 1 + (cut - 24) / 2);
    EXPECT_EQ(r.points.size(), whole) << cut;
    const bool atBoundary = cut == 0 || cut == first || cut == f.bytes.size();
    EXPECT_EQ(res.End, atBoundary ? BoundaryReadEnd::EndOfFile : BoundaryReadEnd::Truncated) << cut;
  }
}

}  // namespace
}  // namespace klux
