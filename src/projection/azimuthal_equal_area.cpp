// Lambert azimuthal equal-area; the whole sphere fits.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

// cosC is the cosine of the point's distance from the centre. At 90° away (cosC = 0), k = √2. The
// antipode (cosC = -1) divides by zero, so it gets no point.
ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign&, double& cosC, double& k) {
    if (cosC <= -1.0) return false;
    k = std::sqrt(2.0 / (1.0 + cosC));
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  // At the antipode the law stops early with a meridian scale of 0 and infinite ratios. Elsewhere
  // f = √2/√(1+z), the same factor Forward uses.
  const auto law = [](const MapDesign&, AzimuthalScaleTerms& t, double& f, double& g, ScaleFactors& early) {
    if (t.z == -1.0) {
      early = {0.0, kInfiniteRatio, kInfiniteRatio};
      return false;
    }
    f = std::sqrt(2.0) / std::sqrt(1 + t.z), g = -t.B / (std::pow(1 + t.z, 1.5) * std::sqrt(2.0));
    return true;
  };
  return AzimuthalScale(d, lam, c, s, law);
}

// The value 2 matches DistanceAtRadius, where r = 2 gives c = 2·asin(1) = π, the antipode.
bool SetUp(MapDesign& d) { return AzimuthalSetUp(d, 4.0 * 0.5); }

bool DistanceAtRadius(MapDesign&, double r, double& c) {
  // Inverts r = 2·sin(c/2). The radius is capped at 2 so that asin stays defined. For example, r =
  // √2 gives c = 2·asin(0.7071) = π/2.
  c = 2.0 * std::asin(std::min(r / 2.0, 1.0));
  return true;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=laea" + AzimuthalCentre(d);
}

}  // namespace

extern const ProjectionRecord kAzimuthalEqualAreaProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::AzimuthalEqualArea)>(),
    .MenuItem = "Azimuthal equal-area",
    .MenuHotLetter = 2,
    .Title = "AZIMUTHAL EQUAL-AREA",
    .Group = ProjectionGroup::Azimuthal,
    .Forward = Forward,
    .SetUp = SetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is only true at the central point of the projection.",
    .ScaleSentence2 = "",
    .GraticuleSteps = AzimuthalSteps,
    .DistanceAtRadius = DistanceAtRadius,
    .ShowsHemisphere = true,
    .ShowsWholeSphere = true,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
