// Where a map's scale holds and the bar that shows it: found from the sphere stage by measuring
// the drawn map, not from the projection's name, so that any projection the stage draws has one.
#pragma once
#include <string>
#include <vector>

#include "model/map_design.h"
#include "sphere/sphere_stage.h"

namespace klux {

// The line a scale bar is true along, as the map states it.
struct ScaleLine {
  enum class Kind {
    Parallels,  // along these parallels (the bar measured along the first)
    Centre,     // outward from the centre of an azimuthal view
    Point,      // eastward along the parallel from one point
  };
  Kind LineKind = Kind::Parallels;
  std::vector<double> Parallels;  // degrees
  LonLat Point;                   // geographic: the centre, the point, or the first parallel at the central meridian
  std::string Sentence;           // code page 437: "Scale true along 30\xF8N"
};

// The map's own line of true scale: the parallels within the limits where
// the scale along them is 1 and the same along their whole length (the
// standard parallels, the equator, Robinson's 37 50'), to the minute; the
// centre of an azimuthal view; else the parallel in the middle of the map,
// or, where no parallel keeps one scale, the point on it at the central
// meridian.
ScaleLine FindScaleLine(const SphereStage& stage);

// The map's length (map units, on the unit sphere) of `radians` of the
// globe's arc along the line; 0 where the line leaves the map.
double MapLengthAlong(const ScaleLine& line, const SphereStage& stage, double radians);

// The largest over the smallest linear scale across what the view shows.
double ScaleSpread(const SphereStage& stage);

// A bar of a round length (1, 2 or 5 times a power of ten, kilometres or
// miles) no longer than `maxMapLength` on the map, in segments.
struct ScaleBarPlan {
  ScaleLine Line;
  double Distance = 0;  // in the unit
  int Segments = 1;
  double MapLength = 0;  // map units
  std::string Unit;      // "km" or "mi"
  bool Ok() const { return MapLength > 0; }
};
ScaleBarPlan PlanScaleBar(const SphereStage& stage, ScaleBarUnit unit, double maxMapLength);

// A length of the bar as its ticks write it: "0", "250", "1000", "0.5".
std::string BarNumber(double value);

// The globe's arc (radians) of a distance in the unit.
double ArcOf(double distance, ScaleBarUnit unit);

}  // namespace klux
