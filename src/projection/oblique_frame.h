// The globe turned so that a map's centre lies on the equator at longitude 0, north up: the
// frame an oblique aspect is drawn in. Its own file because the projection and the sphere stage share it.
#pragma once
#include <cmath>
#include <numbers>

namespace klux {

class ObliqueFrame {
 public:
  ObliqueFrame() = default;
  // The frame whose centre is (centralMeridian, centreLatitude), degrees.
  ObliqueFrame(double centralMeridian, double centreLatitude)
      : centralMeridian_(centralMeridian),
        turned_(centreLatitude != 0),
        sin_(std::sin(centreLatitude * kDeg)),
        cos_(std::cos(centreLatitude * kDeg)) {}

  bool Turned() const { return turned_; }
  double CentralMeridian() const { return centralMeridian_; }

  // Geographic degrees to the frame's, in place: longitude -180..180 when
  // turned; a shift alone keeps the longitude's turn.
  void ToFrame(double& lon, double& lat) const {
    lon -= centralMeridian_;
    if (!turned_) return;
    const double lam = lon * kDeg, phi = lat * kDeg;
    const double c = std::cos(phi);
    const double x = c * std::cos(lam), y = c * std::sin(lam), z = std::sin(phi);
    const double xt = x * cos_ + z * sin_, zt = z * cos_ - x * sin_;
    lon = std::atan2(y, xt) / kDeg;
    lat = std::atan2(zt, std::hypot(xt, y)) / kDeg;
  }
  // The frame's degrees back to geographic ones, in place.
  void ToGeographic(double& lon, double& lat) const {
    if (turned_) {
      const double lam = lon * kDeg, phi = lat * kDeg;
      const double c = std::cos(phi);
      const double xt = c * std::cos(lam), y = c * std::sin(lam), zt = std::sin(phi);
      const double x = xt * cos_ - zt * sin_, z = zt * cos_ + xt * sin_;
      const double h = std::hypot(x, y);
      lon = h == 0 ? 0.0 : std::atan2(y, x) / kDeg;
      lat = std::atan2(z, h) / kDeg;
    }
    lon += centralMeridian_;
  }

 private:
  static constexpr double kDeg = std::numbers::pi / 180;
  double centralMeridian_ = 0;
  bool turned_ = false;
  double sin_ = 0, cos_ = 1;
};

}  // namespace klux
