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
// - the whole command `klux --render D.CNF --output map.png` (the default
//   design, its world file and sidecar) against the same with --no-georef:
//   the goal is 1.1 or less (the sidecars load no GDAL);
// - the peak memory of `klux --render RING.CNF --output ring.geojson`, a
//   design drawing one ring of a million vertices from a GeoJSON file,
//   against `ogr2ogr -f GeoJSON` of that file: the goal is 1 or less.
// The commands run as child processes: their CPU time and peak memory are
// the children's (wait4).
// The ratios of CPU times are printed at the end.
//
//   bench_georef [--benchmark_repetitions=N] [--benchmark_min_time=S]
#include <benchmark/benchmark.h>
#include <cpl_error.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "default_design.h"
#include "designfile/design_file.h"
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

// A child process: its CPU time, peak memory and exit status.
struct ChildCost {
  double cpuSeconds = 0;
  double peakMegabytes = 0;
  int status = -1;
};

ChildCost RunChild(const std::vector<std::string>& args) {
  ChildCost cost;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(Scratch().c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return cost;
  cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  cost.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  cost.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
  return cost;
}

// The program this benchmark was built beside.
std::string Klux() { return (fs::read_symlink("/proc/self/exe").parent_path() / "klux").string(); }

// The default design and its world map in the scratch folder, as D.CNF.
void DefaultDesignFiles() {
  static bool made = false;
  if (made) return;
  fs::copy_file(std::string(KLUX_SOURCE_DIR) + "/data/KLUX4.MAP", Scratch() / "KLUX4.MAP",
                fs::copy_options::overwrite_existing);
  std::ofstream(Scratch() / "D.CNF", std::ios::binary) << WriteDesignText(Default().program.Design);
  made = true;
}

// One ring of a million vertices, a wavy circle about 20 degrees across, as
// GeoJSON written by OGR (ring.geojson, 23 MB), and a design of the default
// map drawing it from C:\RING.GEO in place of the world map.
void RingFiles() {
  static bool made = false;
  if (made) return;
  const std::string json = (Scratch() / "ring.geojson").string();
  GDALAllRegister();
  GDALDatasetH data = GDALCreate(GDALGetDriverByName("GeoJSON"), json.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(data, "ring", nullptr, wkbPolygon, nullptr);
  OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
  constexpr int kVertices = 1000000;
  for (int i = 0; i <= kVertices; ++i) {
    const double a = 2 * M_PI * (i % kVertices) / kVertices, r = 10 + 0.5 * std::sin(a * 720);
    OGR_G_AddPoint_2D(ring, 10 + r * std::cos(a), 45 + r * std::sin(a));
  }
  OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
  OGR_G_AddGeometryDirectly(polygon, ring);
  OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
  OGR_F_SetGeometryDirectly(feature, polygon);
  if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::fprintf(stderr, "the ring cannot be written\n");
  OGR_F_Destroy(feature);
  GDALClose(data);
  fs::copy_file(json, Scratch() / "RING.GEO", fs::copy_options::overwrite_existing);
  MapDesign design = Default().program.Design;
  design.InputFiles[1].Name = "C:\\RING.GEO";
  design.InputFileCount = 1;
  std::ofstream(Scratch() / "RING.CNF", std::ios::binary) << WriteDesignText(design);
  made = true;
}

void Command(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  for (auto _ : state) {
    const ChildCost cost = RunChild(args);
    if (cost.status != 0) {
      state.SkipWithError((args[0] + " failed").c_str());
      break;
    }
    state.SetIterationTime(cost.cpuSeconds);
    peak = std::max(peak, cost.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
}

void PngCommand(benchmark::State& state) {
  DefaultDesignFiles();
  Command(state, {Klux(), "--render", "D.CNF", "--output", "command.png"});
}
void PngCommandNoGeoref(benchmark::State& state) {
  DefaultDesignFiles();
  Command(state, {Klux(), "--render", "D.CNF", "--output", "command.png", "--no-georef"});
}
void GeoJsonRingCommand(benchmark::State& state) {
  RingFiles();
  Command(state, {Klux(), "--render", "RING.CNF", "--output", "ring_out.geojson"});
}
void Ogr2ogrGeoJsonRing(benchmark::State& state) {
  RingFiles();
  fs::remove(Scratch() / "ring_ogr.geojson");
  Command(state, {"sh", "-c", "rm -f ring_ogr.geojson && exec ogr2ogr -f GeoJSON ring_ogr.geojson ring.geojson"});
}

BENCHMARK(RenderPng)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderTif)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportGpkg)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrGpkg)->Unit(benchmark::kMillisecond);
BENCHMARK(PngCommand)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PngCommandNoGeoref)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GeoJsonRingCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Ogr2ogrGeoJsonRing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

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
  const double withSidecars = reporter.ManualTime("PngCommand"), without = reporter.ManualTime("PngCommandNoGeoref");
  std::printf("  klux --render PNG / the same with --no-georef %6.2f  (1.1 or less)\n", withSidecars / without);
  const double ringPeak = reporter.Counter("GeoJsonRingCommand", "peak_MB");
  const double ogrPeak = reporter.Counter("Ogr2ogrGeoJsonRing", "peak_MB");
  std::printf("\nPeak memory, a GeoJSON ring of a million vertices:\n");
  std::printf("  klux --render %.0f MB / ogr2ogr -f GeoJSON %.0f MB %6.2f  (1 or less)\n", ringPeak, ogrPeak,
              ringPeak / ogrPeak);
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return 0;
}
