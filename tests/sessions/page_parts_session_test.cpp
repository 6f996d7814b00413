// The parts around a rendered map as a user meets them: --labels, --scale-bar, --legend and
// --title in every format (pixels with a world file and GeoTIFF that stay true on the grown page,
// SVG text, PDF text poppler reads, a labels layer in GeoPackage and GeoJSON), the words refused,
// and a design file that keeps them, which the window's Ctrl+S draws.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "gis/gis_fixture.h"
#include "graticule/convert_limits.h"
#include "model/map_design.h"
#include "png_pixels.h"
#include "projection/projection_list.h"
#include "session.h"
#include "support/sphere_views.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

// A conformal conic across the Bering Strait, 40 N to 80 N, with LINES.GEO
// in light red and the globe's water filled, and the parts the design
// keeps.
std::string DesignText(const PageParts& parts = {}) {
  MapDesign d = test::ViewDesign({"Bering", ProjectionKind::ConformalConic,
                                  test::Limits("80", "N", "40", "N", "150", "E", "150", "W"), 70.0, 50.0});
  EXPECT_NE(d.Projection, 0);
  d.InputFileCount = 1;
  d.InputFiles[1] = InputFileSlot{};
  d.InputFiles[1].Name = "C:\\LINES.GEO";
  d.InputFiles[1].SymbolType = 1;
  d.InputFiles[1].Color = 12;
  d.Fills.Water = MapRgb{192, 192, 255};
  d.Parts = parts;
  return WriteDesignText(d);
}

struct GdalDataset {
  explicit GdalDataset(const fs::path& path, unsigned flags) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.string().c_str(), flags | GDAL_OF_READONLY));
  }
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  std::unique_ptr<GDALDataset, Close> data;
};

std::vector<double> WorldFile(const std::string& text) {
  std::vector<double> terms;
  std::istringstream in(text);
  for (double v; in >> v;) terms.push_back(v);
  return terms;
}

// The value a degree label names: "30°E" is 30, "45°S" -45, "0°" 0.
double LabelValue(const std::string& text) {
  const double value = std::atof(text.c_str());
  const char hemisphere = text.back();
  return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

void CollectTexts(xmlNode* node, std::vector<std::string>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "text") == 0) {
      xmlChar* content = xmlNodeGetContent(n);
      out.emplace_back(reinterpret_cast<const char*>(content));
      xmlFree(content);
    }
    CollectTexts(n->children, out);
  }
}

class PagePartsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteGisFile(
        s.Path("LINES.GEO"), "GeoJSON",
        {{"rivers", 4326, {"LINESTRING(-165 55,-150 60,-140 65)", "LINESTRING(170 60,180 65,-170 70)"}}});
    s.WriteFile("D.CNF", DesignText());
  }
  RunResult Render(const std::string& output, std::vector<std::string> more) {
    std::vector<std::string> args{"--render", "D.CNF", "--output", output};
    args.insert(args.end(), more.begin(), more.end());
    return s.Run(args);
  }
  const std::vector<std::string> kAll{"--labels", "--scale-bar", "mi", "--legend", "--title", "Zürich to the pole"};
  Session s;
};

// The page grows around the map, whose pixels and place stay as they were:
// the world file and the GeoTIFF's geotransform move its corner by the
// margins, and the map's ink is where it was.
TEST_F(PagePartsSession, ThePageGrowsAndTheGeoreferenceStaysTrue) {
  ASSERT_EQ(Render("plain.png", {}).status, 0);
  const RunResult r = Render("parts.png", kAll);
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage plain = ReadPng(s.Path("plain.png").string()), parts = ReadPng(s.Path("parts.png").string());
  ASSERT_TRUE(plain.Ok() && parts.Ok());
  EXPECT_EQ(plain.width, 2000);
  EXPECT_GT(parts.width * parts.height, plain.width * plain.height);
  const std::vector<double> a = WorldFile(s.ReadFile("plain.pgw")), b = WorldFile(s.ReadFile("parts.pgw"));
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (int i : {0, 1, 2, 3}) EXPECT_EQ(a[size_t(i)], b[size_t(i)]);
  // Whole pixels of margin on the left and at the top.
  const double dx = (a[4] - b[4]) / a[0], dy = (b[5] - a[5]) / -a[3];
  EXPECT_NEAR(dx, std::round(dx), 1e-6);
  EXPECT_NEAR(dy, std::round(dy), 1e-6);
  EXPECT_GE(dx, 0);
  EXPECT_GT(dy, 0);  // the title stands above
  // The light red rivers where they were, moved by the margins.
  int rivers = 0, moved = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) {
      const long c = plain.At(x, y);
      if ((c >> 16) < 160 || ((c >> 8) & 255) > 120) continue;
      ++rivers;
      moved += parts.At(x + int(std::lround(dx)), y + int(std::lround(dy))) == c;
    }
  EXPECT_GT(rivers, 100);
  EXPECT_EQ(moved, rivers);
  // The GeoTIFF of the same page has the same corner.
  ASSERT_EQ(Render("parts.tif", kAll).status, 0);
  GdalDataset tif(s.Path("parts.tif"), GDAL_OF_RASTER);
  ASSERT_TRUE(tif.data);
  double t[6];
  ASSERT_EQ(tif.data->GetGeoTransform(t), CE_None);
  EXPECT_EQ(tif.data->GetRasterXSize(), parts.width);
  EXPECT_EQ(tif.data->GetRasterYSize(), parts.height);
  EXPECT_NEAR(t[0] + 0.5 * t[1], b[4], 1e-3);
  EXPECT_NEAR(t[3] + 0.5 * t[5], b[5], 1e-3);
}

// The SVG's parts are text and paths; the PDF's text is text poppler reads.
TEST_F(PagePartsSession, SvgTextsAndPdfTextAreText) {
  const RunResult r = Render("m.svg", kAll);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = s.ReadFile("m.svg");
  xmlDoc* doc = xmlReadMemory(svg.data(), int(svg.size()), "m.svg", nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  std::vector<std::string> texts;
  CollectTexts(xmlDocGetRootElement(doc), texts);
  xmlFreeDoc(doc);
  const std::set<std::string> all(texts.begin(), texts.end());
  for (const char* expected : {"Zürich to the pole", "rivers", "Water", "0", "180°", "50°N", "170°E"})
    EXPECT_TRUE(all.count(expected)) << expected;
  bool sentence = false, miles = false;
  for (const std::string& t : texts) {
    sentence = sentence || t.rfind("Scale true along ", 0) == 0;
    miles = miles || (t.size() > 3 && t.substr(t.size() - 3) == " mi");
  }
  EXPECT_TRUE(sentence);
  EXPECT_TRUE(miles);
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) absent";
  ASSERT_EQ(Render("m.pdf", kAll).status, 0);
  const std::string command = "cd '" + s.Dir().string() + "' && pdftotext -enc UTF-8 m.pdf m.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = s.ReadFile("m.txt");
  for (const char* expected : {"Zürich to the pole", "Scale true along 50°N and 70°N", "rivers", "180°", "50°N"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

// GeoJSON and the GeoPackage hold the labels as points: a meridian's at its
// longitude, a parallel's at its latitude, in longitude and latitude (the
// GeoPackage's projected, with its anchor beside).
TEST_F(PagePartsSession, FeatureFilesHoldALabelsLayer) {
  for (const char* output : {"m.gpkg", "m.geojson"}) {
    SCOPED_TRACE(output);
    const RunResult r = Render(output, kAll);
    ASSERT_EQ(r.status, 0) << r.err;
    GdalDataset file(s.Path(output), GDAL_OF_VECTOR);
    ASSERT_TRUE(file.data);
    const bool json = std::string(output) == "m.geojson";
    OGRLayer* layer = file.data->GetLayerByName(json ? "map" : "labels");
    ASSERT_NE(layer, nullptr);
    std::unique_ptr<OGRCoordinateTransformation> back;
    if (!json) {
      OGRSpatialReference lonLat;
      lonLat.SetWellKnownGeogCS("WGS84");
      lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
      // The map's sphere: its own geographic system.
      std::unique_ptr<OGRSpatialReference> sphere(layer->GetSpatialRef()->CloneGeogCS());
      sphere->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
      back.reset(OGRCreateCoordinateTransformation(layer->GetSpatialRef(), sphere.get()));
      ASSERT_TRUE(back);
    }
    std::set<std::string> kinds;
    int labels = 0;
    for (auto& feature : *layer) {
      if (json && std::string(feature->GetFieldAsString("layer")) != "labels") continue;
      ++labels;
      const std::string kind = feature->GetFieldAsString("kind"), text = feature->GetFieldAsString("text");
      kinds.insert(kind);
      const OGRPoint* point = feature->GetGeometryRef()->toPoint();
      double lon = point->getX(), lat = point->getY();
      if (!json) {
        ASSERT_TRUE(back->Transform(1, &lon, &lat));
        EXPECT_NEAR(lon, feature->GetFieldAsDouble("lon"), 1e-6) << text;
        EXPECT_NEAR(lat, feature->GetFieldAsDouble("lat"), 1e-6) << text;
      }
      if (kind == "meridian") {
        EXPECT_NEAR(std::remainder(lon - LabelValue(text), 360.0), 0, 1e-6) << text;
      }
      if (kind == "parallel") {
        EXPECT_NEAR(lat, LabelValue(text), 1e-6) << text;
      }
      if (kind == "title") {
        EXPECT_EQ(text, "Zürich to the pole");
      }
      if (kind == "scale") {
        EXPECT_EQ(text.rfind("Scale true along ", 0), 0u) << text;
      }
    }
    EXPECT_GT(labels, 10);
    EXPECT_EQ(kinds, (std::set<std::string>{"meridian", "parallel", "title", "scale"}));
  }
}

TEST_F(PagePartsSession, WordsThatAreNoPartsAreRefused) {
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--scale-bar=ft"}, "klux: --scale-bar ft: use km or mi\n"},
      {{"--scale-bar", "ft"}, "klux: --render takes no display word: ft\n"},
      {{"--scale-bar", "--scale-bar"}, "klux: --scale-bar is given twice\n"},
      {{"--title"}, "klux: --title needs a value\n"},
      {{"--labels=yes"}, "klux: unknown host option --labels=yes (see klux --help)\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = Render("m.png", c.words);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, c.error);
    EXPECT_FALSE(fs::exists(s.Path("m.png")));
  }
  // The unit may be left out, and any other switch follow.
  const RunResult r = Render("m.png", {"--scale-bar", "--labels"});
  EXPECT_EQ(r.status, 0) << r.err;
}

// A design that keeps its parts: --render draws them without a word, the
// window's Ctrl+S draws the same picture, and Save keeps them.
TEST_F(PagePartsSession, TheDesignKeepsItsPartsForCtrlSAndSave) {
  s.WriteFile("D.CNF", DesignText(PageParts{true, ScaleBarUnit::Kilometres, true, "Bering"}));
  ASSERT_EQ(Render("r.png", {}).status, 0);
  // Recall: the one design file is the list's last row, after drive C:;
  // Ctrl+S offers MAP.PNG.
  const RunResult r = s.RunKeys("<Esc><Alt-M>R<End><Enter><Ctrl-S><Enter><Alt>MVE.CNF<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage batch = ReadPng(s.Path("r.png").string()), window = ReadPng(s.Path("MAP.PNG").string());
  ASSERT_TRUE(batch.Ok() && window.Ok());
  EXPECT_GT(batch.height, 1444);
  EXPECT_EQ(window.width, batch.width);
  EXPECT_EQ(window.height, batch.height);
  EXPECT_TRUE(window.rgb == batch.rgb);
  EXPECT_NE(s.ReadFile("E.CNF").find("\r\nPage parts\r\n\"km\", 1 , 1 ,\"Bering\"\r\n"), std::string::npos);
}

// A disk that fills while the labels layer is written: one line with the
// file's name and the reason, the old file kept, nothing left behind.
TEST_F(PagePartsSession, AFullDiskKeepsTheOldFeatureFile) {
  const std::vector<std::string> args{"--render", "D.CNF", "--output", "m.gpkg", "--labels", "--title", "T"};
  ASSERT_EQ(s.Run(args).status, 0);
  const long size = long(fs::file_size(s.Path("m.gpkg")));
  for (const long limit : {size / 2, size - 1}) {
    SCOPED_TRACE(limit);
    s.WriteFile("m.gpkg", "old");
    size_t before = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.Dir())) ++before;
    const RunResult r = s.RunWithFileSizeLimit(args, limit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "klux: m.gpkg: File too large\n");
    EXPECT_EQ(s.ReadFile("m.gpkg"), "old");
    size_t after = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.Dir())) ++after;
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace klux::testing
