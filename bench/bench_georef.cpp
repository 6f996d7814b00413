// The georeferenced outputs of the default design, each against what it is
// measured by, in the same run:
// - the GeoTIFF render (2000 pixels) against the PNG render of the same
//   width with its world file and sidecar: the goal is 1.3 or less;
// - the GeoPackage export of the default world map against ogr2ogr (GDAL's
//   library form, GDALVectorTranslate) copying a Shapefile of the same lines
//   into a GeoPackage: the goal is 1 or less. The Shapefile is made here from
//   the world map. Both write through OGR's GPKG driver without a spatial
//   index, so the difference is the reading: ours reads, projects and cuts
//   at the window, ogr2ogr reads the Shapefile.
// The ratios of CPU times are printed at the end.
//
//   bench_georef [--benchmark_repetitions=N] [--benchmark_min_time=S]
#include <benchmark/benchmark.h>
#include <cpl_error.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "default_design.h"
#include "mapdata/boundary_point_sink.h"
#include "mapdata/class_coded_reader.h"
#include "ratio_reporter.h"
#include "render/batch_render.h"

namespace klux {
namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("klux_bench_georef_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

DefaultDesign& Default() {
  static DefaultDesign d;
  return d;
}

void Render(benchmark::State& state, RenderFormat format, const std::string& name) {
  DefaultDesign& d = Default();
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  RenderRequest request;
  request.Format = format;
  request.OutputFile = (Scratch() / name).string();
  request.Width = kDefaultPngWidth;
  RenderReport quiet;
  for (auto _ : state) {
    const RenderResult r = RenderDesign(d.program.Design, d.dos, RenderDisplay{}, request, quiet);
    if (!r.Ok()) {
      state.SkipWithError(r.Error.c_str());
      break;
    }
  }
}

void RenderPng(benchmark::State& state) { Render(state, RenderFormat::Png, "map.png"); }
void RenderTif(benchmark::State& state) { Render(state, RenderFormat::Tif, "map.tif"); }
void ExportGpkg(benchmark::State& state) { Render(state, RenderFormat::Gpkg, "map.gpkg"); }

// The lines of the default world map, as its reader gives them, in degrees.
class LineCollector : public BoundaryPointSink {
 public:
  bool Point(const BoundaryPoint& p) override {
    if (p.StartsLine || lines.empty()) {
      lines.emplace_back();
      classes.push_back(p.FeatureClass);
    }
    lines.back().push_back({p.Lon / 3600.0, p.Lat / 3600.0});
    return true;
  }
  std::vector<std::vector<std::pair<double, double>>> lines;
  std::vector<int> classes;
};

// The world map's lines of the classes the default design draws, as a
// Shapefile in longitude/latitude, written by OGR.
std::string WorldShapefile() {
  static std::string path;
  if (!path.empty()) return path;
  std::ifstream in(std::string(KLUX_SOURCE_DIR) + "/data/KLUX4.MAP", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LineCollector collector;
  ReadClassCoded(bytes, ReadingClassMask(ClassCodedKind::Map, Default().program.Design.InputFiles[1].MwdbMask),
                 collector);
  GDALAllRegister();
  const std::string file = (Scratch() / "world.shp").string();
  GDALDatasetH data = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), file.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRSpatialReferenceH lonLat = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(lonLat, 4326);
  OGRLayerH layer = GDALDatasetCreateLayer(data, "world", lonLat, wkbLineString, nullptr);
  // The fields the export gives every line: its colour and its class.
  OGRFieldDefnH color = OGR_Fld_Create("color", OFTString);
  OGR_Fld_SetWidth(color, 7);
  OGR_L_CreateField(layer, color, TRUE);
  OGR_Fld_Destroy(color);
  OGRFieldDefnH featureClass = OGR_Fld_Create("class", OFTInteger);
  OGR_L_CreateField(layer, featureClass, TRUE);
  OGR_Fld_Destroy(featureClass);
  for (size_t i = 0; i < collector.lines.size(); ++i) {
    const auto& line = collector.lines[i];
    if (line.size() < 2) continue;
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(feature, 0, "#55ff55");
    OGR_F_SetFieldInteger(feature, 1, collector.classes[i]);
    OGRGeometryH geometry = OGR_G_CreateGeometry(wkbLineString);
    for (auto [lon, lat] : line) OGR_G_AddPoint_2D(geometry, lon, lat);
    OGR_F_SetGeometryDirectly(feature, geometry);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::fprintf(stderr, "the Shapefile cannot be written\n");
    OGR_F_Destroy(feature);
  }
  OSRRelease(lonLat);
  GDALClose(data);
  std::fprintf(stderr, "the Shapefile holds %zu lines of the world map\n", collector.lines.size());
  path = file;
  return path;
}

void Ogr2ogrGpkg(benchmark::State& state) {
  const std::string shapefile = WorldShapefile();
  const std::string out = (Scratch() / "copy.gpkg").string();
  const char* const words[] = {"-f", "GPKG", "-lco", "SPATIAL_INDEX=NO", nullptr};
  // ogr2ogr warns of every feature id it does not keep.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  for (auto _ : state) {
    fs::remove(out);
    GDALDatasetH source = GDALOpenEx(shapefile.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    GDALVectorTranslateOptions* options = GDALVectorTranslateOptionsNew(const_cast<char**>(words), nullptr);
    int usageError = 0;
    GDALDatasetH copy = GDALVectorTranslate(out.c_str(), nullptr, 1, &source, options, &usageError);
    GDALVectorTranslateOptionsFree(options);
    if (!copy) {
      state.SkipWithError("ogr2ogr failed");
      GDALClose(source);
      break;
    }
    GDALClose(copy);
    GDALClose(source);
  }
  CPLPopErrorHandler();
}

BENCHMARK(RenderPng)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderTif)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportGpkg)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrGpkg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klux

int main(int argc, char** argv) {
  using namespace klux;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double png = reporter.Time("RenderPng"), tif = reporter.Time("RenderTif");
  const double gpkg = reporter.Time("ExportGpkg"), ogr2ogr = reporter.Time("Ogr2ogrGpkg");
  std::printf("\nCPU time ratios (goal):\n");
  std::printf("  GeoTIFF render / PNG render, 2000 px          %6.2f  (1.3 or less)\n", tif / png);
  std::printf("  GeoPackage export / ogr2ogr -f GPKG of a .shp %6.2f  (1 or less)\n", gpkg / ogr2ogr);
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return 0;
}
