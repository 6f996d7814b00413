// Equidistant conic: parallels equally spaced arcs about the cone's apex.
#include "projection/conic_constants.h"
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

// Rho is the arc in radians from the apex at latitude EquidistantG down to lat. With parallels 60
// and 30 the apex is at 101 degrees, so 60 lies 41 degrees (0.715) from it.
ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  return ConicPoint(d, run, (d.EquidistantG - lat) * DEG, lonRel);
}

bool SetUp(MapDesign& d) {
  const double phi1 = d.StdNorth, phi2 = d.StdSouth;
  const double cos1 = std::cos(phi1 * DEG), cos2 = std::cos(phi2 * DEG);
  // For 60 and 30: (0.866 - 0.5) / 0.524 = 0.699.
  d.ConeN = (cos2 - cos1) / ((phi1 - phi2) * DEG);
  // Same law as EquidistantConstant: (0.866 * 60 - 0.5 * 30) / 0.366 = 101 for 60 and 30.
  d.EquidistantG = (cos2 * phi1 - cos1 * phi2) / (cos2 - cos1);
  d.ConeRho0 = (d.EquidistantG - d.CenterLat) * DEG;
  return FinishConicSetUp(d);
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  // h is 1 everywhere because the meridians are true. k is the distance from the apex divided by
  // StdNorth's distance, divided again by c / cos(StdNorth).
  if (std::fabs(phi) == 90.0) return {1.0, kInfiniteRatio, kInfiniteRatio};
  const double g = EquidistantConstant(d.StdNorth, d.StdSouth);
  const double k = (g - phi) / ((c / std::cos(d.StdNorth * DEG)) * (g - d.StdNorth));
  return {1.0, k, k};
}

// The report shows the scale for the standard parallels as they stand.
void ReportConstants(MapDesign& d) {
  const double g = EquidistantConstant(d.StdNorth, d.StdSouth);
  // Equal standard parallels give 0 / 0 here, and then the G already set is kept.
  if (std::isfinite(g)) d.EquidistantG = g;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=eqdc" + ConicParameters(d);
}

}  // namespace

// Shared with the tests; SetUp repeats the same formula inline.
double EquidistantConstant(double phi1, double phi2) {
  const double cos1 = std::cos(phi1 * DEG), cos2 = std::cos(phi2 * DEG);
  return (cos2 * phi1 - cos1 * phi2) / (cos2 - cos1);
}

extern const ProjectionRecord kEquidistantConicProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::EquidistantConic)>(),
    .MenuItem = "Equidistant conic",
    .MenuHotLetter = 5,
    .Title = "EQUIDISTANT CONIC",
    .Group = ProjectionGroup::Conic,
    .TakesStandardParallels = true,
    .Forward = Forward,
    .SetUp = SetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is true along all meridians and along the two standard parallels.",
    .ScaleSentence2 = "",
    .ReportConstants = ReportConstants,
    .GraticuleSteps = ConicSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
