// The sphere on a grid of one degree through a PROJ operation: finite, bounded, without a cut
// but the antimeridian and the known interruptions, not folded over itself; else a cap about the centre.
#include "proj/catalogue_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
// The grid's step (degrees); it has points on the antimeridian and at the
// poles.
constexpr int kStep = 1;
constexpr int kLons = 360 / kStep + 1, kLats = 180 / kStep + 1;
// A map is bounded when it lies within this many radii of its centre; the
// widest world maps of PROJ's list reach 5.3.
constexpr double kBound = 2 * std::numbers::pi;
// A step of the grid that moves this far (radii) is looked at closer: a cut
// keeps its jump however close the points, a steep but continuous map does
// not.
constexpr double kJump = 0.25;
// Enough halvings for a map as steep as a root of the fourth degree (van
// der Grinten III at its poles) to show that it is continuous.
constexpr int kHalvings = 52;
// How far (degrees) PROJ's inverse may take a point back from where it
// was: its iterations stop well within this; two places laid on one spot
// lie much farther apart.
constexpr double kBackTolerance = 0.01;
// A cap smaller than this (degrees) is no map the catalogue offers.
constexpr double kSmallestCap = 60;
// How near the plane's origin the map's centre must lie (radii) for a cap
// drawn about it.
constexpr double kCentred = 1e-6;

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool HasWord(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The operation on the unit sphere, one point at a time (degrees in,
// radii out); false where PROJ gives no finite point.
class Forward {
 public:
  explicit Forward(PJ* pj) : pj_(pj) {}
  bool operator()(double lon, double lat, double& x, double& y) const {
    PJ_COORD c = proj_coord(lon * kDeg, lat * kDeg, 0, 0);
    c = proj_trans(pj_, PJ_FWD, c);
    x = c.xy.x, y = c.xy.y;
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e10 && std::fabs(y) < 1e10;
  }

 private:
  PJ* pj_;
};

struct GridPoint {
  double X = 0, Y = 0;
  bool Finite = false;
  bool Bounded = false;
};

// Two finite neighbours of the grid that lie far enough apart to be looked
// at closer.
bool Far(const GridPoint& a, const GridPoint& b) {
  return a.Finite && b.Finite && std::hypot(b.X - a.X, b.Y - a.Y) > kJump;
}

// The angular distance (degrees) of a point from the map's centre (0, 0).
double FromCentre(double lon, double lat) {
  return std::acos(std::clamp(std::cos(lat * kDeg) * std::cos(lon * kDeg), -1.0, 1.0)) / kDeg;
}

// Whether the step from (lon0, lat0) to (lon1, lat1) jumps: halved towards
// the larger move until the points are a hair apart, a jump that stays is a
// cut; a map that is steep there but continuous moves less and less.
bool Jumps(const Forward& forward, double lon0, double lat0, double lon1, double lat1) {
  double ax, ay, bx, by;
  if (!forward(lon0, lat0, ax, ay) || !forward(lon1, lat1, bx, by)) return true;
  double first = std::hypot(bx - ax, by - ay);
  if (first <= kJump) return false;
  for (int i = 0; i < kHalvings; ++i) {
    const double mlon = (lon0 + lon1) / 2, mlat = (lat0 + lat1) / 2;
    if ((mlon == lon0 && mlat == lat0) || (mlon == lon1 && mlat == lat1)) break;
    double mx, my;
    if (!forward(mlon, mlat, mx, my)) return true;
    const double left = std::hypot(mx - ax, my - ay), right = std::hypot(bx - mx, by - my);
    if (left >= right) lon1 = mlon, lat1 = mlat, bx = mx, by = my;
    else lon0 = mlon, lat0 = mlat, ax = mx, ay = my;
    if (std::max(left, right) <= kJump / 8) return false;
  }
  return std::hypot(bx - ax, by - ay) > kJump / 8;
}

// Whether the edge between two grid longitudes at a latitude crosses an
// interruption of that hemisphere.
bool CrossesInterruption(const std::vector<Interruption>& cuts, double lon0, double lon1, double lat) {
  for (const Interruption& cut : cuts) {
    if (cut.North ? lat < 0 : lat > 0) continue;
    if ((lon0 < cut.Lon && lon1 > cut.Lon) || (lon0 == cut.Lon && lat != 0) || (lon1 == cut.Lon && lat != 0))
      return true;
  }
  return false;
}

// A meridian step along an interruption, on either side of it.
bool OnInterruption(const std::vector<Interruption>& cuts, double lon, double lat0, double lat1) {
  for (const Interruption& cut : cuts)
    if (lon == cut.Lon && (cut.North ? std::max(lat0, lat1) > 0 : std::min(lat0, lat1) < 0)) return true;
  return false;
}

// The point at angular distance `distance` (degrees) from the centre (0, 0)
// in the direction `azimuth` (radians, 0 east, counter-clockwise).
void AtFromCentre(double distance, double azimuth, double& lon, double& lat) {
  const double c = distance * kDeg;
  lat = std::asin(std::clamp(std::sin(c) * std::sin(azimuth), -1.0, 1.0)) / kDeg;
  lon = std::atan2(std::sin(c) * std::cos(azimuth), std::cos(c)) / kDeg;
}

bool Good(const Forward& forward, double lon, double lat) {
  double x, y;
  return forward(lon, lat, x, y) && std::fabs(x) <= kBound && std::fabs(y) <= kBound;
}

// The least distance from the centre, along rays all round it, at which
// the map stops being finite, bounded or continuous, sought near `near`
// (degrees).
double RimAlongRays(const Forward& forward, double near) {
  constexpr int kRays = 360;
  constexpr double kFineStep = 0.05;
  const double from = std::max(0.0, near - 1.5 * kStep), to = std::min(180.0, near + 1.0 * kStep);
  double rim = to;
  for (int k = 0; k < kRays; ++k) {
    const double azimuth = 2 * std::numbers::pi * k / kRays;
    double lon0, lat0;
    AtFromCentre(from, azimuth, lon0, lat0);
    if (!Good(forward, lon0, lat0)) return from;
    for (double r = from + kFineStep; r <= rim + 1e-12; r += kFineStep) {
      double lon1, lat1;
      AtFromCentre(r, azimuth, lon1, lat1);
      if (Good(forward, lon1, lat1) && !Jumps(forward, lon0, lat0, lon1, lat1)) {
        lon0 = lon1, lat0 = lat1;
        continue;
      }
      // Between r - step (good) and r: halved to a hair.
      double lo = r - kFineStep, hi = r;
      for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        double lonM, latM;
        AtFromCentre(mid, azimuth, lonM, latM);
        double lonL, latL;
        AtFromCentre(lo, azimuth, lonL, latL);
        if (Good(forward, lonM, latM) && !Jumps(forward, lonL, latL, lonM, latM)) lo = mid;
        else hi = mid;
      }
      rim = std::min(rim, lo);
      break;
    }
  }
  return rim;
}

// The way the map turns at a point: the sign of its derivatives'
// determinant, from steps of a millionth of a degree; 0 where it has none.
double TurnedAt(const Forward& forward, double lon, double lat) {
  constexpr double h = 1e-6;
  double x0, y0, xe, ye, xn, yn;
  if (!forward(lon, lat, x0, y0) || !forward(lon + h, lat, xe, ye) || !forward(lon, lat + h, xn, yn)) return 0;
  return (xe - x0) * (yn - y0) - (ye - y0) * (xn - x0);
}

struct Trouble {
  // The nearest distance from the centre (degrees) of a point that is not
  // finite, not bounded, on a cut or on a fold; 360 for none.
  double Nearest = 360;
  std::string First;  // what it was
  void Note(double distance, const char* what) {
    if (distance < Nearest) Nearest = distance, First = what;
  }
};

}  // namespace

ProjDescription DescriptionOf(const char* descr) {
  ProjDescription d;
  const std::string text = descr ? descr : "";
  const size_t line = text.find('\n');
  d.FullName = Trimmed(text.substr(0, line));
  if (line != std::string::npos) {
    const size_t next = text.find('\n', line + 1);
    d.ClassWords = Trimmed(text.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1));
  }
  return d;
}

std::vector<Interruption> KnownInterruptions(const std::string& name) {
  // Goode's land-centred lobes (igh, and imoll after it): the north cut at
  // 40 W, the south at 100 W, 20 W and 80 E. The oceanic forms: the north
  // at 90 W and 60 E, the south at 60 W and 90 E.
  if (name == "igh" || name == "imoll") return {{-40, true}, {-100, false}, {-20, false}, {80, false}};
  if (name == "igh_o" || name == "imoll_o") return {{-90, true}, {60, true}, {-60, false}, {90, false}};
  return {};
}

std::string CrsDefaultsOf(const std::string& name) {
  if (name == "wintri") return "+lat_1=50.459776252189805";
  return {};
}

Measured MeasureProjection(PJ_CONTEXT* context, const std::string& name, const std::string& parameters,
                           const ProjDescription& descr) {
  Measured m;
  CatalogueEntry& e = m.Entry;
  e.Name = name;
  e.FullName = descr.FullName;
  const std::string& words = descr.ClassWords;
  if (words.empty() || HasWord(words, "Transformation")) {
    m.Reason = "a conversion or transformation, no map projection";
    return m;
  }
  const std::string definition = "+proj=" + name + (parameters.empty() ? "" : " " + parameters) + " +R=1";
  proj_context_errno(context);
  PJ* pj = proj_create(context, definition.c_str());
  if (!pj) {
    const int error = proj_context_errno(context);
    m.Reason = std::string("PROJ refuses it without further parameters: ") +
               (error ? proj_context_errno_string(context, error) : "no operation");
    if (!parameters.empty()) m.Reason = std::string("PROJ refuses it: ") + proj_context_errno_string(context, error);
    return m;
  }
  struct Destroy {
    PJ* pj;
    ~Destroy() { proj_destroy(pj); }
  } destroy{pj};
  if (!proj_angular_input(pj, PJ_FWD) || proj_angular_output(pj, PJ_FWD)) {
    m.Reason = "no map projection: it takes no longitude and latitude to the plane";
    return m;
  }
  e.HasInverse = proj_pj_info(pj).has_inverse != 0;
  e.CrsDefaults = CrsDefaultsOf(name);
  e.Interruptions = KnownInterruptions(name);
  const Forward forward(pj);

  std::vector<GridPoint> grid(size_t(kLons) * kLats);
  auto at = [&](int i, int j) -> GridPoint& { return grid[size_t(j) * kLons + size_t(i)]; };
  auto lonOf = [](int i) { return -180.0 + i * kStep; };
  auto latOf = [](int j) { return -90.0 + j * kStep; };
  size_t finite = 0;
  for (int j = 0; j < kLats; ++j) {
    for (int i = 0; i < kLons; ++i) {
      GridPoint& p = at(i, j);
      p.Finite = forward(lonOf(i), latOf(j), p.X, p.Y);
      p.Bounded = p.Finite && std::fabs(p.X) <= kBound && std::fabs(p.Y) <= kBound;
      finite += p.Finite;
    }
  }
  if (finite == 0) {
    m.Reason = "PROJ draws no point of the sphere";
    return m;
  }

  // Everything that keeps the map from being a world, by its distance from
  // the centre.
  Trouble trouble;
  // Not finite, or unbounded, at a pole (the Mercator's kind), and whether
  // every point is at least finite.
  bool pole = false, bounded = true;
  for (int j = 0; j < kLats; ++j) {
    for (int i = 0; i < kLons; ++i) {
      const GridPoint& p = at(i, j);
      const double lon = lonOf(i), lat = latOf(j), d = FromCentre(lon, lat);
      if (!p.Finite) {
        trouble.Note(d, "infinite");
        pole = pole || std::fabs(lat) == 90;
        bounded = false;
      } else if (!p.Bounded) {
        trouble.Note(d, "unbounded");
        pole = pole || std::fabs(lat) == 90;
      }
    }
  }
  const std::vector<Interruption>& cuts = e.Interruptions;
  // The steps of the grid that move far, nearest the centre first: only
  // the nearest cut matters, and a projection that is cut everywhere is
  // known by its first.
  struct Step {
    double Distance;
    double Lon0, Lat0, Lon1, Lat1;
  };
  std::vector<Step> far;
  for (int j = 0; j < kLats; ++j) {
    for (int i = 0; i < kLons; ++i) {
      const double lon = lonOf(i), lat = latOf(j);
      // Along the parallel, not across the antimeridian (the last column
      // is the antimeridian again) nor an interruption; the poles are
      // points or lines whatever the longitude.
      if (i + 1 < kLons && std::fabs(lat) < 90 && Far(at(i, j), at(i + 1, j)) &&
          !CrossesInterruption(cuts, lon, lon + kStep, lat))
        far.push_back({std::min(FromCentre(lon, lat), FromCentre(lon + kStep, lat)), lon, lat, lon + kStep, lat});
      // Along the meridian, but not onto a pole: a pole that is finite is
      // the point or the line the meridians reach, however slowly they
      // close in (the loximuthal's, logarithmically).
      if (j + 1 < kLats && std::fabs(lat) < 90 && std::fabs(lat + kStep) < 90 && Far(at(i, j), at(i, j + 1)) &&
          !OnInterruption(cuts, lon, lat, lat + kStep))
        far.push_back({std::min(FromCentre(lon, lat), FromCentre(lon, lat + kStep)), lon, lat, lon, lat + kStep});
    }
  }
  std::sort(far.begin(), far.end(), [](const Step& a, const Step& b) { return a.Distance < b.Distance; });
  for (const Step& step : far) {
    if (step.Distance >= trouble.Nearest) break;
    if (Jumps(forward, step.Lon0, step.Lat0, step.Lon1, step.Lat1)) {
      trouble.Note(step.Distance, "cut");
      break;
    }
  }
  // A cell turned over: the map folds over itself there. Eastward and
  // northward are x and y turned the same way on every cell of a map, and
  // its image (taken as the quadrilateral of its corners, which stays
  // turned the right way however sheared) has an area of one sign.
  double turn = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 1; j + 2 < kLats; ++j) {
      for (int i = 0; i + 1 < kLons; ++i) {
        const GridPoint &a = at(i, j), &b = at(i + 1, j), &c = at(i + 1, j + 1), &d = at(i, j + 1);
        if (!a.Bounded || !b.Bounded || !c.Bounded || !d.Bounded) continue;
        const double lon = lonOf(i), lat = latOf(j);
        if (CrossesInterruption(cuts, lon, lon + kStep, lat) ||
            CrossesInterruption(cuts, lon, lon + kStep, lat + kStep) || OnInterruption(cuts, lon, lat, lat + kStep) ||
            OnInterruption(cuts, lon + kStep, lat, lat + kStep))
          continue;
        const double area =
            (a.X * b.Y - b.X * a.Y) + (b.X * c.Y - c.X * b.Y) + (c.X * d.Y - d.X * c.Y) + (d.X * a.Y - a.X * d.Y);
        if (pass == 0) {
          // The way the map turns at its centre.
          if (std::fabs(lon) < 1 && std::fabs(lat) < 1 && area != 0) turn = area;
        } else if (turn != 0 && area * turn < 0 && std::fabs(area) > 1e-12 &&
                   TurnedAt(forward, lon + 0.5 * kStep, lat + 0.5 * kStep) * turn < 0) {
          // A cell far from the centre of a sheared map may look turned
          // over by its corners alone: the map is held to be folded where
          // it turns the wrong way in the small too.
          trouble.Note(std::min(FromCentre(lon, lat), FromCentre(lon + kStep, lat + kStep)), "folded");
        }
      }
    }
  }
  // Where PROJ has an inverse, it takes every point back to where it came
  // from: a map that lays two places on one spot (a cube's faces on one
  // another) does not.
  if (e.HasInverse) {
    bool refused = false;
    for (int j = 0; j < kLats; j += 2) {
      for (int i = 0; i < kLons; i += 2) {
        const GridPoint& p = at(i, j);
        const double lon = lonOf(i), lat = latOf(j), d = FromCentre(lon, lat);
        if (!p.Bounded || d >= trouble.Nearest || std::fabs(lon) == 180 || std::fabs(lat) == 90) continue;
        PJ_COORD c = proj_coord(p.X, p.Y, 0, 0);
        c = proj_trans(pj, PJ_INV, c);
        const double backLon = c.lp.lam / kDeg, backLat = c.lp.phi / kDeg;
        if (!std::isfinite(backLon) || !std::isfinite(backLat) || std::fabs(backLon) > 1e6) {
          refused = true;
          continue;
        }
        const double dLat = std::fabs(backLat - lat), dLon = std::fabs(std::remainder(backLon - lon, 360.0));
        if (dLat > kBackTolerance || (std::fabs(lat) < 89 && dLon > kBackTolerance)) trouble.Note(d, "overlaps");
      }
    }
    // An inverse that refuses part of the map (PROJ 9's imoll, a band east
    // of each interruption) takes no GIS file's points back: as good as none.
    if (refused) e.HasInverse = false;
  }

  auto extendWith = [&e](double x, double y, bool& first) {
    if (first) e.XMin = e.XMax = x, e.YMin = e.YMax = y;
    e.XMin = std::min(e.XMin, x), e.XMax = std::max(e.XMax, x);
    e.YMin = std::min(e.YMin, y), e.YMax = std::max(e.YMax, y);
    first = false;
  };
  const bool pseudo = HasWord(words, "PCyl") || HasWord(words, "Pcyl");
  if (trouble.Nearest >= 360) {
    // A world: its extent from its outline, the antimeridian and the poles,
    // and the interruptions' sides, sampled closer than the grid.
    e.Shape = cuts.empty() ? CatalogueShape::World : CatalogueShape::Interrupted;
    e.Group = !cuts.empty() ? CatalogueGroup::Interrupted
              : pseudo      ? CatalogueGroup::Pseudocylindrical
                            : CatalogueGroup::OtherWorld;
    bool first = true;
    for (const GridPoint& p : grid) extendWith(p.X, p.Y, first);
    std::vector<double> edges{-180 + 1e-9, 180 - 1e-9};
    for (const Interruption& cut : cuts) edges.push_back(cut.Lon - 1e-9), edges.push_back(cut.Lon + 1e-9);
    for (int k = 0; k <= 1800; ++k) {
      const double t = -90 + k * 0.1;
      double x, y;
      for (double lon : edges)
        if (forward(lon, t, x, y)) extendWith(x, y, first);
      for (double lat : {-90.0, 90.0})
        if (forward(t * 2, lat, x, y)) extendWith(x, y, first);
    }
    return m;
  }
  // Not a world: a cap about the centre where its class says azimuthal, or
  // where what PROJ draws at all is such a cap.
  const bool azimuthal = HasWord(words, "Azi");
  double farthestFinite = 0;
  for (int j = 0; j < kLats; ++j)
    for (int i = 0; i < kLons; ++i)
      if (at(i, j).Finite) farthestFinite = std::max(farthestFinite, FromCentre(lonOf(i), latOf(j)));
  double firstInfinite = 360;
  for (int j = 0; j < kLats; ++j)
    for (int i = 0; i < kLons; ++i)
      if (!at(i, j).Finite) firstInfinite = std::min(firstInfinite, FromCentre(lonOf(i), latOf(j)));
  const bool finiteIsCap = firstInfinite < 360 && farthestFinite <= firstInfinite + 2.0 * kStep;
  if (!azimuthal && !finiteIsCap) {
    char where[64];
    std::snprintf(where, sizeof where, " %.0f degrees from its centre", trouble.Nearest);
    if (pole) m.Reason = std::string(trouble.First == "infinite" && !bounded ? "infinite" : "unbounded") + " at a pole";
    else if (trouble.First == "folded") m.Reason = std::string("folds over itself") + where;
    else if (trouble.First == "overlaps") m.Reason = std::string("lays two places on one spot") + where;
    else if (trouble.First == "cut")
      m.Reason = std::string("cut") + where +
                 ", elsewhere than along the antimeridian (a transverse, oblique, zoned or interrupted form)";
    else m.Reason = trouble.First + where;
    return m;
  }
  double x0, y0;
  if (!forward(0, 0, x0, y0) || std::hypot(x0, y0) > kCentred) {
    m.Reason = "centred elsewhere than its longitude and latitude of origin (a regional projection)";
    return m;
  }
  // The trouble may lie between the grid's points, up to half a cell's
  // diagonal nearer than the nearest of them; where it is a rim (the
  // points beyond are infinite, unbounded or cut off), it is sought along
  // rays from the centre to a hair. Whole degrees.
  double nearest = trouble.Nearest - 0.75 * kStep;
  if (trouble.First != "folded") nearest = RimAlongRays(forward, trouble.Nearest);
  const double radius = std::floor(nearest + 1e-6);
  if (radius < kSmallestCap) {
    m.Reason = "draws no cap of " + std::to_string(int(kSmallestCap)) + " degrees about its centre";
    return m;
  }
  e.Shape = CatalogueShape::Cap;
  e.Group = CatalogueGroup::AzimuthalAndOthers;
  e.CapRadius = radius;
  e.Interruptions.clear();
  bool first = true;
  for (int j = 0; j < kLats; ++j)
    for (int i = 0; i < kLons; ++i)
      if (at(i, j).Finite && FromCentre(lonOf(i), latOf(j)) <= radius) extendWith(at(i, j).X, at(i, j).Y, first);
  // The rim, closer than the grid.
  for (int k = 0; k < 3600; ++k) {
    const double a = k * 0.1 * kDeg, c = radius * kDeg;
    const double lat = std::asin(std::sin(c) * std::sin(a)) / kDeg;
    const double lon = std::atan2(std::sin(c) * std::cos(a), std::cos(c)) / kDeg;
    double x, y;
    if (forward(lon, lat, x, y)) extendWith(x, y, first);
  }
  return m;
}

}  // namespace klux
