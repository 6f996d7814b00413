// Albers equal-area conic.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

// Each latitude's radius is computed once per run through the latitude cache, keeping only the
// first value (the second is always 0). A NaN radius yields an undefined point; any other radius
// is handed to ConicPoint with the relative longitude.
ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  // NaN where the formula has no value.
  const double rho = Cached(run.Latitudes, lat, [&d](double lat) {
                       // C - 2n·sin(lat) can turn negative for latitudes the cone cannot reach.
                       // The square root would then be NaN, so the case is caught first.
                       const double radicand = d.AlbersC - 2.0 * d.ConeN * std::sin(lat * DEG);
                       // ConeN is 0 when the standard parallels are symmetric about the equator
                       // (30 and -30, say), and the division would fail.
                       if (radicand < 0.0 || d.ConeN == 0.0)
                         return AngleValues{std::numeric_limits<double>::quiet_NaN(), 0.0};
                       return AngleValues{std::sqrt(radicand) / d.ConeN, 0.0};
                     }).a;
  if (std::isnan(rho)) return UndefinedPoint();
  return ConicPoint(d, run, rho, lonRel);
}

// For standard parallels 45 and 45: n = sin 45 ≈ 0.7071 and C = 0.5 + 2·0.7071·0.7071 = 1.5. At
// latitude 45 the radius is √0.5 / 0.7071 = 1.
bool SetUp(MapDesign& d) {
  const double cos2 = std::cos(d.StdSouth * DEG);
  const double sin1 = std::sin(d.StdNorth * DEG), sin2 = std::sin(d.StdSouth * DEG);
  d.ConeN = (sin2 + sin1) / 2.0;
  d.AlbersC = cos2 * cos2 + 2.0 * d.ConeN * sin2;
  d.ConeRho0 = std::sqrt(d.AlbersC - 2.0 * d.ConeN * std::sin(d.CenterLat * DEG)) / d.ConeN;
  return FinishConicSetUp(d);
}

// h is the meridian scale relative to StdNorth, and k works out to exactly 1/h, so their product
// is 1. At phi = StdNorth, c equals cos1 and both are 1.
ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  if (std::fabs(phi) == 90.0) return {1.0, kInfiniteRatio, kInfiniteRatio};
  auto r = [&d](double x) { return std::sqrt(d.AlbersC - 2 * d.ConeN * std::sin(x * DEG)); };
  const double cos1 = std::cos(d.StdNorth * DEG);
  const double h = (c / r(phi)) / (cos1 / r(d.StdNorth));
  const double k = r(phi) / ((c / cos1) * r(d.StdNorth));
  return {h, k, h * k};
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=aea" + ConicParameters(d);
}

}  // namespace

extern const ProjectionRecord kAlbersProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::AlbersEqualArea)>(),
    .MenuItem = "Albers equal-area",
    .MenuHotLetter = 1,
    .Title = "ALBERS EQUAL-AREA",
    .Group = ProjectionGroup::Conic,
    .TakesStandardParallels = true,
    .Forward = Forward,
    .SetUp = SetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is true along standard parallels.  At any point, the scale along a",
    .ScaleSentence2 = "meridian is the reciprocal of the scale on the parallel through that point.",
    .GraticuleSteps = ConicSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
