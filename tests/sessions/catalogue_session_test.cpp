// The catalogue of PROJ's projections from the command line: --list-projections prints it;
// --render and --crs take --proj in place of the design's projection, and say in one line, with
// status 1 and nothing written, why a --proj is not to be had.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "model/map_design.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

class CatalogueSession : public ::testing::Test {
 protected:
  void SetUp() override {
    MapDesign d;
    SetDefaults(d);
    d.InputFiles[1].Name = "C:\\KLUX4.MAP";
    d.InputFiles[1].SymbolType = 1;
    s.WriteFile("D.CNF", WriteDesignText(d));
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  }
  Session s;
};

TEST_F(CatalogueSession, ListProjectionsPrintsEachNameATabAndItsFullName) {
  const RunResult r = s.Run({"--list-projections"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
    lines.push_back(line);
  }
  EXPECT_GE(lines.size(), 60u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  for (const char* line : {"wintri\tWinkel Tripel", "eqearth\tEqual Earth", "igh\tInterrupted Goode Homolosine",
                           "imoll_o\tInterrupted Mollweide Oceanic View", "ortho\tOrthographic"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  for (const char* left : {"merc\t", "tmerc\t", "utm\t", "pipeline\t"})
    EXPECT_EQ(r.out.find(std::string("\n") + left), std::string::npos) << left;
  EXPECT_EQ(s.Run({"--list-projections", "--proj", "+proj=wintri"}).status, 2);
}

TEST_F(CatalogueSession, RenderTakesAProjectionOfTheCatalogueInAnyAspect) {
  RunResult r =
      s.Run({"--render", "D.CNF", "--output", "w.png", "--width", "300", "--proj", "+proj=wintri +lon_0=150"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Winkel tripel's standard parallel is written out: read as a reference
  // system, PROJ would take another default for it than its operation does.
  EXPECT_NE(s.ReadFile("w.png.aux.xml").find("+proj=wintri +lon_0=150 +lat_1=50.459776252189805 +R=6371000"),
            std::string::npos)
      << s.ReadFile("w.png.aux.xml");
  // The oblique aspect is placed by PROJ's ob_tran of the same projection.
  r = s.Run({"--render", "D.CNF", "--output", "o.tif", "--width", "300", "--proj", "+proj=igh +lon_0=30 +lat_0=45"});
  ASSERT_EQ(r.status, 0) << r.err;
  GDALAllRegister();
  std::unique_ptr<GDALDataset> tif(GDALDataset::Open(s.Path("o.tif").c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
  ASSERT_TRUE(tif);
  ASSERT_TRUE(tif->GetSpatialRef());
  char* proj4 = nullptr;
  ASSERT_EQ(tif->GetSpatialRef()->exportToProj4(&proj4), OGRERR_NONE);
  EXPECT_NE(std::string(proj4).find("+proj=ob_tran +o_proj=igh +o_lat_p=45 +o_lon_p=0 +lon_0=30"), std::string::npos)
      << proj4;
  CPLFree(proj4);
  // --crs prints the same.
  r = s.Run({"--crs", "D.CNF", "--proj", "+proj=igh +lon_0=30 +lat_0=45"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("+proj=ob_tran +o_proj=igh +o_lat_p=45 +o_lon_p=0 +lon_0=30 +R=6371000 +units=m +no_defs\n", 0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("PROJCRS["), std::string::npos);
}

// A --proj the catalogue does not hold, or PROJ refuses, or that sets what
// the design sets: one line, status 1, no file.
TEST_F(CatalogueSession, AProjectionNotToBeHadIsOneLineAndNoFile) {
  struct Case {
    const char* proj;
    const char* line;
  };
  const Case cases[] = {
      {"+proj=merc", "klux: --proj +proj=merc: Mercator (merc) is not in the catalogue: unbounded at a pole\n"},
      {"+proj=nosuch", "klux: --proj +proj=nosuch: PROJ has no projection nosuch\n"},
      {"+proj=utm +zone=33", nullptr},
      {"+proj=aea +lat_1=10 +lat_2=-10",
       "klux: --proj +proj=aea +lat_1=10 +lat_2=-10: PROJ refuses +proj=aea +lat_1=10 +lat_2=-10: Invalid value for an "
       "argument\n"},
      {"+proj=wintri +R=1", "klux: --proj +proj=wintri +R=1: +R is the design's to set, not PROJ's: leave it out\n"},
      {"+proj=wintri +lat_0=91", "klux: --proj +proj=wintri +lat_0=91: +lat_0 needs degrees from -90 to 90\n"},
      {"wintri", "klux: --proj wintri: \"wintri\" is no PROJ parameter: they are +NAME=VALUE\n"},
      {"+lon_0=10", "klux: --proj +lon_0=10: it names no projection: give +proj=NAME\n"},
  };
  for (const Case& c : cases) {
    for (const char* output : {"x.png", "x.geojson"}) {
      const RunResult r = s.Run({"--render", "D.CNF", "--output", output, "--proj", c.proj});
      EXPECT_EQ(r.status, 1) << c.proj;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      if (c.line) {
        EXPECT_EQ(r.err, c.line);
      }
      EXPECT_FALSE(fs::exists(s.Path(output))) << c.proj;
      EXPECT_FALSE(fs::exists(s.Path("x.pgw")));
    }
    const RunResult crs = s.Run({"--crs", "D.CNF", "--proj", c.proj});
    EXPECT_EQ(crs.status, 1) << c.proj;
    EXPECT_EQ(crs.out, "");
  }
  EXPECT_EQ(s.Run({"--proj", "+proj=wintri"}).status, 2);
  EXPECT_EQ(s.Run({"--render", "D.CNF", "--output", "x.png", "--proj", "+proj=wintri", "--proj", "+proj=moll"}).status,
            2);
}

// Everything around a catalogue map at once, in a picture and a GeoPackage:
// the indicatrices, the labels at its frame, the legend, the title and the
// fills, on a normal, a turned and an interrupted map.
TEST_F(CatalogueSession, IndicatricesLabelsAndFillsOnCatalogueMaps) {
  GDALAllRegister();
  // The world map with a graticule of lines every 30 degrees.
  MapDesign d;
  SetDefaults(d);
  d.InputFiles[1].Name = "C:\\KLUX4.MAP";
  d.InputFiles[1].SymbolType = 1;
  d.GraticuleType = 3;
  d.LatSpacing = d.LonSpacing = 30;
  d.LatSpacingSec = d.LonSpacingSec = 30 * 3600;
  s.WriteFile("G.CNF", WriteDesignText(d));
  for (const char* proj : {"+proj=wintri", "+proj=moll +lon_0=30 +lat_0=45", "+proj=igh"}) {
    SCOPED_TRACE(proj);
    const std::vector<std::string> parts{"--proj", proj,     "--tissot", "--labels", "--legend", "--title",
                                         "T",      "--land", "#00a000",  "--water",  "#c0c0ff"};
    std::vector<std::string> plain{"--render", "G.CNF", "--output", "plain.png", "--proj", proj};
    ASSERT_EQ(s.Run(plain).status, 0);
    for (const char* output : {"m.png", "m.gpkg"}) {
      std::vector<std::string> args{"--render", "G.CNF", "--output", output};
      args.insert(args.end(), parts.begin(), parts.end());
      const RunResult r = s.Run(args);
      ASSERT_EQ(r.status, 0) << output << ": " << r.err;
      EXPECT_EQ(r.err, "") << output;
    }
    // The page grows round the map for the labels, title and legend; land
    // and water are filled.
    const RgbImage without = ReadPng(s.Path("plain.png").string()), with = ReadPng(s.Path("m.png").string());
    ASSERT_TRUE(without.Ok() && with.Ok());
    EXPECT_GT(with.width * with.height, without.width * without.height);
    EXPECT_GT(with.Count(0, 160, 0), with.width * with.height / 50);
    EXPECT_GT(with.Count(192, 192, 255), with.width * with.height / 10);
    // The GeoPackage: the ellipses with their distortion, and the labels
    // of meridians and parallels where they meet the frame.
    std::unique_ptr<GDALDataset> gpkg(GDALDataset::Open(s.Path("m.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    ASSERT_TRUE(gpkg);
    OGRLayer* tissot = gpkg->GetLayerByName("tissot");
    ASSERT_TRUE(tissot);
    EXPECT_GT(tissot->GetFeatureCount(), 20);
    for (auto& feature : *tissot) {
      const double h = feature->GetFieldAsDouble("h"), k = feature->GetFieldAsDouble("k");
      EXPECT_TRUE(h > 0 && k > 0 && std::isfinite(h) && std::isfinite(k));
      ASSERT_TRUE(feature->GetGeometryRef());
      EXPECT_TRUE(feature->GetGeometryRef()->IsValid());
    }
    OGRLayer* labels = gpkg->GetLayerByName("labels");
    ASSERT_TRUE(labels);
    std::set<std::string> kinds;
    for (auto& feature : *labels) kinds.insert(feature->GetFieldAsString("kind"));
    // Goode's meridians meet its frame only at the lobes' poles, where no
    // label tells them apart, and along its edge at 180 degrees.
    EXPECT_TRUE(kinds.count("meridian") || std::string(proj) == "+proj=igh");
    EXPECT_TRUE(kinds.count("parallel"));
    EXPECT_TRUE(kinds.count("title"));
  }
}

// The catalogue needs PROJ's module: without it, or with it but without
// PROJ, one line names what to install, and nothing is written.
TEST_F(CatalogueSession, WithoutProjTheModuleNamesThePackage) {
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  const fs::path built = fs::path(KLUX_EXE).parent_path();
  fs::copy_file(built / "klux-render.so", program.Path("klux-render.so"));
  s.UseProgram(exe);
  RunResult r = s.Run({"--list-projections"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("klux: PROJ's projections need klux-proj.so beside the program"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

  std::ifstream in(built / "klux-proj.so", std::ios::binary);
  std::string module((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t proj = module.find(std::string("libproj.so.", 11));
  ASSERT_NE(proj, std::string::npos);
  module[proj + 11] = '9';  // a PROJ no system has
  program.WriteFile("klux-proj.so", module);
  r = s.Run({"--render", "D.CNF", "--output", "w.png", "--proj", "+proj=wintri"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("PROJ's projections need PROJ: install libproj"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(libproj.so.9"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(s.Path("w.png")));
}

}  // namespace
}  // namespace klux::testing
