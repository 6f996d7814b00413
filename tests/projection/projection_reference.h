#pragma once
// Reference values for the projection tests, computed by routes of their own:
// the azimuthal projections by rotating the point into the centre's frame and
// applying each projection's radial law, the conics by the textbook forms with
// the full-precision pi. Agreement is to about 1e-9 (the program's short pi
// differs from the true one by 1e-11).
#include <cmath>

namespace klux::reference {

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }

struct Frame {
  double east, north, centre;  // components of the point in the centre's frame
};

// The point (lat, lon) seen from the centre (lat0, lon0): east, north and
// along-the-centre components of its unit vector.
inline Frame InCentreFrame(double lat, double lon, double lat0, double lon0) {
  double p[3] = {std::cos(Rad(lat)) * std::cos(Rad(lon)), std::cos(Rad(lat)) * std::sin(Rad(lon)),
                 std::sin(Rad(lat))};
  double e[3] = {-std::sin(Rad(lon0)), std::cos(Rad(lon0)), 0.0};
  double n[3] = {-std::sin(Rad(lat0)) * std::cos(Rad(lon0)),
                 -std::sin(Rad(lat0)) * std::sin(Rad(lon0)), std::cos(Rad(lat0))};
  double c[3] = {std::cos(Rad(lat0)) * std::cos(Rad(lon0)), std::cos(Rad(lat0)) * std::sin(Rad(lon0)),
                 std::sin(Rad(lat0))};
  auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  return {dot(p, e), dot(p, n), dot(p, c)};
}

struct Xy {
  double x, y;
};

// Azimuthal projection by its radial law rho(angular distance c) along the
// azimuth of the point.
template <typename RadialLaw>
Xy Azimuthal(const Frame& f, RadialLaw rho) {
  double across = std::hypot(f.east, f.north);
  double c = std::atan2(across, f.centre);
  if (across == 0.0) return {0.0, 0.0};
  double r = rho(c);
  return {r * f.east / across, r * f.north / across};
}

}  // namespace klux::reference
