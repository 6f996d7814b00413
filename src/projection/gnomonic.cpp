// Gnomonic: great circles are straight lines; a hemisphere is infinite.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  // k = 1 / cos c grows without bound toward 90 degrees from the centre. A cos c of 0 or less, a
  // point on or beyond the horizon, is refused.
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign&, double& cosC, double& k) {
    if (cosC <= 0.0) return false;
    k = 1.0 / cosC;
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  const auto law = [](const MapDesign&, AzimuthalScaleTerms& t, double& f, double& g, ScaleFactors&) {
    // The radial terms handed to AzimuthalScale for the gnomonic law.
    f = 1 / t.z, g = -t.B / (t.z * t.z);
    return true;
  };
  return AzimuthalScale(d, lam, c, s, law);
}

bool SetUp(MapDesign& d) { return AzimuthalSetUp(d, 0.0); }

void FirstChoiceTexts(MapDesign& d) { d.ParamText[31] = "060"; }

std::string_view LimitsError(const MapDesign& d) {
  // RangeSec counts seconds of arc: 324000 is 90 degrees, where the map would reach infinity.
  return d.RangeSec >= 324000 ? "OBLIQUE GNOMONIC RANGE" : "";
}

bool DistanceAtRadius(MapDesign&, double r, double& c) {
  // The inverse of radius = tan c: a radius of 1 lies 45 degrees out.
  c = std::atan(r);
  return true;
}

std::string ProjOperation(const MapDesign& d) {
  // AzimuthalCentre supplies the centre's parameters.
  return "+proj=gnom" + AzimuthalCentre(d);
}

// A hair inside 90 degrees, where the formula hides a point that rounding
// puts a hair beyond it.
double HorizonDegrees(const MapDesign&) { return 90.0 - 1e-6; }

}  // namespace

extern const ProjectionRecord kGnomonicProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Gnomonic)>(),
    .MenuItem = "Gnomonic",
    .MenuHotLetter = 1,
    .Title = "GNOMONIC",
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
    .HorizonDegrees = HorizonDegrees,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
