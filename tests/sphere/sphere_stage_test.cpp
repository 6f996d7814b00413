// The sphere stage over every projection and the views that break map
// drawing elsewhere: filled areas agree with where the shapes truly lie on
// the sphere, nothing is drawn beyond the horizon or the limits, no
// projected edge jumps across the map, and rings stay closed whatever their
// winding.
#include "sphere/sphere_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "projection/project_point.h"
#include "sphere/prepared_areas.h"
#include "support/sphere_views.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

double Distance(LonLat a, LonLat b) {
  return std::acos(std::clamp(Dot(ToVector(a), ToVector(b)), -1.0, 1.0)) / kDeg;
}

// A shape on the sphere: its rings and, independently of them, whether a
// place lies inside it and how far (degrees) from its edge.
struct Shape {
  std::string Name;
  std::vector<std::vector<LonLat>> Rings;
  std::function<bool(LonLat)> Inside;
  std::function<double(LonLat)> EdgeDistance;
};

std::vector<LonLat> CapRing(LonLat centre, double radius, bool clockwise) {
  const CentredFrame frame(centre);
  std::vector<LonLat> ring;
  for (int i = 0; i < 90; ++i) ring.push_back(frame.At(radius * kDeg, (clockwise ? -i : i) * 4 * kDeg));
  return ring;
}

Shape Cap(const std::string& name, LonLat centre, double radius, bool clockwise) {
  return {name + (clockwise ? "Clockwise" : ""),
          {CapRing(centre, radius, clockwise)},
          [=](LonLat p) { return Distance(p, centre) < radius; },
          [=](LonLat p) { return std::fabs(Distance(p, centre) - radius); }};
}

// A box straight in longitude and latitude, west to east the short way.
Shape Box(const std::string& name, double west, double east, double south, double north, bool clockwise) {
  std::vector<LonLat> ring;
  const double span = std::remainder(east - west - 180, 360) + 180;
  for (double t = 0; t < span; t += 1) ring.push_back({west + t, south});
  for (double t = south; t < north; t += 1) ring.push_back({west + span, t});
  for (double t = span; t > 0; t -= 1) ring.push_back({west + t, north});
  for (double t = north; t > south; t -= 1) ring.push_back({west, t});
  if (clockwise) std::reverse(ring.begin(), ring.end());
  auto rel = [=](LonLat p) { return std::remainder(p.Lon - west - span / 2, 360) + span / 2; };
  return {name + (clockwise ? "Clockwise" : ""),
          {ring},
          [=](LonLat p) { return p.Lat > south && p.Lat < north && rel(p) > 0 && rel(p) < span; },
          [=](LonLat p) {
            const double r = rel(p);
            return std::min({std::fabs(p.Lat - south), std::fabs(p.Lat - north), std::fabs(r) * std::cos(p.Lat * kDeg),
                             std::fabs(r - span) * std::cos(p.Lat * kDeg)});
          }};
}

// A ring round a pole along a parallel: what lies poleward of it.
Shape PoleCap(const std::string& name, double lat, bool eastward) {
  std::vector<LonLat> ring;
  for (int i = 0; i < 360; i += 2) ring.push_back({double(eastward ? i : -i) - 180, lat});
  const bool north = lat > 0;
  return {name + (eastward ? "" : "Westward"),
          {ring},
          [=](LonLat p) { return north ? p.Lat > lat : p.Lat < lat; },
          [=](LonLat p) { return std::fabs(p.Lat - lat); }};
}

Shape Ring(const std::string& name, LonLat centre, double outer, double inner, bool clockwise) {
  return {name,
          {CapRing(centre, outer, clockwise), CapRing(centre, inner, !clockwise)},
          [=](LonLat p) {
            const double d = Distance(p, centre);
            return d < outer && d > inner;
          },
          [=](LonLat p) {
            const double d = Distance(p, centre);
            return std::min(std::fabs(d - outer), std::fabs(d - inner));
          }};
}

std::vector<Shape> Shapes(const MapDesign& d) {
  std::vector<Shape> s;
  for (bool cw : {false, true}) {
    s.push_back(Cap("CapAtCentre", {d.CenterLon, d.CenterLat}, 25, cw));
    s.push_back(Cap("CapOnTheDateLine", {180, 20}, 30, cw));
    s.push_back(Cap("CapOnGreenwich", {0, -10}, 40, cw));
    s.push_back(Box("BoxAcrossTheDateLine", 160, -160, -30, 10, cw));
    s.push_back(PoleCap("Antarctica", -70, cw));
    s.push_back(PoleCap("Arctic", 75, cw));
    s.push_back(Ring("RingWithHole", {30, 45}, 35, 15, cw));
  }
  // A cap across the horizon of an azimuthal view.
  const double range = d.RangeSec / 3600.0;
  if (IsAzimuthal(d.Projection) && range < 170) {
    const CentredFrame frame({d.CenterLon, d.CenterLat});
    s.push_back(Cap("CapAcrossTheHorizon", frame.At(range * kDeg, 1.0), 20, false));
  }
  return s;
}

bool EvenOddInside(const std::vector<PlanePath>& rings, PlaneXY p) {
  bool in = false;
  for (const PlanePath& r : rings) {
    for (size_t i = 0, n = r.size(); i < n; ++i) {
      const PlaneXY& a = r[i];
      const PlaneXY& b = r[(i + 1) % n];
      if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) in = !in;
    }
  }
  return in;
}

// What the view shows of the sphere, judged from the design alone: within
// the limits, or within the range and the horizon; and how far (degrees)
// from that edge.
double ShownMargin(const MapDesign& d, LonLat p) {
  if (IsAzimuthal(d.Projection)) {
    double radius = d.RangeSec / 3600.0;
    if (d.Projection == int16_t(ProjectionKind::VerticalPerspective))
      radius = std::min(radius, std::acos(1 / d.PerspectiveP) / kDeg);
    return radius - Distance(p, {d.CenterLon, d.CenterLat});
  }
  double rel = std::fmod(p.Lon - d.West, 360.0);
  if (rel < 0) rel += 360;
  const double span = std::min(d.EastRel, 360.0);
  const double lonMargin = std::min(rel, span - rel) * std::cos(p.Lat * kDeg);
  return std::min({p.Lat - d.South, d.North - p.Lat, lonMargin, 90 - std::fabs(p.Lat)});
}

class StageViews : public testing::TestWithParam<test::SphereView> {};

TEST_P(StageViews, FillsMatchTheSphereAndStayOnTheMap) {
  const MapDesign d = test::ViewDesign(GetParam());
  ASSERT_NE(d.Projection, 0) << "the view gives no map";
  const double width = d.XMax - d.XMin;
  SphereStage::Options options;
  options.Tolerance = width / 2000;
  const SphereStage stage(d, ResolveProjection(d), options);
  const Projector projector(d);
  const double slack = width * 1e-6;
  auto onMap = [&](const PlaneXY& p) {
    if (IsAzimuthal(d.Projection)) return std::hypot(p.X, p.Y) <= d.XMax + slack;
    return p.X >= d.XMin - slack && p.X <= d.XMax + slack && p.Y >= d.YMin - slack && p.Y <= d.YMax + slack;
  };

  // The water: the whole view, closed, on the map.
  const PlanePath outline = stage.Project(stage.Outline(), true);
  ASSERT_GE(outline.size(), 4u);
  for (const PlaneXY& p : outline) EXPECT_TRUE(onMap(p)) << p.X << " " << p.Y;

  for (const Shape& shape : Shapes(d)) {
    SCOPED_TRACE(shape.Name);
    const std::vector<PlanePath> area = stage.ProjectArea(shape.Rings);
    for (const PlanePath& ring : area) {
      for (size_t i = 0; i < ring.size(); ++i) {
        const PlaneXY& a = ring[i];
        const PlaneXY& b = ring[(i + 1) % ring.size()];
        ASSERT_TRUE(onMap(a)) << a.X << " " << a.Y;
        ASSERT_LE(std::hypot(b.X - a.X, b.Y - a.Y), width / 2) << "an edge across the map";
      }
    }
    for (const std::vector<LonLat>& ring : shape.Rings) {
      for (const ViewPath& piece : stage.VisibleLine(ring)) {
        const PlanePath line = stage.Project(piece, false);
        for (size_t i = 0; i + 1 < line.size(); ++i) {
          ASSERT_TRUE(onMap(line[i]));
          ASSERT_LE(std::hypot(line[i + 1].X - line[i].X, line[i + 1].Y - line[i].Y), width / 2);
        }
      }
    }
    int checked = 0, wrong = 0;
    for (double lat = -87; lat <= 87; lat += 4) {
      for (double lon = -178; lon < 180; lon += 4) {
        const LonLat p{lon, lat};
        // Near an azimuthal view's rim the map squeezes a degree into less
        // than the tolerance.
        const double rim = IsAzimuthal(d.Projection) ? 3.0 : 1.0;
        if (ShownMargin(d, p) < rim || shape.EdgeDistance(p) < 0.75) continue;
        double lonRel = std::fmod(lon - d.West, 360.0);
        if (lonRel < 0) lonRel += 360;
        const ProjectionResult r = projector.Project(lat, lonRel);
        if (r.Outcome != ProjectionOutcome::Projected) continue;
        ++checked;
        if (EvenOddInside(area, {r.X, r.Y}) != shape.Inside(p)) {
          if (++wrong <= 3) ADD_FAILURE() << "at " << lon << " " << lat << " the fill says " << !shape.Inside(p);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;
  }
}

// The areas made ready once (the screen's fills) fill in every view what
// the stage fills from the rings as given: each place on the same side, as
// long as it lies farther from the edge than the thinning may move it;
// whole, and thinned to a pixel of a screen 640 pixels wide.
TEST_P(StageViews, PreparedAreasFillWhatTheStageFills) {
  const MapDesign d = test::ViewDesign(GetParam());
  ASSERT_NE(d.Projection, 0) << "the view gives no map";
  const double width = d.XMax - d.XMin;
  SphereStage::Options options;
  options.Tolerance = width / 2000;
  const SphereStage stage(d, ResolveProjection(d), options);
  const Projector projector(d);
  ViewScale scale(stage);
  AreaScratch scratch;
  for (const Shape& shape : Shapes(d)) {
    const PreparedArea prepared = PrepareArea(shape.Rings);
    for (const double pixel : {0.0, width / 640}) {
      SCOPED_TRACE(shape.Name + (pixel > 0 ? " thinned" : " whole"));
      PlaneRings rings;
      ProjectPreparedArea(stage, scale, prepared, pixel, rings, scratch);
      std::vector<PlanePath> area;
      size_t begin = 0;
      for (const size_t end : rings.Ends) {
        area.emplace_back(rings.Points.begin() + ptrdiff_t(begin), rings.Points.begin() + ptrdiff_t(end));
        begin = end;
      }
      const double margin = 0.75 + (pixel > 0 ? kAreaDetailDegrees.back() : 0.0);
      int checked = 0, wrong = 0;
      for (double lat = -87; lat <= 87; lat += 4) {
        for (double lon = -178; lon < 180; lon += 4) {
          const LonLat p{lon, lat};
          const double rim = IsAzimuthal(d.Projection) ? 3.0 : 1.0;
          if (ShownMargin(d, p) < rim || shape.EdgeDistance(p) < margin) continue;
          double lonRel = std::fmod(lon - d.West, 360.0);
          if (lonRel < 0) lonRel += 360;
          const ProjectionResult r = projector.Project(lat, lonRel);
          if (r.Outcome != ProjectionOutcome::Projected) continue;
          ++checked;
          if (EvenOddInside(area, {r.X, r.Y}) != shape.Inside(p)) {
            if (++wrong <= 3) ADD_FAILURE() << "at " << lon << " " << lat << " the fill says " << !shape.Inside(p);
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "of " << checked;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, StageViews, testing::ValuesIn(test::SphereViews()),
                         [](const testing::TestParamInfo<test::SphereView>& info) { return info.param.Name; });

}  // namespace
}  // namespace klux
