// The graticule walk with an identity projection: counts, subdivision, types, Esc and the
// azimuthal circle's caps.
#include "graticule/graticule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/numeric.h"

namespace klux {
namespace {

// The walk's computations for a design in its own projection, resolved as a
// map resolves it.
Subdivision GraticuleSubdivisionOf(const MapDesign& d) { return GraticuleSubdivision(d, ResolveProjection(d)); }
CapWindow ParallelCapWindowOf(const MapDesign& d, double lat) {
  return ParallelCapWindow(d, ResolveProjection(d), lat);
}
CapWindow MeridianCapWindowOf(const MapDesign& d, double lonRel) {
  return MeridianCapWindow(d, ResolveProjection(d), lonRel);
}

struct Plotted {
  double x, y;
  int pen, style;
};

// Records what the graticule draws; Esc arrives at a chosen poll.
class RecordingSink : public GraticuleSink {
 public:
  void Plot(double x, double y, int pen, int style) override { points.push_back({x, y, pen, style}); }
  bool EscPressed() override { return ++polls == escAtPoll; }
  int Moves() const {
    int n = 0;
    for (const auto& p : points) n += p.pen == 1;
    return n;
  }
  std::vector<Plotted> points;
  int polls = 0;
  int escAtPoll = -1;
};

// Plots (relative longitude, latitude) unchanged: every point visible.
GraticulePoint Flat(double lat, double lon, int pen) { return {lon, lat, pen}; }

MapDesign Cylindrical(int16_t projection, double north, double south, double lsp, double east, double osp) {
  MapDesign d;
  d.Projection = projection;
  d.GraticuleType = 3;
  d.North = north, d.South = south, d.LatSpacing = lsp, d.EastRel = east, d.LonSpacing = osp;
  d.NorthSec = int32_t(north * 3600), d.SouthSec = int32_t(south * 3600);
  d.LatSpacingSec = int32_t(lsp * 3600), d.LonSpacingSec = int32_t(osp * 3600);
  d.EastRelSec = int32_t(east * 3600);
  d.LatIntervals = int32_t(std::lround((north - south) / lsp));
  d.LonIntervals = int32_t(std::lround(east / osp));
  d.CentralMeridianRel = east / 2;
  return d;
}

MapDesign Azimuthal(int16_t projection, double phi0, double range, double lsp, double osp) {
  MapDesign d = Cylindrical(projection, 90, -90, lsp, 360, osp);
  d.CenterLat = phi0;
  d.RangeSec = int32_t(range * 3600);
  d.CentralMeridianRel = 180;
  d.XMax = d.YMax = 1.0;
  return d;
}

int CirclePoints(const RecordingSink& sink) {
  int n = 0;
  for (const auto& p : sink.points)
    n += std::fabs(std::hypot(p.x, p.y) - 1.0) < 1e-9 && p.style == 1;
  return n;
}

TEST(Graticule, MercatorType3IsNineParallelsAndNineMeridians) {
  MapDesign d = Cylindrical(1, 80, -80, 20, 360, 45);
  RecordingSink sink;
  EXPECT_EQ(DrawGraticule(d, ResolveProjection(d), Flat, sink), GraticuleResult::Completed);
  EXPECT_EQ(sink.Moves(), 18);
  EXPECT_EQ(sink.points.size(), 9u * 9u + 9u * 9u);  // one segment per interval
  EXPECT_EQ(sink.points.front().y, -80);
  EXPECT_EQ(sink.points[9].y, -60);
  EXPECT_EQ(sink.polls, 18);
}

TEST(Graticule, SubdivisionCounts) {
  struct Case {
    int16_t projection;
    double north, south, lsp, east, osp;
    int lat, lon;
  } cases[] = {
      {1, 80, -80, 20, 360, 45, 1, 1},
      {2, 80, -80, 20, 360, 45, 1, 1},
      {6, 80, -80, 20, 360, 45, 1, 6},    // 48 / 8
      {7, 60, 20, 10, 90, 30, 1, 16},     // 48 / 3
      {8, 60, 20, 10, 360, 15, 1, 4},     // 24 intervals: 4
      {12, 90, -90, 30, 360, 45, 4, 4},   // 6 and 8 intervals
      {12, 30, 0, 10, 60, 15, 8, 6},      // 24 / 3 and 24 / 4
      {16, 30, 0, 10, 60, 15, 8, 1},
      {16, 0.001, 0, 0.0005, 60, 15, 4, 1},  // extent under 0.0014 degree
  };
  for (const auto& c : cases) {
    Subdivision s = GraticuleSubdivisionOf(Cylindrical(c.projection, c.north, c.south, c.lsp, c.east, c.osp));
    EXPECT_EQ(s.Lat, c.lat) << c.projection;
    EXPECT_EQ(s.Lon, c.lon) << c.projection;
  }
  MapDesign az = Azimuthal(30, 40, 180, 30, 45);
  // 180 / 30 = 6 -> round(100 / 7) = 14; 180 / 45 = 4 -> round(100 / 5) = 20.
  EXPECT_EQ(GraticuleSubdivisionOf(az).Lat, 14);
  EXPECT_EQ(GraticuleSubdivisionOf(az).Lon, 20);
}

TEST(Graticule, ConicParallelsHaveSixStepsPer45Degrees) {
  MapDesign d = Cylindrical(6, 80, -80, 20, 360, 45);
  RecordingSink sink;
  DrawGraticule(d, ResolveProjection(d), Flat, sink);
  // The first parallel: 8 intervals of 6 steps each.
  int firstLine = 0;
  for (size_t i = 1; i < sink.points.size() && sink.points[i].pen == 0; ++i) ++firstLine;
  EXPECT_EQ(firstLine + 1, 49);
  EXPECT_DOUBLE_EQ(sink.points[1].x, 7.5);
}

TEST(Graticule, TypeFiveDrawsNothingAndTypeTwoOnlyTheOutline) {
  MapDesign d = Cylindrical(1, 80, -80, 20, 360, 45);
  d.GraticuleType = 5;
  RecordingSink none;
  EXPECT_EQ(DrawGraticule(d, ResolveProjection(d), Flat, none), GraticuleResult::Completed);
  EXPECT_TRUE(none.points.empty());
  d.GraticuleType = 2;
  RecordingSink outline;
  DrawGraticule(d, ResolveProjection(d), Flat, outline);
  EXPECT_EQ(outline.Moves(), 4);  // parallels at S and N, meridians at 0 and E
  d.GraticuleType = 4;
  RecordingSink points;
  DrawGraticule(d, ResolveProjection(d), Flat, points);
  for (const auto& p : points.points) EXPECT_EQ(p.style, 2);
}

// The outline of graticule types 1 and 2 bends as the lines of type 3 do:
// its edges are the first parallel and the last meridian, step for step (a
// conic map's parallels and a world map's meridians are curves).
TEST(Graticule, TheOutlineBendsAsTheGraticuleDoes) {
  const auto lines = [](const MapDesign& d) {
    RecordingSink sink;
    DrawGraticule(d, ResolveProjection(d), Flat, sink);
    std::vector<std::vector<std::pair<double, double>>> all;
    for (const Plotted& p : sink.points) {
      if (p.pen == 1 || all.empty()) all.emplace_back();
      all.back().emplace_back(p.x, p.y);
    }
    return all;
  };
  for (const int16_t projection : {6, 12}) {
    MapDesign d = Cylindrical(projection, 80, -80, 20, 360, 45);
    const auto grid = lines(d);
    for (const int16_t type : {1, 2}) {
      d.GraticuleType = type;
      const auto outline = lines(d);
      ASSERT_GE(outline.size(), 4u) << projection << " " << type;
      EXPECT_EQ(outline.front(), grid.front()) << "southern edge of " << projection << ", type " << type;
      const auto lastOutlineLine = type == 1 ? outline[3] : outline.back();
      EXPECT_EQ(lastOutlineLine, grid.back()) << "eastern edge of " << projection << ", type " << type;
    }
    EXPECT_GT(grid.front().size() + grid.back().size(), 2u * 9) << projection;  // at least one is subdivided
  }
}

TEST(Graticule, EscDuringTheParallelsStopsBeforeAnyMeridian) {
  MapDesign d = Cylindrical(1, 80, -80, 20, 360, 45);
  RecordingSink sink;
  sink.escAtPoll = 3;
  EXPECT_EQ(DrawGraticule(d, ResolveProjection(d), Flat, sink), GraticuleResult::Escaped);
  EXPECT_EQ(sink.Moves(), 3);
  // Only the first three parallels: no point off them, so no meridian.
  for (const auto& p : sink.points) EXPECT_TRUE(p.y == -80 || p.y == -60 || p.y == -40) << p.y;
  EXPECT_EQ(sink.points.size(), 27u);
}

TEST(Graticule, AzimuthalFullSphereDrawsTheCircleWithoutCapWindows) {
  MapDesign d = Azimuthal(30, 40, 180, 30, 45);
  RecordingSink sink;
  DrawGraticule(d, ResolveProjection(d), Flat, sink);
  EXPECT_EQ(CirclePoints(sink), 121);
  // Without a cap every parallel keeps its full length.
  EXPECT_EQ(sink.points[121].y, -90);
  EXPECT_EQ(sink.points[121].x, 0);
}

TEST(Graticule, WhenTheMapCircleIsSkipped) {
  struct Case {
    int16_t projection;
    double phi0, range, lsp, osp;
    bool circle;
  } cases[] = {
      {28, 0, 90, 30, 30, false},   // orthographic hemisphere on whole meridians
      {27, 0, 90, 30, 30, false},
      {28, 0, 90, 30, 25, true},    // W0 = 90 is no multiple of 25
      {26, 0, 60, 30, 30, true},    // gnomonic never skips on the equator rule
      {27, 90, 60, 30, 45, false},  // polar stereographic ending on a parallel
      {29, 90, 60, 30, 45, true},   // the vertical perspective keeps its circle
      {27, 90, 50, 30, 45, true},
  };
  for (const auto& c : cases) {
    MapDesign d = Azimuthal(c.projection, c.phi0, c.range, c.lsp, c.osp);
    RecordingSink sink;
    DrawGraticule(d, ResolveProjection(d), Flat, sink);
    EXPECT_EQ(CirclePoints(sink) >= 121, c.circle) << c.projection << " " << c.phi0 << " " << c.range;
  }
}

TEST(Graticule, TypeOneOnAnAzimuthalMapIsTheCircleThenGridPoints) {
  MapDesign d = Azimuthal(31, 40, 180, 30, 45);
  d.GraticuleType = 1;
  RecordingSink sink;
  DrawGraticule(d, ResolveProjection(d), Flat, sink);
  ASSERT_GT(sink.points.size(), 121u);
  for (size_t i = 0; i < 121; ++i) EXPECT_EQ(sink.points[i].style, 1);
  for (size_t i = 121; i < sink.points.size(); ++i) EXPECT_EQ(sink.points[i].style, 2);
}

TEST(Graticule, AzimuthalLinesClipAtTheCircle) {
  // Points beyond x = 0.5 are outside the circle of radius 1 once scaled.
  MapDesign d = Azimuthal(30, 0, 180, 90, 90);
  d.GraticuleType = 3;
  d.XMax = 1.0;
  auto project = [](double lat, double lon, int pen) -> GraticulePoint {
    GraticulePoint p{lon / 100.0, 0, pen};
    if (p.x > 1.0) p.penState = 3;
    return p;
  };
  RecordingSink sink;
  DrawGraticule(d, ResolveProjection(d), project, sink);
  // On each parallel: 0 moves in (twice: move and draw), 0.9 draws, 1.8 leaves
  // and is clipped to 1.0; the rest stays outside.
  bool sawClip = false;
  for (const auto& p : sink.points) sawClip |= std::fabs(p.x - 1.0) < 1e-12 && p.pen == 0 && p.style == 1 && p.y == 0;
  EXPECT_TRUE(sawClip);
  for (const auto& p : sink.points) EXPECT_LE(std::hypot(p.x, p.y), 1.0 + 1e-9);
}

TEST(Graticule, PointsWithoutAPositionBreakTheLineInsteadOfJoiningIt) {
  // A conic map reaching its pole at infinity: the projection cannot place
  // latitude -90, nor here one point in the middle of a parallel.
  MapDesign d = Cylindrical(7, 90, -90, 90, 90, 90);
  auto project = [](double lat, double lon, int pen) -> GraticulePoint {
    GraticulePoint p{lon, lat, pen};
    if (lat == -90 || (lat == 0 && lon == 45)) p.placed = false;
    return p;
  };
  class OutputSink : public RecordingSink {
   public:
    bool OpenPassOutput(const GraticulePass&) override { return true; }
    void EndOutputLine() override { ++lineEnds; }
    int lineEnds = 0;
  } sink;
  ASSERT_EQ(DrawGraticule(d, ResolveProjection(d), project, sink), GraticuleResult::Completed);
  // Parallels at -90 (nothing placed), 0 (48 steps, one gap) and 90;
  // meridians at 0 and 90 from -90 (not placed) to 90.
  std::vector<std::pair<double, double>> moves;
  for (const auto& p : sink.points) {
    EXPECT_NE(p.y, -90) << "a point without a position was plotted";
    if (p.pen == 1) moves.push_back({p.x, p.y});
  }
  const std::vector<std::pair<double, double>> expected = {
      {0, 0}, {46.875, 0}, {0, 90}, {0, 0}, {90, 0}};
  EXPECT_EQ(moves, expected);
  EXPECT_EQ(sink.points.size(), 48u + 49u + 2u + 2u);
  // One line end after each of the five lines, and one at the gap.
  EXPECT_EQ(sink.lineEnds, 6);
}

TEST(Graticule, OutputLinesEndWhereTheScreenLineDoes) {
  // Every longitude between 100 and 200 lies on the hidden side; the lines
  // going behind the globe come back into view further on, and also leave
  // through the circle where x passes 1.
  MapDesign d = Azimuthal(30, 0, 180, 90, 90);
  d.GraticuleType = 3;
  auto project = [](double lat, double lon, int pen) -> GraticulePoint {
    GraticulePoint p{lon / 300.0, lat / 1000.0, pen};
    if (lon > 100 && lon < 200) p.penState = 2;
    if (p.x > 1.0) p.penState = 3;
    return p;
  };
  class LoggingSink : public RecordingSink {
   public:
    bool OpenPassOutput(const GraticulePass&) override { return true; }
    void Write(double, double, int pen) override { log.push_back(pen == 1 ? 'M' : 'D'); }
    void EndOutputLine() override { log.push_back('E'); }
    std::string log;
  } sink;
  ASSERT_EQ(DrawGraticule(d, ResolveProjection(d), project, sink), GraticuleResult::Completed);
  ASSERT_FALSE(sink.log.empty());
  EXPECT_EQ(sink.log[0], 'M');  // the circle
  // Each move the screen makes is a new line in the output as well.
  for (size_t i = 1; i < sink.log.size(); ++i)
    if (sink.log[i] == 'M') {
      EXPECT_EQ(sink.log[i - 1], 'E') << "write " << i << " of " << sink.log;
    }
}

TEST(Graticule, AFileErrorClosingTheCircleStopsTheGraticule) {
  // Type 1 on an azimuthal map: pass A is the circle alone; the grid file of
  // that pass cannot be completed, so pass B never starts.
  MapDesign d = Azimuthal(30, 0, 180, 30, 30);
  d.GraticuleType = 1;
  class FailingSink : public RecordingSink {
   public:
    bool OpenPassOutput(const GraticulePass&) override {
      ++opened;
      return true;
    }
    void ClosePassOutput() override { failed = true; }
    bool Failed() const override { return failed; }
    int opened = 0;
    bool failed = false;
  } sink;
  EXPECT_EQ(DrawGraticule(d, ResolveProjection(d), Flat, sink), GraticuleResult::DiskError);
  EXPECT_EQ(sink.opened, 1);
  for (const auto& p : sink.points) EXPECT_EQ(p.style, 1);
}

TEST(Graticule, AWriteErrorStopsTheGraticuleAfterTheLineItHappenedIn) {
  MapDesign d = Cylindrical(1, 80, -80, 20, 360, 45);
  class FailingSink : public RecordingSink {
   public:
    bool OpenPassOutput(const GraticulePass&) override { return true; }
    void Write(double, double, int) override { failed = ++writes >= 12; }
    bool Failed() const override { return failed; }
    int writes = 0;
    bool failed = false;
  } sink;
  EXPECT_EQ(DrawGraticule(d, ResolveProjection(d), Flat, sink), GraticuleResult::DiskError);
  EXPECT_EQ(sink.points.size(), 18u);  // the first two parallels, no more
  EXPECT_EQ(sink.polls, 1);
}

TEST(Graticule, CapWindows) {
  // A cap of 30 degrees about 45 N.
  MapDesign d = Azimuthal(27, 45, 30, 10, 10);
  CapWindow centre = ParallelCapWindowOf(d, 45);
  EXPECT_NEAR(180 - centre.Low, 180 * 0 + std::acos((std::cos(30 * Pi / 180) - std::pow(std::sin(45 * Pi / 180), 2)) /
                                                  std::pow(std::cos(45 * Pi / 180), 2)) * 180 / Pi, 1e-9);
  EXPECT_NEAR(centre.High - 180, 180 - centre.Low, 1e-12);
  CapWindow edge = ParallelCapWindowOf(d, 75);  // the cap's northern edge: a point
  EXPECT_NEAR(edge.High - edge.Low, 0, 1e-5);
  CapWindow central = MeridianCapWindowOf(d, 180);
  EXPECT_NEAR(central.Low, 15, 1e-9);
  EXPECT_NEAR(central.High, 75, 1e-9);
  // A cap over the pole opens the meridians to 90.
  MapDesign polar = Azimuthal(27, 70, 30, 10, 10);
  EXPECT_EQ(MeridianCapWindowOf(polar, 200).High, 90);
  EXPECT_EQ(ParallelCapWindowOf(polar, 85).Low, 0);
  // A circle that reaches a pole exactly (10 N with 80 degrees, and its
  // mirror) opens every meridian to that pole too: they all meet there.
  for (const double meridian : {0.0, 40.0, 80.0, 110.0, 180.0, 250.0, 300.0, 360.0}) {
    EXPECT_EQ(MeridianCapWindowOf(Azimuthal(27, 10, 80, 10, 10), meridian).High, 90) << meridian;
    EXPECT_EQ(MeridianCapWindowOf(Azimuthal(27, -10, 80, 10, 10), meridian).Low, -90) << meridian;
  }
}

}  // namespace
}  // namespace klux
