// The batch render of the default design with the world map, to PNG (2000
// pixels), SVG and PDF, measured against `gmt coast` drawing the same world
// where GMT is installed. The counter cpu_ratio is the render's CPU time per
// picture divided by GMT's; the goal is 0.06 or less for PNG and SVG. The
// PNG's vs_unstaged is its CPU time over that of the same picture drawn
// without the sphere stage (the goal: 1.2 or less); the filled world's
// cpu_ratio is against `gmt coast -G -S` (the goal: 0.1 or less).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "default_design.h"
#include "graticule/convert_limits.h"
#include "mapdata/draw_map.h"
#include "projection/screen_mapping.h"
#include "render/batch_render.h"
#include "render/cairo_map_sink.h"
#include "render/render_canvas.h"

namespace {

using namespace klux;
namespace fs = std::filesystem;

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// GMT's CPU time for the world as a PNG, the best of three runs: its
// coastlines, borders and rivers, or (filled) its land and water; nothing
// when gmt (or Ghostscript, which it needs for PNG) is missing.
std::optional<double> GmtCpuSeconds(bool filled = false) {
  static std::optional<double> measured[2];
  static bool tried[2] = {false, false};
  if (tried[filled]) return measured[filled];
  tried[filled] = true;
  std::optional<double>& best = measured[filled];
  if (std::system("command -v gmt > /dev/null 2>&1 && command -v gs > /dev/null 2>&1") != 0) return best;
  const fs::path dir = fs::temp_directory_path() / ("klux_bench_gmt_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string command = "cd '" + dir.string() + "' && gmt coast -R-180/180/-80/80 -JM16c -Dl " +
                              (filled ? "-G0/160/0 -S192/192/255" : "-W0.25p -N1 -Ir") + " -png gmtmap > /dev/null 2>&1";
  for (int i = 0; i < 3; ++i) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    std::system(command.c_str());
    const double used = CpuSeconds(RUSAGE_CHILDREN) - before;
    if (fs::exists(dir / "gmtmap.png") && (!best || used < *best)) best = used;
  }
  fs::remove_all(dir);
  return best;
}

// The unfilled PNG as it was drawn before the sphere stage: the pipeline's
// projected points straight into the Cairo sink; the best of three, CPU
// seconds.
double UnstagedPngCpuSeconds(DefaultDesign& d, const fs::path& out) {
  static std::optional<double> best;
  if (best) return *best;
  RenderRequest request;
  request.Format = RenderFormat::Png;
  request.OutputFile = out.string();
  request.Width = kDefaultPngWidth;
  const RenderDisplay display;
  for (int i = 0; i < 3; ++i) {
    const double before = CpuSeconds(RUSAGE_SELF);
    MapDesign design = d.program.Design;
    design.MapScale = 1 / (design.XMax - design.XMin);
    const DisplayGeometry& g = display.Geometry;
    ApplyScreenMapping(design, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight});
    std::string error;
    std::unique_ptr<RenderCanvas> canvas = RenderCanvas::Create(request, error);
    if (!canvas) return 0;
    const PaperColors colors(request.Paper);
    CairoMapSink sink(*canvas, colors, design, display);
    class Quiet : public MapDrawEvents {
     public:
      void FileError(int, const std::string&) override {}
    } events;
    RunRequests noRequests;
    DrawMap(design, ResolveProjection(design), d.dos, MapDisplay{display.VideoWord, display.Colors, display.Geometry},
            noRequests, sink, events);
    canvas->Finish();
    const double used = CpuSeconds(RUSAGE_SELF) - before;
    if (!best || used < *best) best = used;
  }
  fs::remove(out);
  return *best;
}

void Render(benchmark::State& state, RenderFormat format, const char* name, bool filled = false) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const std::optional<double> gmt = GmtCpuSeconds(filled);
  const fs::path out = fs::temp_directory_path() / (std::to_string(getpid()) + name);
  RenderRequest request;
  request.Format = format;
  request.OutputFile = out.string();
  request.Width = format == RenderFormat::Png ? kDefaultPngWidth : kDefaultPageWidth;
  if (filled) {
    request.Land = MapRgb{0, 160, 0};
    request.Water = MapRgb{192, 192, 255};
  }
  // The share the sphere stage adds to the unfilled PNG.
  const double unstaged = format == RenderFormat::Png && !filled ? UnstagedPngCpuSeconds(d, out) : 0;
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
  if (unstaged > 0 && state.iterations() > 0) state.counters["vs_unstaged"] = cpu / double(state.iterations()) / unstaged;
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
    DrawMap(design, ResolveProjection(design), d.dos, display, noRequests, sink, events);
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

// The same picture with all four parts around the map (labels at the
// frame, a scale bar, a legend and a title) against it without them, the
// two renders taken in turns: the counter vs_plain is the parts' render's
// CPU time over the plain one's (the goal: 1.1 or less).
void RenderWithParts(benchmark::State& state, RenderFormat format, const char* name) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const fs::path out = fs::temp_directory_path() / (std::to_string(getpid()) + name);
  RenderRequest plain;
  plain.Format = format;
  plain.OutputFile = out.string();
  plain.Width = IsPixelFormat(format) ? kDefaultPngWidth : kDefaultPageWidth;
  RenderRequest parts = plain;
  parts.Parts = PageParts{true, ScaleBarUnit::Kilometres, true, "The world"};
  RenderReport quiet;
  double withParts = 0, without = 0;
  for (auto _ : state) {
    for (const RenderRequest* request : {&plain, &parts}) {
      const double before = CpuSeconds(RUSAGE_SELF);
      const RenderResult r = RenderDesign(d.program.Design, d.dos, RenderDisplay{}, *request, quiet);
      (request == &parts ? withParts : without) += CpuSeconds(RUSAGE_SELF) - before;
      if (!r.Ok()) {
        state.SkipWithError(r.Error.c_str());
        break;
      }
    }
  }
  fs::remove(out);
  if (without > 0) state.counters["vs_plain"] = withParts / without;
}
void RenderPngWithParts(benchmark::State& state) { RenderWithParts(state, RenderFormat::Png, "_parts.png"); }
void RenderPdfWithParts(benchmark::State& state) { RenderWithParts(state, RenderFormat::Pdf, "_parts.pdf"); }
BENCHMARK(RenderPngWithParts)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPdfWithParts)->Unit(benchmark::kMillisecond);

// The world map in Winkel tripel, drawn through PROJ's catalogue, against
// the same design in the program's own Robinson: the goal is 1.5 or less
// (winkel_vs_robinson, CPU time; Robinson's the best of three in the same
// run).
double RobinsonCpuSeconds(DefaultDesign& d, const RenderRequest& request) {
  static std::optional<double> best;
  if (best) return *best;
  MapDesign design = d.program.Design;
  design.Projection = int16_t(ProjectionKind::Robinson);
  ApplyFirstChoiceDefaults(design);
  RenderReport quiet;
  for (int i = 0; i < 3; ++i) {
    const double before = CpuSeconds(RUSAGE_SELF);
    if (!RenderDesign(design, d.dos, RenderDisplay{}, request, quiet).Ok()) return 0;
    const double used = CpuSeconds(RUSAGE_SELF) - before;
    if (!best || used < *best) best = used;
  }
  return *best;
}

void RenderPngWinkelTripel(benchmark::State& state) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const fs::path out = fs::temp_directory_path() / (std::to_string(getpid()) + "_bench_wintri.png");
  RenderRequest request;
  request.Format = RenderFormat::Png;
  request.OutputFile = out.string();
  request.Width = kDefaultPngWidth;
  const double robinson = RobinsonCpuSeconds(d, request);
  MapDesign design = d.program.Design;
  design.Catalogue = {"wintri", "", 0, 0};
  RenderReport quiet;
  double cpu = 0;
  for (auto _ : state) {
    const double before = CpuSeconds(RUSAGE_SELF);
    const RenderResult r = RenderDesign(design, d.dos, RenderDisplay{}, request, quiet);
    cpu += CpuSeconds(RUSAGE_SELF) - before;
    if (!r.Ok()) {
      state.SkipWithError(r.Error.c_str());
      break;
    }
  }
  fs::remove(out);
  fs::remove(out.string() + ".aux.xml");
  fs::remove(out.parent_path() / (out.stem().string() + ".pgw"));
  if (robinson > 0 && state.iterations() > 0)
    state.counters["winkel_vs_robinson"] = cpu / double(state.iterations()) / robinson;
}
BENCHMARK(RenderPngWinkelTripel)->Unit(benchmark::kMillisecond);

// The default world filled, land and water, against `gmt coast -G -S`: the
// goal is 0.1 or less.
void RenderPngFilled(benchmark::State& state) { Render(state, RenderFormat::Png, "_bench_filled.png", true); }
BENCHMARK(RenderPngFilled)->Unit(benchmark::kMillisecond);

}  // namespace

// The default world with Tissot's indicatrices against the same without,
// rendered by turns in one run: the goal is a ratio of at most 1.1.
void RenderPngTissot(benchmark::State& state) {
  DefaultDesign d;
  if (!d.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  const fs::path out = fs::temp_directory_path() / (std::to_string(getpid()) + "_bench_tissot.png");
  RenderRequest plain;
  plain.Format = RenderFormat::Png;
  plain.OutputFile = out.string();
  RenderRequest tissot = plain;
  tissot.Tissot = true;
  RenderReport quiet;
  double without = 0, with = 0;
  for (auto _ : state) {
    for (const RenderRequest* request : {&plain, &tissot}) {
      const double before = CpuSeconds(RUSAGE_SELF);
      const RenderResult r = RenderDesign(d.program.Design, d.dos, RenderDisplay{}, *request, quiet);
      (request == &plain ? without : with) += CpuSeconds(RUSAGE_SELF) - before;
      if (!r.Ok()) state.SkipWithError(r.Error.c_str());
    }
  }
  fs::remove(out);
  if (without > 0) state.counters["tissot_ratio"] = with / without;
}
BENCHMARK(RenderPngTissot)->Unit(benchmark::kMillisecond);
