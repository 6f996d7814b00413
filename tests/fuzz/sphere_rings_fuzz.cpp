// The sphere stage on random rings and lines (and the rings made ready for
// the screen's fills): self-crossing, round a pole,
// along the antimeridian, with repeated points and points past the poles.
// Every view must come back with finite points on the map and no edge
// across it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "fuzz_input.h"
#include "graticule/convert_limits.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "sphere/prepared_areas.h"
#include "sphere/sphere_stage.h"

namespace {

// A coordinate that the fuzzer can put on the awkward places: the poles,
// the antimeridian, a repeat of the last one.
double Coordinate(klux::fuzz::FuzzInput& in, double last, double limit) {
  const uint8_t kind = in.Byte();
  switch (kind % 8) {
    case 0: return limit;
    case 1: return -limit;
    case 2: return last;
    case 3: return last + (in.Byte() - 128) * 1e-9;
    default: return (int16_t(in.Byte() << 8 | in.Byte())) / 32768.0 * limit * 1.05;
  }
}

klux::MapDesign Design(klux::fuzz::FuzzInput& in) {
  static const klux::ProjectionKind kinds[] = {klux::ProjectionKind::Mercator,
                                               klux::ProjectionKind::Equirectangular,
                                               klux::ProjectionKind::EquidistantConic,
                                               klux::ProjectionKind::ConformalConic,
                                               klux::ProjectionKind::AlbersEqualArea,
                                               klux::ProjectionKind::HammerEqualArea,
                                               klux::ProjectionKind::Robinson,
                                               klux::ProjectionKind::Gnomonic,
                                               klux::ProjectionKind::Stereographic,
                                               klux::ProjectionKind::Orthographic,
                                               klux::ProjectionKind::VerticalPerspective,
                                               klux::ProjectionKind::AzimuthalEquidistant,
                                               klux::ProjectionKind::AzimuthalEqualArea};
  klux::MapDesign d;
  klux::SetDefaults(d);
  d.Projection = int16_t(kinds[in.Byte() % 13]);
  d.ProjectionTitle = std::string(klux::ProjectionTitleOf(d.Projection));
  klux::ApplyFirstChoiceDefaults(d);
  if (in.Bool()) {
    // A centre and range, or limits about another central meridian.
    static const char* const lats[] = {"00", "35", "64", "75", "90"};
    static const char* const lons[] = {"000", "019", "100", "150", "180"};
    d.ParamText[23] = lats[in.Byte() % 5];
    d.ParamText[26] = in.Bool() ? "N" : "S";
    d.ParamText[27] = lons[in.Byte() % 5];
    d.ParamText[30] = in.Bool() ? "E" : "W";
    d.ParamText[12] = "030", d.ParamText[15] = "W", d.ParamText[16] = "030", d.ParamText[19] = "W";
    d.ParamText[20] = "030";
  }
  if (klux::ConvertLimits(d) != klux::kGridOk) return {};
  if (klux::UsesStandardParallels(d.Projection)) klux::DefaultStandardParallels(d);
  if (!klux::SetUpProjection(d) || !klux::ApplyScreenMapping(d, klux::MapAreaGeometry{})) return {};
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const klux::MapDesign d = Design(in);
  if (d.Projection == 0 || !(d.XMax > d.XMin)) return 0;
  const double width = d.XMax - d.XMin;
  klux::SphereStage::Options options;
  options.Tolerance = width / 500;
  options.RimMargin = in.Bool() ? 1e-7 : 0;
  const klux::SphereStage stage(d, klux::ResolveProjection(d), options);
  std::vector<std::vector<klux::LonLat>> rings(1 + in.Byte() % 3);
  for (auto& ring : rings) {
    const size_t n = in.Byte() % 64;
    klux::LonLat last;
    for (size_t i = 0; i < n; ++i) {
      last = {Coordinate(in, last.Lon, 180), Coordinate(in, last.Lat, 90)};
      ring.push_back(last);
    }
  }
  const double slack = width * 1e-3;
  // How near the segment from p to q passes the map's centre.
  auto centreDistance = [](const klux::PlaneXY& p, const klux::PlaneXY& q) {
    const double dx = q.X - p.X, dy = q.Y - p.Y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(-(p.X * dx + p.Y * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.X + t * dx, p.Y + t * dy);
  };
  // `straightDiameters`: the rings made ready for the screen's fills keep an
  // edge that is straight on the map as one edge. On an azimuthal map a great
  // circle through the centre is such a line, across the whole disc; the
  // stage's own paths resample it, but it is no stripe.
  auto check = [&](const std::vector<klux::PlanePath>& paths, bool closed, bool straightDiameters = false) {
    for (const klux::PlanePath& path : paths) {
      for (size_t i = 0; i < path.size(); ++i) {
        const klux::PlaneXY& p = path[i];
        KLUX_FUZZ_CHECK(std::isfinite(p.X) && std::isfinite(p.Y));
        if (klux::IsAzimuthal(d.Projection)) KLUX_FUZZ_CHECK(std::hypot(p.X, p.Y) <= d.XMax + slack);
        else KLUX_FUZZ_CHECK(p.X >= d.XMin - slack && p.X <= d.XMax + slack);
        if (i + 1 < path.size() || closed) {
          const klux::PlaneXY& q = path[(i + 1) % path.size()];
          const bool diameter = straightDiameters && klux::IsAzimuthal(d.Projection) && centreDistance(p, q) <= slack;
          KLUX_FUZZ_CHECK(diameter || std::hypot(q.X - p.X, q.Y - p.Y) <= width / 2 + slack);
        }
      }
    }
  };
  check(stage.ProjectArea(rings), true);
  for (const auto& ring : rings)
    for (const klux::ViewPath& piece : stage.VisibleLine(ring)) check({stage.Project(piece, false)}, false);
  // The same rings made ready for the screen's fills, whole and thinned.
  const klux::PreparedArea prepared = klux::PrepareArea(rings);
  klux::ViewScale scale(stage);
  klux::AreaScratch scratch;
  for (const double units : {0.0, width / 640, width / 50}) {
    klux::PlaneRings out;
    klux::ProjectPreparedArea(stage, scale, prepared, units, out, scratch);
    std::vector<klux::PlanePath> paths;
    size_t begin = 0;
    for (const size_t end : out.Ends) {
      KLUX_FUZZ_CHECK(end >= begin + 3 && end <= out.Points.size());
      paths.emplace_back(out.Points.begin() + ptrdiff_t(begin), out.Points.begin() + ptrdiff_t(end));
      begin = end;
    }
    check(paths, true, true);
  }
  return 0;
}
