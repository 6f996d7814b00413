// A whole "Run" of the default design, headless: the graticule alone, and the
// graticule with the default world map over it.
#include <benchmark/benchmark.h>

#include "app/main_menu.h"
#include "app/run_map.h"
#include "app/startup.h"
#include "graticule/graticule_feed.h"
#include "platform/headless_terminal.h"
#include "ui/program.h"

namespace {

using namespace klux;

// A started program whose C: drive is the repository's data folder.
struct StartedProgram {
  HostOptions options;
  HeadlessTerminal terminal{{}, false};
  Host host{options, terminal};
  DosSystem dos{options, std::string(KLUX_SOURCE_DIR) + "/data", DosSettings{}};
  Program program{host, dos};
  bool ok = false;

  explicit StartedProgram(bool withWorldMap) {
    ok = !StartUpAnalysis(program, "VGA").has_value();
    if (!ok) return;
    DefineMenus(program);
    if (!withWorldMap) program.Design.InputFiles[1].Name.clear();
  }
};

void FullRun(benchmark::State& state, bool withWorldMap) {
  StartedProgram s(withWorldMap);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  for (auto _ : state) RunMap(s.program);
}

void RunGraticuleOnly(benchmark::State& state) { FullRun(state, false); }
void RunWorldMap(benchmark::State& state) { FullRun(state, true); }
BENCHMARK(RunGraticuleOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(RunWorldMap)->Unit(benchmark::kMillisecond);

// The graticule walk of a full azimuthal sphere in lines, on the screen.
class CountingSink : public GraticuleSink {
 public:
  void Plot(double x, double y, int pen, int style) override { sum += x + y + pen + style; }
  bool EscPressed() override { return false; }
  double sum = 0;
};

void AzimuthalGraticuleWalk(benchmark::State& state) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = 30;
  d.GraticuleType = 3;
  d.North = 90, d.South = -90, d.LatSpacing = 10, d.LatSpacingSec = 36000, d.LatIntervals = 18;
  d.EastRel = 360, d.LonSpacing = 10, d.LonSpacingSec = 36000, d.LonIntervals = 36;
  d.CentralMeridianRel = 180, d.CenterLat = 40, d.RangeSec = 648000, d.XMax = d.YMax = 3.1415926536;
  CountingSink sink;
  for (auto _ : state) {
    DrawProjectedGraticule(d, sink);
  }
  benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(AzimuthalGraticuleWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
