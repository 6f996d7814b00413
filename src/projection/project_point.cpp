#include "projection/project_point.h"

#include <cmath>

#include "core/numeric.h"

namespace klux {

namespace {

constexpr float kRobinsonYFactor = 1.3523f;
constexpr float kRobinsonXFactor = 0.8487f;

ProjectionResult Done(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  return {ProjectionOutcome::Projected, x, y};
}

ProjectionResult Mercator(const MapDesign& d, double lat, double lonRel) {
  double x = (lonRel - d.WestRel) * DEG;
  double t = std::tan(lat * HALFDEG + QUARTER);
  if (!(t > 0.0)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  return Done(x, std::log(t));
}

ProjectionResult Equirectangular(const MapDesign& d, double lat, double lonRel) {
  return Done((lonRel - d.WestRel) * DEG * d.StdCos, lat * DEG);
}

ProjectionResult Conic(const MapDesign& d, double lat, double lonRel) {
  double rho = 0.0;
  switch (d.Projection) {
    case 6:
      rho = (d.EquidistantG - lat) * DEG;
      break;
    case 7:
      if (std::fabs(lat) == 90.0) {
        if (Sgn(d.ConeN) != Sgn(lat)) return {ProjectionOutcome::FarPole, 0.0, 0.0};
        rho = 0.0;
      } else {
        double t = std::tan(lat * HALFDEG + QUARTER);
        if (!(t > 0.0)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
        rho = d.LambertF / std::pow(t, d.ConeN);
      }
      break;
    default: {  // 8, Albers
      double radicand = d.AlbersC - 2.0 * d.ConeN * std::sin(lat * DEG);
      if (radicand < 0.0 || d.ConeN == 0.0) return {ProjectionOutcome::Undefined, 0.0, 0.0};
      rho = std::sqrt(radicand) / d.ConeN;
      break;
    }
  }
  double theta = (lonRel - d.CentralMeridianRel) * d.ConeN * DEG;
  return Done(rho * std::sin(theta), d.ConeRho0 - rho * std::cos(theta));
}

ProjectionResult Hammer(const MapDesign& d, double lat, double lonRel) {
  double phi = lat * DEG;
  double h = (lonRel - d.CentralMeridianRel) * HALFDEG;
  double denominator = 1.0 + std::cos(phi) * std::cos(h);
  if (!(denominator > 0.0)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  double D = std::sqrt(2.0 / denominator);
  return Done(2.0 * std::sin(h) * D * std::cos(phi), std::sin(phi) * D);
}

ProjectionResult Robinson(const MapDesign& d, double lat, double lonRel) {
  double a = std::fabs(lat);
  double b = a * a;
  double c = a * a * a;
  double X = 1.0 - 0.0007658862163 * a + 6.7797484678e-05 * b - 5.2131392009e-06 * c +
             1.0474391018e-07 * b * b - 1.066164359e-09 * b * c + 4.2800356557e-12 * c * c;
  double Y = 0.012684924808 * a - 4.8919970056e-05 * b + 2.7603657836e-06 * c -
             6.7236660474e-08 * b * b + 7.3846103164e-10 * b * c - 3.211233692e-12 * c * c;
  double y = Y * double(kRobinsonYFactor);
  if (lat < 0.0) y = -y;
  double dLambda = (lonRel - d.CentralMeridianRel) * DEG;
  return Done(dLambda * X * double(kRobinsonXFactor), y);
}

ProjectionResult Azimuthal(const MapDesign& d, double lat, double lonRel) {
  const double phi = lat * DEG;
  const double phi1 = d.CenterLat * DEG;
  const double dLambda = (lonRel - d.CentralMeridianRel) * DEG;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1);
  const double cosDLambda = std::cos(dLambda);
  double cosC = sinPhi1 * sinPhi + cosPhi1 * cosPhi * cosDLambda;

  const ProjectionResult hidden{ProjectionOutcome::Hidden, 0.0, 0.0};
  double k = 1.0;
  switch (d.Projection) {
    case 26:
      if (cosC <= 0.0) return hidden;
      k = 1.0 / cosC;
      break;
    case 27:
      if (cosC <= -1.0) return hidden;
      k = 2.0 / (1.0 + cosC);
      break;
    case 28:
      if (cosC < -1e-8) return hidden;
      k = 1.0;
      break;
    case 29:
      if (cosC < 1.0 / d.PerspectiveP) return hidden;
      k = (d.PerspectiveP - 1.0) / (d.PerspectiveP - cosC);
      break;
    case 30: {
      if (cosC > 1.0) cosC = 1.0;
      if (cosC < -1.0) cosC = -1.0;
      if (cosC == 1.0) {
        k = 1.0;
      } else {
        if (cosC <= -1.0) return hidden;
        double s = std::sqrt(1.0 - cosC * cosC);
        double c;
        if (std::fabs(cosC) < 1e-8) {
          c = 2.0 * QUARTER;
        } else {
          c = std::atan(s / cosC);
          if (c < 0.0) c = c + 4.0 * QUARTER;
        }
        k = c / s;
      }
      break;
    }
    default:  // 31, azimuthal equal-area
      if (cosC <= -1.0) return hidden;
      k = std::sqrt(2.0 / (1.0 + cosC));
      break;
  }
  double x = k * cosPhi * std::sin(dLambda);
  double y = k * (cosPhi1 * sinPhi - sinPhi1 * cosPhi * cosDLambda);
  if (!std::isfinite(x) || !std::isfinite(y)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  if (x * x + (y * y - d.RangeRadiusSq) > 1e-9) return {ProjectionOutcome::OutsideRange, x, y};
  return {ProjectionOutcome::Projected, x, y};
}

}  // namespace

ProjectionResult Project(const MapDesign& design, double lat, double lonRel) {
  if (!std::isfinite(lat) || !std::isfinite(lonRel)) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  switch (design.Projection) {
    case 1: return Mercator(design, lat, lonRel);
    case 2: return Equirectangular(design, lat, lonRel);
    case 6:
    case 7:
    case 8: return Conic(design, lat, lonRel);
    case 12: return Hammer(design, lat, lonRel);
    case 16: return Robinson(design, lat, lonRel);
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: return Azimuthal(design, lat, lonRel);
    default: return {ProjectionOutcome::Undefined, 0.0, 0.0};
  }
}

bool ProjectPoint(const MapDesign& design, PointState& point) {
  ProjectionResult r = Project(design, point.PointLat, point.PointLonRel);
  switch (r.Outcome) {
    case ProjectionOutcome::Projected:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      return true;
    case ProjectionOutcome::OutsideRange:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      point.PenState = kPenOutside;
      return false;
    case ProjectionOutcome::Hidden:
    case ProjectionOutcome::Undefined:
      point.PenState = kPenHidden;
      return false;
    case ProjectionOutcome::FarPole:
      return false;
  }
  return false;
}

}  // namespace klux
