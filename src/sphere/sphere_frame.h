#pragma once
// Points and rings on the unit sphere: vectors, a frame turned to a centre,
// and the measures that say which side of a ring is its inside. Kept apart
// from the clipping so that each can be tested by itself.
#include <span>
#include <vector>

namespace klux {

// A place in degrees: longitude east, latitude north. A longitude may run
// past +-180 where a line is kept continuous.
struct LonLat {
  double Lon = 0, Lat = 0;
  bool operator==(const LonLat&) const = default;
};

struct Vec3 {
  double X = 0, Y = 0, Z = 0;
};
inline double Dot(const Vec3& a, const Vec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
Vec3 ToVector(LonLat p);
LonLat ToLonLat(const Vec3& v);

// The sphere turned so that `centre` becomes the north pole: a point's
// angle about the centre (radians, counter-clockwise seen from outside,
// 0 towards the centre's east) and its distance from it.
class CentredFrame {
 public:
  explicit CentredFrame(LonLat centre);
  // The cosine of the angular distance from the centre.
  double CosDistance(LonLat p) const { return Dot(ToVector(p), centre_); }
  double Azimuth(LonLat p) const;
  // The point at angular distance `distance` (radians) and azimuth `azimuth`.
  LonLat At(double distance, double azimuth) const;
  const Vec3& Centre() const { return centre_; }

 private:
  Vec3 centre_, east_, north_;
};

// The longitude difference b - a brought into (-180, 180].
double LonStep(double a, double b);

// The area (steradians) of the region a closed ring leaves on its left,
// seen from outside the sphere, its edges taken as straight in longitude
// and latitude. The last point joins the first.
double LeftArea(std::span<const LonLat> ring);

// How often the ring goes round the pole eastward (negative westward).
int PoleTurns(std::span<const LonLat> ring);

// LeftArea and PoleTurns of one ring from a single pass over it.
struct RingMeasure {
  double LeftArea = 0;
  int PoleTurns = 0;
};
RingMeasure MeasureRing(std::span<const LonLat> ring);

// True when `p` lies in the region on the ring's left, a ring whose left is
// its smaller side (a ring's inside whatever way the file winds it: turned
// where its LeftArea is more than half the sphere).
bool LeftContains(std::span<const LonLat> ring, LonLat p);

// The ring turned, where needed, so that the smaller of the two regions it
// bounds on the sphere lies on its left: a ring's inside whatever way the
// file winds it.
void SmallerSideLeft(std::vector<LonLat>& ring);

// Which rings of an area filled even-odd are holes: those whose first point
// lies inside (on the smaller side of) an odd number of the other rings.
std::vector<char> NestedHoles(std::span<const std::vector<LonLat>> rings);

}  // namespace klux
