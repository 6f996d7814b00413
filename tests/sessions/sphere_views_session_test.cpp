// The views that break map drawing elsewhere, and every projection, drawn
// whole by --render with the world map, as GIS tools read the files back:
// the GeoTIFF's fills agree with an independent land mask at pixels placed
// through its own geotransform and PROJ's inverse, nothing is filled beyond
// the horizon or the limits; the GeoJSON is valid (GEOS) and cut at +-180;
// every GeoPackage vertex comes back finite through PROJ, and no projected
// segment crosses half the map.
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "gis/gis_fixture.h"
#include "graticule/convert_limits.h"
#include "projection/design_crs.h"
#include "projection/project_point.h"
#include "session.h"
#include "support/land_mask.h"
#include "support/sphere_views.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kEarthRadius = 6371000.0;
using test::Mask;
constexpr std::array<uint8_t, 3> kLand{0, 160, 0}, kWater{192, 192, 255};

struct Dataset {
  explicit Dataset(const fs::path& path, unsigned flags) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.string().c_str(), flags | GDAL_OF_READONLY));
  }
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  std::unique_ptr<GDALDataset, Close> data;
};

// The views of the table: those of the complaint threads, and each
// projection once in an aspect away from the usual.
std::vector<test::SphereView> TableViews() {
  std::vector<test::SphereView> views;
  for (const test::SphereView& v : test::SphereViews()) {
    const std::string& n = v.Name;
    const bool named = n.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos &&
                       n.find("Proposed") == std::string::npos && n.find("Band") == std::string::npos &&
                       n.find("Pacific") == std::string::npos && n.find("AcrossTheDateLine") == std::string::npos &&
                       n.find("Pole") == std::string::npos && n.find("Oblique") == std::string::npos &&
                       n.find("Equator") == std::string::npos;
    const bool aspect = n.ends_with("Pacific") || n.ends_with("AcrossTheDateLine") || n.ends_with("Oblique");
    if (named || aspect) views.push_back(v);
  }
  return views;
}

class SphereViewsSession : public ::testing::TestWithParam<test::SphereView> {
 protected:
  void SetUp() override {
    // PROJ says so of every pixel beyond the globe it is asked about.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    design_ = test::ViewDesign(GetParam());
    ASSERT_NE(design_.Projection, 0);
    design_.InputFileCount = 1;
    design_.InputFiles[1] = InputFileSlot{};
    design_.InputFiles[1].Name = "C:\\KLUX4.MAP";
    design_.InputFiles[1].Color = 14;  // yellow lines over the fills
    design_.InputFiles[1].MwdbMask = 510;  // every class
    design_.InputFiles[1].SymbolType = 1;  // lines
    s.WriteFile("D.CNF", WriteDesignText(design_));
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  }
  void TearDown() override { CPLPopErrorHandler(); }
  // A world of polygons takes a few seconds (more under the sanitizers, on
  // a busy machine): the run's own time limit is left to the test's.
  static constexpr int kSlowRender = 280;
  RunResult Render(const std::string& output, std::vector<std::string> more = {}, int timeoutSeconds = 120) {
    std::vector<std::string> args{"--render", "D.CNF", "--output", output};
    args.insert(args.end(), more.begin(), more.end());
    return s.Run(args, timeoutSeconds);
  }
  // The design's map coordinates (unit sphere) of a place, as it draws it.
  bool Forward(double lon, double lat, double& x, double& y) const {
    double lonRel = std::fmod(lon - design_.West, 360.0);
    if (lonRel < 0) lonRel += 360;
    const ProjectionResult r = Project(design_, lat, lonRel);
    x = r.X, y = r.Y;
    return r.Outcome == ProjectionOutcome::Projected;
  }
  MapDesign design_;
  Session s;
};

TEST_P(SphereViewsSession, FilledGeoTiffAgreesWithTheLandAndStaysWithinTheView) {
  const RunResult r = Render("m.tif", {"--width", "400", "--land", "#00a000", "--water", "#c0c0ff"});
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset tif(s.Path("m.tif"), GDAL_OF_RASTER);
  ASSERT_TRUE(tif.data);
  OGRSpatialReference map(*tif.data->GetSpatialRef()), lonLat;
  map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  lonLat.SetWellKnownGeogCS("WGS84");
  lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> toLonLat(OGRCreateCoordinateTransformation(&map, &lonLat));
  ASSERT_TRUE(toLonLat);
  double t[6];
  ASSERT_EQ(tif.data->GetGeoTransform(t), CE_None);
  const int width = tif.data->GetRasterXSize(), height = tif.data->GetRasterYSize();
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  ASSERT_EQ(tif.data->RasterIO(GF_Read, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3, nullptr, 3,
                               3 * width, 1),
            CE_None);
  const double pixel = std::fabs(t[1]) / kEarthRadius;  // map units
  // Where the design's formula and PROJ's may differ (Robinson's table).
  const double slack = 0.5 * pixel + DesignProjDifference(design_);
  // Whether the pixel's centre is a place the view shows: PROJ's inverse
  // gives a place the design draws back at the same spot.
  auto shown = [&](double column, double row, double& lon, double& lat) {
    double x = t[0] + column * t[1] + row * t[2], y = t[3] + column * t[4] + row * t[5];
    const double mx = x / kEarthRadius, my = y / kEarthRadius;
    int ok = 0;
    if (!toLonLat->Transform(1, &x, &y, nullptr, &ok) || !ok || !std::isfinite(x) || !std::isfinite(y)) return false;
    lon = x, lat = y;
    double fx, fy;
    if (!Forward(lon, lat, fx, fy)) return false;
    if (std::hypot(fx - mx, fy - my) > slack) return false;
    // Within the limits, or the range and the horizon.
    if (IsAzimuthal(design_.Projection)) {
      double radius = design_.RangeSec / 3600.0;
      if (design_.Projection == int16_t(ProjectionKind::VerticalPerspective))
        radius = std::min(radius, std::acos(1 / design_.PerspectiveP) / kDeg);
      const double c =
          std::sin(lat * kDeg) * std::sin(design_.CenterLat * kDeg) +
          std::cos(lat * kDeg) * std::cos(design_.CenterLat * kDeg) * std::cos((lon - design_.CenterLon) * kDeg);
      return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg <= radius;
    }
    double rel = std::fmod(lon - design_.West, 360.0);
    if (rel < 0) rel += 360;
    return lat >= design_.South && lat <= design_.North && rel <= std::min(design_.EastRel, 360.0);
  };
  int compared = 0, wrong = 0, beyond = 0;
  for (int row = 3; row < height - 3; row += 4) {
    for (int column = 3; column < width - 3; column += 4) {
      const uint8_t* p = &rgb[(size_t(row) * width + column) * 3];
      const bool land = p[0] == kLand[0] && p[1] == kLand[1] && p[2] == kLand[2];
      const bool water = p[0] == kWater[0] && p[1] == kWater[1] && p[2] == kWater[2];
      double lon = 0, lat = 0;
      const bool here = shown(column + 0.5, row + 0.5, lon, lat);
      // The rim is judged only where the pixels around agree.
      bool edge = false;
      for (auto [dx, dy] : {std::pair{-2.0, 0.0}, {2.0, 0.0}, {0.0, -2.0}, {0.0, 2.0}}) {
        double a, b;
        edge = edge || shown(column + 0.5 + dx, row + 0.5 + dy, a, b) != here;
      }
      if (edge) continue;
      if (!here) {
        if (land || water) {
          if (++beyond <= 3) ADD_FAILURE() << "filled beyond the view at pixel " << column << ", " << row;
        }
        continue;
      }
      if (!land && !water) continue;  // a line
      const int truth = Mask().At(lon, lat);
      if (truth < 0) continue;
      ++compared;
      if ((truth == 1) != land) {
        if (++wrong <= 3) ADD_FAILURE() << lon << ", " << lat << " is " << (truth ? "land" : "water");
      }
    }
  }
  EXPECT_EQ(beyond, 0);
  EXPECT_GT(compared, 100);
  EXPECT_LE(wrong, compared / 200) << "of " << compared;
}

TEST_P(SphereViewsSession, GeoJsonIsValidAndCutAtTheAntimeridian) {
  const RunResult r = Render("m.geojson");
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset json(s.Path("m.geojson"), GDAL_OF_VECTOR);
  ASSERT_TRUE(json.data);
  int lines = 0;
  for (OGRLayer* layer : json.data->GetLayers()) {
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g) continue;
      ASSERT_TRUE(g->IsValid()) << g->exportToJson();
      if (wkbFlatten(g->getGeometryType()) != wkbLineString) continue;
      const OGRLineString* line = g->toLineString();
      ++lines;
      ASSERT_GT(line->get_Length(), 0);
      bool pole = true;
      for (int i = 0; i < line->getNumPoints(); ++i) {
        ASSERT_LE(std::fabs(line->getX(i)), 180.0);
        ASSERT_LE(std::fabs(line->getY(i)), 90.0);
        pole = pole && std::fabs(line->getY(i)) == 90.0;
        if (i > 0) {
          ASSERT_LE(std::fabs(line->getX(i) - line->getX(i - 1)), 180.0) << "an edge round the world";
        }
      }
      ASSERT_FALSE(pole) << "a line that is one pole";
    }
  }
  EXPECT_GT(lines, 100);
}

TEST_P(SphereViewsSession, GeoPackageVerticesComeBackThroughProj) {
  const RunResult r = Render("m.gpkg");
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset gpkg(s.Path("m.gpkg"), GDAL_OF_VECTOR);
  ASSERT_TRUE(gpkg.data);
  const double halfWidth = (design_.XMax - design_.XMin) * kEarthRadius / 2;
  int vertices = 0;
  for (OGRLayer* layer : gpkg.data->GetLayers()) {
    OGRSpatialReference map(*layer->GetSpatialRef()), lonLat;
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toLonLat(OGRCreateCoordinateTransformation(&map, &lonLat));
    ASSERT_TRUE(toLonLat);
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g || wkbFlatten(g->getGeometryType()) != wkbLineString) continue;
      const OGRLineString* line = g->toLineString();
      const int n = line->getNumPoints();
      std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
      std::vector<int> ok(static_cast<size_t>(n));
      for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = line->getX(int(i)), ys[i] = line->getY(int(i));
        if (i > 0) {
          ASSERT_LE(std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]), halfWidth) << "a segment across the map";
        }
      }
      toLonLat->Transform(n, xs.data(), ys.data(), nullptr, ok.data());
      for (size_t i = 0; i < xs.size(); ++i) {
        ++vertices;
        ASSERT_TRUE(ok[i] && std::isfinite(xs[i]) && std::isfinite(ys[i]))
            << "PROJ refuses " << line->getX(int(i)) << ", " << line->getY(int(i));
      }
    }
  }
  EXPECT_GT(vertices, 1000);
}

// Points spread evenly over the sphere (a Fibonacci lattice), each
// standing for the same area: 4 pi / count steradians.
std::vector<std::pair<double, double>> SpherePoints(int count) {
  std::vector<std::pair<double, double>> points;
  const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
  for (int i = 0; i < count; ++i) {
    const double z = 1 - (2.0 * i + 1) / count;
    const double lon = std::remainder(i * golden / kDeg, 360.0);
    points.push_back({lon, std::asin(z) / kDeg});
  }
  return points;
}

// The polygons of one kind in a GIS file, each checked by GEOS, and
// whether a point lies in them (the polygons found through a grid of their
// extents).
class Polygons {
 public:
  Polygons(GDALDataset& data, const std::string& layerName, const std::string& kind) {
    OGREnvelope all;
    for (OGRLayer* layer : data.GetLayers()) {
      if (!layerName.empty() && layer->GetName() != layerName) continue;
      for (auto& feature : *layer) {
        const int field = feature->GetFieldIndex("layer");
        if (!kind.empty() && (field < 0 || feature->GetFieldAsString(field) != kind)) continue;
        const OGRGeometry* g = feature->GetGeometryRef();
        if (!g) continue;
        const OGRwkbGeometryType type = wkbFlatten(g->getGeometryType());
        if (type != wkbPolygon && type != wkbMultiPolygon) continue;
        if (!OGR_G_IsValid(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(g)))) {
          if (++invalid_ <= 3) ADD_FAILURE() << kind << layerName << " is no valid polygon";
        }
        Part part;
        g->getEnvelope(&part.extent);
        all.Merge(part.extent);
        part.geometry.reset(g->clone());
        part.prepared = OGRCreatePreparedGeometry(OGRGeometry::ToHandle(part.geometry.get()));
        parts_.push_back(std::move(part));
      }
    }
    extent_ = all;
    cells_.resize(kGrid * kGrid);
    for (size_t i = 0; i < parts_.size(); ++i) {
      const OGREnvelope& e = parts_[i].extent;
      for (int r = Cell(e.MinY, extent_.MinY, extent_.MaxY); r <= Cell(e.MaxY, extent_.MinY, extent_.MaxY); ++r)
        for (int c = Cell(e.MinX, extent_.MinX, extent_.MaxX); c <= Cell(e.MaxX, extent_.MinX, extent_.MaxX); ++c)
          cells_[size_t(r) * kGrid + size_t(c)].push_back(i);
    }
  }
  ~Polygons() {
    for (Part& p : parts_) OGRDestroyPreparedGeometry(p.prepared);
  }
  int Count() const { return int(parts_.size()); }
  int Invalid() const { return invalid_; }
  const OGREnvelope& Extent() const { return extent_; }
  bool Contains(double x, double y) const {
    if (parts_.empty() || x < extent_.MinX || x > extent_.MaxX || y < extent_.MinY || y > extent_.MaxY) return false;
    OGRPoint point(x, y);
    const int r = Cell(y, extent_.MinY, extent_.MaxY), c = Cell(x, extent_.MinX, extent_.MaxX);
    for (size_t i : cells_[size_t(r) * kGrid + size_t(c)]) {
      const OGREnvelope& e = parts_[i].extent;
      if (x < e.MinX || x > e.MaxX || y < e.MinY || y > e.MaxY) continue;
      if (OGRPreparedGeometryContains(parts_[i].prepared, OGRGeometry::ToHandle(&point))) return true;
    }
    return false;
  }

 private:
  static constexpr int kGrid = 64;
  static int Cell(double v, double lo, double hi) {
    return hi > lo ? std::clamp(int((v - lo) / (hi - lo) * kGrid), 0, kGrid - 1) : 0;
  }
  struct Part {
    OGREnvelope extent;
    std::unique_ptr<OGRGeometry> geometry;
    OGRPreparedGeometryH prepared = nullptr;
  };
  std::vector<Part> parts_;
  OGREnvelope extent_;
  std::vector<std::vector<size_t>> cells_;
  int invalid_ = 0;
};

// What the filled picture shows at points spread over the sphere: a
// GeoTIFF of the land and the water, without the world map's lines (the
// Arctic's islands are narrower than the lines round them), its pixels
// placed through its own geotransform.
struct PictureFills {
  std::vector<std::pair<double, double>> points;  // longitude, latitude
  std::vector<int> fill;                          // 1 land, 0 water, -1 neither (off the picture, the paper)
  long land = 0, water = 0;
};

// --land and --water in the GIS files: the land and the water as polygon
// layers, valid as GEOS checks them; the land's area on the sphere (the
// lattice's points in it) within 1% of what the filled picture shows as
// land, the water's of what it shows as water (the lakes with it), and
// land and water never both at a point. One test a format, the GeoPackage
// in the map's projection and GeoJSON in longitude and latitude within
// +-180.
class SphereGisAreas : public SphereViewsSession {
 protected:
  const std::vector<std::string> kFills{"--land", "#00a000", "--water", "#c0c0ff"};

  void SetUp() override {
    SphereViewsSession::SetUp();
    design_.InputFiles[1].MwdbMask = 0;
    s.WriteFile("D.CNF", WriteDesignText(design_));
  }

  PictureFills Picture() {
    PictureFills p;
    std::vector<std::string> args = kFills;
    args.insert(args.end(), {"--width", "1600"});
    const RunResult r = Render("a.tif", args, kSlowRender);
    EXPECT_EQ(r.status, 0) << r.err;
    Dataset picture(s.Path("a.tif"), GDAL_OF_RASTER);
    if (!picture.data) return p;
    OGRSpatialReference map(*picture.data->GetSpatialRef()), lonLat;
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
    double t[6], inverse[6];
    if (!toMap || picture.data->GetGeoTransform(t) != CE_None || !GDALInvGeoTransform(t, inverse)) {
      ADD_FAILURE() << "the GeoTIFF is not placed";
      return p;
    }
    const int width = picture.data->GetRasterXSize(), height = picture.data->GetRasterYSize();
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    EXPECT_EQ(picture.data->RasterIO(GF_Read, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3, nullptr, 3,
                                     3 * width, 1),
              CE_None);
    // A pixel's fill: 1 land, 0 water, -1 neither. A pixel on the edge
    // between them blends the two; a point under any other colour (a
    // line's, the paper's, their blends with a fill: the graticule and the
    // view's rim) is left out of every count.
    auto kind = [&](int c, int r) {
      if (c < 0 || r < 0 || c >= width || r >= height) return -1;
      const uint8_t* px = &rgb[(size_t(r) * width + c) * 3];
      double along = 0, length = 0;
      for (int k = 0; k < 3; ++k) {
        along += (px[k] - kLand[k]) * double(kWater[k] - kLand[k]);
        length += double(kWater[k] - kLand[k]) * (kWater[k] - kLand[k]);
      }
      const double t = along / length;
      double off = 0;
      for (int k = 0; k < 3; ++k) off += std::fabs(px[k] - (kLand[k] + t * (kWater[k] - kLand[k])));
      if (t < -0.05 || t > 1.05 || off > 24) return -1;
      return t < 0.5 ? 1 : 0;
    };
    p.points = SpherePoints(150000);
    std::vector<double> xs, ys;
    for (auto [lon, lat] : p.points) xs.push_back(lon), ys.push_back(lat);
    std::vector<int> ok(xs.size());
    toMap->Transform(int(xs.size()), xs.data(), ys.data(), nullptr, ok.data());
    for (size_t i = 0; i < p.points.size(); ++i) {
      int fill = -1;
      double fx, fy;
      const double column = inverse[0] + xs[i] * inverse[1] + ys[i] * inverse[2];
      const double row = inverse[3] + xs[i] * inverse[4] + ys[i] * inverse[5];
      if (ok[i] && column >= 0 && row >= 0 && column < width && row < height &&
          Forward(p.points[i].first, p.points[i].second, fx, fy))
        fill = kind(int(column), int(row));
      p.fill.push_back(fill);
      p.land += fill == 1;
      p.water += fill == 0;
    }
    EXPECT_GT(p.land, 500);
    EXPECT_GT(p.water, 500);
    return p;
  }

  // The GIS file's land and water held to the picture at the points where
  // the picture shows a fill; `place` takes a point to the file's
  // coordinates.
  template <class Place>
  void Compare(const PictureFills& picture, const Polygons& land, const Polygons& water, Place place) {
    EXPECT_GT(land.Count(), 0);
    EXPECT_EQ(water.Count(), 1);
    EXPECT_EQ(land.Invalid() + water.Invalid(), 0);
    long inLand = 0, inWater = 0, both = 0;
    for (size_t i = 0; i < picture.points.size(); ++i) {
      if (picture.fill[i] < 0) continue;
      double x = picture.points[i].first, y = picture.points[i].second;
      if (!place(x, y)) continue;
      const bool l = land.Contains(x, y), w = water.Contains(x, y);
      inLand += l;
      inWater += w;
      both += l && w;
    }
    EXPECT_LE(both, long(picture.points.size() / 10000)) << "land and water at once";
    EXPECT_NEAR(double(inLand), double(picture.land), 0.01 * double(picture.land)) << "the land";
    EXPECT_NEAR(double(inWater), double(picture.water), 0.01 * double(picture.water)) << "the water";
  }
};

TEST_P(SphereGisAreas, GeoPackageLandAndWaterAreValidPolygonsOfThePicturesFills) {
  const PictureFills picture = Picture();
  const RunResult r = Render("a.gpkg", kFills, kSlowRender);
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset gpkg(s.Path("a.gpkg"), GDAL_OF_VECTOR);
  ASSERT_TRUE(gpkg.data);
  // The layers: the water under the land, under the lines.
  std::vector<std::string> names;
  for (OGRLayer* layer : gpkg.data->GetLayers()) names.push_back(layer->GetName());
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "water");
  EXPECT_EQ(names[1], "land");
  EXPECT_EQ(wkbFlatten(gpkg.data->GetLayerByName("land")->GetGeomType()), wkbMultiPolygon);
  OGRSpatialReference map(*gpkg.data->GetLayerByName("land")->GetSpatialRef()), lonLat;
  map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  lonLat.SetWellKnownGeogCS("WGS84");
  lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
  ASSERT_TRUE(toMap);
  const Polygons land(*gpkg.data, "land", ""), water(*gpkg.data, "water", "");
  Compare(picture, land, water, [&](double& x, double& y) {
    int ok = 0;
    return toMap->Transform(1, &x, &y, nullptr, &ok) && ok;
  });
}

TEST_P(SphereGisAreas, GeoJsonLandAndWaterAreValidPolygonsOfThePicturesFillsWithinTheAntimeridian) {
  const PictureFills picture = Picture();
  const RunResult r = Render("a.geojson", kFills, kSlowRender);
  ASSERT_EQ(r.status, 0) << r.err;
  Dataset json(s.Path("a.geojson"), GDAL_OF_VECTOR);
  ASSERT_TRUE(json.data);
  const Polygons land(*json.data, "", "land"), water(*json.data, "", "water");
  for (const Polygons* p : {&land, &water}) {
    const OGREnvelope& e = p->Extent();
    EXPECT_TRUE(e.MinX >= -180 && e.MaxX <= 180 && e.MinY >= -90 && e.MaxY <= 90) << "beyond the globe";
  }
  Compare(picture, land, water, [](double&, double&) { return true; });
}

// The GeoJSON's lines as a GIS reads them back: longitude and latitude of
// every point of every LineString.
std::vector<std::vector<std::pair<double, double>>> GeoJsonLines(const fs::path& file) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  Dataset json(file, GDAL_OF_VECTOR);
  EXPECT_TRUE(json.data);
  if (!json.data) return lines;
  for (OGRLayer* layer : json.data->GetLayers()) {
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g || wkbFlatten(g->getGeometryType()) != wkbLineString) continue;
      const OGRLineString* line = g->toLineString();
      lines.emplace_back();
      for (int i = 0; i < line->getNumPoints(); ++i) lines.back().push_back({line->getX(i), line->getY(i)});
    }
  }
  return lines;
}

// A world map centred on 90 W cuts the world map's coastlines where a vertex
// lies on the cut: no piece may be written as a line of one point, which
// GIS tools refuse.
TEST(SphereGeoJsonSession, NoLineOfOnePointWhereAVertexLiesOnTheCut) {
  using K = ProjectionKind;
  for (K kind : {K::Robinson, K::HammerEqualArea, K::Mercator, K::Equirectangular}) {
    Session s;
    const char* pole = kind == K::Mercator ? "80" : "90";
    MapDesign d = test::ViewDesign({"Centred90W", kind, test::Limits(pole, "N", pole, "S", "090", "E", "090", "E")});
    ASSERT_NE(d.Projection, 0);
    d.InputFileCount = 1;
    d.InputFiles[1] = InputFileSlot{};
    d.InputFiles[1].Name = "C:\\KLUX4.MAP";
    d.InputFiles[1].MwdbMask = 510;
    d.InputFiles[1].SymbolType = 1;
    s.WriteFile("R.CNF", WriteDesignText(d));
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    const RunResult r = s.Run({"--render", "R.CNF", "--output", "r.geojson"});
    ASSERT_EQ(r.status, 0) << r.err;
    int lines = 0;
    for (const auto& line : GeoJsonLines(s.Path("r.geojson"))) {
      ++lines;
      bool moves = false;
      for (const auto& p : line) moves = moves || p != line.front();
      EXPECT_TRUE(moves) << ProjectionTitleOf(int16_t(kind)) << ": a line of one point at " << line.front().first
                         << ", " << line.front().second;
    }
    EXPECT_GT(lines, 1000) << ProjectionTitleOf(int16_t(kind));
  }
}

// Robinson centred on 0: the map's western edge is at 180 W, its eastern at
// 180 E, and a GIS must find both.
TEST(SphereGeoJsonSession, AWorldMapsWesternEdgeLiesAt180West) {
  Session s;
  MapDesign d = test::ViewDesign({"Robinson0", ProjectionKind::Robinson,
                                  test::Limits("90", "N", "90", "S", "180", "W", "180", "E", "030", "030")});
  ASSERT_NE(d.Projection, 0);
  d.InputFileCount = 0;
  d.InputFiles[1] = InputFileSlot{};
  s.WriteFile("R.CNF", WriteDesignText(d));
  const RunResult r = s.Run({"--render", "R.CNF", "--output", "r.geojson"});
  ASSERT_EQ(r.status, 0) << r.err;
  int west = 0, east = 0;
  for (const auto& line : GeoJsonLines(s.Path("r.geojson"))) {
    bool atWest = true, atEast = true;
    double south = 90, north = -90;
    for (const auto& [lon, lat] : line) {
      atWest = atWest && lon == -180.0;
      atEast = atEast && lon == 180.0;
      south = std::min(south, lat), north = std::max(north, lat);
    }
    if (north - south < 170) continue;  // pole to pole only
    west += atWest;
    east += atEast;
  }
  EXPECT_GE(west, 1) << "no edge at 180 W";
  EXPECT_GE(east, 1) << "no edge at 180 E";
  EXPECT_EQ(west, east) << "the two edges drawn a different number of times";
}

// --fill-areas: a GIS polygon with a hole filled in its slot's colour, the
// hole left open, in the GeoTIFF; without the switch, nothing is filled.
TEST(SphereFillSession, GisPolygonsAreFilledInTheirSlotsColourWithTheirHoles) {
  Session s;
  test::WriteGisFile(s.Path("AREA.GEO"), "GeoJSON",
                     {{"areas", 4326,
                       {"POLYGON((0 0,40 0,40 30,0 30,0 0),(10 10,30 10,30 20,10 20,10 10))"}}});
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(ProjectionKind::Mercator);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  ASSERT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  d.InputFileCount = 1;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\AREA.GEO";
  d.InputFiles[1].SymbolType = 1;
  d.InputFiles[1].Color = 12;  // light red, (255, 85, 85)
  s.WriteFile("D.CNF", WriteDesignText(d));
  auto pixelAt = [&](const std::string& file, double lon, double lat) {
    Dataset tif(s.Path(file), GDAL_OF_RASTER);
    EXPECT_TRUE(tif.data);
    std::array<uint8_t, 3> rgb{};
    if (!tif.data) return rgb;
    OGRSpatialReference map(*tif.data->GetSpatialRef()), lonLat;
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
    double t[6], inverse[6];
    EXPECT_EQ(tif.data->GetGeoTransform(t), CE_None);
    EXPECT_TRUE(GDALInvGeoTransform(t, inverse));
    double x = lon, y = lat;
    toMap->Transform(1, &x, &y);
    const int column = int(inverse[0] + x * inverse[1] + y * inverse[2]);
    const int row = int(inverse[3] + x * inverse[4] + y * inverse[5]);
    for (int b = 0; b < 3; ++b)
      EXPECT_EQ(tif.data->GetRasterBand(b + 1)->RasterIO(GF_Read, column, row, 1, 1, &rgb[size_t(b)], 1, 1, GDT_Byte,
                                                         0, 0),
                CE_None);
    return rgb;
  };
  const std::array<uint8_t, 3> red{255, 85, 85};
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "f.tif", "--width", "800", "--fill-areas"}).status, 0);
  EXPECT_EQ(pixelAt("f.tif", 5, 5), red);
  EXPECT_EQ(pixelAt("f.tif", 35, 25), red);
  EXPECT_NE(pixelAt("f.tif", 20, 15), red) << "the hole is filled";
  EXPECT_NE(pixelAt("f.tif", 50, 15), red);
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "n.tif", "--width", "800"}).status, 0);
  EXPECT_NE(pixelAt("n.tif", 5, 5), red);
}

// --fill-areas in the GIS files: each GIS file's polygons as a polygon
// layer of its own beside its line layer (GeoPackage, in the map's
// projection) or as features named by the file (GeoJSON), valid, the hole
// left open; a polygon across the antimeridian of the design is cut there
// into two parts in GeoJSON, both within +-180. Without the switch there
// are no polygons.
TEST(SphereFillSession, GisPolygonsBecomePolygonLayersWithTheirHoles) {
  Session s;
  test::WriteGisFile(s.Path("AREA.GEO"), "GeoJSON",
                     {{"areas",
                       4326,
                       {"POLYGON((0 0,40 0,40 30,0 30,0 0),(10 10,30 10,30 20,10 20,10 10))",
                        "POLYGON((170 -10,-170 -10,-170 10,170 10,170 -10))"}}});
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(ProjectionKind::Mercator);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  ASSERT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  d.InputFileCount = 1;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\AREA.GEO";
  d.InputFiles[1].SymbolType = 1;
  d.InputFiles[1].Color = 12;
  s.WriteFile("D.CNF", WriteDesignText(d));
  // The polygons of a layer (of the features whose "layer" is `kind`, when
  // given), each checked by GEOS; `contains` says whether a place (in the
  // layer's coordinates) is in one of them.
  struct Found {
    int polygons = 0, invalid = 0;
    std::vector<std::unique_ptr<OGRGeometry>> parts;
    bool contains(double x, double y) const {
      OGRPoint point(x, y);
      for (const auto& g : parts)
        if (g->Contains(&point)) return true;
      return false;
    }
  };
  auto polygonsOf = [](OGRLayer& layer, const std::string& kind) {
    Found f;
    for (auto& feature : layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g) continue;
      const OGRwkbGeometryType type = wkbFlatten(g->getGeometryType());
      if (type != wkbPolygon && type != wkbMultiPolygon) continue;
      if (!kind.empty() && feature->GetFieldAsString("layer") != kind) continue;
      f.invalid += !g->IsValid();
      f.polygons += type == wkbPolygon ? 1 : g->toMultiPolygon()->getNumGeometries();
      f.parts.emplace_back(g->clone());
    }
    return f;
  };

  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "f.gpkg", "--fill-areas"}).status, 0);
  {
    Dataset gpkg(s.Path("f.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(gpkg.data);
    std::string names;
    for (OGRLayer* layer : gpkg.data->GetLayers()) names += std::string(layer->GetName()) + " ";
    OGRLayer* areas = gpkg.data->GetLayerByName("AREA.GEO_polygons");
    ASSERT_TRUE(areas) << "no polygon layer: " << names;
    EXPECT_TRUE(gpkg.data->GetLayerByName("AREA.GEO"));
    EXPECT_EQ(wkbFlatten(areas->GetGeomType()), wkbMultiPolygon);
    const Found f = polygonsOf(*areas, "");
    EXPECT_EQ(f.invalid, 0);
    OGRSpatialReference map(*areas->GetSpatialRef()), lonLat;
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
    ASSERT_TRUE(toMap);
    auto in = [&](double lon, double lat) {
      toMap->Transform(1, &lon, &lat);
      return f.contains(lon, lat);
    };
    EXPECT_TRUE(in(5, 5));
    EXPECT_TRUE(in(35, 25));
    EXPECT_FALSE(in(20, 15)) << "the hole is filled";
    EXPECT_FALSE(in(50, 15));
    EXPECT_TRUE(in(175, 0));
    EXPECT_TRUE(in(-175, 0));
  }
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "f.geojson", "--fill-areas"}).status, 0);
  {
    Dataset json(s.Path("f.geojson"), GDAL_OF_VECTOR);
    ASSERT_TRUE(json.data);
    const Found f = polygonsOf(*json.data->GetLayer(0), "AREA.GEO");
    EXPECT_EQ(f.invalid, 0);
    EXPECT_EQ(f.polygons, 3) << "the square with its hole, and the two halves of the one across 180";
    for (const auto& g : f.parts) {
      OGREnvelope e;
      g->getEnvelope(&e);
      EXPECT_TRUE(e.MinX >= -180 && e.MaxX <= 180) << "beyond 180";
    }
    EXPECT_TRUE(f.contains(5, 5));
    EXPECT_FALSE(f.contains(20, 15)) << "the hole is filled";
    EXPECT_TRUE(f.contains(175, 0));
    EXPECT_TRUE(f.contains(-175, 0));
  }
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "n.geojson"}).status, 0);
  {
    Dataset json(s.Path("n.geojson"), GDAL_OF_VECTOR);
    ASSERT_TRUE(json.data);
    EXPECT_EQ(polygonsOf(*json.data->GetLayer(0), "").polygons, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, SphereViewsSession, ::testing::ValuesIn(TableViews()),
                         [](const ::testing::TestParamInfo<test::SphereView>& info) { return info.param.Name; });
INSTANTIATE_TEST_SUITE_P(Views, SphereGisAreas, ::testing::ValuesIn(TableViews()),
                         [](const ::testing::TestParamInfo<test::SphereView>& info) { return info.param.Name; });

}  // namespace
}  // namespace klux::testing
