// --tissot and --distortion as GIS tools and viewers read them back: the ellipses as one path each in the
// SVG and a polygon layer with its distortion in the GeoPackage and GeoJSON; the distortion map's colours,
// placed through the GeoTIFF's geotransform and PROJ's inverse, give the value PROJ's proj_factors gives.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>
#include <proj.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "projection/design_crs.h"
#include "session.h"
#include "sphere/distortion_map.h"
#include "support/sphere_views.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = 3.14159265358979323846 / 180;

MapDesign ViewNamed(const std::string& name) {
  for (const test::SphereView& v : test::SphereViews())
    if (v.Name == name) return test::ViewDesign(v);
  ADD_FAILURE() << "no view " << name;
  return {};
}

// A view with the world map, written as D.CNF.
void WriteView(const Session& s, MapDesign d) {
  d.InputFileCount = 1;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\KLUX4.MAP";
  d.InputFiles[1].Color = 14;
  d.InputFiles[1].MwdbMask = 510;
  d.InputFiles[1].SymbolType = 1;
  s.WriteFile("D.CNF", WriteDesignText(d));
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

RunResult Render(const Session& s, const std::string& output, std::vector<std::string> more) {
  std::vector<std::string> args{"--render", "D.CNF", "--output", output};
  args.insert(args.end(), more.begin(), more.end());
  return s.Run(args);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct Dataset {
  explicit Dataset(const std::string& path, unsigned flags) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.c_str(), flags));
  }
  std::unique_ptr<GDALDataset> data;
};

// What the program itself counts: the ellipses that show.
size_t Shown(const MapDesign& d) { return Indicatrices(SphereStage(d, ResolveProjection(d), {})).size(); }

TEST(DistortionRender, TissotGoesIntoEveryFormat) {
  const MapDesign d = ViewNamed("NORMALMERCATORProposed");
  Session s;
  WriteView(s, d);
  const size_t shown = Shown(d);
  ASSERT_GT(shown, 20u);
  for (const char* output : {"m.png", "t.png", "t.svg", "t.pdf", "t.tif", "t.gpkg", "t.geojson"}) {
    std::vector<std::string> more{"--width", "600"};
    if (std::string(output) != "m.png") more.push_back("--tissot");
    const RunResult r = Render(s, output, more);
    ASSERT_EQ(r.status, 0) << output << ": " << r.err;
  }
  EXPECT_NE(s.ReadFile("m.png"), s.ReadFile("t.png"));
  // In the SVG each ellipse is one path, filled translucent and outlined.
  const std::string svg = s.ReadFile("t.svg");
  EXPECT_EQ(Count(svg, "fill-opacity:0.35"), shown);
  // In the GeoPackage a polygon layer with the distortion at each; the
  // Mercator keeps angles: h = k, the areal scale their product.
  {
    Dataset gpkg(s.Path("t.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(gpkg.data);
    OGRLayer* layer = gpkg.data->GetLayerByName("tissot");
    ASSERT_TRUE(layer);
    EXPECT_EQ(size_t(layer->GetFeatureCount()), shown);
    for (auto& feature : *layer) {
      const double h = feature->GetFieldAsDouble("h"), k = feature->GetFieldAsDouble("k");
      EXPECT_NEAR(h / k, 1.0, 1e-6);
      EXPECT_NEAR(feature->GetFieldAsDouble("areal_scale") / (h * k), 1.0, 1e-6);
      EXPECT_LT(feature->GetFieldAsDouble("angular_distortion"), 1e-3);
      ASSERT_TRUE(feature->GetGeometryRef());
      EXPECT_EQ(wkbFlatten(feature->GetGeometryRef()->getGeometryType()), wkbMultiPolygon);
    }
  }
  // In the GeoJSON the features of the layer "tissot", valid polygons on
  // the sphere within -180..180.
  {
    Dataset json(s.Path("t.geojson"), GDAL_OF_VECTOR);
    ASSERT_TRUE(json.data);
    OGRLayer* layer = json.data->GetLayer(0);
    size_t found = 0;
    for (auto& feature : *layer) {
      if (std::string(feature->GetFieldAsString("layer")) != "tissot") continue;
      ++found;
      OGRGeometry* g = feature->GetGeometryRef();
      ASSERT_TRUE(g);
      EXPECT_TRUE(g->IsValid());
      OGREnvelope e;
      g->getEnvelope(&e);
      EXPECT_GE(e.MinX, -180.0);
      EXPECT_LE(e.MaxX, 180.0);
      EXPECT_GT(feature->GetFieldAsDouble("h"), 0.0);
    }
    EXPECT_EQ(found, shown);
  }
}

TEST(DistortionRender, DistortionMapHasItsBarInTextAndRefusesFeatureFiles) {
  Session s;
  WriteView(s, ViewNamed("ALBERSEQUALAREAProposed"));
  RunResult r = Render(s, "m.svg", {"--distortion", "angle"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = s.ReadFile("m.svg");
  EXPECT_NE(svg.find(">Maximum angular distortion, degrees</text>"), std::string::npos);
  EXPECT_NE(svg.find("<image"), std::string::npos);
  ASSERT_EQ(Render(s, "m.pdf", {"--distortion", "scale"}).status, 0);
  r = Render(s, "m.gpkg", {"--distortion", "area"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "klux: --distortion colours a picture: use .png, .svg, .pdf, .tif\n");
  r = Render(s, "m.png", {"--distortion", "shape"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "klux: --distortion shape: use area, angle or scale\n");
  EXPECT_FALSE(fs::exists(s.Path("m.gpkg")));
  EXPECT_FALSE(fs::exists(s.Path("m.png")));
}

// The measure as PROJ gives it, for a place.
double ProjMeasure(PJ* pj, DistortionMeasure measure, double lon, double lat) {
  const PJ_FACTORS f = proj_factors(pj, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
  if (proj_errno(pj)) {
    proj_errno_reset(pj);
    return NAN;
  }
  switch (measure) {
    case DistortionMeasure::Area: return std::log2(f.areal_scale);
    case DistortionMeasure::Angle: return f.angular_distortion / kDeg;
    case DistortionMeasure::Scale: return f.tissot_semimajor;
  }
  return NAN;
}

TEST(DistortionRender, GeoTiffColoursGiveProjsValueWithinAShade) {
  const struct {
    const char* view;
    const char* word;
    DistortionMeasure measure;
  } cases[] = {
      {"CONFORMALCONICProposed", "area", DistortionMeasure::Area},
      {"AZIMUTHALEQUIDISTANTOblique", "angle", DistortionMeasure::Angle},
      {"STEREOGRAPHICEquator", "scale", DistortionMeasure::Scale},
      {"HAMMEREQUALAREAPacific", "angle", DistortionMeasure::Angle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const MapDesign d = ViewNamed(c.view);
    Session s;
    WriteView(s, d);
    const RunResult r = Render(s, "m.tif", {"--width", "500", "--distortion", c.word});
    ASSERT_EQ(r.status, 0) << r.err;
    const DistortionScale scale = DistortionScaleFor(SphereStage(d, ResolveProjection(d), {}), c.measure);
    std::map<long, int> indexOf;
    for (int i = scale.Lowest; i <= scale.Highest; ++i) {
      const MapRgb rgb = scale.ColorOf(i);
      indexOf[long(rgb.R) << 16 | long(rgb.G) << 8 | rgb.B] = i;
    }
    Dataset tif(s.Path("m.tif"), GDAL_OF_RASTER);
    ASSERT_TRUE(tif.data);
    double t[6];
    ASSERT_EQ(tif.data->GetGeoTransform(t), CE_None);
    const int width = tif.data->GetRasterXSize(), height = tif.data->GetRasterYSize();
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    ASSERT_EQ(tif.data->RasterIO(GF_Read, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3, nullptr, 3,
                                 3 * width, 1),
              CE_None);
    auto colour = [&](int x, int y) {
      const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      return long(p[0]) << 16 | long(p[1]) << 8 | p[2];
    };
    PJ_CONTEXT* context = proj_context_create();
    proj_log_level(context, PJ_LOG_NONE);
    PJ* pj = proj_create(context, DesignProjString(d).c_str());
    ASSERT_TRUE(pj);
    int checked = 0;
    for (int y = 3; y < height - 3; y += 7) {
      for (int x = 3; x < width - 3; x += 7) {
        // A pixel of the field, its neighbours of its colour: no line, text
        // or edge of a shade.
        // The colour bar, at the bottom left of the page, shows every shade.
        if (x * 3200.0 / width < 1320 && (height - y) * 2310.0 / height < 260) continue;
        const auto found = indexOf.find(colour(x, y));
        if (found == indexOf.end()) continue;
        bool plain = true;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) plain = plain && colour(x + dx, y + dy) == found->first;
        if (!plain) continue;
        auto valueAt = [&](double px, double py) -> double {
          const PJ_COORD at =
              proj_trans(pj, PJ_INV, proj_coord(t[0] + px * t[1] + py * t[2], t[3] + px * t[4] + py * t[5], 0, 0));
          if (!std::isfinite(at.lp.lam) || at.lp.lam == HUGE_VAL) return NAN;
          return ProjMeasure(pj, c.measure, at.lp.lam / kDeg, at.lp.phi / kDeg);
        };
        const double value = valueAt(x + 0.5, y + 0.5);
        if (!std::isfinite(value)) continue;
        const int i = found->second;
        const double step = scale.ShadeStep();
        // Where the value changes by a shade within a cell of the field (a
        // few pixels: by the apex of a conic, the rim of a globe) no colour
        // of a cell can hold it to a shade.
        bool resolved = true;
        for (const auto& [dx, dy] : {std::pair{-3, 0}, {3, 0}, {0, -3}, {0, 3}})
          resolved = resolved && std::fabs(valueAt(x + 0.5 + dx, y + 0.5 + dy) - value) < step / 2;
        if (!resolved) continue;
        // The shade stands for its value within half a step; a cell of
        // the field is coloured by its corners, a step more.
        const double low = i == scale.Lowest ? -INFINITY : scale.ValueOf(i) - 1.5 * step;
        const double high = i == scale.Highest ? INFINITY : scale.ValueOf(i) + 1.5 * step;
        EXPECT_TRUE(value >= low && value <= high)
            << c.view << " pixel " << x << ", " << y << ": PROJ's " << value << ", the shade's " << scale.ValueOf(i);
        ++checked;
      }
    }
    proj_destroy(pj);
    proj_context_destroy(context);
    EXPECT_GT(checked, 200) << c.view;
  }
}

}  // namespace
}  // namespace klux::testing
