// Tissot's indicatrices at the graticule's intersections: equal areas and circles where the projection
// keeps them, none where the scale has no bound, every ellipse inside the outline.
#include "sphere/distortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>

#include "support/sphere_views.h"

namespace klux {
namespace {

using K = ProjectionKind;

double Area(const PlanePath& ring) {
  double sum = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i)
    sum += ring[i].X * ring[(i + 1) % n].Y - ring[(i + 1) % n].X * ring[i].Y;
  return sum / 2;
}

// True when the point lies inside the closed ring, or within `slack` of it.
bool InsideOrNear(const PlanePath& ring, PlaneXY p, double slack) {
  bool inside = false;
  double nearest = INFINITY;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const PlaneXY& a = ring[i];
    const PlaneXY& b = ring[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
  }
  return inside || nearest <= slack;
}

// Every view of every projection, by name; the kinds that keep areas or
// angles.
const std::set<K> kEqualArea = {K::AlbersEqualArea, K::AzimuthalEqualArea, K::HammerEqualArea};
const std::set<K> kConformal = {K::Mercator, K::Stereographic, K::ConformalConic};

TEST(Indicatrices, EqualAreaOnesHaveOneAreaAndConformalOnesAreCircles) {
  for (const test::SphereView& view : test::SphereViews()) {
    SCOPED_TRACE(view.Name);
    const MapDesign d = test::ViewDesign(view);
    ASSERT_NE(d.Projection, 0);
    const SphereStage stage(d, ResolveProjection(d), {});
    const std::vector<Indicatrix> all = Indicatrices(stage);
    ASSERT_GE(all.size(), 4u) << view.Name;
    const double area = all[0].At.Area;
    for (const Indicatrix& i : all) {
      const std::string at =
          view.Name + " at " + std::to_string(i.Geographic.Lat) + ", " + std::to_string(i.Geographic.Lon);
      if (kEqualArea.count(view.Kind)) {
        EXPECT_NEAR(i.At.Area / area, 1.0, 1e-6) << at;
      }
      if (kConformal.count(view.Kind)) {
        EXPECT_NEAR(i.At.B / i.At.A, 1.0, 1e-6) << at;
      }
      EXPECT_GE(i.At.A, i.At.B) << at;
    }
  }
}

TEST(Indicatrices, EveryEllipseLiesInsideTheOutline) {
  for (const test::SphereView& view : test::SphereViews()) {
    SCOPED_TRACE(view.Name);
    const MapDesign d = test::ViewDesign(view);
    const SphereStage stage(d, ResolveProjection(d), {});
    const PlanePath outline = stage.Project(stage.Outline(), true);
    const double slack = 1e-9 * (d.XMax - d.XMin);
    const double radius = IndicatrixRadius(d);
    int clipped = 0;
    for (const Indicatrix& i : Indicatrices(stage)) {
      // A clipped ellipse has lost some of its area (a polygon of 16
      // points or more keeps 97 % of it).
      double area = 0;
      for (const PlanePath& ring : i.Rings) area += std::fabs(Area(ring));
      clipped += area < 0.95 * std::numbers::pi * i.At.A * i.At.B * radius * radius;
      for (const PlanePath& ring : i.Rings) {
        for (size_t k = 0; k < ring.size(); k += 3)
          ASSERT_TRUE(InsideOrNear(outline, ring[k], slack))
              << view.Name << ": the ellipse at " << i.Geographic.Lat << ", " << i.Geographic.Lon << " leaves the map";
      }
    }
    // Intersections on the map's edge are drawn in part: a map of the
    // whole globe has them on its cut, an azimuthal one on its rim.
    if (view.Name.find("Pacific") != std::string::npos) {
      EXPECT_GT(clipped, 0) << view.Name;
    }
  }
}

bool InsideEvenOdd(const std::vector<PlanePath>& rings, PlaneXY p) {
  bool inside = false;
  for (const PlanePath& ring : rings)
    if (ring.size() >= 3 && InsideOrNear(ring, p, -1)) inside = !inside;
  return inside;
}

// What each intersection should show, found without the clipping: its
// whole ellipse sampled on a grid, each sample kept when it lies inside the
// outline. An intersection whose ellipse reaches into the map gets an
// indicatrix (on the rim of an azimuthal map, its inner half), and the
// indicatrix covers the same samples, short of those a hair from an edge.
TEST(Indicatrices, EachShowsWhatOfItsEllipseLiesInsideTheOutline) {
  using test::Centre;
  std::vector<test::SphereView> views = test::SphereViews();
  // Azimuthal maps whose rim runs through intersections, or just past them.
  for (const char* range : {"090", "065", "060"})
    views.push_back(
        {std::string("StereographicNorthPole") + range, K::Stereographic, Centre("90", "N", "000", "E", range)});
  views.push_back({"AzimuthalEquidistantOblique120", K::AzimuthalEquidistant, Centre("40", "N", "030", "W", "120")});
  views.push_back({"OrthographicOblique85", K::Orthographic, Centre("20", "S", "100", "E", "085")});
  for (const test::SphereView& view : views) {
    SCOPED_TRACE(view.Name);
    const MapDesign d = test::ViewDesign(view);
    ASSERT_NE(d.Projection, 0) << view.Name;
    // The outline to a pixel of a small picture: fewer points to test.
    SphereStage::Options options;
    options.Tolerance = (d.XMax - d.XMin) / 500;
    const SphereStage stage(d, ResolveProjection(d), options);
    const std::vector<PlanePath> outline = {stage.Project(stage.Outline(), true)};
    const std::vector<Indicatrix> shown = Indicatrices(stage);
    const double radius = IndicatrixRadius(d);
    int rimIntersections = 0;
    for (const LonLat& at : GraticuleIntersections(stage)) {
      const std::optional<Distortion> distortion = DistortionAt(stage, at);
      PlaneXY centre;
      if (!distortion || !stage.ProjectView(at, centre)) continue;
      const LonLat g = stage.ToGeographic({at.Lon, at.Lat});
      const std::string where = view.Name + " at " + std::to_string(g.Lat) + ", " + std::to_string(g.Lon);
      const Indicatrix* found = nullptr;
      for (const Indicatrix& i : shown)
        if (i.Geographic.Lat == g.Lat && i.Geographic.Lon == g.Lon && !found) found = &i;
      // The ellipse: centre + r (cos t East + sin t North); a point is in it
      // when the inverse of [East North] takes it within r of the centre.
      const PlaneXY e = distortion->East, n = distortion->North;
      const double det = e.X * n.Y - n.X * e.Y;
      ASSERT_NE(det, 0.0) << where;
      const double reachX = radius * std::hypot(e.X, n.X), reachY = radius * std::hypot(e.Y, n.Y);
      // Away from the outline the ellipse is on the map whole, or off it:
      // its centre says which, and a few samples check what is drawn.
      bool nearEdge = false;
      for (size_t k = 0, size = outline[0].size(); k < size && !nearEdge; ++k) {
        const PlaneXY a = outline[0][k], b = outline[0][(k + 1) % size];
        nearEdge = std::max(a.X, b.X) >= centre.X - reachX && std::min(a.X, b.X) <= centre.X + reachX &&
                   std::max(a.Y, b.Y) >= centre.Y - reachY && std::min(a.Y, b.Y) <= centre.Y + reachY;
      }
      const bool onMap = InsideEvenOdd(outline, centre);
      const int grid = nearEdge ? 24 : 8;
      int inEllipse = 0, expected = 0, differ = 0;
      for (int row = 0; row < grid; ++row) {
        for (int column = 0; column < grid; ++column) {
          const PlaneXY p{centre.X + reachX * (2 * (column + 0.5) / grid - 1),
                          centre.Y + reachY * (2 * (row + 0.5) / grid - 1)};
          const double dx = p.X - centre.X, dy = p.Y - centre.Y;
          const double u = (n.Y * dx - n.X * dy) / det, v = (e.X * dy - e.Y * dx) / det;
          // Between the ellipse and its polygon (at least 16 points, which
          // keep within cos(pi / 16) of the circle they stand for) either
          // answer is right.
          const double rim = radius * std::cos(std::numbers::pi / 16);
          if (u * u + v * v > rim * rim) continue;
          ++inEllipse;
          const bool inside = nearEdge ? InsideEvenOdd(outline, p) : onMap;
          expected += inside;
          differ += inside != (found && InsideEvenOdd(found->Rings, p));
        }
      }
      if (expected < inEllipse) ++rimIntersections;
      if (expected * 50 > inEllipse) {
        EXPECT_TRUE(found) << where << ": no indicatrix, " << expected << " of " << inEllipse
                           << " samples of its ellipse on the map";
      }
      EXPECT_LE(differ, inEllipse / 20 + 2) << where << ": " << differ << " of " << inEllipse << " samples differ";
    }
    if (view.Name.rfind("StereographicNorthPole", 0) == 0) {
      EXPECT_GE(rimIntersections, 8) << view.Name;
    }
  }
}

// A pole drawn as a line has no ellipse; a pole that is a point of a
// smooth map has one, a circle at the centre of a polar azimuthal map.
TEST(Indicatrices, NoneWhereTheScaleHasNoBound) {
  for (const test::SphereView& view : test::SphereViews()) {
    const MapDesign d = test::ViewDesign(view);
    const SphereStage stage(d, ResolveProjection(d), {});
    bool pole = false;
    for (const Indicatrix& i : Indicatrices(stage)) pole = pole || std::fabs(i.Geographic.Lat) == 90.0;
    const bool poleIsLine = view.Kind == K::Equirectangular || view.Kind == K::Robinson ||
                            view.Kind == K::EquidistantConic || view.Kind == K::HammerEqualArea;
    const bool polarView = view.Name.find("Pole") != std::string::npos;
    if (poleIsLine) {
      EXPECT_FALSE(pole) << view.Name;
    }
    if (polarView) {
      EXPECT_TRUE(pole) << view.Name;
    }
  }
  // The vertical perspective's rim, where the scale across it falls to
  // nothing, has none either: every ellipse there is inside the horizon.
  const MapDesign d =
      test::ViewDesign({"Perspective", K::VerticalPerspective, test::Centre("00", "N", "000", "E", "090")});
  const SphereStage stage(d, ResolveProjection(d), {});
  EXPECT_FALSE(DistortionAt(stage, {stage.Region().Radius / 3.14159265358979323846 * 180.0, 0.0}));
}

// The circles are of one radius on the sphere, so that at true scale they
// keep apart: on the equator of an equirectangular map of 30-degree
// spacing, neighbours are 30 degrees apart and 2 * 0.35 * 30 wide.
TEST(Indicatrices, CirclesAtTrueScaleKeepApart) {
  const MapDesign d = test::ViewDesign(
      {"Plate", K::Equirectangular, test::Limits("60", "N", "60", "S", "180", "W", "180", "E", "030", "030")});
  ASSERT_NE(d.Projection, 0);
  const SphereStage stage(d, ResolveProjection(d), {});
  EXPECT_NEAR(IndicatrixRadius(d), 0.35 * 30 * 3.14159265358979323846 / 180, 1e-15);
  const std::vector<Indicatrix> all = Indicatrices(stage);
  // 5 parallels by 13 meridians, both edges included.
  EXPECT_EQ(all.size(), 65u);
  for (const Indicatrix& i : all) {
    if (i.Geographic.Lat != 0) continue;
    double xmin = INFINITY, xmax = -INFINITY;
    for (const PlaneXY& p : i.Rings[0]) xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
    const double width = xmax - xmin, spacing = 30 * 3.14159265358979323846 / 180;
    EXPECT_LT(width, spacing) << i.Geographic.Lon;
  }
}

// On a catalogue map the indicatrices stand where the graticule drawn round
// the globe crosses (its multiples of the spacing from 0, in the Earth's
// longitude and latitude, whatever the turn), each once, and on the cut of
// a map of the whole globe once on either edge.
TEST(Indicatrices, OnACatalogueMapAtTheDrawnGraticulesCrossingsEachOnce) {
  for (const test::SphereView& v : test::CatalogueViews()) {
    SCOPED_TRACE(v.Name);
    MapDesign d = test::ViewDesign(v);
    ASSERT_NE(d.Projection, 0);
    d.LatSpacing = 20, d.LonSpacing = 45;
    const SphereStage stage(d, ResolveProjection(d), {});
    std::set<std::pair<double, double>> seen;
    int edges = 0;
    for (const LonLat& view : GraticuleIntersections(stage)) {
      const LonLat g = stage.ToGeographic({view.Lon, view.Lat});
      EXPECT_NEAR(std::remainder(g.Lat, 20.0), 0, 1e-9) << g.Lat;
      if (std::fabs(g.Lat) < 90 - 1e-9) {
        EXPECT_NEAR(std::remainder(g.Lon, 45.0), 0, 1e-9) << g.Lon;
      }
      EXPECT_TRUE(seen.insert({std::round(view.Lon * 1e6), std::round(view.Lat * 1e6)}).second)
          << g.Lat << ", " << g.Lon;
      edges += std::fabs(std::fabs(view.Lon) - 180) < 1e-3;
    }
    // Normal aspects about 0 have 180 degrees on both edges, the nine
    // parallels' crossings on each.
    const bool cutAt180 = !stage.Turned() && v.Catalogue.CentralMeridian == 0 && v.Catalogue.Name != "ortho";
    if (cutAt180) {
      EXPECT_EQ(edges, 18);
    }
    EXPECT_GT(seen.size(), 20u);
  }
}

}  // namespace
}  // namespace klux
