// Equirectangular: meridians and parallels equally spaced, the parallels
// shortened by the cosine of the standard parallel.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants&, double lat, double lonRel) {
  // x counts from the western limit, scaled by StdCos; y is the latitude in radians.
  return Done((lonRel - d.WestRel) * DEG * d.StdCos, lat * DEG);
}

bool SetUp(MapDesign& d) {
  // Forward and ProjOperation read StdCos, so SetUp must run before them.
  d.StdCos = std::cos(d.StdNorth * DEG);
  CylindricalExtent(d);
  return true;
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  if (std::fabs(phi) == 90.0) return {1.0, kInfiniteRatio, kInfiniteRatio};
  // With StdNorth 30, latitude 60 gives k = 0.866 / 0.5 = 1.732; h stays 1.
  const double k = std::cos(d.StdNorth * DEG) / std::cos(std::fabs(phi) * DEG);
  return {1.0, k, k};
}

Subdivision GraticuleSteps(const MapDesign&) { return {}; }

// The x origin is the western limit: a false easting to the central meridian.
std::string ProjOperation(const MapDesign& d) {
  // x_0 is the central meridian's x in metres. WestRel 0, CentralMeridianRel 10 and StdNorth 0
  // give 0.1745 * 6371000 = 1111949, so PROJ's x also starts at the western limit.
  return "+proj=eqc +lat_ts=" + ProjNumber(d.StdNorth) + " +lon_0=" + ProjNumber(CentralMeridianDegrees(d)) +
         " +x_0=" + ProjNumber((d.CentralMeridianRel - d.WestRel) * DEG * d.StdCos * kEarthRadiusMetres);
}

}  // namespace

// This file's functions read only StdNorth for the standard parallel; the record marks the
// parallels as mirrored.
extern const ProjectionRecord kEquirectangularProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Equirectangular)>(),
    .MenuItem = "Equirectangular",
    .MenuHotLetter = 1,
    .Title = "EQUIRECTANGULAR",
    .Group = ProjectionGroup::Cylindrical,
    .TakesStandardParallels = true,
    .MirroredStandardParallels = true,
    .StdParallelAtPoleError = "EQUIRECTANGULAR STD 90",
    .Forward = Forward,
    .SetUp = SetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is true along all meridians and along the two standard parallels;",
    .ScaleSentence2 = "and is symmetrical about the equator.",
    .GraticuleSteps = GraticuleSteps,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
