// What --render writes of the sphere stage's finer cases, read back as a GIS
// tool reads it: the world map's islands filled as land, a lake on an island
// in a lake left open, an azimuthal map's rim whole in GeoJSON, the graticule
// types' lines and no more, and no part of a line that is only a pole. Apart
// from the views' table, which draws whole maps at a glance.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "gis/gis_fixture.h"
#include "projection/project_point.h"
#include "session.h"
#include "support/sphere_views.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kEarthRadius = 6371000.0;
constexpr std::array<uint8_t, 3> kLand{0, 160, 0}, kWater{192, 192, 255};

struct Dataset {
  Dataset(const fs::path& path, unsigned flags) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.string().c_str(), flags | GDAL_OF_READONLY));
  }
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  std::unique_ptr<GDALDataset, Close> data;
};

test::SphereView View(const std::string& name, ProjectionKind kind, std::vector<test::ViewText> texts) {
  return {name, kind, std::move(texts)};
}

// The design of a view with the graticule of `graticuleType` and the
// boundary files of `files` (DOS names on C:, drawn as yellow lines).
MapDesign ViewWith(const test::SphereView& view, int16_t graticuleType, const std::vector<std::string>& files = {}) {
  MapDesign d = test::ViewDesign(view);
  EXPECT_NE(d.Projection, 0) << view.Name;
  d.GraticuleType = graticuleType;
  d.GraticuleTitle = std::string(GraticuleTitleOf(graticuleType));
  d.InputFileCount = int16_t(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    InputFileSlot& slot = d.InputFiles[i + 1];
    slot = InputFileSlot{};
    slot.Name = "C:\\" + files[i];
    slot.Color = 14;
    slot.MwdbMask = 510;  // every class of a world map
    slot.SymbolType = 1;
  }
  return d;
}

// The pixel of the GeoTIFF at a place, as the design projects it: the
// file's geotransform is in the design's own coordinates, in metres.
struct PlacedPicture {
  MapDesign design;
  int width = 0, height = 0;
  double t[6] = {};
  std::vector<uint8_t> rgb;

  bool Load(const fs::path& path) {
    Dataset tif(path, GDAL_OF_RASTER);
    if (!tif.data || tif.data->GetGeoTransform(t) != CE_None) return false;
    width = tif.data->GetRasterXSize(), height = tif.data->GetRasterYSize();
    rgb.resize(size_t(width) * size_t(height) * 3);
    return tif.data->RasterIO(GF_Read, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3, nullptr, 3,
                              3 * width, 1) == CE_None;
  }
  // The colour at longitude, latitude; false where the design does not show it.
  bool At(double lon, double lat, std::array<uint8_t, 3>& colour) const {
    double lonRel = std::fmod(lon - design.West, 360.0);
    if (lonRel < 0) lonRel += 360;
    const ProjectionResult r = Project(design, lat, lonRel);
    if (r.Outcome != ProjectionOutcome::Projected) return false;
    const int column = int(std::floor((r.X * kEarthRadius - t[0]) / t[1]));
    const int row = int(std::floor((r.Y * kEarthRadius - t[3]) / t[5]));
    if (column < 0 || row < 0 || column >= width || row >= height) return false;
    const uint8_t* p = &rgb[(size_t(row) * size_t(width) + size_t(column)) * 3];
    colour = {p[0], p[1], p[2]};
    return true;
  }
};

// The rings of a class-coded world map file, in degrees.
struct MapRing {
  int cls;
  std::vector<std::pair<double, double>> points;  // longitude, latitude
};
std::vector<MapRing> ReadMapRings(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<MapRing> rings;
  for (size_t i = 0; i + 6 <= bytes.size(); i += 6) {
    auto word = [&](size_t k) { return int16_t(uint8_t(bytes[i + k]) | uint8_t(bytes[i + k + 1]) << 8); };
    if (word(0) == 0) break;
    if (word(0) >= 1000) rings.push_back({word(0) / 1000, {}});
    if (!rings.empty()) rings.back().points.push_back({word(4) / 60.0, word(2) / 60.0});
  }
  return rings;
}

// A class-coded file of rings given in whole degrees: {class, points}.
std::string MapFile(const std::vector<MapRing>& rings) {
  std::string bytes;
  auto word = [&](int v) {
    bytes += char(v & 0xFF);
    bytes += char((v >> 8) & 0xFF);
  };
  for (const MapRing& r : rings) {
    for (size_t i = 0; i < r.points.size(); ++i) {
      word(i == 0 ? r.cls * 1000 + 1 : 1);
      word(int(std::lround(r.points[i].second * 60)));
      word(int(std::lround(r.points[i].first * 60)));
    }
  }
  word(0);
  return bytes;
}

bool Inside(const std::vector<std::pair<double, double>>& ring, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const auto [x1, y1] = ring[i];
    const auto [x2, y2] = ring[j];
    if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) in = !in;
  }
  return in;
}

// The distance (degrees of a great circle, near enough) from a point to a
// ring's nearest edge.
double EdgeDistance(const std::vector<std::pair<double, double>>& ring, double x, double y) {
  const double k = std::cos(y * kDeg);
  double best = 1e9;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const double ax = (ring[j].first - x) * k, ay = ring[j].second - y;
    const double dx = (ring[i].first - ring[j].first) * k, dy = ring[i].second - ring[j].second;
    const double length = dx * dx + dy * dy;
    const double s = length == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0);
    best = std::min(best, std::hypot(ax + s * dx, ay + s * dy));
  }
  return best;
}

// The islands (class 5) of the world map are land: --land fills each, as it
// fills the continents. Tried at the point of each larger island farthest
// from its shore, on a Robinson map centred on 150 E with no graticule.
TEST(SphereOutputsSession, TheWorldMapsIslandsAreFilledAsLand) {
  Session s;
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  PlacedPicture picture;
  picture.design = ViewWith(View("Robinson150E", ProjectionKind::Robinson,
                                 test::Limits("90", "N", "90", "S", "030", "W", "030", "W", "030", "030")),
                            5, {"KLUX4.MAP"});
  s.WriteFile("D.CNF", WriteDesignText(picture.design));
  const RunResult r =
      s.Run({"--render", "D.CNF", "--output", "m.tif", "--width", "3000", "--land", "#00a000", "--water", "#c0c0ff"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(picture.Load(s.Path("m.tif")));
  int islands = 0;
  for (const MapRing& ring : ReadMapRings(s.Path("KLUX4.MAP"))) {
    if (ring.cls != 5 || ring.points.size() < 8) continue;
    double west = 180, east = -180, south = 90, north = -90;
    for (const auto& [lon, lat] : ring.points)
      west = std::min(west, lon), east = std::max(east, lon), south = std::min(south, lat),
      north = std::max(north, lat);
    if (east - west > 180 || (east - west) * (north - south) < 0.8) continue;
    double bestLon = 0, bestLat = 0, best = 0;
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 40; ++j) {
        const double lon = west + (east - west) * i / 40, lat = south + (north - south) * j / 40;
        if (!Inside(ring.points, lon, lat)) continue;
        if (const double d = EdgeDistance(ring.points, lon, lat); d > best) best = d, bestLon = lon, bestLat = lat;
      }
    if (best < 0.25) continue;
    ++islands;
    std::array<uint8_t, 3> colour{};
    ASSERT_TRUE(picture.At(bestLon, bestLat, colour)) << bestLon << ", " << bestLat;
    EXPECT_EQ(colour, kLand) << "the island at " << bestLon << ", " << bestLat;
  }
  EXPECT_GE(islands, 8);
}

// A lake belongs to the smallest land round it: a lake on an island in a
// lake of a continent is a hole in the island, and stays water; the island
// is land, the lake round it water, the continent land.
TEST(SphereOutputsSession, ALakeOnAnIslandInALakeIsWater) {
  Session s;
  auto square = [](int cls, double west, double south, double east, double north) {
    return MapRing{cls, {{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
  };
  s.WriteFile("NESTED.MAP", MapFile({square(1, -40, -30, 40, 30),    // a continent
                                     square(6, -30, -20, 30, 20),    // its lake
                                     square(5, -20, -12, 20, 12),    // an island in the lake
                                     square(6, -10, -6, 10, 6)}));  // a lake on the island
  PlacedPicture picture;
  picture.design = ViewWith(View("Equirectangular", ProjectionKind::Equirectangular, {}), 5, {"NESTED.MAP"});
  s.WriteFile("D.CNF", WriteDesignText(picture.design));
  const RunResult r =
      s.Run({"--render", "D.CNF", "--output", "m.tif", "--width", "1000", "--land", "#00a000", "--water", "#c0c0ff"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(picture.Load(s.Path("m.tif")));
  const struct {
    double lon, lat;
    std::array<uint8_t, 3> colour;
    const char* what;
  } places[] = {
      {0, 0, kWater, "the lake on the island"}, {0, 9, kLand, "the island"},    {0, 16, kWater, "the lake round it"},
      {0, 25, kLand, "the continent"},          {0, 40, kWater, "the sea"},
  };
  for (const auto& place : places) {
    std::array<uint8_t, 3> colour{};
    ASSERT_TRUE(picture.At(place.lon, place.lat, colour)) << place.what;
    EXPECT_EQ(colour, place.colour) << place.what;
  }
}

// The graticule's lines in a GeoJSON of `design`, in longitude and latitude.
std::vector<std::vector<std::pair<double, double>>> GraticuleLines(const Session& s, const MapDesign& design,
                                                                    const std::string& output = "g.geojson") {
  s.WriteFile("G.CNF", WriteDesignText(design));
  const RunResult r = s.Run({"--render", "G.CNF", "--output", output});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::pair<double, double>>> lines;
  Dataset json(s.Path(output), GDAL_OF_VECTOR);
  EXPECT_TRUE(json.data);
  if (!json.data) return lines;
  for (OGRLayer* layer : json.data->GetLayers())
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g || std::string(feature->GetFieldAsString("layer")) != "graticule" ||
          wkbFlatten(g->getGeometryType()) != wkbLineString)
        continue;
      const OGRLineString* line = g->toLineString();
      lines.emplace_back();
      for (int i = 0; i < line->getNumPoints(); ++i) lines.back().push_back({line->getX(i), line->getY(i)});
    }
  return lines;
}

// How near the rim (degrees) its points lie: where the rim is cut at +-180
// degrees the cut's point is put on the straight line between its
// neighbours in longitude and latitude, some 0.001 degrees off the circle.
constexpr double kOnTheRim = 0.01;

// Degrees of a great circle between two places.
double Distance(std::pair<double, double> a, std::pair<double, double> b) {
  const double c = std::sin(a.second * kDeg) * std::sin(b.second * kDeg) +
                   std::cos(a.second * kDeg) * std::cos(b.second * kDeg) * std::cos((a.first - b.first) * kDeg);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg;
}

// An azimuthal map's rim goes into the GeoJSON whole: two parts, cut at
// +-180 degrees where the rim crosses it, that meet there and together go
// round the whole circle.
TEST(SphereOutputsSession, AnAzimuthalRimIsWrittenWholeInTwoParts) {
  Session s;
  const MapDesign d =
      ViewWith(View("Stereographic45S170E", ProjectionKind::Stereographic, test::Centre("45", "S", "170", "E", "090")),
               2);
  const std::pair<double, double> centre{170, -45};
  double length = 0;
  std::vector<std::vector<std::pair<double, double>>> rim;
  for (const auto& line : GraticuleLines(s, d)) {
    bool onRim = true;
    for (const auto& p : line) onRim = onRim && std::fabs(Distance(p, centre) - 90) < kOnTheRim;
    if (!onRim) continue;
    rim.push_back(line);
    for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  }
  EXPECT_NEAR(length, 360.0, 0.5);
  ASSERT_EQ(rim.size(), 2u);
  // One part ends at -180 degrees where the other begins at 180, on the
  // same latitude: the rim crosses there.
  const auto& [west, east] = rim[0].back().first == -180.0 ? std::pair(rim[0], rim[1]) : std::pair(rim[1], rim[0]);
  EXPECT_EQ(west.back().first, -180.0);
  EXPECT_EQ(east.front().first, 180.0);
  EXPECT_NEAR(west.back().second, east.front().second, 1e-6);
}

// Graticule types that draw the outline alone draw, on an azimuthal map,
// the rim and nothing more: no meridian, no parallel. "All grid points
// connected by lines" draws each meridian once.
TEST(SphereOutputsSession, EachGraticuleTypeWritesItsLinesOnce) {
  const test::SphereView iceland =
      View("OrthographicIceland", ProjectionKind::Orthographic, test::Centre("64", "N", "019", "W", "090"));
  const std::pair<double, double> centre{-19, 64};
  for (int16_t type : {1, 2}) {
    SCOPED_TRACE(type);
    Session s;
    for (const auto& line : GraticuleLines(s, ViewWith(iceland, type)))
      for (const auto& p : line)
        ASSERT_NEAR(Distance(p, centre), 90, kOnTheRim) << "a line inside the rim at " << p.first << ", " << p.second;
  }
  Session s;
  std::set<std::vector<std::pair<double, double>>> seen;
  int meridians = 0;
  for (const auto& line : GraticuleLines(s, ViewWith(iceland, 3))) {
    std::vector<std::pair<double, double>> rounded;
    for (const auto& [lon, lat] : line) rounded.push_back({std::round(lon * 1e6) / 1e6, std::round(lat * 1e6) / 1e6});
    EXPECT_TRUE(seen.insert(rounded).second) << "written twice: " << line.front().first << ", " << line.front().second;
    bool meridian = true;
    for (const auto& p : rounded) meridian = meridian && p.first == rounded.front().first;
    meridians += meridian;
  }
  EXPECT_GE(meridians, 4);
}

// A line that runs along a pole, across +-180 there, is not written as
// parts that are only the pole; its parts off the pole are.
TEST(SphereOutputsSession, NoPartOfAGeoJsonLineIsOnlyAPole) {
  Session s;
  test::WriteGisFile(s.Path("POLE.GEO"), "GeoJSON",
                     {{"pole", 4326,
                       {"LINESTRING(170 -90,-170 -90)", "LINESTRING(160 -80,160 -90,-160 -90,-160 -80)",
                        "LINESTRING(-30 89,-30 90,150 90,150 89)"}}});
  const MapDesign d = ViewWith(View("Equirectangular", ProjectionKind::Equirectangular, {}), 5, {"POLE.GEO"});
  s.WriteFile("D.CNF", WriteDesignText(d));
  const RunResult r = s.Run({"--render", "D.CNF", "--output", "m.geojson"});
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset json(s.Path("m.geojson"), GDAL_OF_VECTOR);
  ASSERT_TRUE(json.data);
  int parts = 0;
  for (OGRLayer* layer : json.data->GetLayers())
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g || std::string(feature->GetFieldAsString("layer")) == "graticule") continue;
      ASSERT_EQ(wkbFlatten(g->getGeometryType()), wkbLineString) << g->exportToJson();
      const OGRLineString* line = g->toLineString();
      bool pole = true;
      for (int i = 0; i < line->getNumPoints(); ++i) pole = pole && std::fabs(line->getY(i)) == 90.0;
      EXPECT_FALSE(pole) << "a part that is only a pole: " << g->exportToJson();
      ++parts;
    }
  EXPECT_GE(parts, 3);
}

}  // namespace
}  // namespace klux::testing
