// Projects a million points with each of the thirteen projections, set up as
// the parameter dialog would leave them.
#include <benchmark/benchmark.h>

#include <vector>

#include "graticule/convert_limits.h"
#include "model/map_design.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

constexpr int kPoints = 1000000;

// Starts from the defaults, then sets the projection and its title. Azimuthal projections get a
// ParamText entry before ComputeDefaultParameters runs, with a different text for projection 26.
// Only projections with standard parallels get default parallels, and only they are passed to
// SetUpProjection, after the parallels are set.
MapDesign DesignFor(int16_t projection) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.ProjectionTitle = std::string(ProjectionTitleOf(projection));
  if (IsAzimuthal(projection)) d.ParamText[31] = projection == 26 ? "060" : "090";
  ComputeDefaultParameters(d);
  if (UsesStandardParallels(projection)) {
    DefaultStandardParallels(d);
    SetUpProjection(d);
  }
  return d;
}

struct Points {
  std::vector<double> lat, lonRel;
  // Each point draws the generator twice, once for latitude and once for longitude. Latitude is
  // (state % 1600000) / 10000 − 80, so it lies in [−80, 80); for example, 800000 gives 0.0.
  // Longitude is (state % 3600000) / 10000, so it lies in [0, 360).
  Points() : lat(kPoints), lonRel(kPoints) {
    // A fixed scatter over the whole globe (a simple linear congruential walk).
    uint32_t state = 12345;
    for (int i = 0; i < kPoints; ++i) {
      state = state * 1664525u + 1013904223u;
      lat[size_t(i)] = double(state % 1600000) / 10000.0 - 80.0;
      state = state * 1664525u + 1013904223u;
      lonRel[size_t(i)] = double(state % 3600000) / 10000.0;
    }
  }
};

// Built on the first call and kept, so every projection's run projects the very same scatter.
const Points& SamplePoints() {
  static const Points points;
  return points;
}

void BM_ProjectMillion(benchmark::State& state) {
  const MapDesign design = DesignFor(int16_t(state.range(0)));
  const Points& points = SamplePoints();
  for (auto _ : state) {
    PointState point;
    double sum = 0.0;
    for (int i = 0; i < kPoints; ++i) {
      point.PointLat = points.lat[size_t(i)];
      point.PointLonRel = points.lonRel[size_t(i)];
      point.PenState = kPenDraw;
      // Points that ProjectPoint rejects still cost time but add nothing to the sum, so a
      // projection with a narrow range does less work per point.
      if (ProjectPoint(design, point)) sum += point.ProjX + point.ProjY;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(std::string(ProjectionTitleOf(int16_t(state.range(0)))));
  // Items are iterations × 1 000 000, so the reported rate is points per second.
  state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(BM_ProjectMillion)
    ->Arg(1)->Arg(2)->Arg(6)->Arg(7)->Arg(8)->Arg(26)->Arg(27)->Arg(28)->Arg(29)->Arg(30)
    ->Arg(31)->Arg(12)->Arg(16)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klux
