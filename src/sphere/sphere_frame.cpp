// Unit vectors, the frame turned to a centre, and the ring measures that decide a ring's inside.
#include "sphere/sphere_frame.h"

#include <algorithm>
#include <cmath>

#include <numbers>

namespace klux {
namespace {
constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;
constexpr double kFourPi = 4 * Pi;
}  // namespace

Vec3 ToVector(LonLat p) {
  const double lam = p.Lon * DEG, phi = p.Lat * DEG;
  const double c = std::cos(phi);
  return {c * std::cos(lam), c * std::sin(lam), std::sin(phi)};
}

LonLat ToLonLat(const Vec3& v) {
  const double h = std::hypot(v.X, v.Y);
  return {h == 0 ? 0.0 : std::atan2(v.Y, v.X) / DEG, std::atan2(v.Z, h) / DEG};
}

CentredFrame::CentredFrame(LonLat centre) : centre_(ToVector(centre)) {
  const double lam = centre.Lon * DEG, phi = centre.Lat * DEG;
  east_ = {-std::sin(lam), std::cos(lam), 0};
  north_ = {-std::sin(phi) * std::cos(lam), -std::sin(phi) * std::sin(lam), std::cos(phi)};
}

double CentredFrame::Azimuth(LonLat p) const {
  const Vec3 v = ToVector(p);
  return std::atan2(Dot(v, north_), Dot(v, east_));
}

LonLat CentredFrame::At(double distance, double azimuth) const {
  const double c = std::cos(distance), s = std::sin(distance);
  const double ce = s * std::cos(azimuth), cn = s * std::sin(azimuth);
  return ToLonLat({c * centre_.X + ce * east_.X + cn * north_.X, c * centre_.Y + ce * east_.Y + cn * north_.Y,
                   c * centre_.Z + ce * east_.Z + cn * north_.Z});
}

double LonStep(double a, double b) {
  double d = b - a;
  // Most steps are short: std::remainder costs a tenth of a map's filling.
  if (d > 180.0 && d <= 540.0) d -= 360.0;
  else if (d <= -180.0 && d > -540.0) d += 360.0;
  else if (!(d > -180.0 && d <= 180.0)) d = std::remainder(d, 360.0);
  if (d == -180.0) d = 180.0;
  return d;
}

namespace {

// The integral of -sin(latitude) d(longitude) along the ring (radians), the
// edges straight in longitude and latitude; and the longitude it turns.
struct RingIntegral {
  double Integral = 0;
  double Turn = 0;
};

RingIntegral Integrate(std::span<const LonLat> ring) {
  RingIntegral r;
  const size_t n = ring.size();
  if (n == 0) return r;
  // Each point's cosine serves the edges on both its sides.
  double cosA = std::cos(ring[0].Lat * DEG);
  for (size_t i = 0; i < n; ++i) {
    const LonLat& a = ring[i];
    const LonLat& b = ring[(i + 1) % n];
    const double dLon = LonStep(a.Lon, b.Lon);
    const double pa = a.Lat * DEG, pb = b.Lat * DEG;
    const double dPhi = pb - pa;
    const double cosB = std::cos(pb);
    const double mean = std::fabs(dPhi) < 1e-9 ? std::sin((pa + pb) / 2) : (cosA - cosB) / dPhi;
    r.Integral -= dLon * DEG * mean;
    r.Turn += dLon;
    cosA = cosB;
  }
  return r;
}

}  // namespace

namespace {

double AreaOf(const RingIntegral& r) {
  const long turns = std::lround(r.Turn / 360.0);
  double area = r.Integral + (turns != 0 ? 2 * Pi : 0.0);
  area = std::fmod(area, kFourPi);
  if (area < 0) area += kFourPi;
  return area;
}

int TurnsOf(const RingIntegral& r) {
  const double turn = r.Turn / 360.0;
  return std::isfinite(turn) ? int(std::clamp(std::lround(turn), -1000L, 1000L)) : 0;
}

}  // namespace

double LeftArea(std::span<const LonLat> ring) {
  if (ring.size() < 3) return 0;
  return AreaOf(Integrate(ring));
}

int PoleTurns(std::span<const LonLat> ring) {
  if (ring.size() < 2) return 0;
  return TurnsOf(Integrate(ring));
}

RingMeasure MeasureRing(std::span<const LonLat> ring) {
  if (ring.size() < 2) return {};
  const RingIntegral r = Integrate(ring);
  return {ring.size() < 3 ? 0.0 : AreaOf(r), TurnsOf(r)};
}

bool LeftContains(std::span<const LonLat> ring, LonLat p) {
  if (ring.size() < 3) return false;
  // In a frame whose north pole is p: a ring that goes round p eastward has
  // it on its left, westward on its right; one that goes round neither
  // pole has p on its left when its left is the outside of the ring drawn
  // flat in that frame's longitude and latitude.
  const CentredFrame frame(p);
  std::vector<LonLat> turned;
  turned.reserve(ring.size());
  for (const LonLat& q : ring) {
    const double c = std::clamp(frame.CosDistance(q), -1.0, 1.0);
    turned.push_back({frame.Azimuth(q) / DEG, 90.0 - std::acos(c) / DEG});
  }
  const RingIntegral r = Integrate(turned);
  const long turns = std::lround(r.Turn / 360.0);
  if (turns != 0) return turns > 0;
  // Round neither pole, the left is the outside of the flat drawing when
  // the integral is negative; the left being the smaller side, it is then
  // more than half the sphere in the flat drawing. A tiny ring by p's
  // antipode has an integral of rounding noise, of either sign.
  return r.Integral < -2 * Pi;
}

void SmallerSideLeft(std::vector<LonLat>& ring) {
  if (LeftArea(ring) > 2 * Pi) std::reverse(ring.begin(), ring.end());
}

std::vector<char> NestedHoles(std::span<const std::vector<LonLat>> rings) {
  std::vector<char> holes(rings.size(), 0);
  if (rings.size() < 2) return holes;
  // Each ring with its smaller side on the left, and its extent when that
  // side is the inside of its flat drawing: a point outside the extent is
  // outside the ring without the test on the sphere (a polygon of many
  // islands has many rings).
  struct Extent {
    double West = 0, East = 0, South = 0, North = 0;
    bool Bounded = false;
  };
  std::vector<std::vector<LonLat>> left(rings.size());
  std::vector<Extent> extents(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    left[i] = rings[i];
    if (left[i].size() < 3) continue;
    const RingMeasure measure = MeasureRing(left[i]);
    if (measure.LeftArea > 2 * Pi) std::reverse(left[i].begin(), left[i].end());
    if (measure.PoleTurns != 0) continue;
    Extent& e = extents[i];
    double lon = left[i][0].Lon, area = 0;
    e = {lon, lon, left[i][0].Lat, left[i][0].Lat, false};
    for (size_t k = 1; k <= left[i].size(); ++k) {
      const LonLat& a = left[i][k - 1];
      const LonLat& b = left[i][k % left[i].size()];
      const double next = lon + LonStep(a.Lon, b.Lon);
      area += (lon - next) * (a.Lat + b.Lat);
      lon = next;
      e.West = std::min(e.West, lon), e.East = std::max(e.East, lon);
      e.South = std::min(e.South, b.Lat), e.North = std::max(e.North, b.Lat);
    }
    e.Bounded = area > 0 && e.East - e.West < 360;
  }
  auto within = [](const Extent& e, LonLat p) {
    if (!e.Bounded) return true;
    if (p.Lat < e.South || p.Lat > e.North) return false;
    const double lon = e.West + std::fmod(std::fmod(p.Lon - e.West, 360.0) + 360.0, 360.0);
    return lon <= e.East;
  };
  for (size_t i = 0; i < rings.size(); ++i) {
    if (rings[i].empty()) continue;
    const LonLat p = rings[i][0];
    bool odd = false;
    for (size_t j = 0; j < rings.size(); ++j)
      if (j != i && left[j].size() >= 3 && within(extents[j], p) && LeftContains(left[j], p)) odd = !odd;
    holes[i] = odd;
  }
  return holes;
}

}  // namespace klux
