// The Jacobian of the stage's projection by central differences on the sphere, the indicatrix it gives, and
// the ellipses at the graticule's intersections clipped to the map's outline.
#include "sphere/distortion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sphere/plane_clip.h"

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DEG = Pi / 180;

// The step of the central differences (radians along a great circle), and
// twice it, whose difference is taken out (Richardson's extrapolation): the
// error left grows with the step's fourth power, that of rounding with its
// inverse. Rounding is more than the arithmetic's: the formulas take their
// degrees in radians by a constant a hair from pi/180, which puts a pole
// some 5e-12 from where it belongs.
constexpr double kStep = 5e-4;
// A point whose derivative along the diagonal differs from the one its
// east and north derivatives give by more than this share is no point of a
// smooth map: a pole drawn as a line, a fold, a cut. Robinson's polynomials
// in the latitude's magnitude leave a kink at the equator, which the
// differences average, some 1e-4 off the extrapolation: it passes.
constexpr double kSmoothness = 1e-3;
// A scale beyond this is taken for one without bound.
constexpr double kLargestScale = 1e6;
// The circles' radius as a share of the graticule's spacing: circles at
// true scale keep 0.3 of the spacing apart.
constexpr double kRadiusShare = 0.35;
// An indicatrix whose circle keeps this many radii inside the view's edge
// on the sphere, times the ratio of its axes, lies inside the outline and
// is not clipped. The ellipse is the map's tangent image of the circle: a
// long one reaches straight out beyond an outline that bends away, as the
// rim of an azimuthal map of the whole globe does.
constexpr double kClipMargin = 2.5;
// The fewest points round an ellipse, however small it is drawn.
constexpr int kFewestPoints = 16;

Vec3 Along(const Vec3& p, const Vec3& d, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {p.X * c + d.X * s, p.Y * c + d.Y * s, p.Z * c + d.Z * s};
}

// The map point at arc length t from the point along d, its longitude
// continuous with the point's.
bool PlaceAlong(const SphereStage& stage, LonLat view, const Vec3& p, const Vec3& d, double t, PlaneXY& at) {
  const LonLat q = ToLonLat(Along(p, d, t));
  return stage.ProjectView({view.Lon + LonStep(view.Lon, q.Lon), q.Lat}, at);
}

// The derivative along d by central differences.
bool Derivative(const SphereStage& stage, LonLat view, const Vec3& p, const Vec3& d, PlaneXY& out) {
  PlaneXY ahead, behind, farAhead, farBehind;
  if (!PlaceAlong(stage, view, p, d, kStep, ahead) || !PlaceAlong(stage, view, p, d, -kStep, behind) ||
      !PlaceAlong(stage, view, p, d, 2 * kStep, farAhead) || !PlaceAlong(stage, view, p, d, -2 * kStep, farBehind))
    return false;
  const double nearX = (ahead.X - behind.X) / (2 * kStep), nearY = (ahead.Y - behind.Y) / (2 * kStep);
  const double farX = (farAhead.X - farBehind.X) / (4 * kStep), farY = (farAhead.Y - farBehind.Y) / (4 * kStep);
  out = {(4 * nearX - farX) / 3, (4 * nearY - farY) / 3};
  return std::isfinite(out.X) && std::isfinite(out.Y);
}

double Length(const PlaneXY& v) { return std::hypot(v.X, v.Y); }

// How far (radians) a point of the view's frame lies inside the region's
// edge, at least. An interrupted map's slits are edges too: a region that
// gets them must measure to them here, or an ellipse across a slit is
// taken for one deep inside and never clipped.
double DepthInside(const ClipRegion& region, LonLat p) {
  if (region.Kind == ClipRegion::Shape::Circle) {
    const CentredFrame frame(region.Centre);
    return region.Radius - std::acos(std::clamp(frame.CosDistance(p), -1.0, 1.0));
  }
  const double phi = p.Lat * DEG;
  auto toMeridian = [&](double degrees) {
    const double d = std::fabs(degrees);
    return d < 90 ? std::asin(std::cos(phi) * std::sin(d * DEG)) : Pi / 2 - std::fabs(phi);
  };
  return std::min({(region.North - p.Lat) * DEG, (p.Lat - region.South) * DEG, toMeridian(region.East - p.Lon),
                   toMeridian(p.Lon - region.West)});
}

}  // namespace

std::optional<Distortion> DistortionAt(const SphereStage& stage, LonLat view) {
  if (!std::isfinite(view.Lon) || !(std::fabs(view.Lat) <= 90)) return std::nullopt;
  const double lam = view.Lon * DEG, phi = view.Lat * DEG;
  const double sinLam = std::sin(lam), cosLam = std::cos(lam), sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const Vec3 p{cosPhi * cosLam, cosPhi * sinLam, sinPhi};
  Vec3 east{-sinLam, cosLam, 0};
  Vec3 north{-sinPhi * cosLam, -sinPhi * sinLam, cosPhi};
  // On a turned globe the frame's meridians are no meridians of the Earth:
  // h and k are scales along the Earth's, whose north at the point is
  // towards the geographic pole. At that pole the frame's directions stay.
  if (stage.Turned()) {
    const Vec3 pole = ToVector(stage.ToView({0, 90}));
    const double along = Dot(pole, p);
    const Vec3 toPole{pole.X - along * p.X, pole.Y - along * p.Y, pole.Z - along * p.Z};
    const double length = std::sqrt(Dot(toPole, toPole));
    if (length > 1e-9) {
      north = {toPole.X / length, toPole.Y / length, toPole.Z / length};
      east = {north.Y * p.Z - north.Z * p.Y, north.Z * p.X - north.X * p.Z, north.X * p.Y - north.Y * p.X};
    }
  }
  const double r = std::sqrt(0.5);
  const Vec3 diagonal{r * (east.X + north.X), r * (east.Y + north.Y), r * (east.Z + north.Z)};
  Distortion d;
  PlaneXY along;
  if (!Derivative(stage, view, p, east, d.East) || !Derivative(stage, view, p, north, d.North) ||
      !Derivative(stage, view, p, diagonal, along))
    return std::nullopt;
  d.K = Length(d.East);
  d.H = Length(d.North);
  const double largest = std::max(d.H, d.K);
  if (!(largest < kLargestScale)) return std::nullopt;
  const double offX = along.X - r * (d.East.X + d.North.X), offY = along.Y - r * (d.East.Y + d.North.Y);
  if (std::hypot(offX, offY) > kSmoothness * largest) return std::nullopt;
  // The singular values of J = [East North]: half the sum and difference of
  // the lengths of its conformal and anticonformal parts.
  const double p11 = d.East.X, p21 = d.East.Y, p12 = d.North.X, p22 = d.North.Y;
  const double conformal = std::hypot(p11 + p22, p21 - p12), anticonformal = std::hypot(p11 - p22, p21 + p12);
  d.A = (conformal + anticonformal) / 2;
  d.Area = std::fabs(p11 * p22 - p12 * p21);
  d.B = d.A > 0 ? d.Area / d.A : 0;
  d.AngleDegrees = d.A + d.B > 0 ? 2 * std::asin(std::clamp((d.A - d.B) / (d.A + d.B), 0.0, 1.0)) / DEG : 0;
  return d;
}

double IndicatrixRadius(const MapDesign& design) {
  const double spacing = std::min(design.LatSpacing, design.LonSpacing);
  if (!(spacing > 0)) return 0;
  return kRadiusShare * std::min(spacing, 90.0) * DEG;
}

std::vector<LonLat> GraticuleIntersections(const SphereStage& stage) {
  std::vector<LonLat> out;
  const MapDesign& d = stage.Design();
  if (!(d.LatSpacing > 0) || !(d.LonSpacing > 0)) return out;
  const ClipRegion& region = stage.Region();
  const bool circle = region.Kind == ClipRegion::Shape::Circle;
  if (stage.GraticuleAllRound()) {
    // Where the Earth's own graticule crosses, as it is drawn round the
    // globe, brought into the view's frame. One on the cut of a map of the
    // whole globe is on both of its edges.
    const std::vector<double> meridians = GlobeMeridianValues(d.LonSpacing);
    for (double lat : GlobeGraticuleValues(d.LatSpacing, -90, 90)) {
      for (double lon : meridians) {
        LonLat view = stage.ToView({lon, lat});
        view.Lon = std::remainder(view.Lon, 360.0);
        if (!circle && std::fabs(std::fabs(view.Lon) - 180) < 1e-9) {
          for (double edge : {region.West, region.East})
            if (RegionContains(region, {edge, view.Lat})) out.push_back({edge, view.Lat});
        } else if (circle ? DepthInside(region, view) > -1e-9 : RegionContains(region, view)) {
          out.push_back(view);
        }
        if (std::fabs(lat) >= 90) break;  // a pole is one point
      }
    }
    return out;
  }
  const int parallels = int(std::clamp(std::round((d.North - d.South) / d.LatSpacing), 0.0, 10000.0));
  const int meridians = int(std::clamp(std::round(d.EastRel / d.LonSpacing), 0.0, 10000.0));
  for (int i = 0; i <= parallels; ++i) {
    const double lat = std::min(d.South + i * d.LatSpacing, d.North);
    if (lat < -90.0 || lat > 90.0) continue;
    for (int k = 0; k <= meridians; ++k) {
      // A pole is one point, whatever meridian names it.
      if (std::fabs(lat) == 90.0 && k > 0) break;
      // Round the whole globe the last meridian is the first again, except
      // on a map cut there, whose two edges both show it.
      if (circle && k == meridians && d.EastRel >= 360.0 && meridians > 0) continue;
      const double lonRel = std::min(k * d.LonSpacing, d.EastRel);
      double lon = lonRel - d.CentralMeridianRel;
      if (!circle) lon = std::clamp(lon, region.West, region.East);
      const LonLat view{lon, lat};
      // An intersection on the rim of an azimuthal map (its equator, say)
      // is on the map, whichever side rounding puts it.
      const bool onRim = circle && DepthInside(region, view) > -1e-9;
      if (onRim || RegionContains(region, view)) out.push_back(view);
    }
  }
  return out;
}

std::vector<Indicatrix> Indicatrices(const SphereStage& stage, int points) {
  std::vector<Indicatrix> out;
  const double radius = IndicatrixRadius(stage.Design());
  if (!(radius > 0) || points < kFewestPoints) return out;
  // The points round an ellipse of each count, as they are first needed.
  std::vector<std::vector<PlaneXY>> circles(size_t(points) + 1);
  auto circle = [&](int count) -> const std::vector<PlaneXY>& {
    std::vector<PlaneXY>& c = circles[size_t(count)];
    if (c.empty())
      for (int i = 0; i < count; ++i)
        c.push_back({radius * std::cos(2 * Pi * i / count), radius * std::sin(2 * Pi * i / count)});
    return c;
  };
  std::vector<PlanePath> outline;
  bool outlineMade = false;
  for (const LonLat& view : GraticuleIntersections(stage)) {
    const std::optional<Distortion> d = DistortionAt(stage, view);
    Indicatrix indicatrix;
    if (!d || !stage.ProjectView(view, indicatrix.Centre)) continue;
    indicatrix.Geographic = stage.ToGeographic({view.Lon, view.Lat});
    indicatrix.At = *d;
    // As many points as keep the polygon within the stage's tolerance of
    // the ellipse (a chord of n strays R (1 - cos(pi / n)) from a circle of
    // radius R), up to `points`: a small ellipse needs fewer.
    const double reach = d->A * radius;
    const int count =
        std::clamp(int(std::ceil(Pi * std::sqrt(reach / (2 * stage.Tolerance())))), kFewestPoints, points);
    PlanePath ellipse;
    ellipse.reserve(size_t(count));
    for (const PlaneXY& c : circle(count))
      ellipse.push_back({indicatrix.Centre.X + d->East.X * c.X + d->North.X * c.Y,
                         indicatrix.Centre.Y + d->East.Y * c.X + d->North.Y * c.Y});
    if (DepthInside(stage.Region(), view) > kClipMargin * radius * (d->B > 0 ? d->A / d->B : INFINITY)) {
      indicatrix.Edges.push_back(ellipse);
      indicatrix.Edges.back().push_back(ellipse[0]);
      indicatrix.Rings.push_back(std::move(ellipse));
    } else {
      // The outline as rings (one, or one per lobe of an interrupted map,
      // or one round the lobes with the slits cut into it): the pieces of
      // an ellipse on either side of a slit stay apart.
      if (!outlineMade) {
        outline = OrientRings({stage.Project(stage.Outline(), true)});
        outlineMade = true;
      }
      indicatrix.Rings = ClipConvexToRegion(ellipse, outline, &indicatrix.Edges);
    }
    if (!indicatrix.Rings.empty()) out.push_back(std::move(indicatrix));
  }
  return out;
}

}  // namespace klux
