#include "projection/projection_setup.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "projection/format_angle.h"
#include "projection/projection_list.h"

namespace klux {

namespace {

bool ExtentUsable(const MapDesign& d) {
  return std::isfinite(d.XMin) && std::isfinite(d.XMax) && std::isfinite(d.YMin) &&
         std::isfinite(d.YMax) && d.XMax > d.XMin && d.YMax > d.YMin;
}

}  // namespace

bool SetUpProjection(MapDesign& design) {
  const ProjectionRecord* record = FindProjection(design.Projection);
  if (!record) return false;
  MapDesign d = design;
  if (!record->SetUp(d) || !ExtentUsable(d)) return false;
  design = std::move(d);
  return true;
}

void RangeFromMapRadius(MapDesign& d) {
  const double r = std::fabs(d.YMax);
  if (d.Projection < 26 || d.Projection > 31 || !std::isfinite(r) || r == 0.0) return;
  // The angular distance from the centre whose projected radius is r: the
  // inverse of each projection's radius function.
  double c = 0.0;
  switch (d.Projection) {
    case 26: c = std::atan(r); break;
    case 27: c = 2.0 * std::atan(r / 2.0); break;
    case 28: c = std::asin(std::min(r, 1.0)); break;
    case 29: {
      // The horizon radius is sqrt((P - 1) / (P + 1)).
      if (r >= 1.0) return;
      d.PerspectiveP = (1.0 + r * r) / (1.0 - r * r);
      c = std::acos(1.0 / d.PerspectiveP);
      break;
    }
    case 30: c = r; break;
    default: c = 2.0 * std::asin(std::min(r / 2.0, 1.0)); break;  // 31
  }
  d.RangeSec = nint(3600.0 * c / DEG);
  d.RangeRadiusSq = d.YMax * d.YMax;
}

void DefaultStandardParallels(MapDesign& d) {
  const double north = d.North, south = d.South;
  if (d.Projection == 2) {
    if (north > 0.0 && south >= 0.0) d.StdNorth = (north + south) / 2.0;
    else if (north <= 0.0 && south < 0.0) d.StdNorth = -(north + south) / 2.0;
    else if (north > 0.0 && south < 0.0) d.StdNorth = (-south <= north) ? north / 2.0 : -south / 2.0;
    d.StdSouth = -d.StdNorth;
  } else {
    const double span = north - south;
    d.StdNorth = north - span / 6.0;
    d.StdSouth = south + span / 6.0;
    if (d.StdSouth == -d.StdNorth) d.StdSouth = 0.0;
  }

  d.StdNorthLabel = FormatAngle(d.StdNorth, "STD PARALLELS");
  d.StdSouthLabel = FormatAngle(d.StdSouth, "STD PARALLELS");
  auto split = [&d](const std::string& label, int first) {
    if (label.size() < 10) return;
    d.StdParallelText[size_t(first)] = label.substr(0, 2);
    d.StdParallelText[size_t(first + 1)] = label.substr(3, 2);
    d.StdParallelText[size_t(first + 2)] = label.substr(6, 2);
    d.StdParallelText[size_t(first + 3)] = label.substr(label.size() - 1);
  };
  split(d.StdNorthLabel, 1);
  split(d.StdSouthLabel, 5);
}

}  // namespace klux
