// A design's PROJ string from its projection record, with the sphere's radius and units.
#include "projection/design_crs.h"

#include <cmath>
#include <cstdio>

#include "projection/map_projection.h"

namespace klux {

std::string ProjNumber(double value) {
  if (value == 0.0) value = 0.0;  // no "-0"
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

double CentralMeridianDegrees(const MapDesign& d) {
  double lon = std::remainder(d.West + d.CentralMeridianRel, 360.0);
  if (lon == -180.0) lon = 180.0;
  return lon;
}

std::string DesignProjString(const MapDesign& design) { return ResolveProjection(design).ProjString(design); }

double DesignProjDifference(const MapDesign& design) { return ResolveProjection(design).ProjDifference(); }

std::string UnknownProjectionText(const MapDesign& design) {
  return "no known projection (code " + std::to_string(design.Projection) + ")";
}

}  // namespace klux
