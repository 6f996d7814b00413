// A whole "Run" of the default design, headless: the graticule alone, and the
// graticule with the default world map over it; beside it, a frame of a drag
// of the same map (the design turned and the frame drawn) and the whole map
// the release draws; and a frame of a catalogue projection's world map turned
// a pixel, drawn through the sphere stage onto the screen.
#include <benchmark/benchmark.h>

#include <numbers>

#include "app/hand_turning.h"
#include "app/main_menu.h"
#include "app/run_map.h"
#include "app/startup.h"
#include "graticule/convert_limits.h"
#include "graticule/graticule_feed.h"
#include "mapdata/draw_run_map.h"
#include "mapdata/map_frame.h"
#include "mapdata/screen_fills.h"
#include "output/screen_sink.h"
#include "platform/headless_terminal.h"
#include "projection/map_projection.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "ui/map_area.h"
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

// The land and water of the filled drags: green on light blue.
MapFills FilledWorld() {
  MapFills fills;
  fills.Land = MapRgb{0x00, 0xAA, 0x00};
  fills.Water = MapRgb{0x55, 0x55, 0xFF};
  return fills;
}

// The pointer dragged across the map, a pixel a frame, to and fro: each
// frame turns the design and draws the graticule and the world map, in the
// VGA mode the window opens with. `projection` 0 keeps the start-up
// Mercator map; `filled` fills its land and water under the lines, and
// `indicatrices` shows Tissot's indicatrices over every frame (Ctrl+T).
void DragFrames(benchmark::State& state, int16_t projection, bool filled = false, bool indicatrices = false) {
  StartedProgram s(true);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  if (filled) s.program.Design.Fills = FilledWorld();
  s.program.ShowIndicatrices = indicatrices;
  if (projection) {
    s.program.Design.Projection = projection;
    ApplyFirstChoiceDefaults(s.program.Design);
  }
  RunMap(s.program);
  HandTurning turning(s.program);
  const int y = 240;
  if (!turning.BeginDrag(InputEvent{InputEvent::Kind::MouseDown, 0, 320, y, 1})) {
    state.SkipWithError("no drag");
    return;
  }
  int x = 320, step = 1, frames = 0, whole = 0, outlines = 0;
  for (auto _ : state) {
    if (x + step > 400 || x + step < 240) step = -step;
    x += step;
    frames += turning.DragTo(x, y, false);
    whole += turning.LastFrame()[1] == FrameDetail::Whole;
    outlines += turning.LastFrame()[1] == FrameDetail::Outlines;
  }
  if (frames < int(state.iterations())) state.SkipWithError("a move turned nothing");
  // The shares of the frames that drew the world map whole and with its
  // coastlines and islands only (the rest left it out).
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["whole"] = double(whole) / n;
  state.counters["outlines"] = double(outlines) / n;
  turning.EndDrag(true);
}
void DragFrameWorldMap(benchmark::State& state) { DragFrames(state, 0); }
void DragFrameOrthographic(benchmark::State& state) { DragFrames(state, 28); }
void DragFrameFilledWorldMap(benchmark::State& state) { DragFrames(state, 0, true); }
void DragFrameFilledOrthographic(benchmark::State& state) { DragFrames(state, 28, true); }
BENCHMARK(DragFrameWorldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameOrthographic)->Unit(benchmark::kMillisecond);
void DragFrameWorldMapTissot(benchmark::State& state) { DragFrames(state, 0, false, true); }
void DragFrameOrthographicTissot(benchmark::State& state) { DragFrames(state, 28, false, true); }
BENCHMARK(DragFrameWorldMapTissot)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameOrthographicTissot)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameFilledWorldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameFilledOrthographic)->Unit(benchmark::kMillisecond);

// A frame's whole work, nothing thinned or left out (a plan of unlimited
// time): the graticule and the world map, and with `filled` the fills under
// them as a frame paints them; the design is not turned, so that each
// frame is the same.
void WholeFrame(benchmark::State& state, int16_t projection, bool filled) {
  StartedProgram s(true);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  if (projection) {
    s.program.Design.Projection = projection;
    ApplyFirstChoiceDefaults(s.program.Design);
  }
  if (filled) s.program.Design.Fills = FilledWorld();
  Program& p = s.program;
  RunMap(p);
  FramePlan plan(1e9);
  const MapDisplay display{p.VideoWord, p.Colors, p.Geometry};
  for (auto _ : state) {
    ClearMapPixels(p);
    SetMapViewport(p);
    ScreenFillSink fills(p.GetScreen(), p.Design, p.Dos, display, ProgramFillAreas(p), nullptr,
                         ScreenFillAreas::kFramePixels);
    ScreenSink screen(p.GetScreen(), p.Design, p.VideoWord == Video::EgaMono, p.Colors.TextColorTable[1]);
    MapSinkFanOut sinks({&fills, &screen});
    DrawMapFrame(p.Design, p.Dos, display, sinks, plan);
  }
}
void WholeFrameWorldMap(benchmark::State& state) { WholeFrame(state, 0, false); }
void WholeFrameFilledWorldMap(benchmark::State& state) { WholeFrame(state, 0, true); }
void WholeFrameOrthographic(benchmark::State& state) { WholeFrame(state, 28, false); }
void WholeFrameFilledOrthographic(benchmark::State& state) { WholeFrame(state, 28, true); }
BENCHMARK(WholeFrameWorldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrameFilledWorldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrameOrthographic)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrameFilledOrthographic)->Unit(benchmark::kMillisecond);

// The fills alone, as a frame of a drag paints them, and as Run does.
void Fills(benchmark::State& state, int16_t projection, double pixels) {
  StartedProgram s(true);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  if (projection) {
    s.program.Design.Projection = projection;
    ApplyFirstChoiceDefaults(s.program.Design);
  }
  s.program.Design.Fills = FilledWorld();
  RunMap(s.program);
  ScreenFillAreas& areas = ProgramFillAreas(s.program);
  for (auto _ : state) areas.Paint(s.program.GetScreen(), s.program.Design, 1, pixels);
}
void FillsOfAFrame(benchmark::State& state) { Fills(state, 0, ScreenFillAreas::kFramePixels); }
void FillsOfARun(benchmark::State& state) { Fills(state, 0, ScreenFillAreas::kFillPixels); }
void FillsOfAFrameOrthographic(benchmark::State& state) { Fills(state, 28, ScreenFillAreas::kFramePixels); }
void FillsOfAFrameAzimuthalWorld(benchmark::State& state) { Fills(state, 30, ScreenFillAreas::kFramePixels); }
BENCHMARK(FillsOfAFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FillsOfARun)->Unit(benchmark::kMillisecond);
BENCHMARK(FillsOfAFrameOrthographic)->Unit(benchmark::kMillisecond);
BENCHMARK(FillsOfAFrameAzimuthalWorld)->Unit(benchmark::kMillisecond);

// A frame of a catalogue projection's world map, the globe turned a pixel
// east or west at the map's centre each frame (as a drag turns it), drawn
// onto the VGA screen through the sphere stage within the frame's time:
// the map resolved (PROJ's projection kept from the frame before), set up
// and fitted, then the graticule and the world map in the plan's detail.
void CatalogueFrames(benchmark::State& state, const char* name, double centreLatitude,
                     double budgetMillis = kFrameBudgetMillis) {
  StartedProgram s(true);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  Program& p = s.program;
  MapDesign& d = p.Design;
  d.Catalogue = {name, "", 0, centreLatitude};
  FramePlan plan(budgetMillis);
  const MapAreaGeometry area{p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight};
  auto setUp = [&](std::string& error) {
    const MapProjection projection = ResolveProjection(d, &error);
    if (!error.empty() || !SetUpCatalogueDesign(d, projection) || !ApplyScreenMapping(d, area)) return false;
    d.MapScale = 1 / (d.XMax - d.XMin);
    return true;
  };
  std::string error;
  if (!setUp(error)) {
    state.SkipWithError(error.empty() ? "no map" : error.c_str());
    return;
  }
  // A pixel of the screen at the map's centre, in degrees of longitude.
  double lon = 0, step = 1.0 / d.ScreenXScale / (std::numbers::pi / 180);
  int whole = 0, outlines = 0;
  for (auto _ : state) {
    if (lon + step > 30 || lon + step < -30) step = -step;
    lon += step;
    d.Catalogue.CentralMeridian = lon;
    if (!setUp(error)) {
      state.SkipWithError(error.empty() ? "no map" : error.c_str());
      break;
    }
    ClearMapPixels(p);
    SetMapViewport(p);
    ScreenSink screen(p.GetScreen(), d, p.VideoWord == Video::EgaMono, p.Colors.TextColorTable[1]);
    const FramePlan::Details details =
        DrawMapFrame(d, p.Dos, MapDisplay{p.VideoWord, p.Colors, p.Geometry}, screen, plan);
    whole += details[1] == FrameDetail::Whole;
    outlines += details[1] == FrameDetail::Outlines;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["whole"] = double(whole) / n;
  state.counters["outlines"] = double(outlines) / n;
}
void DragFrameWinkelTripel(benchmark::State& state) { CatalogueFrames(state, "wintri", 0); }
void DragFrameObliqueWinkelTripel(benchmark::State& state) { CatalogueFrames(state, "wintri", 45); }
void DragFrameGoode(benchmark::State& state) { CatalogueFrames(state, "igh", 0); }
BENCHMARK(DragFrameWinkelTripel)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameObliqueWinkelTripel)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameGoode)->Unit(benchmark::kMillisecond);
// The same frames with the world map drawn whole in every one: what a frame
// costs that thins nothing.
void WholeFrameWinkelTripel(benchmark::State& state) { CatalogueFrames(state, "wintri", 0, 1e9); }
void WholeFrameObliqueWinkelTripel(benchmark::State& state) { CatalogueFrames(state, "wintri", 45, 1e9); }
void WholeFrameGoode(benchmark::State& state) { CatalogueFrames(state, "igh", 0, 1e9); }
BENCHMARK(WholeFrameWinkelTripel)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrameObliqueWinkelTripel)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrameGoode)->Unit(benchmark::kMillisecond);

// What the release draws: the whole map as Run draws it, without files.
void ReleaseWorldMap(benchmark::State& state) {
  StartedProgram s(true);
  if (!s.ok) {
    state.SkipWithError("start-up failed");
    return;
  }
  RunMap(s.program);
  for (auto _ : state) RedrawMap(s.program);
}
BENCHMARK(ReleaseWorldMap)->Unit(benchmark::kMillisecond);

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
    DrawProjectedGraticule(d, ResolveProjection(d), sink);
  }
  benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(AzimuthalGraticuleWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
