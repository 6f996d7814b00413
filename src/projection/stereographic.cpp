// Stereographic: conformal, circles stay circles.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign&, double& cosC, double& k) {
    // cosC of -1 is the point opposite the centre, where 1 + cosC is zero; it is refused, and the
    // test also takes values below -1 that rounding may give.
    if (cosC <= -1.0) return false;
    // At the centre cosC is 1 and k is 1; at 90° away k is 2.
    k = 2.0 / (1.0 + cosC);
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  const auto law = [](const MapDesign&, AzimuthalScaleTerms& t, double& f, double& g, ScaleFactors&) {
    // g is t.B times the derivative of f in t.z, which is -2 / (1 + t.z)².
    f = 2 / (1 + t.z), g = -2 * t.B / ((1 + t.z) * (1 + t.z));
    return true;
  };
  return AzimuthalScale(d, lam, c, s, law);
}

bool SetUp(MapDesign& d) { return AzimuthalSetUp(d, 0.0); }

void FirstChoiceTexts(MapDesign& d) { d.ParamText[31] = "090"; }

std::string_view LimitsError(const MapDesign& d) {
  // An empty view means the range is accepted; beyond 324000 the title of the failing limit is
  // returned.
  return d.RangeSec > 324000 ? "OBLIQUE STEREOGRAPHIC RANGE" : "";
}

bool DistanceAtRadius(MapDesign&, double r, double& c) {
  // Inverts the radius r = 2 tan(c/2): r of 2 gives c of π/2.
  c = 2.0 * std::atan(r / 2.0);
  return true;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=stere" + AzimuthalCentre(d);
}

}  // namespace

extern const ProjectionRecord kStereographicProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Stereographic)>(),
    .MenuItem = "Stereographic",
    .MenuHotLetter = 1,
    .Title = "STEREOGRAPHIC",
    .Group = ProjectionGroup::Azimuthal,
    .Forward = Forward,
    .SetUp = SetUp,
    .FirstChoiceTexts = FirstChoiceTexts,
    .LimitsError = LimitsError,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is constant along any circle centered on the central point.",
    .ScaleSentence2 = "",
    .GraticuleSteps = AzimuthalSteps,
    .DistanceAtRadius = DistanceAtRadius,
    .ShowsHemisphere = true,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
