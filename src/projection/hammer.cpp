// Hammer equal-area: the whole world in an ellipse.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  // The sine and cosine of the latitude are kept per latitude in run.Latitudes. Those of half the
  // longitude from the central meridian are kept per longitude in run.Longitudes.
  const AngleValues phi = Cached(run.Latitudes, lat, [](double lat) {
    const double phi = lat * DEG;
    return AngleValues{std::sin(phi), std::cos(phi)};
  });
  const AngleValues h = Cached(run.Longitudes, lonRel, [&d](double lonRel) {
    const double h = (lonRel - d.CentralMeridianRel) * HALFDEG;
    return AngleValues{std::sin(h), std::cos(h)};
  });
  // 1 + cos(lat) cos(half longitude) is 0 only on the equator 180 degrees from the central
  // meridian, where the ellipse's two edges meet. There, and for NaN, the point is undefined.
  const double denominator = 1.0 + phi.b * h.b;
  if (!(denominator > 0.0)) return UndefinedPoint();
  const double D = std::sqrt(2.0 / denominator);
  // At the centre D is 1 and the point is (0, 0); at the north pole D is sqrt 2, so y = 1.414.
  return Done(2.0 * h.a * D * phi.b, phi.a * D);
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  const double a = (lam - d.CentralMeridianRel) / 2 * DEG;
  const double sinA = std::sin(a), cosA = std::cos(a);
  const double q = 1 + c * cosA;
  const double rootD = std::sqrt(2 / q);
  // These are the partial derivatives of x and y in latitude (xPhi, yPhi) and in longitude (xLam,
  // yLam); h is the length of the first pair.
  const double xPhi = -2 * rootD * s * sinA + c * s * sinA * cosA / (0.5 * q * q * rootD);
  const double yPhi = rootD * c + s * s * cosA / (q * q * rootD);
  double xLam = rootD * c * cosA + c * c * sinA * sinA / (q * q * rootD);
  double yLam = 0.5 * s * c * sinA / (q * q * rootD);
  const double h = std::sqrt(xPhi * xPhi + yPhi * yPhi);
  double k;
  if (std::fabs(phi) == 90.0) {
    // At a pole, k is taken without dividing by c.
    xLam = rootD * cosA;
    yLam = (0.5 / rootD) * s * sinA;
    k = std::sqrt(xLam * xLam + yLam * yLam);
  } else {
    k = std::sqrt(xLam * xLam + yLam * yLam) / c;
  }
  // The sine of the angle at which meridian and parallel cross on the map.
  const double t = (lam == d.CentralMeridianRel || phi == 0.0)
                       ? 1.0
                       : std::sin(std::atan(std::fabs(yLam / xLam)) + std::atan(std::fabs(yPhi / xPhi)));
  // The third ratio is h * k times the sine of the angle where meridian and parallel cross. That
  // sine is 1 on the central meridian and on the equator.
  return {h, k, h * k * t};
}

Subdivision GraticuleSteps(const MapDesign& d) { return WorldSteps(d, true); }

std::string ProjOperation(const MapDesign& d) {
  return "+proj=hammer +lon_0=" + ProjNumber(CentralMeridianDegrees(d));
}

}  // namespace

extern const ProjectionRecord kHammerProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::HammerEqualArea)>(),
    .MenuItem = "Hammer equal-area",
    .MenuHotLetter = 1,
    .Title = "HAMMER EQUAL-AREA",
    .Group = ProjectionGroup::World,
    .Forward = Forward,
    .SetUp = WorldSetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is only true at the intersection of the equator and the",
    .ScaleSentence2 = "central meridian.",
    .GraticuleSteps = GraticuleSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
