// The forward formulas against textbook forms and worked examples, per group, and the pen
// states of hidden, undefined and out-of-range points.
#include "projection/project_point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"
#include "projection/projection_list.h"
#include "projection/projection_reference.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

using reference::Rad;

// The tolerance for results against closed forms. Looser checks give their own tolerance where the
// rounding of tan or a published table needs more room.
constexpr double kTol = 1e-9;

// The longitude span is 0 to 360 relative, with the central meridian at 180 relative, so lonRel
// 180 is the centre and 0 and 360 are its antimeridian. A squared range radius of 1e6 lets no
// point fall outside the range.
MapDesign Design(int16_t projection) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = projection;
  d.WestRel = 0.0;
  d.EastRel = 360.0;
  d.CentralMeridianRel = 180.0;
  d.RangeRadiusSq = 1e6;  // no range limit unless a test sets one
  return d;
}

TEST(Cylindrical, MercatorAgainstInverseGudermannian) {
  // For code 1, x is the relative longitude in radians counted from the western limit, and y is
  // asinh(tan lat). Y gets 1e-8 because at 89.9 degrees tan is near 573, and its rounding grows
  // with it.
  MapDesign d = Design(1);
  const double points[][2] = {{0, 0}, {45, 10}, {-60, 200}, {80, 359}, {-80, 0.5}, {89.9, 90}};
  for (const auto& p : points) {
    ProjectionResult r = Project(d, p[0], p[1]);
    ASSERT_EQ(r.Outcome, ProjectionOutcome::Projected);
    EXPECT_NEAR(r.X, Rad(p[1]), kTol) << p[0];
    EXPECT_NEAR(r.Y, std::asinh(std::tan(Rad(p[0]))), 1e-8) << p[0];
  }
  // The origin is the western limit, not the central meridian.
  ProjectionResult origin = Project(d, 0, 0);
  EXPECT_EQ(origin.X, 0.0);
  EXPECT_NEAR(origin.Y, 0.0, 1e-11);  // the short pi leaves tan(pi/4) a hair above 1
  // This is the other textbook form of the same y, log tan(45 + lat/2). For lat 45 the angle is
  // 67.5 degrees, and it must agree with asinh(tan 45) to within a few ulps.
  EXPECT_DOUBLE_EQ(Project(d, 45, 0).Y, std::log(std::tan(67.5 * HALFDEG * 2.0)));
}

TEST(Cylindrical, EquirectangularScalesByTheStandardParallel) {
  // For code 2, x is the longitude in radians times StdCos, and y is the latitude in radians,
  // untouched by the parallel. At lonRel 90 that gives pi/2 · cos 30 = 1.36035, and at lonRel 360
  // the full width 2pi · cos 30.
  MapDesign d = Design(2);
  d.StdCos = std::cos(Rad(30));
  ProjectionResult r = Project(d, 45, 90);
  EXPECT_NEAR(r.X, 1.3603495231756633, kTol);  // pi/2 * cos 30
  EXPECT_NEAR(r.Y, 0.7853981633974483, kTol);  // pi/4
  EXPECT_NEAR(Project(d, -90, 360).X, 2 * reference::kPi * std::cos(Rad(30)), kTol);
}

// The three conics against the textbook forms, with the sample cone of the
// standard worked examples (parallels 29.5 and 45.5, or 33 and 45, centre
// 23 N, point 35 N at 21 degrees east of the central meridian).
struct ConicCase {
  int16_t projection;
  double std1, std2;
};

// SetUpProjection derives the cone constants that Project reads (ConeN, ConeRho0 and the rest), so
// it must run after the parallels and limits are set and before any point is projected.
// EXPECT_TRUE records a failed set-up without stopping the test.
MapDesign ConicDesign(const ConicCase& c) {
  MapDesign d = Design(c.projection);
  d.StdNorth = c.std2;  // the northern parallel
  d.StdSouth = c.std1;
  d.CenterLat = 23.0;
  d.North = 50.0;
  d.South = 20.0;
  d.EastRel = 60.0;
  d.CentralMeridianRel = 30.0;
  EXPECT_TRUE(SetUpProjection(d));
  return d;
}

// This is an independent statement of the three cones: code 6 equidistant, code 7 conformal, and
// otherwise the Albers equal-area cone. It gives x = rho sin(n·dLon) and y = rho0 - rho
// cos(n·dLon), so the origin is the centre latitude p0 on the central meridian, and dLon is
// counted from that meridian.
reference::Xy TextbookConic(int16_t projection, double p1, double p2, double p0, double lat,
                            double dLon) {
  using reference::kPi;
  double f1 = Rad(p1), f2 = Rad(p2), f0 = Rad(p0), f = Rad(lat);
  double n, rho, rho0;
  if (projection == 6) {
    n = (std::cos(f1) - std::cos(f2)) / (f2 - f1);
    double G = std::cos(f1) / n + f1;
    rho = G - f;
    rho0 = G - f0;
  } else if (projection == 7) {
    auto t = [&](double x) { return std::tan(kPi / 4 + x / 2); };
    n = std::log(std::cos(f1) / std::cos(f2)) / std::log(t(f2) / t(f1));
    double F = std::cos(f1) * std::pow(t(f1), n) / n;
    rho = F / std::pow(t(f), n);
    rho0 = F / std::pow(t(f0), n);
  } else {
    n = (std::sin(f1) + std::sin(f2)) / 2;
    double C = std::cos(f1) * std::cos(f1) + 2 * n * std::sin(f1);
    rho = std::sqrt(C - 2 * n * std::sin(f)) / n;
    rho0 = std::sqrt(C - 2 * n * std::sin(f0)) / n;
  }
  double theta = n * Rad(dLon);
  return {rho * std::sin(theta), rho0 - rho * std::cos(theta)};
}

TEST(Conic, AgainstTextbookFormulas) {
  const ConicCase cases[] = {{6, 29.5, 45.5}, {7, 33, 45}, {8, 29.5, 45.5}};
  // Several points lie outside the 20 to 50 N band, including -10 and 70. This checks that the
  // formulas hold beyond the map's limits, not just inside them.
  const double points[][2] = {{35, 21}, {20, -30}, {50, 30}, {23, 0}, {-10, 5}, {70, -25}};
  for (const auto& c : cases) {
    MapDesign d = ConicDesign(c);
    for (const auto& p : points) {
      ProjectionResult r = Project(d, p[0], d.CentralMeridianRel + p[1]);
      ASSERT_EQ(r.Outcome, ProjectionOutcome::Projected) << c.projection;
      reference::Xy e = TextbookConic(c.projection, c.std1, c.std2, 23.0, p[0], p[1]);
      EXPECT_NEAR(r.X, e.x, kTol) << c.projection << " at " << p[0] << "," << p[1];
      EXPECT_NEAR(r.Y, e.y, kTol) << c.projection << " at " << p[0] << "," << p[1];
    }
  }
}

TEST(Conic, WorkedExampleValues) {
  // The published sphere example (R = 1) for the Lambert cone, and the x of
  // the Albers one.
  MapDesign albers = ConicDesign({8, 29.5, 45.5});
  // The point is 35 N, 21 degrees east of the central meridian. A tolerance of 5e-7 fits published
  // values given to seven decimals.
  ProjectionResult a = Project(albers, 35, albers.CentralMeridianRel + 21);
  EXPECT_NEAR(a.X, 0.2952720, 5e-7);
  MapDesign lambert = ConicDesign({7, 33, 45});
  ProjectionResult l = Project(lambert, 35, lambert.CentralMeridianRel + 21);
  EXPECT_NEAR(l.X, 0.2966785, 5e-7);
  EXPECT_NEAR(l.Y, 0.2462112, 5e-7);
}

// For the equidistant cone rho = G - lat, so the latitude EquidistantG that SetUpProjection stores
// has rho 0. It must land on the apex: x = 0 and y = ConeRho0.
TEST(Conic, EquidistantApexAtLatitudeG) {
  MapDesign d = Design(6);
  d.StdNorth = 60;
  d.StdSouth = 30;
  d.North = 70;
  d.South = 20;
  d.EastRel = 100;
  d.CentralMeridianRel = 50;
  d.CenterLat = 45;
  ASSERT_TRUE(SetUpProjection(d));
  ProjectionResult r = Project(d, d.EquidistantG, 80);
  EXPECT_NEAR(r.X, 0.0, 1e-12);
  EXPECT_NEAR(r.Y, d.ConeRho0, 1e-12);
}

// With n > 0 the conformal cone's apex is the north pole, where rho is 0. There x must be exactly
// 0 and y exactly ConeRho0, with no infinity from tan(45 + lat/2).
TEST(Conic, ConformalPoles) {
  MapDesign d = ConicDesign({7, 33, 45});
  ASSERT_GT(d.ConeN, 0.0);
  ProjectionResult apex = Project(d, 90, 10);
  ASSERT_EQ(apex.Outcome, ProjectionOutcome::Projected);
  EXPECT_EQ(apex.X, 0.0);
  EXPECT_EQ(apex.Y, d.ConeRho0);
  // A latitude a rounding short of the apex (as a cut at the antimeridian
  // makes it) is the apex, though tan(45 + lat / 2) rounds past its pole.
  for (double lat : {std::nextafter(90.0, 0.0), 89.999999999998906, 90 - 1e-12, 90 - 1e-9}) {
    ProjectionResult nearApex = Project(d, lat, 10);
    ASSERT_EQ(nearApex.Outcome, ProjectionOutcome::Projected) << lat;
    EXPECT_NEAR(nearApex.X, 0.0, 1e-6) << lat;
    EXPECT_NEAR(nearApex.Y, d.ConeRho0, 1e-6) << lat;
  }

  // At the south pole the conformal cone's rho has no finite value. ProjectPoint must return false
  // and leave the coordinates and the pen state exactly as they were.
  PointState point;
  point.ProjX = 1.25;
  point.ProjY = -3.5;
  point.PenState = kPenDraw;
  point.PointLat = -90;
  point.PointLonRel = 10;
  EXPECT_FALSE(ProjectPoint(d, point));
  EXPECT_EQ(point.ProjX, 1.25);
  EXPECT_EQ(point.ProjY, -3.5);
  EXPECT_EQ(point.PenState, kPenDraw);
}

// Code 12 is checked as the equal-area azimuthal of the point with its longitude halved, in a
// frame centred at (0, 0), with x doubled. For example, p[1] = 179 goes in as 89.5 degrees and
// comes out at twice that frame's x.
TEST(World, HammerIsTheStretchedEquatorialEqualArea) {
  MapDesign d = Design(12);
  const double points[][2] = {{0, 0}, {30, 60}, {-45, -120}, {80, 179}, {-10, -179.5}, {60, 10}};
  for (const auto& p : points) {
    ProjectionResult r = Project(d, p[0], 180 + p[1]);
    reference::Frame f = reference::InCentreFrame(p[0], p[1] / 2, 0, 0);
    reference::Xy e = reference::Azimuthal(f, [](double c) { return 2 * std::sin(c / 2); });
    EXPECT_NEAR(r.X, 2 * e.x, kTol) << p[0] << "," << p[1];
    EXPECT_NEAR(r.Y, e.y, kTol) << p[0] << "," << p[1];
  }
}

TEST(World, RobinsonFollowsItsTable) {
  // Robinson's published lengths of the parallels (X) and their distances
  // from the equator (Y); the polynomial fits them to a few 1e-4.
  const double table[][3] = {{0, 1.0000, 0.0000},  {10, 0.9954, 0.1240}, {20, 0.9822, 0.2480},
                             {30, 0.9600, 0.3720}, {40, 0.9216, 0.4958}, {50, 0.8679, 0.6176},
                             {60, 0.7986, 0.7346}, {70, 0.7186, 0.8435}, {80, 0.6213, 0.9394},
                             {90, 0.5322, 1.0000}};
  // Lengths are scaled by 0.8487 and distances by 1.3523. lonRel 270 is 90 degrees east of the
  // centre, so the expected x is pi/2 · length · 0.8487. The southern mirror point must give
  // exactly the negated x and y.
  MapDesign d = Design(16);
  for (const auto& row : table) {
    ProjectionResult r = Project(d, row[0], 180 + 90);
    EXPECT_NEAR(r.X, reference::kPi / 2 * row[1] * 0.8487, 3e-3) << row[0];
    EXPECT_NEAR(r.Y, row[2] * 1.3523, 2e-3) << row[0];
    ProjectionResult south = Project(d, -row[0], 180 - 90);
    EXPECT_EQ(south.Y, -r.Y);
    EXPECT_EQ(south.X, -r.X);
  }
  // lonRel 360 is 180 degrees from the central meridian, so on the equator x is pi times the
  // factor, and y must be exactly 0.
  ProjectionResult edge = Project(d, 0, 360);
  EXPECT_DOUBLE_EQ(edge.X, 180 * DEG * 0.8486999869346619);
  EXPECT_EQ(edge.Y, 0.0);
}

struct AzimuthalCase {
  int16_t projection;
  double (*rho)(double c);
};

// Each code is paired with its radial law rho(c) of the angular distance c from the centre.
// reference::Azimuthal places the point at that radius along its azimuth in the centre's frame.
TEST(Azimuthal, RadialLawsInTheCentresFrame) {
  constexpr double P = 1.0 + 35840.0 / 6371.0;
  const AzimuthalCase cases[] = {
      {26, [](double c) { return std::tan(c); }},
      {27, [](double c) { return 2 * std::tan(c / 2); }},
      {28, [](double c) { return std::sin(c); }},
      {29, [](double c) { return (P - 1) * std::sin(c) / (P - std::cos(c)); }},
      {30, [](double c) { return c; }},
      {31, [](double c) { return 2 * std::sin(c / 2); }},
  };
  const double centres[][2] = {{40, 180}, {-25, 100}, {0, 180}, {75, 200}};
  const double offsets[][2] = {{10, 5}, {-20, 30}, {35, -40}, {0, 0.5}, {-5, -60}};
  for (const auto& c : cases) {
    for (const auto& centre : centres) {
      MapDesign d = Design(c.projection);
      d.PerspectiveP = P;
      d.CenterLat = centre[0];
      d.CentralMeridianRel = centre[1];
      for (const auto& o : offsets) {
        double lat = centre[0] + o[0];
        // Offsets past the pole are folded back into range, so 75 + 35 = 110 becomes 70.
        if (lat > 90) lat = 180 - lat;
        double lonRel = centre[1] + o[1];
        reference::Frame f = reference::InCentreFrame(lat, lonRel, centre[0], centre[1]);
        ProjectionResult r = Project(d, lat, lonRel);
        // Code 29's points where f.centre is below 1/P lie past the horizon. They must come out
        // Hidden, and no radius is checked for them.
        if (c.projection == 29 && f.centre < 1 / P) {
          EXPECT_EQ(r.Outcome, ProjectionOutcome::Hidden);
          continue;
        }
        ASSERT_EQ(r.Outcome, ProjectionOutcome::Projected) << c.projection;
        reference::Xy e = reference::Azimuthal(f, c.rho);
        EXPECT_NEAR(r.X, e.x, 1e-8) << c.projection << " centre " << centre[0] << " at " << lat;
        EXPECT_NEAR(r.Y, e.y, 1e-8) << c.projection << " centre " << centre[0] << " at " << lat;
      }
    }
  }
}

// With the centre at lat 0, lonRel 180, a lonRel of 270 is 90 degrees away and 0 or 360 is the
// antipode. Code 29's horizon lies near 81 degrees, so 265 (85 away) is hidden and 250 (70 away)
// is projected.
TEST(Azimuthal, HiddenSide) {
  struct Case {
    int16_t projection;
    double lat, lonRel;
    ProjectionOutcome expected;
  } cases[] = {
      {26, 0, 270, ProjectionOutcome::Hidden},      // 90 degrees away: cos c = 0
      {26, 0, 260, ProjectionOutcome::Projected},
      {27, 0, 0, ProjectionOutcome::Hidden},        // antipode
      {27, 0, 10, ProjectionOutcome::Projected},
      {28, 0, 300, ProjectionOutcome::Hidden},
      {29, 0, 265, ProjectionOutcome::Hidden},      // beyond the horizon at 81 degrees
      {29, 0, 250, ProjectionOutcome::Projected},
      {30, 0, 0, ProjectionOutcome::Hidden},        // antipode
      {30, 0, 0.001, ProjectionOutcome::Projected},
      {31, 0, 0, ProjectionOutcome::Hidden},
      {31, 0, 360, ProjectionOutcome::Hidden},
  };
  for (const auto& c : cases) {
    MapDesign d = Design(c.projection);
    d.CenterLat = 0;
    d.PerspectiveP = 1.0 + 35840.0 / 6371.0;
    EXPECT_EQ(Project(d, c.lat, c.lonRel).Outcome, c.expected) << c.projection << " " << c.lonRel;
  }
}

TEST(Azimuthal, OrthographicHorizonTolerance) {
  MapDesign d = Design(28);
  d.CenterLat = 0;
  // This turns a wanted cos c into the lonRel that far east of the centre at 180.
  auto lonForCosC = [&](double cosC) { return 180 + std::acos(cosC) / DEG; };
  // The orthographic hides a point only once cos c falls below a small negative tolerance. A value
  // of -0.5e-8 still projects and -2e-8 is hidden, so that tolerance lies between them.
  EXPECT_EQ(Project(d, 0, lonForCosC(-0.5e-8)).Outcome, ProjectionOutcome::Projected);
  EXPECT_EQ(Project(d, 0, lonForCosC(-2e-8)).Outcome, ProjectionOutcome::Hidden);
}

TEST(Azimuthal, EquidistantCentreAndQuadrant) {
  MapDesign d = Design(30);
  d.CenterLat = 0;
  ProjectionResult centre = Project(d, 0, 180);
  EXPECT_EQ(centre.X, 0.0);
  EXPECT_EQ(centre.Y, 0.0);
  ProjectionResult quadrant = Project(d, 0, 270);
  EXPECT_NEAR(quadrant.X, 2 * QUARTER, 1e-12);
  EXPECT_NEAR(quadrant.Y, 0.0, 1e-12);
  // Beyond the quadrant the angle comes out of the second half circle.
  ProjectionResult far = Project(d, 0, 320);
  EXPECT_NEAR(far.X, Rad(140), 1e-9);
}

TEST(Azimuthal, RangeCircle) {
  MapDesign d = Design(28);
  d.CenterLat = 0;
  // Squared radius 0.25 means a range radius of 0.5. lonRel 200 is 20 degrees away, giving x = sin
  // 20 = 0.342, which is inside. lonRel 240 is 60 degrees away, giving x = sin 60 = 0.866, which
  // is outside.
  d.RangeRadiusSq = 0.25;
  // The fields in order are PointLat, PointLonRel, ProjX, ProjY and PenState.
  PointState inside{0, 200, 0, 0, kPenDraw};
  EXPECT_TRUE(ProjectPoint(d, inside));
  EXPECT_EQ(inside.PenState, kPenDraw);

  PointState outside{0, 240, 0, 0, kPenDraw};
  EXPECT_FALSE(ProjectPoint(d, outside));
  EXPECT_EQ(outside.PenState, kPenOutside);
  EXPECT_NEAR(outside.ProjX, std::sin(Rad(60)), 1e-9);  // computed all the same

  // Exactly on the circle is inside, whatever the rounding.
  d.RangeRadiusSq = std::pow(std::sin(Rad(60)), 2);
  PointState edge{0, 240, 0, 0, kPenMove};
  EXPECT_TRUE(ProjectPoint(d, edge));
}

TEST(ProjectPointState, HiddenSetsPenStateAndKeepsCoordinates) {
  MapDesign d = Design(27);
  d.CenterLat = 0;
  // Code 27 at lonRel 0 is the centre's antipode, which must be hidden. The pen becomes kPenHidden
  // while ProjX and ProjY keep 7 and 8.
  PointState p{0, 0, 7.0, 8.0, kPenMove};
  EXPECT_FALSE(ProjectPoint(d, p));
  EXPECT_EQ(p.PenState, kPenHidden);
  EXPECT_EQ(p.ProjX, 7.0);
  EXPECT_EQ(p.ProjY, 8.0);
}

TEST(ProjectPointState, UndefinedPointsBreakTheLine) {
  MapDesign mercator = Design(1);
  // Mercator's y is infinite at the pole. The point is hidden, and the earlier ProjX stays.
  PointState pole{90, 10, 1.0, 2.0, kPenDraw};
  EXPECT_FALSE(ProjectPoint(mercator, pole));
  EXPECT_EQ(pole.PenState, kPenHidden);
  EXPECT_EQ(pole.ProjX, 1.0);

  MapDesign albers = ConicDesign({8, 29.5, 45.5});
  // Setting AlbersC after set-up makes C - 2n sin(lat) negative. With n = (sin 29.5 + sin 45.5) /
  // 2 = 0.603, at 80 N 2n sin 80 = 1.19, which is more than 0.1.
  albers.AlbersC = 0.1;  // a radicand that goes negative in the north
  PointState north{80, 30, 0, 0, kPenDraw};
  EXPECT_FALSE(ProjectPoint(albers, north));
  EXPECT_EQ(north.PenState, kPenHidden);
}

// Every projection on a grid of awkward points: poles, antipodes, the
// hidden hemisphere, the edges of the longitude range. Nothing may come out
// infinite or NaN.
TEST(Safety, NoInfiniteOrNanCoordinates) {
  // The latitudes and longitudes sit on, a rounding from, or 1e-7 from the poles, the equator, the
  // centre and both edges. Centres run from pole to pole.
  const int16_t codes[] = {1, 2, 6, 7, 8, 12, 16, 26, 27, 28, 29, 30, 31};
  const double lats[] = {-90, -89.9999999, -45, -1e-12, 0, 1e-12, 45, 89.9999999, 90};
  const double lons[] = {0, 1e-12, 90, 179.9999999, 180, 180.0000001, 270, 359.9999999, 360};
  const double centres[] = {-90, -45, 0, 45, 90};
  for (int16_t code : codes) {
    for (double centre : centres) {
      MapDesign d = Design(code);
      d.StdNorth = 60;
      d.StdSouth = 30;
      d.StdCos = 0.5;
      d.North = 80;
      d.South = -80;
      // A cone centred on its pole at infinity has no set-up; conics keep a
      // mid-latitude centre.
      d.CenterLat = IsConic(code) ? 45 : centre;
      d.PerspectiveP = 1.0 + 35840.0 / 6371.0;
      // Only the conics are set up here. The other codes read StdCos, CenterLat and PerspectiveP
      // as given.
      if (IsConic(code)) {
        ASSERT_TRUE(SetUpProjection(d)) << code;
      }
      for (double lat : lats) {
        for (double lon : lons) {
          ProjectionResult r = Project(d, lat, lon);
          // Only Projected and OutsideRange results carry coordinates meant for use, since an
          // out-of-range point is still computed. Hidden and Undefined results are not checked for
          // finiteness.
          if (r.Outcome == ProjectionOutcome::Projected ||
              r.Outcome == ProjectionOutcome::OutsideRange) {
            EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y))
                << code << " centre " << centre << " at " << lat << "," << lon;
          }
        }
      }
      // A NaN latitude or an infinite longitude must give Undefined for every code, as must code
      // 99, which is not in the list.
      EXPECT_EQ(Project(d, std::nan(""), 10).Outcome, ProjectionOutcome::Undefined);
      EXPECT_EQ(Project(d, 10, INFINITY).Outcome, ProjectionOutcome::Undefined);
    }
  }
  MapDesign unknown = Design(99);
  EXPECT_EQ(Project(unknown, 0, 0).Outcome, ProjectionOutcome::Undefined);
}

}  // namespace
}  // namespace klux
