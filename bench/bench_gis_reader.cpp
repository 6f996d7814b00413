// GIS boundary files through GDAL against the class-coded reader, per point:
// the same 1 000 000 vertices (10 000 lines of 100 points) as a GeoPackage,
// a Shapefile and a class-coded MAP file, each read from disk in the same
// run. GisCostRatio reads all three in turn and reports the CPU cost of a
// point of each GIS file as a multiple of a class-coded point (the goal is 3
// or less).
#include <benchmark/benchmark.h>

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mapdata/class_coded_reader.h"
#include "mapdata/gis_file_reader.h"

namespace {

using namespace klux;

constexpr int kLines = 10000;
constexpr int kPointsPerLine = 100;
constexpr int64_t kPoints = int64_t(kLines) * kPointsPerLine;

// Point j of line i, in whole minutes so that all three files hold the very
// same places.
void PlaceOf(int i, int j, int& latMinutes, int& lonMinutes) {
  latMinutes = ((i * 37) % 9000 - 4500) + (j % 20);
  lonMinutes = ((i * 101) % 20000 - 10000) + j;
}

class Files {
 public:
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klux-bench-gis-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    WriteClassCoded();
    WriteGis("GPKG", Gpkg());
    WriteGis("ESRI Shapefile", Shp());
  }
  ~Files() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::string Map() const { return (dir_ / "lines.map").string(); }
  std::string Gpkg() const { return (dir_ / "lines.gpkg").string(); }
  std::string Shp() const { return (dir_ / "lines.shp").string(); }
  bool Ok() const { return !dir_.empty(); }

 private:
  void WriteClassCoded() {
    std::ofstream out(Map(), std::ios::binary);
    auto put = [&out](int v) {
      const auto u = uint16_t(int16_t(v));
      out.put(char(u & 0xFF));
      out.put(char(u >> 8));
    };
    for (int i = 0; i < kLines; ++i)
      for (int j = 0; j < kPointsPerLine; ++j) {
        int lat, lon;
        PlaceOf(i, j, lat, lon);
        put(j == 0 ? 1000 : 1);
        put(lat);
        put(lon);
      }
    put(0);
  }

  static void WriteGis(const char* driverName, const std::string& path) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    GDALDataset* data = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRLayer* layer = data->CreateLayer("lines", &wgs84, wkbLineString, nullptr);
    data->StartTransaction();
    for (int i = 0; i < kLines; ++i) {
      OGRFeature feature(layer->GetLayerDefn());
      OGRLineString line;
      line.setNumPoints(kPointsPerLine);
      for (int j = 0; j < kPointsPerLine; ++j) {
        int lat, lon;
        PlaceOf(i, j, lat, lon);
        line.setPoint(j, lon / 60.0, lat / 60.0);
      }
      feature.SetGeometry(&line);
      if (layer->CreateFeature(&feature) != OGRERR_NONE) break;
    }
    data->CommitTransaction();
    GDALClose(data);
  }

  std::filesystem::path dir_;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

struct ClassCodedSum : ClassCodedSink {
  int64_t sum = 0, points = 0;
  bool Point(const ClassCodedPoint& p) override {
    sum += p.Lat ^ p.Lon;
    ++points;
    return true;
  }
};

struct GisSum : GisPointSink {
  double sum = 0;
  int64_t points = 0;
  bool Point(const GisPoint& p) override {
    sum += p.LatDeg - p.LonDeg;
    ++points;
    return true;
  }
};

int64_t ReadMap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  ClassCodedSum sink;
  ReadClassCoded(in, AllClassesMask, sink);
  benchmark::DoNotOptimize(sink.sum);
  return sink.points;
}

int64_t ReadGis(const std::string& path) {
  GisSum sink;
  ReadGisFile(path, {}, sink);
  benchmark::DoNotOptimize(sink.sum);
  return sink.points;
}

void Run(benchmark::State& state, int64_t (*read)(const std::string&), const std::string& path) {
  if (!TheFiles().Ok()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  int64_t points = 0;
  for (auto _ : state) points = read(path);
  if (points != kPoints) state.SkipWithError("not every point was read");
  state.SetItemsProcessed(int64_t(state.iterations()) * points);
}

void ClassCodedMillionPoints(benchmark::State& state) { Run(state, ReadMap, TheFiles().Map()); }
void GeoPackageMillionPoints(benchmark::State& state) { Run(state, ReadGis, TheFiles().Gpkg()); }
void ShapefileMillionPoints(benchmark::State& state) { Run(state, ReadGis, TheFiles().Shp()); }
BENCHMARK(ClassCodedMillionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(GeoPackageMillionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapefileMillionPoints)->Unit(benchmark::kMillisecond);

// CPU seconds of this thread: a shared machine's other work does not count.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The three in turn in every iteration, so that the ratios come from the
// same moments of a shared machine.
void GisCostRatio(benchmark::State& state) {
  const Files& f = TheFiles();
  if (!f.Ok()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  double mapSeconds = 0, gpkgSeconds = 0, shpSeconds = 0;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    ReadMap(f.Map());
    const double t1 = CpuSeconds();
    ReadGis(f.Gpkg());
    const double t2 = CpuSeconds();
    ReadGis(f.Shp());
    const double t3 = CpuSeconds();
    mapSeconds += t1 - t0;
    gpkgSeconds += t2 - t1;
    shpSeconds += t3 - t2;
  }
  const double n = double(state.iterations()) * double(kPoints);
  state.counters["class_coded_ns_per_point"] = mapSeconds / n * 1e9;
  state.counters["gpkg_ns_per_point"] = gpkgSeconds / n * 1e9;
  state.counters["shp_ns_per_point"] = shpSeconds / n * 1e9;
  state.counters["gpkg_vs_class_coded"] = gpkgSeconds / mapSeconds;
  state.counters["shp_vs_class_coded"] = shpSeconds / mapSeconds;
}
BENCHMARK(GisCostRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
