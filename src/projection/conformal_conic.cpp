// Lambert conformal conic: the far pole lies at infinity.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

// tan(45 + phi / 2) for phi in degrees, the t of every formula in this file; ScaleRatios spells
// out the same angle as QUARTER + phi * DEG / 2.
double HalfAngleTan(double phi) { return std::tan(phi * HALFDEG + QUARTER); }

// How far from a pole (degrees) a latitude may be for the half angle's
// tangent to round past it.
constexpr double kPoleRounding = 1e-9;

// Exact poles are settled before the formula: the pole on the cone's side is its apex (rho 0), and
// the other is FarPole. Every other latitude gets rho = LambertF / t^ConeN, kept per latitude in
// run.Latitudes.
ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  double rho = 0.0;
  if (std::fabs(lat) == 90.0) {
    // With ConeN positive, for example, -90 is the far pole and +90 is the apex.
    if (Sgn(d.ConeN) != Sgn(lat)) return {ProjectionOutcome::FarPole, 0.0, 0.0};
  } else {
    // NaN where the formula has no value.
    rho = Cached(run.Latitudes, lat, [&d](double lat) {
            const double t = HalfAngleTan(lat);
            // A t that is zero, negative or NaN stores NaN, so a cached latitude gets the same
            // verdict on every call.
            if (!(t > 0.0)) return AngleValues{std::numeric_limits<double>::quiet_NaN(), 0.0};
            return AngleValues{d.LambertF / std::pow(t, d.ConeN), 0.0};
          }).a;
    if (std::isnan(rho)) {
      // Within a rounding of a pole, 45 + lat / 2 may round past 90 degrees
      // and its tangent change sign: the point is the pole itself.
      if (90.0 - std::fabs(lat) > kPoleRounding || Sgn(d.ConeN) != Sgn(lat)) return UndefinedPoint();
      // Rho 0 is the apex, as at an exact pole.
      rho = 0.0;
    }
  }
  return ConicPoint(d, run, rho, lonRel);
}

bool SetUp(MapDesign& d) {
  const double phi1 = d.StdNorth, phi2 = d.StdSouth;
  const double cos1 = std::cos(phi1 * DEG), cos2 = std::cos(phi2 * DEG);
  // With standard parallels 60 and 30: ln(0.866 / 0.5) = 0.549 and ln(3.732 / 1.732) = 0.768, so n
  // = 0.715.
  d.ConeN = std::log(cos2 / cos1) / std::log(HalfAngleTan(phi1) / HalfAngleTan(phi2));
  // Chosen so that rho at StdSouth, F / t2^n, equals cos(StdSouth) / n.
  d.LambertF = cos2 * std::pow(HalfAngleTan(phi2), d.ConeN) / d.ConeN;
  // The centre latitude's radius, by the same law as Forward's rho.
  d.ConeRho0 = d.LambertF / std::pow(HalfAngleTan(d.CenterLat), d.ConeN);
  return FinishConicSetUp(d);
}

void FirstChoiceTexts(MapDesign& d) { d.ParamText[5] = "60"; }

std::string_view LimitsError(const MapDesign& d) {
  return (d.North == 90.0 && d.South == -90.0) ? "CONFORMAL CONIC ERROR" : "";
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  if (std::fabs(phi) == 90.0) return {kInfiniteRatio, kInfiniteRatio, kInfiniteRatio};
  const double n = d.ConeN;
  const double u = QUARTER + phi * DEG / 2, u1 = QUARTER + d.StdNorth * DEG / 2;
  auto meridianRate = [n](double x) { return std::pow(std::tan(x), -n - 1) / std::pow(std::cos(x), 2); };
  // h is the rate of t^-n along the meridian divided by its rate at StdNorth, so h is 1 on the
  // northern standard parallel.
  const double h = meridianRate(u) / meridianRate(u1);
  const double k = (1.0 / std::pow(std::tan(u), n)) / ((c / std::cos(d.StdNorth * DEG)) / std::pow(std::tan(u1), n));
  return {h, k, h * k};
}

std::string ProjOperation(const MapDesign& d) {
  return "+proj=lcc" + ConicParameters(d);
}

}  // namespace

extern const ProjectionRecord kConformalConicProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::ConformalConic)>(),
    .MenuItem = "Conformal conic",
    .MenuHotLetter = 1,
    .Title = "CONFORMAL CONIC",
    .Group = ProjectionGroup::Conic,
    .TakesStandardParallels = true,
    .StdParallelAtPoleError = "CONFORMAL CONIC STD 90",
    .Forward = Forward,
    .SetUp = SetUp,
    .FirstChoiceTexts = FirstChoiceTexts,
    .LimitsError = LimitsError,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is only true along the two standard parallels.  The scale is equal",
    .ScaleSentence2 = "in all directions at any point on the projection.",
    .GraticuleSteps = ConicSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
