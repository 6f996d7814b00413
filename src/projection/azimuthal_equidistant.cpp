// Azimuthal equidistant: true distances from the centre; the whole sphere fits.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  // k = c/sin c, where c is the angular distance. cosC is first clamped into [-1, 1] against
  // rounding. The centre takes k = 1, the limit of c/sin c, and the antipode gets no point, since
  // sin c is 0 there.
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign&, double& cosC, double& k) {
    if (cosC > 1.0) cosC = 1.0;
    if (cosC < -1.0) cosC = -1.0;
    if (cosC == 1.0) {
      k = 1.0;
      return true;
    }
    if (cosC <= -1.0) return false;
    const double s = std::sqrt(1.0 - cosC * cosC);
    double c;
    // Near cosC = 0, s/cosC would blow up, so c is set directly. Beyond 90°, atan turns negative
    // and is lifted by 4·QUARTER.
    if (std::fabs(cosC) < 1e-8) {
      c = 2.0 * QUARTER;
    } else {
      c = std::atan(s / cosC);
      if (c < 0.0) c = c + 4.0 * QUARTER;
    }
    k = c / s;
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  // The antipode stops early with infinite ratios. Near z = 0 (within a float's 1e-8) the angle is
  // fixed at π/2. Otherwise a negative atan is lifted by π, keeping the angle in (0, π). f =
  // angle/w repeats Forward's c/sin c, and w = 0 at the centre gives f = 1.
  const auto law = [](const MapDesign&, AzimuthalScaleTerms& t, double& f, double& g, ScaleFactors& early) {
    if (t.z == -1.0) {
      early = {1.0, kInfiniteRatio, kInfiniteRatio};
      return false;
    }
    double angle;
    if (std::fabs(t.z) < double(1e-8f)) {
      t.z = 0.0, t.w = 1.0, angle = Pi / 2;
    } else {
      angle = std::atan(t.w / t.z);
      if (angle < 0.0) angle += Pi;
    }
    if (t.w == 0.0) f = 1.0, g = 0.0;
    else f = angle / t.w, g = 1 / t.w + angle * t.z * t.B / (t.w * t.w * t.w);
    return true;
  };
  return AzimuthalScale(d, lam, c, s, law);
}

// 4·QUARTER is the same bound DistanceAtRadius reaches, since there a radius is its distance
// unchanged.
bool SetUp(MapDesign& d) { return AzimuthalSetUp(d, 4.0 * QUARTER); }

bool DistanceAtRadius(MapDesign&, double r, double& c) {
  // Equidistance makes the radius equal to the angular distance, with no clamp.
  c = r;
  return true;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=aeqd" + AzimuthalCentre(d);
}

}  // namespace

extern const ProjectionRecord kAzimuthalEquidistantProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::AzimuthalEquidistant)>(),
    .MenuItem = "Azimuthal equidistant",
    .MenuHotLetter = 6,
    .Title = "AZIMUTHAL EQUIDISTANT",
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
