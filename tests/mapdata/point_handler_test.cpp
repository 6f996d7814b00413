// The window test and the line rules between the readers and the projection.
#include "mapdata/point_handler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klux {
namespace {

constexpr int32_t D = 3600;  // arc-seconds per degree

struct Projected {
  double lat, lon;
  int pen;  // as a line sees it: 1 starts a line
};

class RecordingTarget : public BoundaryTarget {
 public:
  void Project(double lat, double lon, int& pen, int& restart) override {
    int effective = pen;
    if (restart == 3 || pen == 1) {
      effective = 1;
      restart = 0;
    }
    points.push_back({lat, lon, effective});
    if (lon > hideBeyond) pen = 3;
  }
  void EndOutputLine() override { ++lineEnds; }
  std::vector<Projected> points;
  int lineEnds = 0;
  double hideBeyond = 1e9;
};

// One record as a reader hands it over: the line start of a point that
// begins a line, then the point.
void Deliver(BoundaryPointHandler& handler, int32_t lat, int32_t lon, bool startsLine) {
  BoundaryPoint point;
  point.Lat = lat;
  point.Lon = lon;
  point.StartsLine = startsLine;
  if (startsLine) handler.LineStart(point);
  handler.HandlePoint(point);
}

MapWindow Window(double north, double south, double west, double eastRel, bool wrapped) {
  return {int32_t(north * D), int32_t(south * D), int32_t(west * D), int32_t(eastRel * D), wrapped};
}

TEST(WindowTest, PlainAndWrappedLongitudes) {
  MapWindow wrapped = Window(80, -80, 170, 20, true);  // 170 E to 170 W
  int32_t lon = -175 * D;
  EXPECT_TRUE(WindowTest(wrapped, 0, lon));
  EXPECT_EQ(lon, 15 * D);
  lon = 175 * D;
  EXPECT_TRUE(WindowTest(wrapped, 0, lon));
  EXPECT_EQ(lon, 5 * D);
  lon = 0;
  EXPECT_FALSE(WindowTest(wrapped, 0, lon));
  MapWindow plain = Window(60, 20, -130, 70, false);
  struct Case {
    double lat, lon;
    bool inside;
  } cases[] = {{40, -100, true}, {60, -130, true}, {20, -60, true}, {61, -100, false},
               {40, -131, false}, {40, -59, false}, {19.99, -100, false}};
  for (const auto& c : cases) {
    int32_t l = int32_t(c.lon * D);
    EXPECT_EQ(WindowTest(plain, int32_t(c.lat * D), l), c.inside) << c.lat << " " << c.lon;
  }
  int32_t wild = INT32_MIN;  // corrupt data: no overflow, simply outside
  EXPECT_FALSE(WindowTest(wrapped, 0, wild));
}

TEST(BoundaryPointHandler, LineAcrossTheDateLineInsideTheWindowIsNotBroken) {
  RecordingTarget t;
  BoundaryPointHandler h(Window(80, -80, 170, 20, true), t);
  h.StartFile(1);
  Deliver(h, 0, 175 * D, true);
  Deliver(h, 0, 179 * D, false);
  Deliver(h, 0, -179 * D, false);
  Deliver(h, 0, -175 * D, false);
  ASSERT_EQ(t.points.size(), 4u);
  EXPECT_EQ(t.points[0].pen, 1);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(t.points[i].pen, 0) << i;
  EXPECT_DOUBLE_EQ(t.points[3].lon, 15);
}

TEST(BoundaryPointHandler, LeavingAndReenteringBreaksTheLine) {
  RecordingTarget t;
  BoundaryPointHandler h(Window(60, 20, -130, 70, false), t);
  h.StartFile(1);
  Deliver(h, 40 * D, -100 * D, true);
  Deliver(h, 40 * D, -90 * D, false);
  Deliver(h, 70 * D, -90 * D, false);  // outside: never projected
  Deliver(h, 40 * D, -80 * D, false);  // back: a new line
  Deliver(h, 40 * D, -70 * D, false);
  ASSERT_EQ(t.points.size(), 4u);
  EXPECT_EQ(t.points[0].pen, 1);
  EXPECT_EQ(t.points[1].pen, 0);
  EXPECT_EQ(t.points[2].pen, 1);
  EXPECT_EQ(t.points[3].pen, 0);
  EXPECT_GE(t.lineEnds, 2);
}

TEST(BoundaryPointHandler, JumpsOfMoreThan340Degrees) {
  // A world window: the western edge at 180 W.
  RecordingTarget t;
  BoundaryPointHandler h(Window(90, -90, -180, 360, false), t);
  h.StartFile(1);
  Deliver(h, 0, -179 * D, true);  // relative 1
  Deliver(h, 0, 179 * D, false);  // relative 359: +358, eastward jump starts a line
  Deliver(h, 0, 178 * D, false);
  Deliver(h, 0, -178 * D, false);  // relative 2: -356, westward jump dropped
  Deliver(h, 0, -177 * D, false);  // starts the new line
  ASSERT_EQ(t.points.size(), 4u);
  EXPECT_EQ(t.points[1].pen, 1);
  EXPECT_DOUBLE_EQ(t.points[1].lon, 359);
  EXPECT_EQ(t.points[2].pen, 0);
  EXPECT_DOUBLE_EQ(t.points[3].lon, 3);
  EXPECT_EQ(t.points[3].pen, 1);
}

TEST(BoundaryPointHandler, SymbolsAreDrawnOneByOne) {
  RecordingTarget t;
  BoundaryPointHandler h(Window(60, 20, -130, 70, false), t);
  h.StartFile(4);
  Deliver(h, 40 * D, -100 * D, false);
  Deliver(h, 70 * D, -100 * D, false);
  Deliver(h, 40 * D, -90 * D, false);
  EXPECT_EQ(t.points.size(), 2u);
  EXPECT_EQ(t.lineEnds, 0);
}

TEST(BoundaryPointHandler, PointsBeyondTheRangeCircleBreakTheLine) {
  RecordingTarget t;
  t.hideBeyond = 15;
  BoundaryPointHandler h(Window(90, -90, -180, 360, false), t);
  h.StartFile(1);
  for (int lon : {10, 20, 30, 12, 13}) Deliver(h, 0, (lon - 180) * D, lon == 10);
  // 20 and 30 are handed over but come back outside; 12 then starts a line.
  ASSERT_EQ(t.points.size(), 5u);
  EXPECT_EQ(t.points[3].pen, 1);
  EXPECT_EQ(t.points[4].pen, 0);
}

// Points of full precision take the same window test and line rules, and
// reach the projection without rounding.
TEST(BoundaryPointHandler, ExactPointsAreNotRounded) {
  MapWindow plain = Window(60, 20, -130, 70, false);
  double lon = -100.00001 * D;
  EXPECT_TRUE(WindowTest(plain, 40.5 * D, lon));
  EXPECT_DOUBLE_EQ(lon, 29.99999 * D);
  const struct {
    double lat, lon;
    bool inside;
  } edges[] = {{60.0, -100, true}, {60.0000001, -100, false}, {19.9999999, -100, false},
               {40, -130.0000001, false}, {40, -60.0000001, true}, {40, -59.9999999, false}};
  for (const auto& c : edges) {
    double l = c.lon * D;
    EXPECT_EQ(WindowTest(plain, c.lat * D, l), c.inside) << c.lat << " " << c.lon;
  }

  RecordingTarget t;
  BoundaryPointHandler h(Window(80, -80, 170, 20, true), t);
  h.StartFile(1);
  auto fine = [](double lat, double lon, bool starts) {
    BoundaryPoint p;
    p.StartsLine = starts;
    p.HasDegrees = true;
    p.LatDegrees = lat;
    p.LonDegrees = lon;
    return p;  // Lat and Lon left 0: only the degrees may count
  };
  const double lat1 = 10.0083333333, lon1 = 175.12345678901;
  h.LineStart(fine(lat1, lon1, true));
  h.HandlePoint(fine(lat1, lon1, true));
  h.HandlePoint(fine(-0.0001, -179.99999, false));  // over the date line: one line
  h.HandlePoint(fine(0, 0, false));                 // outside: ends it
  h.HandlePoint(fine(1.0 / D, 171, false));
  ASSERT_EQ(t.points.size(), 3u);
  EXPECT_DOUBLE_EQ(t.points[0].lat, lat1);
  EXPECT_DOUBLE_EQ(t.points[0].lon, lon1 - 170);
  EXPECT_EQ(t.points[0].pen, 1);
  EXPECT_DOUBLE_EQ(t.points[1].lat, -0.0001);
  EXPECT_NEAR(t.points[1].lon, 10.00001, 1e-9);
  EXPECT_EQ(t.points[1].pen, 0);
  EXPECT_DOUBLE_EQ(t.points[2].lat, 1.0 / D);
  EXPECT_EQ(t.points[2].pen, 1);

  // Rounded to whole seconds this point would lie on the northern limit; it
  // lies beyond it and is not drawn.
  RecordingTarget edge;
  BoundaryPointHandler e(Window(60, 20, -130, 70, false), edge);
  e.StartFile(2);
  BoundaryPoint beyond = fine(60.0000001, -100, true);
  beyond.Lat = 60 * D;
  beyond.Lon = -100 * D;
  e.LineStart(beyond);
  e.HandlePoint(beyond);
  EXPECT_TRUE(edge.points.empty());
  EXPECT_EQ(edge.lineEnds, 0);
}

// A reader with more than whole seconds has its points projected at full
// precision.
TEST(BoundaryPointHandler, PointsWithDegreesAreProjectedAtThem) {
  RecordingTarget t;
  BoundaryPointHandler h(Window(60, -60, 170, 40, true), t);
  h.StartFile(1);
  auto fine = [](double lat, double lon, bool starts) {
    BoundaryPoint p;
    p.Lat = int32_t(std::lround(lat * D));
    p.Lon = int32_t(std::lround(lon * D));
    p.StartsLine = starts;
    p.HasDegrees = true;
    p.LatDegrees = lat;
    p.LonDegrees = lon;
    return p;
  };
  const BoundaryPoint points[] = {fine(10.123456789, 175.000123, true), fine(-10.5, -175.25, false),
                                  fine(70.0000001, -170, false)};
  for (const BoundaryPoint& p : points) EXPECT_TRUE(h.HandlePoint(p));
  ASSERT_EQ(t.points.size(), 2u);  // 70 N lies outside the window
  EXPECT_DOUBLE_EQ(t.points[0].lat, 10.123456789);
  EXPECT_NEAR(t.points[0].lon, 5.000123, 1e-12);
  EXPECT_DOUBLE_EQ(t.points[1].lat, -10.5);
  EXPECT_NEAR(t.points[1].lon, 14.75, 1e-12);  // across the 180th meridian
  EXPECT_EQ(t.points[0].pen, 1);
  EXPECT_EQ(t.points[1].pen, 0);
  // Without degrees the same seconds are projected as they are.
  RecordingTarget whole;
  BoundaryPointHandler w(Window(60, -60, 170, 40, true), whole);
  w.StartFile(1);
  BoundaryPoint p = points[0];
  p.HasDegrees = false;
  w.HandlePoint(p);
  ASSERT_EQ(whole.points.size(), 1u);
  EXPECT_DOUBLE_EQ(whole.points[0].lat, p.Lat / 3600.0);
}

}  // namespace
}  // namespace klux
