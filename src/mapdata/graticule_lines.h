// The graticule's parallels and meridians in longitude and latitude, as the host outputs lay them
// out over the view: the lines the sphere sink draws and the labels at the frame name.
#pragma once
#include <functional>
#include <vector>

#include "model/map_design.h"
#include "sphere/sphere_stage.h"

namespace klux {

// One parallel or meridian: its value (the latitude, or the longitude east
// of Greenwich, not brought into -180..180) and its points in geographic
// degrees, a point every degree, the longitudes continuous. A meridian on a
// box's edge lies where the box has its edge, a hair inside the rim.
struct GraticuleLine {
  bool Meridian = false;
  double Value = 0;
  std::vector<LonLat> Points;
};

// Each line of a pass of the given spacings over the whole view, as the
// graticule walk lays them out: the parallels from the southern limit, the
// meridians from the western one, parallels first. A pole is no line; round
// the whole globe of an azimuthal view the last meridian is the first
// again and is left out. A view whose graticule goes all round the globe
// has its lines at multiples of the spacings from 0 (GlobeGraticuleValues).
// The line handed on lives for the call.
void ForEachGraticuleLine(const MapDesign& design, const SphereStage& stage, double parallelSpacing,
                          double meridianSpacing, const std::function<void(const GraticuleLine&)>& take);

// How many intervals of `spacing` the range holds, as the walk counts
// them: none for a spacing of nothing, and never past the walk's bound.
int GraticuleIntervals(double range, double spacing);

}  // namespace klux
