// The batch render of the default design with the world map, to PNG (2000
// pixels), SVG and PDF, measured against `gmt coast` drawing the same world
// where GMT is installed. The counter cpu_ratio is the render's CPU time per
// picture divided by GMT's; the goal is 0.06 or less for PNG and SVG.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "default_design.h"
#include "mapdata/draw_map.h"
#include "render/batch_render.h"

namespace {

using namespace klux;
namespace fs = std::filesystem;

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// GMT's CPU time for the world's coastlines, borders and rivers as a PNG,
// the best of three runs; nothing when gmt (or Ghostscript, which it needs
// for PNG) is missing.
std::optional<double> GmtCpuSeconds() {
  static std::optional<double> measured;
  static bool tried = false;
  if (tried) return measured;
  tried = true;
  if (std::system("command -v gmt > /dev/null 2>&1 && command -v gs > /dev/null 2>&1") != 0) return measured;
  const fs::path dir = fs::temp_directory_path() / ("klux_bench_gmt_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string command = "cd '" + dir.string() +
                              "' && gmt coast -R-180/180/-80/80 -JM16c -Dl -W0.25p -N1 -Ir -png gmtmap"
                              " > /dev/null 2>&1";
  for (int i = 0; i < 3; ++i) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    std::system(command.c_str());
    const double used = CpuSeconds(RUSAGE_CHILDREN) - before;
    if (fs::exists(dir / "gmtmap.png") && (!measured || used < *measured)) measured = used;
  }
  fs::remove_all(dir);
  return measured;
}

void Render(benchmark::State& state, RenderFormat format, const char* name) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const std::optional<double> gmt = GmtCpuSeconds();
  const fs::path out = fs::temp_directory_path() / (std::to_string(getpid()) + name);
  RenderRequest request;
  request.Format = format;
  request.OutputFile = out.string();
  request.Width = format == RenderFormat::Png ? kDefaultPngWidth : kDefaultPageWidth;
  RenderReport quiet;
  double cpu = 0;
  for (auto _ : state) {
    const double before = CpuSeconds(RUSAGE_SELF);
    const RenderResult r = RenderDesign(d.program.Design, d.dos, RenderDisplay{}, request, quiet);
    cpu += CpuSeconds(RUSAGE_SELF) - before;
    if (!r.Ok()) {
      state.SkipWithError(r.Error.c_str());
      break;
    }
  }
  fs::remove(out);
  if (gmt && state.iterations() > 0) state.counters["cpu_ratio"] = cpu / double(state.iterations()) / *gmt;
  else state.SetLabel("gmt or gs not installed: no ratio");
}

// The same map read and projected into a sink that only counts: the share
// of the render that is not Cairo's.
class CountingSink : public MapSink {
 public:
  void Move(MapPoint p) override { sum += p.X; }
  void Draw(MapPoint p) override { sum += p.Y; }
  void Symbol(MapPoint p) override { sum += p.X + p.Y; }
  double sum = 0;
};

class NoEvents : public MapDrawEvents {
 public:
  void FileError(int, const std::string&) override {}
};

void ReadAndProjectOnly(benchmark::State& state) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const RenderDisplay render;
  const MapDisplay display{render.VideoWord, render.Colors, render.Geometry};
  const std::optional<double> gmt = GmtCpuSeconds();
  double cpu = 0;
  for (auto _ : state) {
    const double before = CpuSeconds(RUSAGE_SELF);
    MapDesign design = d.program.Design;
    CountingSink sink;
    NoEvents events;
    RunRequests noRequests;
    DrawMap(design, d.dos, display, noRequests, sink, events);
    benchmark::DoNotOptimize(sink.sum);
    cpu += CpuSeconds(RUSAGE_SELF) - before;
  }
  if (gmt && state.iterations() > 0) state.counters["cpu_ratio"] = cpu / double(state.iterations()) / *gmt;
}
BENCHMARK(ReadAndProjectOnly)->Unit(benchmark::kMillisecond);

void RenderPng(benchmark::State& state) { Render(state, RenderFormat::Png, "_bench.png"); }
void RenderSvg(benchmark::State& state) { Render(state, RenderFormat::Svg, "_bench.svg"); }
void RenderPdf(benchmark::State& state) { Render(state, RenderFormat::Pdf, "_bench.pdf"); }
BENCHMARK(RenderPng)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPdf)->Unit(benchmark::kMillisecond);

}  // namespace
