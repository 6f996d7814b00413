// Times the points of the default world map through this program's projections and PROJ's
// proj_trans, on the same unit sphere with the same parameters, one
// projection after the other, and prints the ratio of the CPU times of each
// pair at the end (below 1: this program is faster).
//
//   bench_vs_proj [--benchmark_repetitions=N] [--benchmark_min_time=S]
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graticule/convert_limits.h"
#include "ratio_reporter.h"
#include "model/map_design.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The design a user gets on choosing the projection and accepting what it
// proposes.
MapDesign DesignFor(int16_t projection) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.ProjectionTitle = std::string(ProjectionTitleOf(projection));
  ApplyFirstChoiceDefaults(d);
  return d;
}

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

// The PROJ operation for the design: the unit sphere, the same centre,
// parallels and height; longitudes measured without wrapping, as here.
std::string ProjString(const MapDesign& d) {
  const std::string sphere = " +R=1 +over";
  const std::string centre = " +lat_0=" + Number(d.CenterLat) + " +lon_0=" + Number(d.CenterLon);
  const std::string parallels = " +lat_1=" + Number(d.StdNorth) + " +lat_2=" + Number(d.StdSouth);
  switch (ProjectionKind(d.Projection)) {
    case ProjectionKind::Mercator: return "+proj=merc +lon_0=" + Number(d.West) + sphere;
    case ProjectionKind::Equirectangular:
      return "+proj=eqc +lat_ts=" + Number(d.StdNorth) + " +lon_0=" + Number(d.West) + sphere;
    case ProjectionKind::EquidistantConic: return "+proj=eqdc" + centre + parallels + sphere;
    case ProjectionKind::ConformalConic: return "+proj=lcc" + centre + parallels + sphere;
    case ProjectionKind::AlbersEqualArea: return "+proj=aea" + centre + parallels + sphere;
    case ProjectionKind::HammerEqualArea: return "+proj=hammer +lon_0=" + Number(d.CenterLon) + sphere;
    case ProjectionKind::Robinson: return "+proj=robin +lon_0=" + Number(d.CenterLon) + sphere;
    case ProjectionKind::Gnomonic: return "+proj=gnom" + centre + sphere;
    case ProjectionKind::Stereographic: return "+proj=stere" + centre + sphere;
    case ProjectionKind::Orthographic: return "+proj=ortho" + centre + sphere;
    case ProjectionKind::VerticalPerspective:
      return "+proj=nsper +h=" + Number(d.PerspectiveP - 1.0) + centre + sphere;
    case ProjectionKind::AzimuthalEquidistant: return "+proj=aeqd" + centre + sphere;
    case ProjectionKind::AzimuthalEqualArea: return "+proj=laea" + centre + sphere;
  }
  return "";
}

// The points of the default world map (whole minutes, line after line, as a
// Run meets them), with their longitude east of the map's western limit.
std::vector<std::pair<int, int>> WorldMapMinutes() {
  std::vector<std::pair<int, int>> minutes;
  std::ifstream in(std::string(KLUX_SOURCE_DIR) + "/data/KLUX4.MAP", std::ios::binary);
  unsigned char record[6];
  while (in.read(reinterpret_cast<char*>(record), 6)) {
    auto word = [&record](int i) { return int(int16_t(uint16_t(record[2 * i] | (record[2 * i + 1] << 8)))); };
    if (word(0) == 0) break;
    minutes.emplace_back(word(1), word(2));
  }
  return minutes;
}

struct Points {
  std::vector<double> lat, lonRel;   // degrees, as this program takes them
  std::vector<PJ_COORD> geographic;  // radians, as PROJ takes them
  explicit Points(const MapDesign& d) {
    static const std::vector<std::pair<int, int>> world = WorldMapMinutes();
    for (const auto& [latMinutes, lonMinutes] : world) {
      if (std::abs(latMinutes) > 80 * 60) continue;  // inside the Mercator map
      const double latitude = latMinutes / 60.0;
      double relative = lonMinutes / 60.0 - d.West;
      if (relative < 0.0) relative += 360.0;
      if (relative > 360.0) relative -= 360.0;
      lat.push_back(latitude);
      lonRel.push_back(relative);
      geographic.push_back(proj_coord((d.West + relative) * kRadiansPerDegree, latitude * kRadiansPerDegree, 0, 0));
    }
  }
  size_t Size() const { return lat.size(); }
};

struct Pair {
  MapDesign design;
  Points points;
  PJ_CONTEXT* context;
  PJ* proj;
  explicit Pair(int16_t code) : design(DesignFor(code)), points(design) {
    context = proj_context_create();
    proj_log_level(context, PJ_LOG_NONE);
    proj = proj_create(context, ProjString(design).c_str());
  }
  ~Pair() {
    proj_destroy(proj);
    proj_context_destroy(context);
  }
};

// Projects through a Projector made for the run, as a Run does.
void Klux(benchmark::State& state, const Pair* pair) {
  for (auto _ : state) {
    const Projector projector(pair->design);
    PointState point;
    double sum = 0.0;
    for (size_t i = 0; i < pair->points.Size(); ++i) {
      point.PointLat = pair->points.lat[size_t(i)];
      point.PointLonRel = pair->points.lonRel[size_t(i)];
      point.PenState = kPenDraw;
      if (projector.ProjectPoint(point)) sum += point.ProjX + point.ProjY;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(pair->points.Size()));
}

void Proj(benchmark::State& state, const Pair* pair) {
  if (!pair->proj) {
    state.SkipWithError("PROJ did not accept the operation");
    return;
  }
  for (auto _ : state) {
    double sum = 0.0;
    for (size_t i = 0; i < pair->points.Size(); ++i) {
      const PJ_COORD r = proj_trans(pair->proj, PJ_FWD, pair->points.geographic[size_t(i)]);
      if (r.xy.x != HUGE_VAL) sum += r.xy.x + r.xy.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(pair->points.Size()));
}

// The largest difference between the two on the points both place, less the
// shift between their origins as the first such point shows it.
double LargestDifference(const Pair& pair) {
  if (!pair.proj) return NAN;
  const Projector projector(pair.design);
  double dx0 = NAN, dy0 = NAN, largest = 0.0;
  for (size_t i = 0; i < pair.points.Size(); i += 7) {
    PointState point{pair.points.lat[size_t(i)], pair.points.lonRel[size_t(i)], 0, 0, kPenDraw};
    if (!projector.ProjectPoint(point)) continue;
    const PJ_COORD r = proj_trans(pair.proj, PJ_FWD, pair.points.geographic[size_t(i)]);
    if (r.xy.x == HUGE_VAL || !std::isfinite(r.xy.x)) continue;
    if (std::isnan(dx0)) dx0 = point.ProjX - r.xy.x, dy0 = point.ProjY - r.xy.y;
    largest = std::max({largest, std::fabs(point.ProjX - r.xy.x - dx0), std::fabs(point.ProjY - r.xy.y - dy0)});
  }
  return largest;
}

}  // namespace
}  // namespace klux

int main(int argc, char** argv) {
  using namespace klux;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<std::unique_ptr<Pair>> pairs;
  for (const ProjectionRecord* record : ProjectionList()) {
    pairs.push_back(std::make_unique<Pair>(record->Code));
    const Pair* pair = pairs.back().get();
    const std::string title(record->Title);
    benchmark::RegisterBenchmark(("klux/" + title).c_str(), Klux, pair)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("proj/" + title).c_str(), Proj, pair)->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double points = double(pairs.front()->points.Size());
  std::printf("\nCPU time per point, this program against PROJ %s (the %.0f points of the default world map)\n",
              proj_info().release, points);
  std::printf("%-24s %10s %10s %8s  %s\n", "projection", "klux ns", "PROJ ns", "ratio", "largest difference");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string title(ProjectionList()[i]->Title);
    const double klux = reporter.Time("klux/" + title), proj = reporter.Time("proj/" + title);
    if (std::isnan(klux) || std::isnan(proj)) continue;
    // The times are milliseconds per pass over the points.
    std::printf("%-24s %10.1f %10.1f %8.2f  %.1e\n", title.c_str(), klux * 1e6 / points, proj * 1e6 / points,
                klux / proj, LargestDifference(*pairs[i]));
  }
  return 0;
}
