// Robinson: the world by tabulated lengths of the parallels and their
// distances from the equator, here as polynomials in the latitude.
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

constexpr float kRobinsonYFactor = 1.3523f;
constexpr float kRobinsonXFactor = 0.8487f;

// The length of the parallel (a) and its distance from the equator (b).
AngleValues ParallelOf(double lat) {
  const double a = std::fabs(lat);
  const double b = a * a;
  const double c = a * a * a;
  const double X = 1.0 - 0.0007658862163 * a + 6.7797484678e-05 * b - 5.2131392009e-06 * c +
                   1.0474391018e-07 * b * b - 1.066164359e-09 * b * c + 4.2800356557e-12 * c * c;
  const double Y = 0.012684924808 * a - 4.8919970056e-05 * b + 2.7603657836e-06 * c -
                   6.7236660474e-08 * b * b + 7.3846103164e-10 * b * c - 3.211233692e-12 * c * c;
  double y = Y * double(kRobinsonYFactor);
  if (lat < 0.0) y = -y;
  return {X, y};
}

ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  const AngleValues parallel = Cached(run.Latitudes, lat, ParallelOf);
  const double dLambda = (lonRel - d.CentralMeridianRel) * DEG;
  return Done(dLambda * parallel.a * double(kRobinsonXFactor), parallel.b);
}

ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  const double A = std::fabs(phi);
  const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
  const double L = lam - d.CentralMeridianRel;
  const double xPhi = L *
                      (-0.0007658862163 + 0.000135594969356 * A - 1.56394176027e-05 * A2 + 4.1897564072e-07 * A3 -
                       5.330821795e-09 * A4 + 2.56802139342e-11 * A5) *
                      0.8487;
  const double yPhi = (0.012684924808 - 9.7839940112e-05 * A + 8.2810973508e-06 * A2 - 2.68946641896e-07 * A3 +
                       3.6923051582e-09 * A4 - 1.9267402152e-11 * A5) /
                      (Pi / 180) * 1.3523;
  const double xLam = (1 - 0.0007658862163 * A + 6.7797484678e-05 * A2 - 5.2131392009e-06 * A3 +
                       1.0474391018e-07 * A4 - 1.066164359e-09 * A5 + 4.2800356557e-12 * A6) *
                      0.8487;
  const double h = std::sqrt(xPhi * xPhi + yPhi * yPhi);
  const bool pole = A == 90.0;
  const double k = pole ? 1.0 : std::fabs(xLam) / c;
  const double t = (lam == d.CentralMeridianRel || phi == 0.0) ? 1.0 : yPhi / h;
  // The pole is a line: its parallel scale has no finite value.
  if (pole) return {h, kInfiniteRatio, kInfiniteRatio};
  return {h, k, h * k * t};
}

// The parallels are straight lines: no points between the meridians.
Subdivision GraticuleSteps(const MapDesign& d) { return WorldSteps(d, false); }

// PROJ interpolates a table where the drawing takes a polynomial: up to
// 7e-3 of the radius apart (about 45 km).
std::string ProjOperation(const MapDesign& d) {
  return "+proj=robin +lon_0=" + ProjNumber(CentralMeridianDegrees(d));
}

}  // namespace

extern const ProjectionRecord kRobinsonProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Robinson)>(),
    .MenuItem = "Robinson",
    .MenuHotLetter = 1,
    .Title = "ROBINSON",
    .Group = ProjectionGroup::World,
    .Forward = Forward,
    .SetUp = WorldSetUp,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "The scale is true along latitudes 37\xF8" "50' North and South.",
    .ScaleSentence2 = "",
    .GraticuleSteps = GraticuleSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
    .ProjDifference = 7.1e-3,
};

}  // namespace klux
