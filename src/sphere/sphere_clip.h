#pragma once
// Cutting and clipping on the sphere: lines and rings cut to a box of
// longitude and latitude (the antimeridian and the limits) or clipped to a
// circle about a centre, the cut rings joined again along the clip edge.
#include <span>
#include <vector>

#include "sphere/sphere_frame.h"

namespace klux {

// A point of a clipped path, in the view's frame: longitude east of the
// view's central meridian, latitude. Along a path the longitude changes
// continuously. The edge to the next point is straight in longitude and
// latitude, or runs along the clip circle counter-clockwise about its
// centre (AlongCircle).
struct ViewPoint {
  double Lon = 0, Lat = 0;
  bool AlongCircle = false;
};
using ViewPath = std::vector<ViewPoint>;

// What the view shows, in the view's frame.
struct ClipRegion {
  enum class Shape { Box, Circle };
  Shape Kind = Shape::Box;
  // Box: longitudes West..East (within -180..180), latitudes South..North.
  double West = -180, East = 180, South = -90, North = 90;
  // Box: cuts of an interrupted map, each a meridian from the equator to a
  // pole, which the region keeps SlitGap degrees off on either side. The
  // box falls into lobes, joined along the equator.
  struct Slit {
    double Lon = 0;
    bool North = true;
  };
  std::vector<Slit> Slits;
  double SlitGap = 0;
  // Circle: the points within Radius (radians, under pi) of Centre.
  LonLat Centre;
  double Radius = 0;
};

bool RegionContains(const ClipRegion& region, LonLat p);

// A box's lobes between its slits: boxes of the northern hemisphere and of
// the southern, west to east; the box itself when it has no slits.
std::vector<ClipRegion> RegionLobes(const ClipRegion& region);

// The region's outline as a closed ring, counter-clockwise seen from outside
// (the region on its left): round every lobe, up and down the sides of
// each slit.
ViewPath RegionOutline(const ClipRegion& region);

// The visible pieces of a line (view-frame longitudes, consecutive points
// joined the short way round), appended to `out`.
void ClipLine(const ClipRegion& region, std::span<const LonLat> line, std::vector<ViewPath>& out);

// One ring of an area: its points (the last joins the first) and the side
// of it the area lies on: its smaller side on the sphere, whatever its
// winding, or for a hole its larger.
struct AreaRing {
  std::span<const LonLat> Points;
  bool Hole = false;
};

// The visible part of an area: closed rings appended to `out` whose
// even-odd fill is that part. The rings are clipped together: where the
// clip edge cuts them, their pieces are joined along it from one ring to
// the next, so that where the area's own rings neither cross nor touch,
// neither do the rings given back, and none runs along another.
void ClipArea(const ClipRegion& region, std::span<const AreaRing> rings, std::vector<ViewPath>& out);

// The visible part of the region a ring bounds (its smaller side on the
// sphere, whatever its winding): ClipArea of that one ring.
void ClipRing(const ClipRegion& region, std::span<const LonLat> ring, std::vector<ViewPath>& out);

// A ring's points as ClipRing takes them: numbers only, latitudes within
// the poles, no point repeating the one before, nor the last the first.
std::vector<LonLat> KeptRingPoints(std::span<const LonLat> ring);

// ClipRing for a ring made ready already: its smaller side on its left,
// no point repeating the one before (nor the last the first), and going
// `poleTurns` times round the pole (PoleTurns), as ClipRing measures them.
// For the rings of areas drawn in many views, measured once.
void ClipOrientedRing(const ClipRegion& region, std::span<const LonLat> ring, int poleTurns,
                      std::vector<ViewPath>& out);

}  // namespace klux
