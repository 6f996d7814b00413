// Orthographic: the globe as seen from infinitely far away.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign&, double& cosC, double& k) {
    // Points on the far hemisphere are refused. The small tolerance keeps horizon points that
    // rounding puts just below zero.
    if (cosC < -1e-8) return false;
    k = 1.0;
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  return AzimuthalScale(d, lam, c, s, [](const MapDesign&, AzimuthalScaleTerms&, double& f, double& g, ScaleFactors&) {
    f = 1.0, g = 0.0;
    return true;
  });
}

bool SetUp(MapDesign& d) { return AzimuthalSetUp(d, 0.0); }

void FirstChoiceTexts(MapDesign& d) { d.ParamText[31] = "090"; }

std::string_view LimitsError(const MapDesign& d) {
  // RangeSec is in seconds, so 324000 is 90 degrees. A range beyond a hemisphere is refused
  // because the projection cannot show anything past the horizon.
  return d.RangeSec > 324000 ? "OBLIQUE ORTHOGRAPHIC RANGE" : "";
}

// On the unit sphere, the radius of a point at distance c from the centre is sin c. Clamping r to
// 1 keeps asin defined and turns anything outside the circle into the horizon. For example, r =
// 0.5 gives c ≈ 0.5236 radians, which is 30 degrees.
bool DistanceAtRadius(MapDesign&, double r, double& c) {
  c = std::asin(std::min(r, 1.0));
  return true;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=ortho" + AzimuthalCentre(d);
}

}  // namespace

// ShowsHemisphere lets the map circle reach the whole hemisphere at finite size.
extern const ProjectionRecord kOrthographicProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Orthographic)>(),
    .MenuItem = "Orthographic",
    .MenuHotLetter = 1,
    .Title = "ORTHOGRAPHIC",
    .Group = ProjectionGroup::Azimuthal,
    .Forward = Forward,
    .SetUp = SetUp,
    .FirstChoiceTexts = FirstChoiceTexts,
    .LimitsError = LimitsError,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is only true at the central point of the projection.",
    .ScaleSentence2 = "",
    .GraticuleSteps = AzimuthalSteps,
    .DistanceAtRadius = DistanceAtRadius,
    .ShowsHemisphere = true,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
