// GIS boundary files (GeoJSON, Shapefile, GeoPackage, KML) as a user draws
// them: named by their DOS names in "Map Input Filenames", drawn by "Run" on
// the very pixels and ASCII output values of the same points in an MP1 file,
// at full precision, in any reference system; the layer list kept through
// Save and Recall; a damaged file reported in the file error window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gis/gis_fixture.h"
#include "parameter_screen.h"
#include "platform/dos/short_names.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

using klux::test::GeoJsonOf;
using klux::test::GisLayerSpec;
using klux::test::WriteGisFile;

constexpr int kMapTop = 14;  // below the top text line on the VGA screen
constexpr const char* kBreak = " 5.000000  5.000000";

// The DOS name a host name that is no 8.3 name is listed under.
std::string Alias(const std::string& hostName) { return klux::AssignDosNames({hostName})[0]; }

std::string Erase(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Bksp>";
  return keys;
}

// Names `name` on line 1 of "Map Input Filenames" in place of the world map,
// with the symbol and colour rows given as moves down, then `listKeys` in
// the layer list (if the file opens one), ends the list and asks for the
// ASCII map file POINTS.TXT; then Run and a picture.
std::string DrawOneFile(const std::string& name, int symbolDowns, const std::string& listKeys = "") {
  std::string keys = "<Alt>II" + Erase(12) + name + "<Enter><Home>";
  for (int i = 0; i < symbolDowns; ++i) keys += "<Down>";
  keys += "<Enter><Down><Down><Enter><Enter><Enter>";  // red, size as it is, OK
  keys += listKeys + Erase(3) + "<Enter><Enter>";
  return keys + "<Alt>IA<Enter>POINTS.TXT<Enter><Enter><Alt>R<Enter><Shot m.png>";
}

// MP1 text of lines of (latitude, longitude) points; a word between lines.
using Line = std::vector<std::pair<double, double>>;
std::string Mp1Of(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) {
    text += "X\r\n";
    for (auto [lat, lon] : line) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.17g %.17g\r\n", lat, lon);
      text += buffer;
    }
  }
  return text;
}

std::vector<std::string> TextLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(content.substr(start, end - start));
  return lines;
}

// The map area of the picture, without the top line (which names the file).
std::vector<uint8_t> MapPixels(const Session& s, const std::string& png) {
  const RgbImage image = ReadPng(s.Path(png).string());
  EXPECT_TRUE(image.Ok()) << png;
  if (!image.Ok()) return {};
  return std::vector<uint8_t>(image.rgb.begin() + ptrdiff_t(kMapTop) * image.width * 3, image.rgb.end());
}

struct Drawn {
  std::string points;           // POINTS.TXT
  std::vector<uint8_t> pixels;  // the map area
};

Drawn DrawIn(const Session& s, const std::string& keys) {
  std::filesystem::remove(s.Path("POINTS.TXT"));
  const RunResult r = s.RunKeys(keys);
  EXPECT_EQ(r.status, 0) << r.err;
  return {s.ReadFile("POINTS.TXT"), MapPixels(s, "m.png")};
}

// Every format lands where the same points of an MP1 file land: the same
// ASCII output, byte for byte, and the same pixels. Points are in quarter
// degrees, which both kinds of file carry exactly.
TEST(GisSession, EachFormatDrawsItsPointsWhereTheyBelong) {
  const Line route = {{10, -150.25}, {-40.5, -60}, {50.75, 30}, {-20, 120.5}};
  const Line ring = {{0, 0}, {30, 0}, {30, 40}, {0, 40}, {0, 0}};  // clockwise, as Shapefiles keep it
  const Line roads = {{10, -150}, {-40, -60}}, towns = {{50, 30}, {-20, 120}};
  struct Case {
    const char* hostName;
    std::string dosName;
    int symbolDowns;
    std::string listKeys;
    std::vector<Line> lines;
  } cases[] = {
      {"route.geojson", Alias("route.geojson"), 0, "", {route}},
      {"lake.shp", "LAKE.SHP", 0, "", {ring}},
      {"two.gpkg", Alias("two.gpkg"), 0, "<Enter>", {roads, towns}},  // Proceed with both layers checked
      {"pin.kml", "PIN.KML", 4, "", {{{40.25, -73.75}}}},         // solid squares
  };
  for (const Case& c : cases) {
    Session s;
    const std::string host = s.Path(c.hostName).string();
    const std::string name = c.hostName;
    if (name == "route.geojson") {
      klux::test::WriteText(host, GeoJsonOf({R"({"type":"LineString","coordinates":[[-150.25,10],[-60,-40.5],)"
                                              R"([30,50.75],[120.5,-20]]})"}));
    } else if (name == "lake.shp") {
      WriteGisFile(host, "ESRI Shapefile", {{"lake", 4326, {"POLYGON((0 0,0 30,40 30,40 0,0 0))"}}});
    } else if (name == "two.gpkg") {
      WriteGisFile(host, "GPKG",
                   {{"roads", 4326, {"LINESTRING(-150 10,-60 -40)"}}, {"towns", 4326, {"LINESTRING(30 50,120 -20)"}}});
    } else {
      klux::test::WriteText(host, R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>Pin</name>
<Point><coordinates>-73.75,40.25,0</coordinates></Point></Placemark></Document></kml>)");
    }
    s.WriteFile("SAME.MP1", Mp1Of(c.lines));
    const Drawn gis = DrawIn(s, DrawOneFile(c.dosName, c.symbolDowns, c.listKeys));
    const Drawn mp1 = DrawIn(s, DrawOneFile("SAME.MP1", c.symbolDowns));
    EXPECT_GT(TextLines(gis.points).size(), 1u) << c.dosName;
    EXPECT_EQ(gis.points, mp1.points) << c.dosName;
    EXPECT_FALSE(gis.pixels.empty()) << c.dosName;
    EXPECT_TRUE(gis.pixels == mp1.pixels) << c.dosName;
  }
}

// A point 20.5 seconds east of a whole minute keeps its place between the
// two minutes in the ASCII output: nothing rounds it.
TEST(GisSession, SubMinuteCoordinateReachesTheAsciiOutput) {
  Session s;
  klux::test::WriteText(s.Path("fine.json").string(),
                        GeoJsonOf({R"({"type":"LineString","coordinates":[[10,0],[10.005694444444444,0],)"
                                   R"([10.016666666666667,0]]})"}));
  const Drawn d = DrawIn(s, DrawOneFile(Alias("fine.json"), 0));
  std::vector<double> x;
  for (const std::string& line : TextLines(d.points))
    if (line != kBreak) x.push_back(std::stod(line.substr(0, 10)));
  ASSERT_EQ(x.size(), 3u) << d.points;
  EXPECT_GT(x[1] - x[0], 5e-6);
  EXPECT_GT(x[2] - x[1], 5e-6);
  // The map is a Mercator: x is linear in longitude.
  EXPECT_NEAR(x[1], x[0] + (x[2] - x[0]) * 20.5 / 60, 1.5e-6);
}

// A layer in UTM zone 33 lands where its longitudes and latitudes do.
TEST(GisSession, UtmLayerIsDrawnAtItsLongitudeLatitude) {
  Session s;
  const Line line = {{40.25, 9.5}, {47.75, 15}, {55, 20.25}, {60.5, 12}};
  std::string wkt = "LINESTRING(";
  for (size_t i = 0; i < line.size(); ++i) {
    double x, y;
    klux::test::ToUtm33(line[i].second, line[i].first, x, y);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s%.9f %.9f", i ? "," : "", x, y);
    wkt += buffer;
  }
  WriteGisFile(s.Path("utm.gpkg").string(), "GPKG", {{"utm", 32633, {wkt + ")"}}});
  s.WriteFile("SAME.MP1", Mp1Of({line}));
  const Drawn gis = DrawIn(s, DrawOneFile(Alias("utm.gpkg"), 0));
  const Drawn mp1 = DrawIn(s, DrawOneFile("SAME.MP1", 0));
  const std::vector<std::string> a = TextLines(gis.points), b = TextLines(mp1.points);
  ASSERT_EQ(a.size(), b.size()) << gis.points << "\n" << mp1.points;
  ASSERT_GT(a.size(), 3u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(std::stod(a[i].substr(0, 10)), std::stod(b[i].substr(0, 10)), 1.5e-6) << i;
    EXPECT_NEAR(std::stod(a[i].substr(10)), std::stod(b[i].substr(10)), 1.5e-6) << i;
  }
}

// "towns" unchecked in the layer list is not drawn; the mark is saved with
// the design, and a Recall in a new session draws the same and shows the
// same marks.
TEST(GisSession, LayerMarksSurviveSaveAndRecall) {
  Session s;
  WriteGisFile(s.Path("two.gpkg").string(), "GPKG",
               {{"roads", 4326, {"LINESTRING(-150 10,-60 -40)"}}, {"towns", 4326, {"LINESTRING(30 50,120 -20)"}}});
  const std::string saved =
      DrawOneFile(Alias("two.gpkg"), 0, "<Down><Down><Space><Home><Enter>") + "<Alt>MVTWO.CNF<Enter><Enter>";
  const std::vector<uint8_t> roadsOnly = DrawIn(s, saved).pixels;
  const int roadsRed = ReadPng(s.Path("m.png").string()).Count(255, 85, 85, kMapTop);
  EXPECT_GT(roadsRed, 50);
  const std::string design = s.ReadFile("TWO.CNF");
  ASSERT_EQ(design.rfind("Configuration file version 1.30\r\n", 0), 0u);
  EXPECT_NE(design.find("\r\nGIS layers\r\n 1 , 1 \r\n\"towns\"\r\n"), std::string::npos) << design;

  DrawIn(s, DrawOneFile(Alias("two.gpkg"), 0, "<Enter>"));
  EXPECT_GT(ReadPng(s.Path("m.png").string()).Count(255, 85, 85, kMapTop), roadsRed + 50);

  // Recall: the one design file is the second row of the list.
  const RunResult recalled = s.RunKeys("<Alt-M>R<Down><Enter><Alt>R<Enter><Shot m.png>"
                                       "<Alt>II<Enter><Enter><Enter><Enter><Enter><Cells list.txt><Esc><Esc><Esc>");
  ASSERT_EQ(recalled.status, 0) << recalled.err;
  EXPECT_TRUE(MapPixels(s, "m.png") == roadsOnly);
  const DumpedScreen list{s.CellRows("list.txt")};
  EXPECT_TRUE(list.Has("SELECT GIS LAYERS")) << list.All();
  EXPECT_TRUE(list.Has("√ roads")) << list.All();
  EXPECT_TRUE(list.Has("   towns")) << list.All();
  EXPECT_FALSE(list.Has("√ towns")) << list.All();
}

// A damaged file passes the file dialog (it exists and has its extension),
// and Run shows the file error window with GDAL's reason; the program goes
// on.
TEST(GisSession, DamagedFileGivesTheErrorWindow) {
  Session s;
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("LINESTRING(0 0,1 1,2 2,3 3," + std::to_string(i % 80) + " 5)");
  WriteGisFile(s.Path("cut.gpkg").string(), "GPKG", {{"cut", 4326, lines}});
  std::filesystem::resize_file(s.Path("cut.gpkg"), std::filesystem::file_size(s.Path("cut.gpkg")) / 2);
  klux::test::WriteText(s.Path("BAD.GML").string(), "<gml:FeatureCollection><gml:featureMember><x");
  for (const std::string& name : {Alias("cut.gpkg"), std::string("BAD.GML")}) {
    std::string keys = DrawOneFile(name, 0);
    keys.resize(keys.size() - std::string("<Shot m.png>").size());
    std::filesystem::remove(s.Path("POINTS.TXT"));
    const RunResult r = s.RunKeys(keys + "<Cells e.txt><Enter><Cells after.txt>");
    ASSERT_EQ(r.status, 0) << r.err;
    const DumpedScreen e{s.CellRows("e.txt")};
    EXPECT_TRUE(e.Has("ERROR MESSAGE")) << name << "\n" << e.All();
    EXPECT_TRUE(e.Has(std::string(" GDAL CANNOT READ ") + name + "!")) << e.All();
    // The name the user knows, on a line of its own where it is another.
    EXPECT_EQ(e.Has(" cut.gpkg "), name != "BAD.GML") << e.All();
    EXPECT_TRUE(e.Has("< OK >")) << e.All();
    const DumpedScreen after{s.CellRows("after.txt")};
    EXPECT_FALSE(after.Has("GDAL CANNOT READ")) << after.All();
    EXPECT_TRUE(after.RowHas(0, "Projection")) << after.All();
  }
}

// The record counter counts features: Esc seen at the 100th stops the run
// before that feature is drawn.
TEST(GisSession, EscAtTheHundredthFeatureStops) {
  Session s;
  std::vector<std::string> points;
  for (int i = 0; i < 250; ++i)
    points.push_back("POINT(" + std::to_string(-170 + i) + " " + std::to_string(i % 60) + ")");
  WriteGisFile(s.Path("many.gpkg").string(), "GPKG", {{"many", 4326, points}});
  std::string keys = "<Alt>MG<End><Enter>" + DrawOneFile(Alias("many.gpkg"), 4);  // no graticule: no polls before
  keys.resize(keys.size() - std::string("<Shot m.png>").size());
  const RunResult r = s.RunKeys(keys + "<!Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  // The ASCII map file holds what was drawn up to the stop.
  int drawn = 0;
  for (const std::string& line : TextLines(s.ReadFile("POINTS.TXT"))) drawn += line != kBreak;
  EXPECT_EQ(drawn, 99);
}

// The command-line renderer draws a design's GIS file like any other, and a
// GIS file GDAL cannot read ends the render with its name and GDAL's reason.
TEST(GisSession, RenderDrawsAGisFileAndReportsADamagedOne) {
  Session s;
  WriteGisFile(s.Path("two.gpkg").string(), "GPKG",
               {{"roads", 4326, {"LINESTRING(-150 10,-60 -40)"}}, {"towns", 4326, {"LINESTRING(30 50,120 -20)"}}});
  ASSERT_EQ(DrawIn(s, DrawOneFile(Alias("two.gpkg"), 0, "<Enter>") + "<Alt>MVG.CNF<Enter><Enter>").points.empty(),
            false);
  RunResult r = s.Run({"--render", "G.CNF", "--output", "m.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(s.ReadFile("m.svg").find("<path"), std::string::npos);

  std::filesystem::resize_file(s.Path("two.gpkg"), 1000);
  r = s.Run({"--render", "G.CNF", "--output", "n.svg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("klux: C:\\" + Alias("two.gpkg") + ": "), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(s.Path("n.svg")));
}

// The extension message lists the GIS extensions after the program's own,
// inside its window.
TEST(GisSession, ExtensionMessageListsTheGisFormats) {
  Session s;
  s.WriteFile("NOTES.ABC", "x");
  const RunResult r = s.RunKeys("<Alt>II" + Erase(12) + "NOTES.ABC<Enter><Cells m.txt><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen m{s.CellRows("m.txt")};
  EXPECT_TRUE(m.RowHas(9, "GRF, GRV, MAP, MPS, MP1, PKD, PKV, PNT, or PRN!")) << m.All();
  ASSERT_TRUE(m.RowHas(10, "or one that GDAL reads (klux --help lists them)!")) << m.All();
  const std::string& row = m.rows[10];
  EXPECT_NE(row.find("│", row.find("them)!")), std::string::npos) << row;
  EXPECT_TRUE(m.RowHas(12, "< EDIT FILENAME >")) << m.All();
}

// GPX and FlatGeobuf, which GDAL's drivers name, are taken and drawn like
// the formats before them; --help lists the extensions.
TEST(GisSession, GpxAndFlatGeobufFilesAreDrawn) {
  Session s;
  klux::test::WriteText(
      s.Path("walk.gpx").string(),
      R"(<?xml version="1.0"?><gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">)"
      R"(<trk><trkseg><trkpt lat="10" lon="-150.25"/><trkpt lat="-40.5" lon="-60"/></trkseg></trk></gpx>)");
  WriteGisFile(s.Path("line.fgb").string(), "FlatGeobuf", {{"line", 4326, {"LINESTRING(-150.25 10,-60 -40.5)"}}});
  s.WriteFile("SAME.MP1", Mp1Of({{{10, -150.25}, {-40.5, -60}}}));
  const Drawn mp1 = DrawIn(s, DrawOneFile("SAME.MP1", 0));
  ASSERT_GT(TextLines(mp1.points).size(), 1u);
  EXPECT_EQ(DrawIn(s, DrawOneFile("LINE.FGB", 0)).points, mp1.points);
  // A GPX file has GDAL's five layers: Proceed with all of them.
  EXPECT_GT(TextLines(DrawIn(s, DrawOneFile("WALK.GPX", 0, "<Enter>")).points).size(), 2u);
  const RunResult help = s.Run({"--help"});
  ASSERT_EQ(help.status, 0);
  for (const char* e : {" .gpx", " .fgb", " .geojson", " .shp", " .gpkg"})
    EXPECT_NE(help.out.find(e), std::string::npos) << e << "\n" << help.out;
}

// A zipped Shapefile, as GDAL's .shz or as a Zip archive (as Natural Earth
// hands them out, or with the Shapefile in a folder of it), is drawn as the
// Shapefile is; an archive without one says so in the file error window;
// --help lists both extensions.
TEST(GisSession, ZippedShapefilesAreDrawnAsTheShapefile) {
  Session s;
  const std::vector<GisLayerSpec> lake = {{"lake", 4326, {"POLYGON((0 0,0 30,40 30,40 0,0 0))"}}};
  WriteGisFile(s.Path("lake.shp"), "ESRI Shapefile", lake);
  WriteGisFile(s.Path("lake.shz"), "ESRI Shapefile", lake);
  std::vector<std::pair<std::string, std::filesystem::path>> parts, nested;
  for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) {
    parts.push_back({std::string("lake") + ext, s.Path(std::string("lake") + ext)});
    nested.push_back({std::string("ne/lake") + ext, s.Path(std::string("lake") + ext)});
  }
  klux::test::WriteZip(s.Path("ne_lakes.zip"), parts);
  klux::test::WriteZip(s.Path("NESTED.ZIP"), nested);
  klux::test::WriteZip(s.Path("EMPTY.ZIP"), {{"notes.txt", s.Path("lake.prj")}});
  const Drawn shp = DrawIn(s, DrawOneFile("LAKE.SHP", 0));
  ASSERT_GT(TextLines(shp.points).size(), 1u);
  for (const std::string& name : {std::string("LAKE.SHZ"), Alias("ne_lakes.zip"), std::string("NESTED.ZIP")}) {
    const Drawn zipped = DrawIn(s, DrawOneFile(name, 0));
    EXPECT_EQ(zipped.points, shp.points) << name;
    EXPECT_TRUE(zipped.pixels == shp.pixels) << name;
  }
  std::string keys = DrawOneFile("EMPTY.ZIP", 0);
  keys.resize(keys.size() - std::string("<Shot m.png>").size());
  std::filesystem::remove(s.Path("POINTS.TXT"));
  ASSERT_EQ(s.RunKeys(keys + "<Cells e.txt><Enter>").status, 0);
  const DumpedScreen e{s.CellRows("e.txt")};
  EXPECT_TRUE(e.Has("GDAL CANNOT READ EMPTY.ZIP!")) << e.All();
  EXPECT_TRUE(e.Has("holds no Shapefile")) << e.All();
  const RunResult help = s.Run({"--help"});
  for (const char* e : {" .shz", " .zip"}) EXPECT_NE(help.out.find(e), std::string::npos) << e;
}

// GDAL cannot be stopped inside an open (here every open is made to take
// three seconds): Esc while it lists the layers of a newly named file
// leaves the dialog at once without the list, and Esc while Run opens the
// file stops the Run before anything is drawn. The top line no longer
// tells of the open afterwards.
TEST(GisNames, EscWhileGdalOpensIsAnsweredAndTheOpenAbandoned) {
  Session s;
  WriteGisFile(s.Path("two.gpkg").string(), "GPKG",
               {{"roads", 4326, {"LINESTRING(-150 10,-60 -40)"}}, {"towns", 4326, {"LINESTRING(30 50,120 -20)"}}});
  const std::string keys = "<Alt>MG<End><Enter><Alt>II" + Erase(12) + Alias("two.gpkg") +
                           "<Enter><Home><Enter><Down><Down><Enter><Enter><Enter><!Esc><Cells in.txt>" + Erase(3) +
                           "<Enter><Enter><Alt>IA<Enter>POINTS.TXT<Enter><Enter><Alt>R<Enter><!Esc><Cells run.txt>";
  const RunResult r = s.Run({"--headless", "--keys", keys}, 120, {{"KLUX_TEST_GIS_OPEN_DELAY_MS", "3000"}});
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen in{s.CellRows("in.txt")}, run{s.CellRows("run.txt")};
  EXPECT_FALSE(in.Has("SELECT GIS LAYERS")) << in.All();
  EXPECT_FALSE(in.Has("Opening")) << in.All();
  EXPECT_TRUE(in.Has("1 C:\\" + Alias("two.gpkg"))) << in.All();
  EXPECT_FALSE(run.Has("Opening the file")) << run.All();
  int drawn = 0;
  const std::string points = std::filesystem::exists(s.Path("POINTS.TXT")) ? s.ReadFile("POINTS.TXT") : "";
  for (const std::string& line : TextLines(points)) drawn += line != kBreak;
  EXPECT_EQ(drawn, 0) << points;
}

// --render warns by the names the user knows and tells what Run's status
// line tells: invalid points, nothing to draw.
TEST(GisNames, RenderTellsNoticesByHostName) {
  Session s;
  klux::test::WriteText(s.Path("wild.geojson").string(),
                        GeoJsonOf({R"({"type":"LineString","coordinates":[[10,10],[1e300,20],[30,10]]})"}));
  ASSERT_FALSE(DrawIn(s, DrawOneFile(Alias("wild.geojson"), 0) + "<Alt>MVW.CNF<Enter><Enter>").points.empty());
  RunResult r = s.Run({"--render", "W.CNF", "--output", "w.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("klux: warning: C:\\wild.geojson: Invalid points: 1"), std::string::npos) << r.err;

  klux::test::WriteText(s.Path("wild.geojson").string(), R"({"type":"FeatureCollection","features":[]})");
  r = s.Run({"--render", "W.CNF", "--output", "e.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("klux: warning: C:\\wild.geojson: Nothing to draw"), std::string::npos) << r.err;
}

// Recall, then the ASCII map file asked for again (the design keeps its
// name), then Run.
constexpr const char* kRecallAndRun =
    "<Alt-M>R<Down><Enter><Alt>IA<Enter><Enter><Enter><Alt>R<Enter><Shot m.png>";

std::string CountriesJson() {
  return GeoJsonOf({R"({"type":"LineString","coordinates":[[-150.25,10],[-60,-40.5],[30,50.75]]})"});
}

// A design saved with a file's alias draws that file after a file that
// sorts before it is copied beside it; the design keeps the host name,
// which wins over an alias that now names another file; a file that has
// gone is reported by the name the user knows.
TEST(GisNames, SavedDesignKeepsDrawingItsFile) {
  Session s;
  klux::test::WriteText(s.Path("naturalearth_countries.geojson").string(), CountriesJson());
  const std::string countries = Alias("naturalearth_countries.geojson");
  const Drawn first = DrawIn(s, DrawOneFile(countries, 0) + "<Alt>MVK.CNF<Enter><Enter>");
  ASSERT_GT(TextLines(first.points).size(), 2u);
  const std::string design = s.ReadFile("K.CNF");
  EXPECT_NE(design.find("\r\nHost names\r\n 1 ,\"C:\\naturalearth_countries.geojson\"\r\n"), std::string::npos)
      << design.substr(design.size() - 200);

  klux::test::WriteText(s.Path("naturalearth_cities.geojson").string(),
                        GeoJsonOf({R"({"type":"LineString","coordinates":[[100,-10],[120,-20]]})"}));
  const Drawn again = DrawIn(s, kRecallAndRun);
  EXPECT_EQ(again.points, first.points);
  EXPECT_TRUE(again.pixels == first.pixels);

  // A design whose alias names the other file today: the host name wins.
  std::string other = design;
  const size_t at = other.find("C:\\" + countries + ",");
  ASSERT_NE(at, std::string::npos);
  other.replace(at + 3, countries.size(), Alias("naturalearth_cities.geojson"));
  s.WriteFile("K.CNF", other);
  EXPECT_EQ(DrawIn(s, kRecallAndRun).points, first.points);

  std::filesystem::remove(s.Path("naturalearth_countries.geojson"));
  std::filesystem::remove(s.Path("POINTS.TXT"));
  std::string keys = kRecallAndRun;
  keys.resize(keys.size() - std::string("<Shot m.png>").size());
  const RunResult r = s.RunKeys(keys + "<Cells gone.txt><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen gone{s.CellRows("gone.txt")};
  EXPECT_TRUE(gone.Has("ERROR  53 in Page90!")) << gone.All();
  EXPECT_TRUE(gone.Has(" naturalearth_countries.geojson IS NOT THERE!")) << gone.All();
  // The Run stops at the missing file: its ASCII map file, kept as a
  // stopped Run keeps it, holds no point of another file.
  const std::string kept = std::filesystem::exists(s.Path("POINTS.TXT")) ? s.ReadFile("POINTS.TXT") : "";
  for (const std::string& line : TextLines(kept)) EXPECT_EQ(line, " 5.000000  5.000000");
}

// The alias the manual page gives for route.geojson, typed as a user who
// read it (or a design of an earlier build holds it), still draws the
// file: the alias is written out, not made again by the code under test.
TEST(GisNames, ThePublishedAliasStillFindsItsFile) {
  Session s;
  klux::test::WriteText(s.Path("route.geojson").string(), CountriesJson());
  const Drawn typed = DrawIn(s, DrawOneFile("R3W44R~1.GEO", 0));
  EXPECT_GT(TextLines(typed.points).size(), 2u);
}

// A design saved before aliases came from the names themselves names its
// long-named file by the first letters of the name ("C:\LONGCO~1.MP1") and
// keeps no host name: Run still draws that file, the next Save keeps its
// host name, and the old aliases of a file and a folder can still be typed.
TEST(GisNames, DesignOfEarlierAliasesDrawsItsFilesAndKeepsTheirHostNames) {
  Session s;
  const std::string coast = Mp1Of({{{10, -150.25}, {-40.5, -60}, {50.75, 30}}, {{-20, 120.5}, {30, 40}}});
  s.WriteFile("COAST.MP1", coast);
  const Drawn first = DrawIn(s, DrawOneFile("COAST.MP1", 0) + "<Alt>MVK.CNF<Enter><Enter>");
  ASSERT_GT(TextLines(first.points).size(), 4u);
  std::string design = s.ReadFile("K.CNF");
  ASSERT_EQ(design.find("Host names"), std::string::npos);
  const size_t at = design.find("C:\\COAST.MP1");
  ASSERT_NE(at, std::string::npos);
  design.replace(at, 12, "C:\\LONGCO~1.MP1");
  s.WriteFile("K.CNF", design);
  std::filesystem::rename(s.Path("COAST.MP1"), s.Path("LongCoastline1.mp1"));

  const Drawn recalled = DrawIn(s, std::string(kRecallAndRun) + "<Alt>MV" + Erase(8) + "L.CNF<Enter><Enter>");
  EXPECT_EQ(recalled.points, first.points);
  EXPECT_TRUE(recalled.pixels == first.pixels);
  EXPECT_NE(s.ReadFile("L.CNF").find("\r\nHost names\r\n 1 ,\"C:\\LongCoastline1.mp1\"\r\n"), std::string::npos);

  std::filesystem::create_directory(s.Path("LongDirectoryName"));
  s.WriteFile("LongDirectoryName/IN.MP1", coast);
  EXPECT_EQ(DrawIn(s, DrawOneFile("LONGCO~1.MP1", 0)).points, first.points);
  EXPECT_EQ(DrawIn(s, DrawOneFile("LONGDI~1\\IN.MP1", 0)).points, first.points);
}

// A long name typed in "Map Input Filenames" goes in under its alias, the
// design keeps the long name, and Save and Recall draw the same file. A
// long name cut to 8.3 is answered with the alias to type.
TEST(GisNames, LongNameTypedSavedAndRecalled) {
  Session s;
  klux::test::WriteText(s.Path("naturalearth_countries.geojson").string(), CountriesJson());
  const std::string alias = Alias("naturalearth_countries.geojson");
  const Drawn typed = DrawIn(s, DrawOneFile("naturalearth_countries.geojson", 0) +
                                    "<Alt>MVL.CNF<Enter><Enter><Alt>II<Cells in.txt><Esc>");
  ASSERT_GT(TextLines(typed.points).size(), 2u);
  EXPECT_TRUE(DumpedScreen{s.CellRows("in.txt")}.Has("1 C:\\" + alias + " "))
      << DumpedScreen{s.CellRows("in.txt")}.All();
  EXPECT_NE(s.ReadFile("L.CNF").find("Host names\r\n 1 ,\"C:\\naturalearth_countries.geojson\""), std::string::npos);
  EXPECT_EQ(DrawIn(s, DrawOneFile(alias, 0)).points, typed.points);
  EXPECT_EQ(DrawIn(s, kRecallAndRun).points, typed.points);

  klux::test::WriteText(s.Path("nc.geojson").string(), CountriesJson());
  const RunResult r = s.RunKeys("<Alt>II" + Erase(12) + "NC.GEO<Enter><Cells hint.txt><Enter>" + Erase(6) +
                                "NOPE.GEOJSON<Enter><Cells long.txt><Enter><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen hint{s.CellRows("hint.txt")}, longName{s.CellRows("long.txt")};
  EXPECT_TRUE(hint.Has("THE INPUT FILE DOES NOT EXIST!")) << hint.All();
  EXPECT_TRUE(hint.Has(" Its DOS name is " + Alias("nc.geojson"))) << hint.All();
  EXPECT_TRUE(longName.Has("FILENAME EXTENSION IS TOO LONG!")) << longName.All();
}

// "View Disk Directory" moves through every row: End shows the 20th file
// and the last one, whose host name is shown below the list; Enter on a
// file does nothing.
TEST(GisNames, ViewModeReachesEveryFile) {
  Session s;
  for (int i = 1; i <= 20; ++i) s.WriteFile("F" + std::to_string(100 + i) + ".DAT", "x");
  const std::string longName = "zz a very long host file name that does not fit on the line of the window.dat";
  s.WriteFile(longName, "x");
  const RunResult r = s.RunKeys("<Alt-I>D<Cells first.txt><End><Cells end.txt><Enter><Cells enter.txt><Up>"
                                "<Cells up.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen first{s.CellRows("first.txt")}, end{s.CellRows("end.txt")}, enter{s.CellRows("enter.txt")},
      up{s.CellRows("up.txt")};
  EXPECT_FALSE(first.Has("F120    .DAT")) << first.All();
  EXPECT_TRUE(end.Has("F120    .DAT")) << end.All();
  EXPECT_TRUE(end.Has(Alias(longName))) << end.All();
  EXPECT_TRUE(end.Has("zz a very long host file...e line of the window.dat")) << end.All();
  EXPECT_TRUE(enter.Has("VIEW DISK DIRECTORY")) << enter.All();
  EXPECT_EQ(enter.rows, end.rows);
  EXPECT_TRUE(up.Has("F120    .DAT")) << up.All();
  EXPECT_FALSE(up.Has("zz a very")) << up.All();
}

// A layer without a coordinate system in metres gets the file error window
// naming the layer, and nothing is drawn.
TEST(GisNames, NoCoordinateSystemWindow) {
  Session s;
  WriteGisFile(s.Path("eire.shp").string(), "ESRI Shapefile",
               {{"eire", 0, {"LINESTRING(300000 6000000,310000 6010000)"}}});
  std::string keys = DrawOneFile("EIRE.SHP", 0);
  keys.resize(keys.size() - std::string("<Shot m.png>").size());
  const RunResult r = s.RunKeys(keys + "<Cells e.txt><Enter><Cells after.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen e{s.CellRows("e.txt")};
  EXPECT_TRUE(e.Has(" CANNOT DRAW EIRE.SHP!")) << e.All();
  EXPECT_TRUE(e.Has("Layer eire has no coordinate system")) << e.All();
  EXPECT_TRUE(e.Has("not degrees")) << e.All();
  EXPECT_TRUE(DumpedScreen{s.CellRows("after.txt")}.RowHas(0, "Projection"));
}

// Natural Earth's vertex at 180.00000000000006 closes its ring at the edge
// as the same ring with 180 does in an MP1 file; 1e300 and NaN vertices are
// not drawn and break the line where they stand (GDAL's GeoJSON reader
// takes NaN).
TEST(GisNames, EdgeAndInvalidVerticesAreDrawnAsTheyShouldBe) {
  Session s;
  klux::test::WriteText(s.Path("russia.geojson").string(),
                        GeoJsonOf({R"({"type":"Polygon","coordinates":[[[170,60],[180.00000000000006,60],)"
                                   R"([180.00000000000006,70],[170,70],[170,60]]]})"}));
  s.WriteFile("RING.MP1", Mp1Of({{{60, 170}, {60, 180}, {70, 180}, {70, 170}, {60, 170}}}));
  const Drawn ring = DrawIn(s, DrawOneFile(Alias("russia.geojson"), 0));
  const Drawn same = DrawIn(s, DrawOneFile("RING.MP1", 0));
  EXPECT_EQ(ring.points, same.points);
  int points = 0;
  for (const std::string& line : TextLines(ring.points)) points += line != kBreak;
  EXPECT_EQ(points, 5) << ring.points;

  klux::test::WriteText(s.Path("wild.geojson").string(),
                        GeoJsonOf({R"({"type":"LineString","coordinates":[[10,10],[1e300,20],[30,10],[40,20],)"
                                   R"([NaN,5],[50,10],[60,20]]})"}));
  s.WriteFile("WILD.MP1", Mp1Of({{{10, 10}}, {{10, 30}, {20, 40}}, {{10, 50}, {20, 60}}}));
  const Drawn wild = DrawIn(s, DrawOneFile(Alias("wild.geojson"), 0));
  const Drawn tame = DrawIn(s, DrawOneFile("WILD.MP1", 0));
  EXPECT_EQ(wild.points, tame.points);
  EXPECT_TRUE(wild.pixels == tame.pixels);
}

// A layer name in UTF-8 is shown in the layer list in code page 437, with
// the Latin form of what the code page lacks.
TEST(GisNames, Utf8LayerNameShownInTheCodePage) {
  Session s;
  WriteGisFile(s.Path("two.gpkg").string(), "GPKG",
               {{"Stra\xC3\x9F" "en, Wege", 4326, {"LINESTRING(-150 10,-60 -40)"}},
                {"roads", 4326, {"LINESTRING(30 50,120 -20)"}},
                {"\xC5\x81\xC3\xB3" "d\xC5\xBA wojew\xC3\xB3" "dztwo", 4326, {"LINESTRING(0 0,1 1)"}}});
  const RunResult r = s.RunKeys("<Alt>II" + Erase(12) + Alias("two.gpkg") +
                                "<Enter><Home><Enter><Down><Down><Enter><Enter><Enter><Cells list.txt><Esc><Esc><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen list{s.CellRows("list.txt")};
  EXPECT_TRUE(list.Has("SELECT GIS LAYERS")) << list.All();
  EXPECT_TRUE(list.Has("√ Straßen, Wege")) << list.All();
  // What the code page lacks is given its Latin form: "Łódź" as "Lódz".
  EXPECT_TRUE(list.Has("√ Lódz województwo")) << list.All();
  EXPECT_FALSE(list.Has("├")) << list.All();
}

// A Shapefile without its .shx: the window names the file by its DOS name,
// and GDAL's reason, without the host's directory, is wrapped over the
// window's lines to its end.
TEST(GisNames, MissingShxIsToldWholeWithoutTheHostPath) {
  Session s;
  WriteGisFile(s.Path("eire.shp").string(), "ESRI Shapefile", {{"eire", 4326, {"LINESTRING(-8 53,-7 54)"}}});
  std::filesystem::remove(s.Path("eire.shx"));
  std::string keys = DrawOneFile("EIRE.SHP", 0);
  keys.resize(keys.size() - std::string("<Shot m.png>").size());
  const RunResult r = s.RunKeys(keys + "<Cells e.txt><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen e{s.CellRows("e.txt")};
  EXPECT_TRUE(e.Has(" GDAL CANNOT READ EIRE.SHP!")) << e.All();
  EXPECT_TRUE(e.Has("eire.shx")) << e.All();
  EXPECT_TRUE(e.Has("SHAPE_RESTORE_SHX config option to YES to restore")) << e.All();
  EXPECT_TRUE(e.Has("or create it.")) << e.All();
  EXPECT_FALSE(e.Has(s.Dir().string())) << e.All();
  EXPECT_FALSE(e.Has("...")) << e.All();
}

// GDAL tells of a damaged .shx over two lines; the render's error is one
// line, as every other is, and so is the text of the error window.
TEST(GisNames, ADamagedShxIsToldOnOneLine) {
  Session s;
  WriteGisFile(s.Path("eire.shp").string(), "ESRI Shapefile", {{"eire", 4326, {"LINESTRING(-8 53,-7 54)"}}});
  ASSERT_FALSE(DrawIn(s, DrawOneFile("EIRE.SHP", 0) + "<Alt>MVE.CNF<Enter><Enter>").points.empty());
  // The file's length in the header, in 16-bit words, far beyond its end.
  std::string shx = s.ReadFile("eire.shx");
  ASSERT_GT(shx.size(), 28u);
  shx.replace(24, 4, std::string("\x7f\xff\xff\xff", 4));
  s.WriteFile("eire.shx", shx);
  const RunResult r = s.Run({"--render", "E.CNF", "--output", "m.svg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("klux: C:\\EIRE.SHP: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(std::filesystem::exists(s.Path("m.svg")));
}

}  // namespace
}  // namespace klux::testing
