// The graticule's lines over the view, laid out as the graticule walk lays out its passes.
#include "mapdata/graticule_lines.h"

#include <algorithm>
#include <cmath>

namespace klux {
namespace {

// Lines are laid out at this step (degrees); the stage resamples them to
// the output's size.
constexpr double kGraticuleStep = 1.0;

}  // namespace

int GraticuleIntervals(double range, double spacing) {
  return spacing > 0 ? int(std::min(std::round(range / spacing), 100000.0)) : 0;
}

void ForEachGraticuleLine(const MapDesign& d, const SphereStage& stage, double parallelSpacing, double meridianSpacing,
                          const std::function<void(const GraticuleLine&)>& take) {
  GraticuleLine line;
  if (stage.GraticuleAllRound()) {
    // Round the whole globe, in the Earth's own longitude and latitude,
    // whatever the view's turn.
    line.Meridian = false;
    for (double lat : GlobeGraticuleValues(parallelSpacing, -90, 90)) {
      if (std::fabs(lat) >= 90) continue;
      line.Value = lat;
      line.Points.clear();
      for (int s = 0; s <= 360; ++s) line.Points.push_back({-180.0 + s, lat});
      take(line);
    }
    line.Meridian = true;
    for (double lon : GlobeMeridianValues(meridianSpacing)) {
      line.Value = lon;
      line.Points.clear();
      for (int s = 0; s <= 180; ++s) line.Points.push_back({lon, -90.0 + s});
      take(line);
    }
    return;
  }
  const ClipRegion& region = stage.Region();
  const bool circle = region.Kind == ClipRegion::Shape::Circle;
  const double lonBase = stage.CentralMeridian();
  // The view's longitudes, west to east; a box's edges as the box has them.
  const double west = circle ? -180.0 : region.West, east = circle ? 180.0 : region.East;
  const double south = circle ? -90.0 : d.South, north = circle ? 90.0 : d.North;
  const int parallels = GraticuleIntervals(d.North - d.South, parallelSpacing);
  line.Meridian = false;
  for (int i = 0; i <= parallels; ++i) {
    const double lat = std::min(d.South + i * parallelSpacing, d.North);
    if (lat < south || lat > north || std::fabs(lat) >= 90.0) continue;
    line.Value = lat;
    line.Points.clear();
    const int steps = int(std::ceil((east - west) / kGraticuleStep));
    for (int s = 0; s <= steps; ++s) line.Points.push_back({std::min(west + s * kGraticuleStep, east) + lonBase, lat});
    take(line);
  }
  const int meridians = GraticuleIntervals(d.EastRel, meridianSpacing);
  line.Meridian = true;
  for (int k = 0; k <= meridians; ++k) {
    const double lonRel = std::min(k * meridianSpacing, d.EastRel);
    if (circle && k == meridians && d.EastRel >= 360.0 && meridians > 0) continue;
    const double lon = lonRel - d.CentralMeridianRel;
    // A box's edge meridian lies on the edge as the box has it.
    const double at = (circle ? lon : std::clamp(lon, west, east)) + lonBase;
    line.Value = lon + lonBase;
    line.Points.clear();
    const int steps = int(std::ceil((north - south) / kGraticuleStep));
    for (int s = 0; s <= steps; ++s) line.Points.push_back({at, std::min(south + s * kGraticuleStep, north)});
    take(line);
  }
}

}  // namespace klux
