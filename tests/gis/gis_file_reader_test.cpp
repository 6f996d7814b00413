// GIS boundary files through the GDAL reader: every format's geometries, reference systems,
// layers, invalid points and stopping while a file opens.
#include "mapdata/gis_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gis/gis_fixture.h"

namespace klux {
namespace {

using test::GeoJsonOf;
using test::GisLayerSpec;
using test::WriteGisFile;
using test::WriteText;
using testing::ScratchDir;

// Records what the reader delivers, and can stop it.
struct GisRecorder : GisPointSink {
  // Every point handed to Point, in order, including the one on which Point answers false and the
  // read stops.
  std::vector<GisPoint> points;
  std::vector<GisPoint> lineStarts;  // what StartLine was called with
  // Every counter passed to KeepReading; the tests expect 0 while a file is still opening, then
  // one call per hundred features.
  std::vector<int32_t> ticks;
  // -1 matches none of the counters the tests see (0 or multiples of 100), so by default reading
  // is never stopped from here.
  int32_t stopAtTick = -1;
  // 0 switches the limit off; with 7, the seventh call to Point returns false and exactly seven
  // points are recorded.
  size_t stopAfterPoints = 0;

  void StartLine(const GisPoint& p) override { lineStarts.push_back(p); }
  bool Point(const GisPoint& p) override {
    points.push_back(p);
    // The point is stored before the check, so the point whose answer stops the read is still
    // counted in points.
    return stopAfterPoints == 0 || points.size() < stopAfterPoints;
  }
  bool KeepReading(int32_t counter) override {
    ticks.push_back(counter);
    return counter != stopAtTick;
  }
  // (lon, lat, starts) of every point.
  std::vector<std::tuple<double, double, bool>> Triples() const {
    std::vector<std::tuple<double, double, bool>> out;
    for (const GisPoint& p : points) out.emplace_back(p.LonDeg, p.LatDeg, p.StartsLine);
    return out;
  }
};

// Always answers to keep waiting, so ListGisLayers runs until the open finishes.
struct NeverStop : GisWait {
  bool KeepWaiting() override { return true; }
};

// Defaults to no skipped layer names, which reads every layer of the file.
GisReadResult Read(const std::string& path, GisRecorder& r, const std::vector<std::string>& skipped = {}) {
  return ReadGisFile(path, skipped, r);
}

using Triples = std::vector<std::tuple<double, double, bool>>;

// Coordinates are compared with EXPECT_EQ, so the reader must pass the twelve-decimal values
// through unchanged: any rounding, projection or wrapping step that alters a bit fails here.
TEST(GisFileReader, GeoJsonLineKeepsEveryDigit) {
  ScratchDir dir;
  const std::string path = dir.Path("route.geojson");
  WriteText(path, GeoJsonOf({R"({"type":"LineString","coordinates":[[10.123456789012,50.987654321098],)"
                             R"([10.0083333333,-0.0041666667],[-179.999999999,89.5]]})"}));
  GisRecorder r;
  const GisReadResult result = Read(path, r);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  EXPECT_EQ(result.Features, 1);
  EXPECT_EQ(r.Triples(), (Triples{{10.123456789012, 50.987654321098, true},
                                  {10.0083333333, -0.0041666667, false},
                                  {-179.999999999, 89.5, false}}));
  ASSERT_EQ(r.lineStarts.size(), 1u);
  EXPECT_EQ(r.lineStarts[0].LonDeg, 10.123456789012);
  // Feature numbers count from 1.
  EXPECT_EQ(r.points[0].FeatureNumber, 1);
}

TEST(GisFileReader, ShapefilePolygonRingsAreClosedLines) {
  ScratchDir dir;
  const std::string path = dir.Path("lake.shp");
  // An outer ring plus one hole: each ring must arrive as its own line whose first point has
  // StartsLine set.
  WriteGisFile(path, "ESRI Shapefile",
               {{"lake", 4326, {"POLYGON((0 0,4 0,4 3,0 3,0 0),(1 1,2 1,2 2,1 1))"}}});
  GisRecorder r;
  ASSERT_EQ(Read(path, r).End, GisReadEnd::Completed);
  // Shapefiles store the outer ring clockwise.
  EXPECT_EQ(r.Triples(), (Triples{{0, 0, true}, {0, 3, false}, {4, 3, false}, {4, 0, false}, {0, 0, false},
                                  {1, 1, true}, {2, 1, false}, {2, 2, false}, {1, 1, false}}));
}

TEST(GisFileReader, OpenRingIsClosed) {
  ScratchDir dir;
  const std::string path = dir.Path("ring.json");
  WriteText(path, GeoJsonOf({R"({"type":"Polygon","coordinates":[[[5,5],[6,5],[6,6]]]})"}));
  GisRecorder r;
  ASSERT_EQ(Read(path, r).End, GisReadEnd::Completed);
  // The ring was written with three positions and no repeated first one; the reader appends (5,5)
  // so the line closes.
  EXPECT_EQ(r.Triples(), (Triples{{5, 5, true}, {6, 5, false}, {6, 6, false}, {5, 5, false}}));
}

TEST(GisFileReader, GeoPackageLayersAreListedAndSkippedByName) {
  ScratchDir dir;
  const std::string path = dir.Path("two.gpkg");
  WriteGisFile(path, "GPKG",
               {{"roads", 4326, {"LINESTRING(1.25 2.5,3.75 4.125)"}},
                {"towns", 4326, {"POINT(7.5 8.25)", "POINT(9 10)"}}});
  NeverStop wait;
  // Layers come back in the order they were written, with an empty Error.
  const GisLayerList list = ListGisLayers(path, wait);
  ASSERT_EQ(list.Layers.size(), 2u) << list.Error;
  EXPECT_EQ(list.Layers[0].Name, "roads");
  EXPECT_EQ(list.Layers[1].Name, "towns");
  EXPECT_EQ(list.Error, "");
  EXPECT_FALSE(list.Abandoned);

  GisRecorder all;
  ASSERT_EQ(Read(path, all).End, GisReadEnd::Completed);
  // With nothing skipped the line's two points form one line and each POINT starts a line of its
  // own.
  EXPECT_EQ(all.Triples(), (Triples{{1.25, 2.5, true}, {3.75, 4.125, false}, {7.5, 8.25, true}, {9, 10, true}}));

  GisRecorder towns;
  // Skipping is by layer name; Features then counts only the two features of the layer still read.
  const GisReadResult result = Read(path, towns, {"roads"});
  ASSERT_EQ(result.End, GisReadEnd::Completed);
  EXPECT_EQ(result.Features, 2);
  EXPECT_EQ(towns.Triples(), (Triples{{7.5, 8.25, true}, {9, 10, true}}));
}

TEST(GisFileReader, KmlPlacemarkIsOnePoint) {
  ScratchDir dir;
  const std::string path = dir.Path("pin.kml");
  WriteText(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>Pin</name>
<Point><coordinates>-73.9856644,40.7484405,0</coordinates></Point></Placemark></Document></kml>)");
  GisRecorder r;
  const GisReadResult result = Read(path, r);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  // The third KML coordinate (altitude) is dropped and the lon,lat order is kept.
  EXPECT_EQ(r.Triples(), (Triples{{-73.9856644, 40.7484405, true}}));
}

// GML is read without a .gfs file written beside it.
TEST(GisFileReader, GmlIsReadWithoutWritingBesideIt) {
  ScratchDir dir;
  const std::string path = dir.Path("area.gml");
  WriteGisFile(path, "GML", {{"area", 4326, {"LINESTRING(1.5 2.25,3 4)", "POINT(-7.125 8)"}}});
  // Without its schema GDAL would save the one it found as area.gfs.
  std::filesystem::remove(dir.Path("area.xsd"));
  const std::string gfs = dir.Path("area.gfs");
  // Removed first so that the final check proves the reader itself wrote no .gfs file.
  std::filesystem::remove(gfs);
  GisRecorder r;
  const GisReadResult result = Read(path, r);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  EXPECT_EQ(r.Triples(), (Triples{{1.5, 2.25, true}, {3, 4, false}, {-7.125, 8, true}}));
  EXPECT_FALSE(std::filesystem::exists(gfs));
}

TEST(GisFileReader, CollectionsAreSplitAndEmptyFeaturesCounted) {
  ScratchDir dir;
  const std::string path = dir.Path("mix.gpkg");
  WriteGisFile(path, "GPKG",
               {{"mix", 4326,
                 {"GEOMETRYCOLLECTION(POINT(1 1),LINESTRING(2 2,3 3),MULTIPOLYGON(((0 0,1 0,1 1,0 0)),((5 5,6 5,6 6,5 5))))",
                  "", "LINESTRING EMPTY", "MULTIPOINT((8 8),(9 9))", "MULTILINESTRING((1 2,3 4),(5 6,7 8))",
                  "CIRCULARSTRING(0 0,1 1,2 0)"}}});
  GisRecorder r;
  const GisReadResult result = Read(path, r);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  EXPECT_EQ(result.Features, 6);
  std::vector<std::pair<double, double>> starts;
  std::vector<int32_t> featureOfStart;
  for (const GisPoint& p : r.points)
    if (p.StartsLine) {
      starts.emplace_back(p.LonDeg, p.LatDeg);
      featureOfStart.push_back(p.FeatureNumber);
    }
  // Point, line, two polygons; two points; two lines; the arc as one line.
  EXPECT_EQ(starts, (std::vector<std::pair<double, double>>{
                        {1, 1}, {2, 2}, {0, 0}, {5, 5}, {8, 8}, {9, 9}, {1, 2}, {5, 6}, {0, 0}}));
  // Numbers 2 and 3 never appear because the null and the empty geometry start no line.
  EXPECT_EQ(featureOfStart, (std::vector<int32_t>{1, 1, 1, 1, 4, 4, 5, 5, 6}));
  // The arc is approximated by many points ending at its end.
  EXPECT_GT(r.points.size(), 9u + 4 + 4 + 10);
  EXPECT_NEAR(r.points.back().LonDeg, 2, 1e-9);
  EXPECT_NEAR(r.points.back().LatDeg, 0, 1e-9);
}

TEST(GisFileReader, ProjectedLayerArrivesAsLongitudeLatitude) {
  ScratchDir dir;
  const std::string path = dir.Path("utm.gpkg");
  struct Place { double lon, lat; };
  const Place places[] = {{16.3725, 48.2083333}, {12.5683, 55.6761}, {15.0, 0.0001}};
  std::string wkt = "LINESTRING(";
  for (size_t i = 0; i < std::size(places); ++i) {
    double x, y;
    test::ToUtm33(places[i].lon, places[i].lat, x, y);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s%.6f %.6f", i ? "," : "", x, y);
    wkt += buffer;
  }
  wkt += ")";
  // EPSG 32633 is declared on the layer, so the reader must transform the metres back to longitude
  // and latitude.
  WriteGisFile(path, "GPKG", {{"utm", 32633, {wkt}}});
  GisRecorder r;
  ASSERT_EQ(Read(path, r).End, GisReadEnd::Completed);
  ASSERT_EQ(r.points.size(), std::size(places));
  for (size_t i = 0; i < std::size(places); ++i) {
    // A tolerance of 1e-7 degrees absorbs the six-decimal rounding of the metre values and the
    // round trip through the projection.
    EXPECT_NEAR(r.points[i].LonDeg, places[i].lon, 1e-7) << i;
    EXPECT_NEAR(r.points[i].LatDeg, places[i].lat, 1e-7) << i;
  }
}

TEST(GisFileReader, LayerWithoutReferenceSystemIsLonLatAndWrapped) {
  ScratchDir dir;
  const std::string path = dir.Path("raw.gpkg");
  // EPSG 0 writes a layer with no reference system.
  WriteGisFile(path, "GPKG", {{"raw", 0, {"LINESTRING(190 10,350.5 -20,360 0,180 1,-180 2)"}}});
  GisRecorder r;
  ASSERT_EQ(Read(path, r).End, GisReadEnd::Completed);
  // Worked: 190 becomes -170, 350.5 becomes -9.5 and 360 becomes 0, while 180 and -180 stay as
  // they are rather than being folded onto each other.
  EXPECT_EQ(r.Triples(),
            (Triples{{-170, 10, true}, {-9.5, -20, false}, {0, 0, false}, {180, 1, false}, {-180, 2, false}}));
}

// A layer without a reference system whose coordinates cannot be degrees
// (metres of a national grid) is refused by name, in every format that can
// lack one; one within -180..360 and -90..90 is read.
TEST(GisFileReader, LayerWithoutReferenceSystemInMetresIsRefused) {
  ScratchDir dir;
  const std::string gpkg = dir.Path("grid.gpkg"), shp = dir.Path("eire.shp"), west = dir.Path("west.gpkg");
  WriteGisFile(gpkg, "GPKG", {{"grid", 0, {"LINESTRING(300000 6000000,310000 6010000)"}}});
  WriteGisFile(shp, "ESRI Shapefile", {{"eire", 0, {"LINESTRING(300000 6000000,310000 6010000)"}}});
  // -200.5 lies below -180, so this small-looking layer is refused just like the metre grids.
  WriteGisFile(west, "GPKG", {{"west", 0, {"LINESTRING(-200.5 10,-150 20)"}}});
  // A shapefile with no .prj beside it has no reference system, which this case relies on.
  ASSERT_FALSE(std::filesystem::exists(dir.Path("eire.prj")));
  for (const auto& [path, layer] : {std::pair{gpkg, "grid"}, std::pair{shp, "eire"}, std::pair{west, "west"}}) {
    GisRecorder r;
    const GisReadResult result = Read(path, r);
    EXPECT_EQ(result.End, GisReadEnd::NotDegrees) << path;
    EXPECT_NE(result.Message.find(std::string("Layer ") + layer + " has no coordinate system"), std::string::npos)
        << result.Message;
    EXPECT_TRUE(r.points.empty()) << path;
  }
}

TEST(GisFileReader, PlaceOnEarthTable) {
  // HUGE_VAL is positive infinity for double.
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    double lon, lat;
    bool valid;
    double lonOut, latOut;
  } cases[] = {
      {180.00000000000006, 10, true, 180, 10},     // Natural Earth's Russia: clamped, not wrapped
      {-180.00000000000006, 10, true, -180, 10},
      {180.5, 0, true, -179.5, 0},                 // wrapped as before
      {540, 0, true, -180, 0},
      {-540, 0, true, -180, 0},
      {10, 90.0000000001, true, 10, 90},
      {10, -90.0000000001, true, 10, -90},
      {540.001, 0, false, 0, 0},
      {1e300, 10, false, 0, 0},
      {-1e300, 10, false, 0, 0},
      {10, 90.001, false, 0, 0},
      {10, -1e300, false, 0, 0},
      {nan, 10, false, 0, 0},
      {10, nan, false, 0, 0},
      {inf, 10, false, 0, 0},
  };
  for (const Case& c : cases) {
    // The outputs are only compared when the place is valid; for refused input their contents are
    // not checked.
    double lon = 0, lat = 0;
    EXPECT_EQ(PlaceOnEarth(c.lon, c.lat, lon, lat), c.valid) << c.lon << " " << c.lat;
    // The table bounds the accepted range: longitudes up to ±540 and latitudes a hair past ±90 are
    // kept, while 540.001, 90.001, NaN and infinity are refused.
    if (!c.valid) continue;
    EXPECT_EQ(lon, c.lonOut) << c.lon;
    EXPECT_EQ(lat, c.latOut) << c.lat;
  }
}

// Points with no place on the earth are not delivered, break their line and
// are counted for the status line; a ring through 180.00000000000006 stays
// one ring.
TEST(GisFileReader, InvalidPointsBreakTheLineAndAreCounted) {
  ScratchDir dir;
  const std::string wild = dir.Path("wild.geojson"), ring = dir.Path("russia.geojson");
  WriteText(wild, GeoJsonOf({R"({"type":"LineString","coordinates":[[10,10],[1e300,10],[20,10],[30,10],)"
                             R"([40,95],[50,10],[60,10]]})"}));
  WriteText(ring, GeoJsonOf({R"({"type":"Polygon","coordinates":[[[170,60],[180.00000000000006,60],)"
                             R"([180.00000000000006,70],[170,70],[170,60]]]})"}));
  GisRecorder r;
  GisReadResult result = Read(wild, r);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  // Worked: 1e300 is dropped, so 20 starts a new line; latitude 95 is dropped, so 50 starts
  // another.
  EXPECT_EQ(r.Triples(), (Triples{{10, 10, true}, {20, 10, true}, {30, 10, false}, {50, 10, true}, {60, 10, false}}));
  EXPECT_EQ(result.InvalidPoints, 2);
  // Points counts only delivered points: seven positions minus two invalid ones gives 5.
  EXPECT_EQ(result.Points, 5);
  EXPECT_EQ(GisFileNotice(result), "Invalid points: 2");

  GisRecorder russia;
  result = Read(ring, russia);
  ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
  // 180.00000000000006 is clamped to 180 instead of wrapped to -180, so the ring stays one
  // unbroken line.
  EXPECT_EQ(russia.Triples(),
            (Triples{{170, 60, true}, {180, 60, false}, {180, 70, false}, {170, 70, false}, {170, 60, false}}));
  EXPECT_EQ(result.InvalidPoints, 0);
  EXPECT_EQ(GisFileNotice(result), "");
}

// A file GDAL is still opening (here a pipe nobody writes to yet) is asked
// about while it opens, and abandoned when the answer is to stop; the open
// finishes on its own once the data come.
TEST(GisFileReader, StopWhileTheFileIsOpening) {
  ScratchDir dir;
  const std::string fifo = dir.Path("slow.geojson");
  // Opening a FIFO for reading blocks until a writer appears, which holds GDAL inside its open.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  GisRecorder r;
  // The first question, asked with counter 0 while the open still waits, answers stop.
  r.stopAtTick = 0;
  const GisReadResult result = Read(fifo, r);
  ASSERT_EQ(result.End, GisReadEnd::Stopped) << result.Message;
  // Exactly one question, with counter 0, shows the read was abandoned during the open and never
  // reached features.
  EXPECT_EQ(r.ticks, std::vector<int32_t>{0});
  EXPECT_TRUE(r.points.empty());
  // The worker still waits for the pipe: feed it, so that it ends.
  std::ofstream(fifo) << GeoJsonOf({R"({"type":"Point","coordinates":[1,2]})"});
}

// Listing the layers of a newly named file waits the same way, and is
// abandoned at the first "stop".
TEST(GisFileReader, StopWhileTheLayersAreListed) {
  ScratchDir dir;
  const std::string fifo = dir.Path("slow.geojson");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Counts how often it is asked and answers stop every time.
  struct StopAtOnce : GisWait {
    int asked = 0;
    bool KeepWaiting() override {
      ++asked;
      return false;
    }
  } wait;
  const GisLayerList list = ListGisLayers(fifo, wait);
  EXPECT_TRUE(list.Abandoned);
  EXPECT_EQ(wait.asked, 1);
  EXPECT_TRUE(list.Layers.empty());
  // Abandoning is not reported as an error: Error stays empty and only Abandoned is set.
  EXPECT_EQ(list.Error, "");
  std::ofstream(fifo) << GeoJsonOf({R"({"type":"Point","coordinates":[1,2]})"});
}

// The extensions come from GDAL's vector drivers: GPX and FlatGeobuf
// among them, and their files read; never a driver that runs another
// program or reaches out (GPSBabel, VRT, LIBKML's KMZ).
TEST(GisFileReader, ExtensionsAreGdalsAndGpxAndFlatGeobufRead) {
  // Extensions are upper case without a dot, one entry per extension.
  const std::vector<std::string>& extensions = GisFileExtensions();
  for (const char* e : {"SHP", "GEOJSON", "JSON", "GPKG", "KML", "GML", "GPX", "FGB"})
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), e), extensions.end()) << e;
  // Present in the list would mean a driver that runs another program or fetches data, so none may
  // appear.
  for (const char* e : {"VRT", "KMZ", "TCX", "IGC", "SHP.ZIP"})
    EXPECT_EQ(std::find(extensions.begin(), extensions.end(), e), extensions.end()) << e;
  EXPECT_TRUE(std::is_sorted(extensions.begin(), extensions.end()));

  ScratchDir dir;
  const std::string gpx = dir.Path("walk.gpx"), fgb = dir.Path("line.fgb");
  WriteText(gpx, R"(<?xml version="1.0"?><gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">)"
                 R"(<trk><trkseg><trkpt lat="50.5" lon="10.25"/><trkpt lat="51" lon="11.75"/></trkseg></trk></gpx>)");
  WriteGisFile(fgb, "FlatGeobuf", {{"line", 4326, {"LINESTRING(1.5 2.5,3.25 4.75)"}}});
  GisRecorder walk, line;
  // GDAL gives a track twice: as a line, and its points as a layer of their own.
  const GisReadResult w = Read(gpx, walk, {"track_points"});
  ASSERT_EQ(w.End, GisReadEnd::Completed) << w.Message;
  // GPX gives lat and lon as attributes; the points still arrive longitude first.
  EXPECT_EQ(walk.Triples(), (Triples{{10.25, 50.5, true}, {11.75, 51, false}}));
  const GisReadResult l = Read(fgb, line);
  ASSERT_EQ(l.End, GisReadEnd::Completed) << l.Message;
  EXPECT_EQ(line.Triples(), (Triples{{1.5, 2.5, true}, {3.25, 4.75, false}}));
}

TEST(GisFileReader, NothingToDrawIsToldOnTheStatusLine) {
  ScratchDir dir;
  const std::string empty = dir.Path("empty.geojson"), nulls = dir.Path("nulls.geojson");
  WriteText(empty, R"({"type":"FeatureCollection","features":[]})");
  // A feature with a null geometry and one with an empty collection; both must complete and give
  // the same notice as an empty file.
  WriteText(nulls, GeoJsonOf({"null", R"({"type":"GeometryCollection","geometries":[]})"}));
  for (const std::string& path : {empty, nulls}) {
    GisRecorder r;
    const GisReadResult result = Read(path, r);
    ASSERT_EQ(result.End, GisReadEnd::Completed) << result.Message;
    EXPECT_EQ(GisFileNotice(result), "Nothing to draw") << path;
  }
}

TEST(GisFileReader, WrapLongitudeTable) {
  const std::pair<double, double> cases[] = {{0, 0},       {180, 180},   {-180, -180}, {180.5, -179.5},
                                             {-180.5, 179.5}, {360, 0},  {725, 5},     {-725, -5}};
  // Worked: 180.5 wraps to -179.5, 360 to 0 and 725 (two turns plus 5) to 5, while 180 and -180
  // are kept as they are.
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(WrapLongitude(in), out) << in;
}

TEST(GisFileReader, CounterTicksEveryHundredFeaturesAndStops) {
  ScratchDir dir;
  const std::string path = dir.Path("many.gpkg");
  std::vector<std::string> wkt;
  // i % 90 keeps every longitude between 0 and 89, so all 250 points are valid.
  for (int i = 1; i <= 250; ++i) wkt.push_back("POINT(" + std::to_string(i % 90) + " 1)");
  WriteGisFile(path, "GPKG", {{"many", 4326, wkt}});

  GisRecorder all;
  GisReadResult result = Read(path, all);
  EXPECT_EQ(result.End, GisReadEnd::Completed);
  EXPECT_EQ(result.Features, 250);
  // The counter is reported at the 100th and 200th feature only; the last 50 bring no further
  // call.
  EXPECT_EQ(all.ticks, (std::vector<int32_t>{100, 200}));
  EXPECT_EQ(all.points.size(), 250u);

  // Esc at the 100th feature: that feature is not drawn.
  GisRecorder stopped;
  // KeepReading is asked before the 100th feature is drawn, so stopping there leaves 99 points.
  stopped.stopAtTick = 100;
  result = Read(path, stopped);
  EXPECT_EQ(result.End, GisReadEnd::Stopped);
  EXPECT_EQ(stopped.points.size(), 99u);

  GisRecorder sinkStop;
  // Stopping from the sink's Point answer also ends the read as Stopped.
  sinkStop.stopAfterPoints = 7;
  EXPECT_EQ(Read(path, sinkStop).End, GisReadEnd::Stopped);
  EXPECT_EQ(sinkStop.points.size(), 7u);
}

// Damaged and foreign files give an error with a message, never a crash.
TEST(GisFileReader, DamagedFilesFailWithAMessage) {
  ScratchDir dir;
  // A GeoPackage cut in half, a Shapefile whose geometry file is cut short,
  // broken JSON, XML that is no KML, and a missing file.
  const std::string gpkg = dir.Path("cut.gpkg");
  std::vector<std::string> lines;
  // 400 features make the files large enough that halving them cuts into geometry data, not only
  // headers.
  for (int i = 0; i < 400; ++i) lines.push_back("LINESTRING(0 0,1 1,2 2,3 3,4 4,5 5," + std::to_string(i % 80) + " 7)");
  WriteGisFile(gpkg, "GPKG", {{"cut", 4326, lines}});
  std::filesystem::resize_file(gpkg, std::filesystem::file_size(gpkg) / 2);

  const std::string shp = dir.Path("cut.shp");
  WriteGisFile(shp, "ESRI Shapefile", {{"cut", 4326, lines}});
  // Only the .shp is cut; the index and attribute files beside it stay whole.
  std::filesystem::resize_file(shp, std::filesystem::file_size(shp) / 2);

  const std::string json = dir.Path("bad.geojson");
  WriteText(json, R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":{"type":"LineString","coord)");
  const std::string kml = dir.Path("bad.kml");
  WriteText(kml, "<kml><Document><Placemark><Point><coordinates>1,2");
  const std::string garbage = dir.Path("noise.shp");
  // 3000 bytes of 0x7f under a .shp name, with no header the driver knows.
  WriteText(garbage, std::string(3000, '\x7f'));

  for (const std::string& path : {gpkg, shp, json, kml, garbage, dir.Path("missing.gpkg")}) {
    GisRecorder r;
    const GisReadResult result = Read(path, r);
    // Either failure end is accepted, depending on whether the damage is noticed at open or while
    // reading the layer.
    EXPECT_TRUE(result.End == GisReadEnd::OpenFailed || result.End == GisReadEnd::LayerFailed) << path;
    EXPECT_FALSE(result.Message.empty()) << path;
  }
}

// Files with bytes changed at random and cut at every tenth of their length
// are read to some end, never to a crash (the ASan build watches the memory).
TEST(GisFileReader, MutatedFilesAreSurvived) {
  ScratchDir dir;
  const std::string shp = dir.Path("m.shp"), gpkg = dir.Path("m.gpkg"), json = dir.Path("m.geojson"),
                    kml = dir.Path("m.kml");
  const std::vector<std::string> wkt = {"POLYGON((0 0,0 3,4 3,4 0,0 0),(1 1,2 1,2 2,1 1))",
                                        "MULTILINESTRING((1 2,3 4),(5 6,7 8,9 10))", "POINT(5 6)",
                                        "GEOMETRYCOLLECTION(POINT(1 1),LINESTRING(2 2,3 3))"};
  WriteGisFile(shp, "ESRI Shapefile", {{"m", 4326, {wkt[0], "MULTIPOLYGON(((10 10,10 11,11 11,10 10)))"}}});
  WriteGisFile(gpkg, "GPKG", {{"m", 32633, wkt}});
  WriteGisFile(json, "GeoJSON", {{"m", 4326, wkt}});
  WriteGisFile(kml, "KML", {{"m", 4326, wkt}});
  // A fixed seed makes the random damage identical on every run.
  std::mt19937 random(14);
  for (const std::string& path : {shp, json, kml, gpkg}) {
    std::ifstream in(path, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(original.empty()) << path;
    const std::string copy = dir.Path("x" + path.substr(path.rfind('.')));
    for (int round = 0; round < 40; ++round) {
      std::string bytes = original;
      if (round < 10) {
        // Rounds 0 to 9 keep round tenths of the file; round 0 leaves it empty.
        bytes.resize(bytes.size() * size_t(round) / 10);
      } else {
        // Rounds 10 to 39 overwrite between one and eight bytes at random positions.
        const int changes = 1 + int(random() % 8);
        for (int c = 0; c < changes; ++c) bytes[random() % bytes.size()] = char(random() % 256);
      }
      WriteText(copy, bytes);
      GisRecorder r;
      const GisReadResult result = Read(copy, r);
      // Any end is allowed; only an end other than Completed must carry a message.
      if (result.End != GisReadEnd::Completed) {
        EXPECT_FALSE(result.Message.empty()) << path << " " << round;
      }
    }
  }
}

}  // namespace
}  // namespace klux
