// What --render writes, as GIS tools read it back: the GeoTIFF places a
// GeoJSON file's points on the pixels it inked, the GeoPackage gives the
// points back through ogr2ogr, the PNG's world file and sidecar agree with
// the GeoTIFF, --crs names the projection; errors leave no file; Ctrl+S
// writes the same formats.
#include <gdal_priv.h>
#include <gdal_utils.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "gis/gis_fixture.h"
#include "graticule/convert_limits.h"
#include "model/map_design.h"
#include "platform/dos/short_names.h"
#include "platform/video_mode.h"
#include "projection/projection_list.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

using LonLat = std::pair<double, double>;
// Two lines in longitude/latitude, away from the graticule's lines, inside
// the first-choice map of every projection below.
const std::vector<std::vector<LonLat>> kLines = {
    {{7.3125, 44.6171875}, {12.7734375, 47.1328125}, {16.421875, 51.484375}},
    {{21.1328125, 8.3671875}, {26.7109375, 13.5234375}, {33.2890625, 17.7421875}},
};

std::string LinesWkt(const std::vector<LonLat>& line) {
  std::string wkt = "LINESTRING(";
  for (size_t i = 0; i < line.size(); ++i) {
    char point[80];
    std::snprintf(point, sizeof point, "%s%.17g %.17g", i ? "," : "", line[i].first, line[i].second);
    wkt += point;
  }
  return wkt + ")";
}

// The design a user gets on choosing the projection and accepting what it
// proposes, drawing LINES.GEO in light red as lines (or in another plot
// style); with `text`, the text "Paris" in white, size 2, turned a quarter.
std::string DesignText(ProjectionKind kind, bool text = false, int16_t plotStyle = 1) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(kind);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  EXPECT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  d.InputFileCount = 1;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\LINES.GEO";
  d.InputFiles[1].SymbolType = plotStyle;
  d.InputFiles[1].Color = 12;  // light red, (255, 85, 85)
  if (text) {
    MapText& paris = d.Texts[1];
    paris.Text = "Paris";
    paris.Size = 2;
    paris.Color = 1;
    paris.Angle = 2;
    paris.Left = 300, paris.CenterX = 320, paris.Bottom = 210, paris.CenterY = 200;
    paris.CharWidth = 8, paris.PixelHeight = 16;
  }
  return WriteDesignText(d);
}

struct GdalDataset {
  explicit GdalDataset(const fs::path& path, unsigned flags = GDAL_OF_RASTER) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.string().c_str(), flags | GDAL_OF_READONLY));
  }
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  std::unique_ptr<GDALDataset, Close> data;
};

std::array<double, 6> GeoTransformOf(GDALDataset& d) {
  std::array<double, 6> t{};
  EXPECT_EQ(d.GetGeoTransform(t.data()), CE_None);
  return t;
}

class GeorefSession : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteGisFile(s.Path("LINES.GEO"), "GeoJSON", {{"lines", 4326, {LinesWkt(kLines[0]), LinesWkt(kLines[1])}}});
  }
  void Design(const std::string& name, ProjectionKind kind, bool text = false, int16_t plotStyle = 1) {
    s.WriteFile(name, DesignText(kind, text, plotStyle));
  }
  RunResult Render(const std::string& design, const std::string& output, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--render", design, "--output", output};
    args.insert(args.end(), more.begin(), more.end());
    return s.Run(args);
  }
  Session s;
};

const ProjectionKind kPlaced[] = {ProjectionKind::ConformalConic, ProjectionKind::AzimuthalEquidistant,
                                  ProjectionKind::Mercator};

// GDAL takes each input point from longitude/latitude through the
// GeoTIFF's reference system and geotransform to a pixel the line inked.
TEST_F(GeorefSession, GeoTiffPixelsOfTheInputPointsAreInked) {
  for (ProjectionKind kind : kPlaced) {
    SCOPED_TRACE(ProjectionTitleOf(int16_t(kind)));
    Design("D.CNF", kind);
    const RunResult r = Render("D.CNF", "m.tif", {"--width", "1200"});
    ASSERT_EQ(r.status, 0) << r.err;
    GdalDataset tif(s.Path("m.tif"));
    ASSERT_TRUE(tif.data);
    EXPECT_STREQ(tif.data->GetDriverName(), "GTiff");
    ASSERT_EQ(tif.data->GetRasterCount(), 4);
    EXPECT_EQ(tif.data->GetRasterBand(4)->GetColorInterpretation(), GCI_AlphaBand);
    EXPECT_STREQ(tif.data->GetMetadataItem("COMPRESSION", "IMAGE_STRUCTURE"), "DEFLATE");
    const OGRSpatialReference* srs = tif.data->GetSpatialRef();
    ASSERT_NE(srs, nullptr);
    OGRSpatialReference map(*srs);
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    EXPECT_TRUE(map.IsProjected());
    EXPECT_DOUBLE_EQ(map.GetSemiMajor(), 6371000.0);
    OGRSpatialReference lonLat;
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
    ASSERT_TRUE(toMap);
    std::array<double, 6> t = GeoTransformOf(*tif.data), inverse{};
    ASSERT_TRUE(GDALInvGeoTransform(t.data(), inverse.data()));
    const int width = tif.data->GetRasterXSize(), height = tif.data->GetRasterYSize();
    // The paper, at the page's corners, is the screen's blue in its own
    // bands: red and blue trade places if the bands are mapped wrong.
    const Rgb paper = StandardPalette()[1];
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{width - 1, height - 1}}) {
      std::array<unsigned char, 4> rgba{};
      for (int b = 0; b < 4; ++b)
        ASSERT_EQ(tif.data->GetRasterBand(b + 1)->RasterIO(GF_Read, column, row, 1, 1, &rgba[size_t(b)], 1, 1,
                                                           GDT_Byte, 0, 0),
                  CE_None);
      EXPECT_EQ((std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
                (std::array<int, 4>{paper.r, paper.g, paper.b, 255}))
          << "pixel " << column << ", " << row;
    }
    for (const auto& line : kLines) {
      for (auto [lon, lat] : line) {
        double x = lon, y = lat;
        ASSERT_TRUE(toMap->Transform(1, &x, &y));
        const int column = int(std::floor(inverse[0] + x * inverse[1] + y * inverse[2]));
        const int row = int(std::floor(inverse[3] + x * inverse[4] + y * inverse[5]));
        ASSERT_TRUE(column >= 1 && row >= 1 && column < width - 1 && row < height - 1) << column << " " << row;
        // The line's colour at the pixel or a neighbour: the line is a pixel
        // wide and antialiased, so half covered is light red half over the
        // blue paper, and the white graticule is no red.
        bool inked = false;
        std::string seen;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            std::array<unsigned char, 3> rgb{};
            for (int b = 0; b < 3; ++b)
              ASSERT_EQ(tif.data->GetRasterBand(b + 1)->RasterIO(GF_Read, column + dx, row + dy, 1, 1, &rgb[size_t(b)],
                                                                 1, 1, GDT_Byte, 0, 0),
                        CE_None);
            inked = inked || (rgb[0] >= 110 && rgb[1] <= 140);
            seen += " " + std::to_string(rgb[0]) + "/" + std::to_string(rgb[1]) + "/" + std::to_string(rgb[2]);
          }
        }
        EXPECT_TRUE(inked) << lon << ", " << lat << " at pixel " << column << ", " << row << ":" << seen;
      }
    }
  }
}

// ogr2ogr -t_srs EPSG:4326 of the GeoPackage gives back the GeoJSON's
// points; ogrinfo's view: the layers, their fields and the reference system.
TEST_F(GeorefSession, GeoPackageGivesBackTheInputPointsInLongitudeLatitude) {
  for (ProjectionKind kind : kPlaced) {
    SCOPED_TRACE(ProjectionTitleOf(int16_t(kind)));
    Design("D.CNF", kind, true);
    const RunResult r = Render("D.CNF", "m.gpkg");
    ASSERT_EQ(r.status, 0) << r.err;
    {
      GdalDataset gpkg(s.Path("m.gpkg"), GDAL_OF_VECTOR);
      ASSERT_TRUE(gpkg.data);
      std::set<std::string> names;
      for (OGRLayer* layer : gpkg.data->GetLayers()) names.insert(layer->GetName());
      EXPECT_EQ(names, (std::set<std::string>{"graticule", "LINES.GEO", "points"}));
      OGRLayer* lines = gpkg.data->GetLayerByName("LINES.GEO");
      ASSERT_NE(lines, nullptr);
      EXPECT_EQ(lines->GetGeomType(), wkbLineString);
      EXPECT_EQ(lines->GetFeatureCount(), 2);
      EXPECT_GE(lines->GetLayerDefn()->GetFieldIndex("color"), 0);
      EXPECT_GE(lines->GetLayerDefn()->GetFieldIndex("class"), 0);
      std::unique_ptr<OGRFeature> first(lines->GetNextFeature());
      ASSERT_TRUE(first);
      EXPECT_STREQ(first->GetFieldAsString("color"), "#ff5555");
      OGRLayer* points = gpkg.data->GetLayerByName("points");
      ASSERT_NE(points, nullptr);
      for (const char* field : {"layer", "color", "class", "text", "size", "angle", "font"})
        EXPECT_GE(points->GetLayerDefn()->GetFieldIndex(field), 0) << field;
      // The texts beside the graticule's single points, where it has any.
      std::vector<std::unique_ptr<OGRFeature>> texts;
      for (auto& feature : *points)
        if (std::string(feature->GetFieldAsString("layer")) == "text") texts.emplace_back(feature.release());
      ASSERT_EQ(texts.size(), 1u);
      const std::unique_ptr<OGRFeature>& paris = texts[0];
      EXPECT_STREQ(paris->GetFieldAsString("text"), "Paris");
      EXPECT_EQ(paris->GetFieldAsInteger("size"), 2);
      EXPECT_EQ(paris->GetFieldAsInteger("angle"), 90);
      EXPECT_STREQ(paris->GetFieldAsString("color"), "#ffffff");
      ASSERT_NE(lines->GetSpatialRef(), nullptr);
      EXPECT_TRUE(lines->GetSpatialRef()->IsProjected());
      EXPECT_DOUBLE_EQ(lines->GetSpatialRef()->GetSemiMajor(), 6371000.0);
    }
    // ogr2ogr, as GDAL's library runs it.
    GdalDataset source(s.Path("m.gpkg"), GDAL_OF_VECTOR);
    const char* const words[] = {"-f", "GPKG", "-t_srs", "EPSG:4326", "LINES.GEO", nullptr};
    GDALVectorTranslateOptions* options = GDALVectorTranslateOptionsNew(const_cast<char**>(words), nullptr);
    GDALDatasetH sources[] = {GDALDataset::ToHandle(source.data.get())};
    int usageError = 0;
    GDALDatasetH out =
        GDALVectorTranslate(s.Path("back.gpkg").string().c_str(), nullptr, 1, sources, options, &usageError);
    GDALVectorTranslateOptionsFree(options);
    ASSERT_NE(out, nullptr);
    GDALClose(out);
    GdalDataset back(s.Path("back.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(back.data);
    OGRLayer* layer = back.data->GetLayerByName("LINES.GEO");
    ASSERT_NE(layer, nullptr);
    size_t n = 0;
    for (auto& feature : *layer) {
      ASSERT_LT(n, kLines.size());
      // Every input point comes back, in order, from the first vertex to the
      // last; the vertices between them follow the projected curve of each
      // edge to within half a pixel.
      const OGRLineString* line = feature->GetGeometryRef()->toLineString();
      ASSERT_GE(size_t(line->getNumPoints()), kLines[n].size());
      size_t next = 0;
      for (int i = 0; i < line->getNumPoints() && next < kLines[n].size(); ++i) {
        if (std::abs(line->getX(i) - kLines[n][next].first) <= 1e-7 &&
            std::abs(line->getY(i) - kLines[n][next].second) <= 1e-7)
          ++next;
        else
          EXPECT_NE(i, 0) << "the line does not begin at its first point";
      }
      EXPECT_EQ(next, kLines[n].size());
      ++n;
    }
    EXPECT_EQ(n, kLines.size());
    fs::remove(s.Path("back.gpkg"));
  }
}

// Every projection's GeoPackage holds the design's reference system in one
// row of its own, which every layer names, and GDAL reads it back as the
// reference system --crs prints.
TEST_F(GeorefSession, GeoPackageStoresTheReferenceSystemOnceForEveryProjection) {
  for (const ProjectionRecord* record : ProjectionList()) {
    SCOPED_TRACE(record->Title);
    Design("D.CNF", ProjectionKind(record->Code), true);
    const RunResult crs = s.Run({"--crs", "D.CNF"});
    ASSERT_EQ(crs.status, 0) << crs.err;
    OGRSpatialReference printed;
    ASSERT_EQ(printed.importFromWkt(crs.out.substr(crs.out.find('\n') + 1).c_str()), OGRERR_NONE);
    const RunResult r = Render("D.CNF", "m.gpkg");
    ASSERT_EQ(r.status, 0) << r.err;
    GdalDataset gpkg(s.Path("m.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(gpkg.data);
    auto ids = [&](const char* sql) {
      std::vector<GIntBig> found;
      OGRLayer* rows = gpkg.data->ExecuteSQL(sql, nullptr, nullptr);
      EXPECT_NE(rows, nullptr) << sql;
      if (!rows) return found;
      for (auto& row : *rows) found.push_back(row->GetFieldAsInteger64(0));
      gpkg.data->ReleaseResultSet(rows);
      return found;
    };
    // Beside the rows every GeoPackage has: undefined Cartesian and
    // geographic, and WGS 84.
    const std::vector<GIntBig> own = ids("SELECT srs_id FROM gpkg_spatial_ref_sys WHERE srs_id NOT IN (-1, 0, 4326)");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(ids("SELECT DISTINCT srs_id FROM gpkg_geometry_columns"), own);
    EXPECT_EQ(ids("SELECT DISTINCT srs_id FROM gpkg_contents"), own);
    EXPECT_EQ(gpkg.data->GetLayerCount(), 3);
    for (OGRLayer* layer : gpkg.data->GetLayers()) {
      ASSERT_NE(layer->GetSpatialRef(), nullptr) << layer->GetName();
      EXPECT_TRUE(layer->GetSpatialRef()->IsSame(&printed)) << layer->GetName();
    }
  }
}

// The GeoPackage lists its layers in drawing order, and the point layer
// holds its points in drawing order: the graticule's, a boundary file's
// drawn as points, the texts.
TEST_F(GeorefSession, GeoPackageKeepsTheDrawingOrder) {
  struct Case {
    int16_t plotStyle;
    std::vector<std::string> layers;
    size_t linePoints;  // LINES.GEO's points in the point layer
  };
  const Case cases[] = {
      {1, {"graticule", "points", "LINES.GEO"}, 0},
      {2, {"graticule", "points"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotStyle);
    Design("D.CNF", ProjectionKind::Mercator, true, c.plotStyle);
    const RunResult r = Render("D.CNF", "m.gpkg");
    ASSERT_EQ(r.status, 0) << r.err;
    GdalDataset gpkg(s.Path("m.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(gpkg.data);
    std::vector<std::string> layers;
    for (OGRLayer* layer : gpkg.data->GetLayers()) layers.push_back(layer->GetName());
    EXPECT_EQ(layers, c.layers);
    OGRLayer* points = gpkg.data->GetLayerByName("points");
    ASSERT_NE(points, nullptr);
    const std::vector<std::string> order = {"graticule", "LINES.GEO", "text"};
    std::vector<size_t> counts(order.size(), 0);
    size_t last = 0;
    for (auto& feature : *points) {
      const size_t at =
          size_t(std::find(order.begin(), order.end(), feature->GetFieldAsString("layer")) - order.begin());
      ASSERT_LT(at, order.size()) << feature->GetFieldAsString("layer");
      EXPECT_GE(at, last) << "feature " << feature->GetFID();
      last = at;
      ++counts[at];
    }
    EXPECT_GT(counts[0], 0u);
    EXPECT_EQ(counts[1], c.linePoints);
    EXPECT_EQ(counts[2], 1u);
  }
}

// GeoJSON: the same lines, in RFC 7946 longitude/latitude, one collection
// whose features name their layer.
TEST_F(GeorefSession, GeoJsonHoldsTheLinesInLongitudeLatitude) {
  Design("D.CNF", ProjectionKind::ConformalConic);
  const RunResult r = Render("D.CNF", "m.geojson");
  ASSERT_EQ(r.status, 0) << r.err;
  GdalDataset json(s.Path("m.geojson"), GDAL_OF_VECTOR);
  ASSERT_TRUE(json.data);
  ASSERT_EQ(json.data->GetLayerCount(), 1);
  OGRLayer* layer = json.data->GetLayer(0);
  size_t n = 0;
  bool graticule = false;
  for (auto& feature : *layer) {
    const std::string from = feature->GetFieldAsString("layer");
    graticule = graticule || from == "graticule";
    if (from != "LINES.GEO") continue;
    ASSERT_LT(n, kLines.size());
    const OGRLineString* line = feature->GetGeometryRef()->toLineString();
    ASSERT_EQ(size_t(line->getNumPoints()), kLines[n].size());
    for (int i = 0; i < line->getNumPoints(); ++i) {
      EXPECT_NEAR(line->getX(i), kLines[n][size_t(i)].first, 1e-6);  // RFC 7946's seven decimals
      EXPECT_NEAR(line->getY(i), kLines[n][size_t(i)].second, 1e-6);
    }
    ++n;
  }
  EXPECT_EQ(n, kLines.size());
  EXPECT_TRUE(graticule);
}

// The PNG is placed by its world file and sidecar exactly as the GeoTIFF of
// the same width; --no-georef leaves them out, and takes away those of the
// PNG it replaces.
TEST_F(GeorefSession, PngWorldFileAndSidecarAgreeWithTheGeoTiff) {
  Design("D.CNF", ProjectionKind::AzimuthalEquidistant);
  ASSERT_EQ(Render("D.CNF", "m.tif", {"--width", "900"}).status, 0);
  const RunResult r = Render("D.CNF", "m.png", {"--width", "900"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(s.Path("m.pgw")));
  EXPECT_TRUE(fs::exists(s.Path("m.png.aux.xml")));
  {
    GdalDataset tif(s.Path("m.tif")), png(s.Path("m.png"));
    ASSERT_TRUE(tif.data && png.data);
    const std::array<double, 6> a = GeoTransformOf(*tif.data), b = GeoTransformOf(*png.data);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(a[i], b[i], 1e-6 * std::max(1.0, std::abs(a[i]))) << i;
    ASSERT_NE(png.data->GetSpatialRef(), nullptr);
    EXPECT_TRUE(png.data->GetSpatialRef()->IsSame(tif.data->GetSpatialRef()));
  }
  ASSERT_EQ(Render("D.CNF", "m.png", {"--no-georef"}).status, 0);
  EXPECT_TRUE(fs::exists(s.Path("m.png")));
  EXPECT_FALSE(fs::exists(s.Path("m.pgw")));
  EXPECT_FALSE(fs::exists(s.Path("m.png.aux.xml")));
}

// --crs: the PROJ string, then PROJ's WKT2; a design that cannot be read is
// one line and status 1.
TEST_F(GeorefSession, CrsPrintsTheProjStringThenWkt2) {
  Design("D.CNF", ProjectionKind::ConformalConic);
  RunResult r = s.Run({"--crs", "D.CNF"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const size_t firstLine = r.out.find('\n');
  ASSERT_NE(firstLine, std::string::npos);
  EXPECT_EQ(r.out.rfind("+proj=lcc +lat_0=", 0), 0u) << r.out;
  EXPECT_NE(r.out.substr(0, firstLine).find(" +R=6371000 +units=m"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.compare(firstLine + 1, 8, "PROJCRS["), 0) << r.out;
  EXPECT_NE(r.out.find("Lambert Conic Conformal (2SP)"), std::string::npos) << r.out;
  // GDAL reads the WKT2 as the reference system of the GeoTIFF.
  ASSERT_EQ(Render("D.CNF", "m.tif", {"--width", "100"}).status, 0);
  GdalDataset tif(s.Path("m.tif"));
  OGRSpatialReference printed;
  ASSERT_EQ(printed.importFromWkt(r.out.substr(firstLine + 1).c_str()), OGRERR_NONE);
  EXPECT_TRUE(printed.IsSame(tif.data->GetSpatialRef()));

  r = s.Run({"--crs", "NONE.CNF"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// --crs writes no file: without the georeferencing module it says that
// --crs needs it, not that files do.
TEST_F(GeorefSession, CrsWithoutTheModuleSaysWhatCrsNeeds) {
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  s.UseProgram(exe);
  Design("D.CNF", ProjectionKind::Mercator);
  const RunResult r = s.Run({"--crs", "D.CNF"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("klux: D.CNF: --crs needs klux-geo.so beside the program or in ", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find("georeferenced"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Robinson is placed with PROJ's Robinson, and standard error says once how
// far the drawing may stand from it.
TEST_F(GeorefSession, RobinsonWarnsOnceOfItsDifference) {
  Design("R.CNF", ProjectionKind::Robinson);
  const RunResult r = Render("R.CNF", "m.tif", {"--width", "200"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warning =
      "klux: warning: the files are placed with PROJ's +proj=robin; the drawing may differ from it by up to about 45 "
      "km\n";
  EXPECT_EQ(r.err, warning);
  EXPECT_EQ(s.Run({"--crs", "R.CNF"}).out.rfind("+proj=robin +lon_0=0 ", 0), 0u);
}

// An unwritable folder, a design that cannot be read and an unknown
// extension: one line on standard error, a non-zero status, no file.
TEST_F(GeorefSession, ErrorsLeaveNoFile) {
  Design("D.CNF", ProjectionKind::Mercator);
  s.WriteFile("BAD.CNF", "Configuration file version 1.30\r\nnot a number\r\n");
  struct Case {
    std::string design, output;
  };
  const Case cases[] = {
      {"D.CNF", "missing/m.tif"},   {"D.CNF", "missing/m.png"},   {"D.CNF", "missing/m.gpkg"},
      {"D.CNF", "missing/m.geojson"}, {"D.CNF", "LINES.GEO/m.gpkg"}, {"BAD.CNF", "m.tif"},
      {"BAD.CNF", "m.gpkg"},        {"NONE.CNF", "m.geojson"},    {"NONE.CNF", "m.png"},
      {"D.CNF", "m.jpg"},           {"D.CNF", "m.shp"},
  };
  auto listing = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(s.Dir())) {
      const std::string name = entry.path().filename().string();
      if (name != ".stdout" && name != ".stderr") names.insert(entry.path().string());  // the session's own
    }
    return names;
  };
  const std::set<std::string> before = listing();
  for (const Case& c : cases) {
    const RunResult r = Render(c.design, c.output);
    EXPECT_NE(r.status, 0) << c.design << " " << c.output;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("klux: ", 0), 0u) << r.err;
    EXPECT_EQ(listing(), before) << c.design << " " << c.output;
  }
}

// A boundary file's layer is named by the file as the user knows it (its
// host name, not the alias the design holds), made safe for the format: a
// GeoPackage table may not begin with "-".
TEST_F(GeorefSession, LayersAreTheFilesAsTheUserKnowsThem) {
  fs::copy_file(s.Path("LINES.GEO"), s.Path("Long lines.geojson"));
  fs::copy_file(s.Path("LINES.GEO"), s.Path("-K.GEO"));
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(ProjectionKind::Mercator);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  ASSERT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  d.InputFileCount = 2;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\LONGLI~1.GEO";
  d.InputFiles[1].HostName = "C:\\Long lines.geojson";
  d.InputFiles[2] = InputFileSlot{};
  d.InputFiles[2].Name = "C:\\-K.GEO";
  for (int slot : {1, 2}) {
    d.InputFiles[size_t(slot)].SymbolType = 1;
    d.InputFiles[size_t(slot)].Color = 12;
  }
  s.WriteFile("D.CNF", WriteDesignText(d));
  struct Case {
    const char* output;
    std::set<std::string> layers;
  };
  const Case cases[] = {
      {"m.gpkg", {"graticule", "Long lines.geojson", "_-K.GEO"}},
      {"m.geojson", {"graticule", "Long lines.geojson", "-K.GEO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const RunResult r = Render("D.CNF", c.output);
    ASSERT_EQ(r.status, 0) << r.err;
    GdalDataset out(s.Path(c.output), GDAL_OF_VECTOR);
    ASSERT_TRUE(out.data);
    std::set<std::string> names;
    if (out.data->GetLayerCount() == 1) {
      for (auto& feature : *out.data->GetLayer(0)) names.insert(feature->GetFieldAsString("layer"));
    } else {
      for (OGRLayer* layer : out.data->GetLayers())
        if (std::string(layer->GetName()) != "points") names.insert(layer->GetName());
    }
    EXPECT_EQ(names, c.layers);
  }
}

// Files of any name export to a GeoPackage: one whose name begins with
// "gpkg" (a prefix the standard keeps for its own tables) and two whose
// names differ only in case (SQLite's table names do not) each get a layer
// of their own, with their features.
TEST_F(GeorefSession, FilesOfAnyNameExportToAGeoPackage) {
  fs::copy_file(s.Path("LINES.GEO"), s.Path("gpkg_roads.geojson"));
  fs::copy_file(s.Path("LINES.GEO"), s.Path("ant.geojson"));
  test::WriteGisFile(s.Path("ANT.geojson"), "GeoJSON", {{"lines", 4326, {LinesWkt(kLines[0])}}});
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(ProjectionKind::Mercator);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  ASSERT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  const char* names[] = {"gpkg_roads.geojson", "ant.geojson", "ANT.geojson"};
  d.InputFileCount = 3;
  for (int slot = 1; slot <= 3; ++slot) {
    InputFileSlot& file = d.InputFiles[size_t(slot)];
    file = InputFileSlot{};
    file.Name = "C:\\" + AssignDosNames({names[slot - 1]})[0];
    file.HostName = std::string("C:\\") + names[slot - 1];
    file.SymbolType = 1;
    file.Color = 12;
  }
  s.WriteFile("D.CNF", WriteDesignText(d));
  const RunResult r = Render("D.CNF", "m.gpkg");
  ASSERT_EQ(r.status, 0) << r.err;
  GdalDataset out(s.Path("m.gpkg"), GDAL_OF_VECTOR);
  ASSERT_TRUE(out.data);
  std::map<std::string, GIntBig> features;
  for (OGRLayer* layer : out.data->GetLayers()) features[layer->GetName()] = layer->GetFeatureCount();
  for (const char* layer : {"_gpkg_roads.geojson", "ant.geojson", "ANT.geojson_2"})
    EXPECT_GE(features[layer], 1) << layer;
}

// An unknown projection code is told alike by --crs and by every output
// that places the map.
TEST_F(GeorefSession, AnUnknownProjectionIsToldAlikeEverywhere) {
  std::string design = DesignText(ProjectionKind::Mercator);
  MapDesign d;
  ASSERT_TRUE(ReadDesignText(design, d).Ok());
  d.Projection = 180;
  s.WriteFile("D.CNF", WriteDesignText(d));
  const std::string message = "klux: D.CNF: no known projection (code 180)\n";
  EXPECT_EQ(s.Run({"--crs", "D.CNF"}).err, message);
  for (const char* output : {"m.png", "m.tif", "m.gpkg", "m.geojson"}) {
    const RunResult r = Render("D.CNF", output);
    EXPECT_EQ(r.status, 1) << output;
    EXPECT_EQ(r.err, message) << output;
    EXPECT_FALSE(fs::exists(s.Path(output))) << output;
  }
}

// Ctrl+S takes the same formats by their DOS extensions.
TEST_F(GeorefSession, CtrlSWritesTifGpkAndGeo) {
  const RunResult r = s.RunKeys("<Ctrl-S><Bksp><Bksp><Bksp>TIF<Enter><Cells tif.txt>"
                                "<Ctrl-S><Bksp><Bksp><Bksp>GPK<Enter><Cells gpk.txt>"
                                "<Ctrl-S><Bksp><Bksp><Bksp>GEO<Enter><Cells geo.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(s.CellRows("tif.txt")[0].find("Saved MAP.TIF"), std::string::npos) << s.CellRows("tif.txt")[0];
  EXPECT_NE(s.CellRows("gpk.txt")[0].find("Saved MAP.GPK"), std::string::npos) << s.CellRows("gpk.txt")[0];
  EXPECT_NE(s.CellRows("geo.txt")[0].find("Saved MAP.GEO"), std::string::npos) << s.CellRows("geo.txt")[0];
  GdalDataset tif(s.Path("MAP.TIF"));
  ASSERT_TRUE(tif.data);
  EXPECT_NE(tif.data->GetSpatialRef(), nullptr);
  GdalDataset gpkg(s.Path("MAP.GPK"), GDAL_OF_VECTOR);
  ASSERT_TRUE(gpkg.data);
  EXPECT_STREQ(gpkg.data->GetDriverName(), "GPKG");
  EXPECT_NE(gpkg.data->GetLayerByName("graticule"), nullptr);
  GdalDataset json(s.Path("MAP.GEO"), GDAL_OF_VECTOR);
  ASSERT_TRUE(json.data);
  EXPECT_STREQ(json.data->GetDriverName(), "GeoJSON");
}

}  // namespace
}  // namespace klux::testing
