// Vertical perspective: the globe as seen from a height above the centre.
#include <numbers>

#include "projection/design_crs.h"
#include "projection/format_angle.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

constexpr double kEarthRadiusKm = 6371.0;

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  return AzimuthalForward(d, run, lat, lonRel, [](const MapDesign& d, double& cosC, double& k) {
    if (cosC < 1.0 / d.PerspectiveP) return false;
    k = (d.PerspectiveP - 1.0) / (d.PerspectiveP - cosC);
    return true;
  });
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  const auto law = [](const MapDesign& d, AzimuthalScaleTerms& t, double& f, double& g, ScaleFactors&) {
    const double P = d.PerspectiveP;
    f = (P - 1) / (P - t.z), g = (P - 1) * t.B / ((P - t.z) * (P - t.z));
    return true;
  };
  return AzimuthalScale(d, lam, c, s, law);
}

// The range is the horizon seen from the height: it replaces the typed range
// and its texts.
bool SetUp(MapDesign& d) {
  if (!(d.AltitudeKm > 0.0) || !std::isfinite(d.AltitudeKm)) return false;
  const double P = d.AltitudeKm / kEarthRadiusKm + 1.0;
  d.PerspectiveP = P;
  const double inverse = 1.0 / P;
  const double horizon = std::atan(std::sqrt(1.0 - inverse * inverse) / inverse) / DEG;
  d.RangeSec = nint(3600.0 * horizon);
  const std::string label = FormatAngle(horizon, "LON");
  if (label.size() >= 9) {
    d.ParamText[31] = label.substr(0, 3);
    d.ParamText[32] = label.substr(4, 2);
    d.ParamText[33] = label.substr(7, 2);
  }
  SetSquareExtent(d, std::sqrt((P - 1.0) / (P + 1.0)));
  return true;
}

void FirstChoiceTexts(MapDesign& d) { d.ParamText[31] = "090"; }

// The horizon's radius is sqrt((P - 1) / (P + 1)): the height follows.
bool DistanceAtRadius(MapDesign& d, double r, double& c) {
  if (r >= 1.0) return false;
  d.PerspectiveP = (1.0 + r * r) / (1.0 - r * r);
  c = std::acos(1.0 / d.PerspectiveP);
  return true;
}

// The height the map is drawn from is PerspectiveP's: a design read from its
// file has no typed height, and a horizon fitted to a range sets P alone.
// The typed height is given as typed when it is the one P came from.
double ViewingHeightKm(const MapDesign& d) {
  if (d.AltitudeKm > 0.0 && d.AltitudeKm / kEarthRadiusKm + 1.0 == d.PerspectiveP) return d.AltitudeKm;
  return (d.PerspectiveP - 1.0) * kEarthRadiusKm;
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=nsper +h=" + ProjNumber(ViewingHeightKm(d) * 1000.0) + AzimuthalCentre(d);
}

// A hair inside the horizon, where the formula hides a point that rounding
// puts a hair beyond it; the whole sphere for a view from no height. In the
// machine's degrees, as the sphere stage measures its circle.
double HorizonDegrees(const MapDesign& d) {
  return d.PerspectiveP > 1 ? std::acos(1 / d.PerspectiveP) / (std::numbers::pi / 180) - 1e-6 : 180.0;
}

}  // namespace

extern const ProjectionRecord kVerticalPerspectiveProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::VerticalPerspective)>(),
    .MenuItem = "Vertical Perspective",
    .MenuHotLetter = 1,
    .Title = "VERTICAL PERSPECTIVE",
    .Group = ProjectionGroup::Azimuthal,
    .Forward = Forward,
    .SetUp = SetUp,
    .FirstChoiceTexts = FirstChoiceTexts,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is only true at the central point of the projection.",
    .ScaleSentence2 = "",
    .GraticuleSteps = AzimuthalSteps,
    .DistanceAtRadius = DistanceAtRadius,
    .HorizonRange = true,
    .HorizonDegrees = HorizonDegrees,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
