// The design's view of the sphere: its clip region, and the resampling and projection of clipped paths.
#include "sphere/sphere_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;

// Subdivision stops at this depth, as d3-geo's does.
constexpr int kDepth = 16;
// An edge longer than this (degrees) is always subdivided: its ends and
// middle alone could lie on a line while the curve between them does not.
constexpr double kLongEdge = 4.0;
// The clip circle of a view that reaches the antipode stays this far short
// of it (degrees): closer, 1 + cos c loses the digits the formulas divide
// by, and an edge that passes the antipode closely is drawn half round the
// rim (the circle clip splits edges to a quarter of this, so none dips into
// the cap left out unseen).
constexpr double kShortOfAntipode = 0.25;
// How far (degrees) a line keeps off an interruption at the least.
constexpr double kOffInterruption = 1e-9;
// The longest edge (degrees) a line keeps before it is turned to an
// oblique frame.
constexpr double kTurnedStep = 1.0;

}  // namespace

SphereStage::SphereStage(const MapDesign& design, const MapProjection& projection, const Options& options)
    : design_(design), projector_(design_, projection), options_(options) {
  const SphereView view = projection.View(design_);
  centralMeridian_ = view.CentralMeridian;
  frame_ = ObliqueFrame(view.CentralMeridian, view.CentreLatitude);
  circle_ = view.Circle;
  outlined_ = view.Circle || view.Outlined;
  allRound_ = view.GraticuleAllRound;
  if (circle_) {
    const double radius = std::clamp(view.RadiusDegrees, 1e-9, 180.0 - kShortOfAntipode);
    region_.Kind = ClipRegion::Shape::Circle;
    region_.Centre = {view.CentreLon, view.CentreLat};
    region_.Radius = radius * DEG;
  } else {
    const double margin = view.WholeGlobe ? options_.RimMargin : 0.0;
    region_.Kind = ClipRegion::Shape::Box;
    region_.West = view.West + margin;
    region_.East = view.East - margin;
    region_.South = std::max(view.South, -90.0 + options_.PoleMargin);
    region_.North = std::min(view.North, 90.0 - options_.PoleMargin);
    // An interrupted map's cuts: each side kept off its meridian as the
    // antimeridian is, and never on it, where the projection would take a
    // point to either lobe.
    for (const Interruption& cut : view.Interruptions) region_.Slits.push_back({cut.Lon, cut.North});
    region_.SlitGap = std::max(options_.RimMargin, kOffInterruption);
  }
}

void SphereStage::Viewed(std::span<const LonLat> line, bool closed, std::vector<LonLat>& view) const {
  view.clear();
  view.reserve(line.size());
  if (!frame_.Turned()) {
    for (const LonLat& p : line) view.push_back(ToView(p));
    return;
  }
  // An edge straight in longitude and latitude is a curve in the turned
  // frame: split into steps of at most a degree it stays close to one.
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const LonLat& a = line[i];
    view.push_back(ToView(a));
    if (i + 1 == n && !closed) break;
    const LonLat& b = line[(i + 1) % n];
    if (!std::isfinite(a.Lon) || !std::isfinite(a.Lat) || !std::isfinite(b.Lon) || !std::isfinite(b.Lat)) continue;
    const double dLon = LonStep(a.Lon, b.Lon), dLat = b.Lat - a.Lat;
    const int steps = int(std::min(std::ceil(std::max(std::fabs(dLon), std::fabs(dLat)) / kTurnedStep), 4096.0));
    for (int s = 1; s < steps; ++s) {
      const double t = double(s) / steps;
      view.push_back(ToView({a.Lon + t * dLon, a.Lat + t * dLat}));
    }
  }
}

std::vector<ViewPath> SphereStage::VisibleLine(std::span<const LonLat> line) const {
  std::vector<LonLat> view;
  Viewed(line, false, view);
  std::vector<ViewPath> out;
  ClipLine(region_, view, out);
  return out;
}

std::vector<ViewPath> SphereStage::VisibleArea(std::span<const std::vector<LonLat>> rings, RingRoles roles) const {
  std::vector<char> holes(rings.size(), 0);
  if (roles == RingRoles::EvenOdd) holes = NestedHoles(rings);
  else std::fill(holes.begin() + (holes.empty() ? 0 : 1), holes.end(), 1);
  std::vector<std::vector<LonLat>> views(rings.size());
  std::vector<AreaRing> area;
  area.reserve(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    Viewed(rings[i], true, views[i]);
    area.push_back({views[i], holes[i] != 0});
  }
  std::vector<ViewPath> out;
  ClipArea(region_, area, out);
  return out;
}

bool SphereStage::Place(double viewLon, double lat, PlaneXY& at) const {
  const ProjectionResult r = projector_.ProjectView(viewLon, std::clamp(lat, -90.0, 90.0));
  // Points on the clip circle may come out a rounding beyond the range.
  if (r.Outcome != ProjectionOutcome::Projected && r.Outcome != ProjectionOutcome::OutsideRange) return false;
  if (!std::isfinite(r.X) || !std::isfinite(r.Y)) return false;
  at = {r.X, r.Y};
  return true;
}

bool SphereStage::ProjectPoint(LonLat geographic, PlaneXY& at) const {
  if (!Visible(geographic)) return false;
  const LonLat v = ToView(geographic);
  double lon = std::remainder(v.Lon, 360.0);
  // The box's side a point on the antimeridian is drawn on.
  if (!circle_ && lon > region_.East) lon -= 360.0;
  if (!circle_ && lon < region_.West) lon += 360.0;
  return Place(lon, v.Lat, at);
}

ViewPoint SphereStage::Midpoint(const ViewPoint& a, const ViewPoint& b) const {
  if (a.AlongCircle) {
    const CentredFrame frame(region_.Centre);
    const double from = frame.Azimuth({a.Lon, a.Lat}), to = frame.Azimuth({b.Lon, b.Lat});
    double sweep = std::fmod(to - from, 2 * Pi);
    if (sweep < 0) sweep += 2 * Pi;
    const LonLat m = frame.At(region_.Radius, from + sweep / 2);
    return {a.Lon + LonStep(a.Lon, m.Lon), m.Lat, true};
  }
  return {(a.Lon + b.Lon) / 2, (a.Lat + b.Lat) / 2, false};
}

template <class Emit>
void SphereStage::Subdivide(const ViewPoint& a, const PlaneXY& pa, const ViewPoint& b, const PlaneXY& pb,
                            int depth, Emit& emit) const {
  if (depth <= 0) return;
  const double dx = pb.X - pa.X, dy = pb.Y - pa.Y;
  const double chord2 = dx * dx + dy * dy;
  const double tol = options_.Tolerance;
  double span;
  if (a.AlongCircle) {
    const CentredFrame frame(region_.Centre);
    double sweep = std::fmod(frame.Azimuth({b.Lon, b.Lat}) - frame.Azimuth({a.Lon, a.Lat}), 2 * Pi);
    if (sweep < 0) sweep += 2 * Pi;
    span = sweep * region_.Radius / DEG;
  } else {
    span = std::max(std::fabs(b.Lon - a.Lon), std::fabs(b.Lat - a.Lat));
  }
  if (chord2 <= 4 * tol * tol && span <= kLongEdge) return;
  const ViewPoint m = Midpoint(a, b);
  PlaneXY pm;
  if (!Place(m.Lon, m.Lat, pm)) return;
  // How far the middle of the curve lies from the chord, and from the
  // chord's middle along it.
  const double ex = pm.X - pa.X, ey = pm.Y - pa.Y;
  const double chord = std::sqrt(chord2);
  const double off = chord > 0 ? std::fabs(ex * dy - ey * dx) / chord : std::hypot(ex, ey);
  const double along = chord > 0 ? (ex * dx + ey * dy) / chord2 - 0.5 : 0;
  if (off <= tol && std::fabs(along) < 0.3 && span <= kLongEdge) return;
  Subdivide(a, pa, m, pm, depth - 1, emit);
  emit(m, pm);
  Subdivide(m, pm, b, pb, depth - 1, emit);
}

template <class Emit>
void SphereStage::Walk(const ViewPath& path, bool closed, Emit&& emit) const {
  const size_t n = path.size();
  bool havePrevious = false;
  ViewPoint previous;
  PlaneXY previousAt;
  const size_t count = closed ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    ViewPoint p = path[k % n];
    if (k == n) {
      // The closing edge of a ring clipped to the circle runs the short way
      // round (its edges are short); a box's edges are as they stand.
      if (circle_ && havePrevious && !previous.AlongCircle) p.Lon = previous.Lon + LonStep(previous.Lon, p.Lon);
    }
    PlaneXY at;
    if (!Place(p.Lon, p.Lat, at)) {
      havePrevious = false;
      continue;
    }
    if (havePrevious) Subdivide(previous, previousAt, p, at, kDepth, emit);
    if (k < n) emit(p, at);
    previous = p;
    previousAt = at;
    havePrevious = true;
  }
}

PlanePath SphereStage::Project(const ViewPath& path, bool closed) const {
  PlanePath out;
  out.reserve(path.size() + path.size() / 4);
  ProjectOnto(path, closed, out);
  return out;
}

void SphereStage::ProjectOnto(const ViewPath& path, bool closed, PlanePath& out) const {
  Walk(path, closed, [&out](const ViewPoint&, const PlaneXY& at) { out.push_back(at); });
}

std::vector<LonLat> SphereStage::Resample(const ViewPath& path, bool closed) const {
  std::vector<LonLat> out;
  out.reserve(path.size() + path.size() / 4);
  Walk(path, closed, [&out](const ViewPoint& p, const PlaneXY&) { out.push_back({p.Lon, p.Lat}); });
  return out;
}

std::vector<PlanePath> SphereStage::ProjectArea(std::span<const std::vector<LonLat>> rings, RingRoles roles) const {
  return ProjectRings(VisibleArea(rings, roles));
}

std::vector<PlanePath> SphereStage::ProjectRings(const std::vector<ViewPath>& rings) const {
  std::vector<PlanePath> out;
  for (const ViewPath& ring : rings) {
    PlanePath p = Project(ring, true);
    if (p.size() >= 3) out.push_back(std::move(p));
  }
  return out;
}

std::vector<std::vector<LonLat>> SphereStage::GeographicRings(const std::vector<ViewPath>& rings, bool flat) const {
  std::vector<std::vector<LonLat>> out;
  PlaneXY north;
  const bool northShown = flat && ProjectPoint({0, 90}, north);
  bool holdsPoles = false;
  std::vector<PlaneXY> plane;
  for (const ViewPath& ring : rings) {
    std::vector<LonLat> geographic;
    plane.clear();
    Walk(ring, true, [&](const ViewPoint& p, const PlaneXY& at) {
      LonLat g = ToGeographic(p);
      if (!geographic.empty()) g.Lon = geographic.back().Lon + LonStep(geographic.back().Lon, g.Lon);
      if (!geographic.empty() && g == geographic.back()) return;
      geographic.push_back(g);
      plane.push_back(at);
    });
    while (geographic.size() > 1 && geographic.front().Lon == geographic.back().Lon &&
           geographic.front().Lat == geographic.back().Lat)
      geographic.pop_back();
    if (geographic.size() < 3) continue;
    const LonLat first = geographic.front(), last = geographic.back();
    const double end = last.Lon + LonStep(last.Lon, first.Lon);
    const double turns = std::round((end - first.Lon) / 360.0);
    // Whether the ring's drawing on the map holds the north pole.
    auto holdsNorth = [&] {
      bool inside = false;
      for (size_t i = 0, n = plane.size(); northShown && i < n; ++i) {
        const PlaneXY& a = plane[i];
        const PlaneXY& b = plane[(i + 1) % n];
        if ((a.Y > north.Y) != (b.Y > north.Y) && north.X < a.X + (north.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
          inside = !inside;
      }
      return inside;
    };
    // A ring round no pole leaves the pole outside its flat drawing; where
    // its drawing on the map holds it, the flat fill is the map's turned
    // inside out, poles and all.
    if (flat && turns == 0 && holdsNorth()) holdsPoles = !holdsPoles;
    if (flat && turns != 0) {
      // Round a pole, the ring is one turn of a band: closed over the pole
      // that the map fills inside it. Of the two poles, exactly one is
      // inside; the north when the map shows it within the ring's drawing.
      const double pole = holdsNorth() ? 90.0 : -90.0;
      geographic.push_back({end, first.Lat});
      geographic.push_back({end, pole});
      geographic.push_back({first.Lon, pole});
    }
    out.push_back(std::move(geographic));
  }
  // The whole globe round the rings turns the flat fill inside out.
  if (holdsPoles) out.push_back({{-180, -90}, {180, -90}, {180, 90}, {-180, 90}});
  return out;
}

std::vector<double> GlobeGraticuleValues(double spacing, double from, double to) {
  std::vector<double> at;
  if (!(spacing > 0) || !std::isfinite(spacing) || (to - from) / spacing > 10000) return at;
  for (double k = std::ceil(from / spacing - 1e-9); k * spacing <= to + 1e-9; ++k) at.push_back(k * spacing);
  return at;
}

std::vector<double> GlobeMeridianValues(double spacing) {
  std::vector<double> at = GlobeGraticuleValues(spacing, -180, 180);
  while (!at.empty() && at.back() > 180 - 1e-9) at.pop_back();
  return at;
}

}  // namespace klux
