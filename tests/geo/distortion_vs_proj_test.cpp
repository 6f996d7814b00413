// The distortion the program computes from its own projection's derivatives, against PROJ's proj_factors,
// at points inside every view of every projection: one loop over a list of views, failing by name.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <string>
#include <vector>

#include "projection/design_crs.h"
#include "projection/map_projection.h"
#include "projection/projection_list.h"
#include "projection/projection_record.h"
#include "sphere/distortion.h"
#include "support/sphere_views.h"

namespace klux {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr int kPointsPerView = 50;

double Relative(double ours, double theirs) { return std::fabs(ours - theirs) / std::max(std::fabs(theirs), 1e-300); }

// Points of the view's frame spread over its region (a fixed sequence, the
// same in every run), well inside its edge and off the poles, where the
// program has a derivative.
std::vector<LonLat> PointsInside(const SphereStage& stage) {
  std::vector<LonLat> out;
  const ClipRegion& region = stage.Region();
  const bool circle = region.Kind == ClipRegion::Shape::Circle;
  const CentredFrame frame(region.Centre);
  // A low-discrepancy walk over the region's own parameters.
  for (int i = 1; i < 4000 && int(out.size()) < kPointsPerView; ++i) {
    const double u = std::fmod(i * 0.6180339887498949, 1.0), v = std::fmod(i * 0.7548776662466927, 1.0);
    LonLat p;
    if (circle) {
      const LonLat q = frame.At(region.Radius * 0.97 * std::sqrt(v), 2 * 3.14159265358979323846 * u);
      p = {q.Lon, q.Lat};
    } else {
      p = {region.West + (region.East - region.West) * (0.005 + 0.99 * u),
           region.South + (region.North - region.South) * (0.005 + 0.99 * v)};
    }
    if (std::fabs(p.Lat) > 89.0) continue;
    if (!DistortionAt(stage, p)) continue;
    out.push_back(p);
  }
  return out;
}

struct Pj {
  PJ_CONTEXT* context = proj_context_create();
  PJ* p = nullptr;
  explicit Pj(const std::string& definition) {
    proj_log_level(context, PJ_LOG_NONE);
    p = proj_create(context, definition.c_str());
  }
  ~Pj() {
    if (p) proj_destroy(p);
    proj_context_destroy(context);
  }
};

// The views the test loops over: every projection in the aspects its
// dialogs allow (polar, oblique, equatorial; moved and across the date
// line), and projections of PROJ's catalogue (turned, moved, interrupted, a
// cap), by name.
std::vector<test::SphereView> ViewsOfEveryProjection() {
  std::vector<test::SphereView> views = test::SphereViews();
  for (test::SphereView& v : test::CatalogueViews()) views.push_back(std::move(v));
  return views;
}

TEST(DistortionVsProj, EveryViewAgreesWithProjFactorsAt50Points) {
  for (const test::SphereView& view : ViewsOfEveryProjection()) {
    SCOPED_TRACE(view.Name);
    const MapDesign d = test::ViewDesign(view);
    ASSERT_NE(d.Projection, 0) << view.Name;
    const MapProjection projection = ResolveProjection(d);
    ASSERT_TRUE(projection.Known()) << view.Name;
    const ProjectionRecord* record = projection.Record();
    const SphereStage stage(d, projection, {});
    const std::vector<LonLat> points = PointsInside(stage);
    ASSERT_EQ(int(points.size()), kPointsPerView) << view.Name;
    // Where the drawn formula is not PROJ's (Robinson's polynomial against
    // PROJ's table), the program's own scale ratios are the reference.
    const bool own = record && record->ProjDifference > 0;
    Pj pj(DesignProjString(d));
    ASSERT_TRUE(own || pj.p) << view.Name << ": " << DesignProjString(d);
    int failures = 0;
    for (const LonLat& p : points) {
      const Distortion ours = *DistortionAt(stage, p);
      const LonLat g = stage.ToGeographic({p.Lon, p.Lat});
      const std::string at = view.Name + " at " + std::to_string(g.Lat) + ", " + std::to_string(g.Lon);
      if (own) {
        const double lonRel = p.Lon + d.CentralMeridianRel;
        const ScaleFactors s = record->ScaleRatios(d, p.Lat, lonRel, std::cos(p.Lat * kDeg), std::sin(p.Lat * kDeg));
        EXPECT_LE(Relative(ours.H, s.H), 1e-6) << at << " h";
        EXPECT_LE(Relative(ours.K, s.K), 1e-6) << at << " k";
        EXPECT_LE(Relative(ours.Area, s.Area), 1e-6) << at << " areal scale";
        continue;
      }
      const PJ_FACTORS f = proj_factors(pj.p, proj_coord(std::remainder(g.Lon, 360.0) * kDeg, g.Lat * kDeg, 0, 0));
      ASSERT_EQ(proj_errno(pj.p), 0) << at;
      const double checks[][2] = {{ours.A, f.tissot_semimajor},
                                  {ours.B, f.tissot_semiminor},
                                  {ours.Area, f.areal_scale},
                                  {ours.H, f.meridional_scale},
                                  {ours.K, f.parallel_scale}};
      const char* names[] = {"a", "b", "areal scale", "h", "k"};
      for (size_t i = 0; i < std::size(checks); ++i) {
        const bool ok = Relative(checks[i][0], checks[i][1]) <= 1e-6;
        failures += !ok;
        EXPECT_TRUE(ok) << at << " " << names[i] << ": " << checks[i][0] << " against PROJ's " << checks[i][1];
      }
      // PROJ's angle is in radians. Near a point without distortion both
      // are rounding noise (PROJ's some 2e-8, of its own differences),
      // where a relative difference means nothing: below a tenth of a
      // radian the difference is taken relative to that.
      const double omega = ours.AngleDegrees * kDeg;
      const bool ok = std::fabs(omega - f.angular_distortion) <= 1e-6 * std::max(f.angular_distortion, 0.1);
      failures += !ok;
      EXPECT_TRUE(ok) << at << " angular distortion: " << omega << " against PROJ's " << f.angular_distortion;
      if (failures > 10) {
        ADD_FAILURE() << view.Name << ": no more points after ten differences";
        break;
      }
    }
  }
}

}  // namespace
}  // namespace klux
