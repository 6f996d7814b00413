// Every projection of PROJ's catalogue drawn whole with the world map, in four aspects, and read
// back as GIS tools read the files: the GeoTIFF's land and water agree with the map file's own land
// at pixels placed through its geotransform and PROJ, nothing is filled beyond the map's outline
// (nor, on an interrupted map, drawn in its gaps), no SVG segment crosses half the map, the GeoJSON
// is valid and cut at 180 degrees, every GeoPackage vertex comes back finite through PROJ and no
// line of an interrupted map joins two lobes. A few processes, each drawing the projections of its
// share of PROJ's list (a failure names the projection), the pictures small.
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <proj.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "platform/dos/dos_system.h"
#include "projection/catalogue.h"
#include "projection/map_projection.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "render/batch_render.h"
#include "support/land_mask.h"
#include "support/scratch_dir.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kEarthRadius = 6371000.0;
constexpr std::array<uint8_t, 3> kLand{0, 160, 0}, kWater{192, 192, 255};

// The pictures' width in pixels: small, so that the whole table stays
// quick; KLUX_CATALOGUE_WIDTH=1200 draws them at the size a user would.
int PictureWidth() {
  const char* text = std::getenv("KLUX_CATALOGUE_WIDTH");
  const int width = text ? std::atoi(text) : 0;
  return width >= 100 && width <= 4000 ? width : 360;
}

// The aspects every projection is drawn in: its normal aspect about three
// central meridians, and an oblique one.
struct Aspect {
  const char* Name;
  double Lon, Lat;
};
constexpr Aspect kAspects[] = {{"0", 0, 0}, {"150E", 150, 0}, {"90W", -90, 0}, {"45N30E", 30, 45}};

// PROJ's operations that are projections by their class words: the
// catalogue's candidates, named without measuring them (each test measures
// its own, and is skipped when that one is not in the catalogue).
std::vector<std::string> Candidates() {
  std::vector<std::string> names;
  for (const PJ_OPERATIONS* op = proj_list_operations(); op && op->id; ++op) {
    const std::string descr = op->descr ? *op->descr : "";
    const size_t line = descr.find('\n');
    if (line == std::string::npos) continue;
    const std::string words = descr.substr(line + 1, descr.find('\n', line + 1) - line - 1);
    if (words.find_first_not_of(" \t") == std::string::npos || words.find("Transformation") != std::string::npos)
      continue;
    names.push_back(op->id);
  }
  return names;
}

struct Dataset {
  explicit Dataset(const fs::path& path, unsigned flags) {
    GDALAllRegister();
    data.reset(GDALDataset::Open(path.string().c_str(), flags | GDAL_OF_READONLY));
  }
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  std::unique_ptr<GDALDataset, Close> data;
};

// A PROJ operation of the test's own, degrees in and metres out.
class Operation {
 public:
  explicit Operation(const std::string& definition) {
    context_ = proj_context_create();
    proj_log_level(context_, PJ_LOG_NONE);
    pj_ = proj_create(context_, definition.c_str());
  }
  ~Operation() {
    if (pj_) proj_destroy(pj_);
    proj_context_destroy(context_);
  }
  bool Ok() const { return pj_ != nullptr; }
  bool Forward(double lon, double lat, double& x, double& y) const {
    PJ_COORD c = proj_trans(pj_, PJ_FWD, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
    x = c.xy.x, y = c.xy.y;
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e12;
  }
  bool Inverse(double x, double y, double& lon, double& lat) const {
    PJ_COORD c = proj_trans(pj_, PJ_INV, proj_coord(x, y, 0, 0));
    lon = c.lp.lam / kDeg, lat = c.lp.phi / kDeg;
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lon) < 1e6;
  }

 private:
  PJ_CONTEXT* context_;
  PJ* pj_ = nullptr;
};

class QuietReport : public RenderReport {};

// The shares of PROJ's list the table is drawn in, one process each.
constexpr int kShares = 12;

class CatalogueMaps : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // PROJ says so of every pixel beyond the globe it is asked about.
    CPLPushErrorHandler(CPLQuietErrorHandler);
  }
  void TearDown() override { CPLPopErrorHandler(); }

  // The projection of PROJ's list to check next; false (and nothing to
  // check) when it is not in the catalogue.
  bool Open(const std::string& name) {
    std::shared_ptr<const CatalogueProjection> projection;
    if (!OpenCatalogueProjection(name, "", projection).empty()) return false;
    entry_ = projection->Entry();
    normal_ = std::make_unique<Operation>("+proj=" + entry_.Name + " +R=6371000 +units=m +no_defs");
    maskTransform_.clear();
    return normal_->Ok();
  }

  // Every check of the table, for the projection opened, in every aspect.
  void CheckEntry();

  // The default design's world map, every class drawn in yellow, with a
  // graticule of lines every 30 degrees, in the aspect.
  MapDesign Design(const Aspect& aspect) const {
    MapDesign d;
    SetDefaults(d, "C:\\");
    ApplySlotDrawingDefaults(d, 10);
    d.InputFileCount = 1;
    d.InputFiles[1].Color = 14;
    d.InputFiles[1].MwdbMask = 510;
    d.InputFiles[1].SymbolType = 1;
    d.GraticuleType = 3;
    d.LatSpacing = d.LonSpacing = 30;
    d.LatSpacingSec = d.LonSpacingSec = 30 * 3600;
    d.Catalogue = {entry_.Name, "", aspect.Lon, aspect.Lat};
    return d;
  }

  fs::path Render(const MapDesign& d, const Aspect& aspect, RenderFormat format, const char* extension, bool filled) {
    RenderRequest request;
    request.Format = format;
    request.OutputFile = dir_.Path(std::string(aspect.Name) + "." + extension);
    request.Width = PictureWidth();
    if (filled) request.Land = MapRgb{0, 160, 0}, request.Water = MapRgb{192, 192, 255};
    QuietReport report;
    const RenderResult r = RenderDesign(d, dos_, RenderDisplay{}, request, report);
    EXPECT_TRUE(r.Ok()) << aspect.Name << " " << extension << ": " << r.Error;
    return request.OutputFile;
  }

  // Whether a point of the view's frame lies a degree or more inside the
  // map: off its antimeridian and poles, its interruptions and its rim.
  bool WellInside(double lon, double lat) const {
    if (entry_.Shape == CatalogueShape::Cap) {
      const double c = std::acos(std::clamp(std::cos(lat * kDeg) * std::cos(lon * kDeg), -1.0, 1.0)) / kDeg;
      return c <= std::min(entry_.CapRadius, 179.75) - 1;
    }
    if (std::fabs(lon) > 179 || std::fabs(lat) > 89) return false;
    for (const Interruption& cut : entry_.Interruptions)
      if (std::fabs(lon - cut.Lon) < 1 && (cut.North ? lat > -1 : lat < 1)) return false;
    return true;
  }

  // The map's outline in the view's frame, closed, a point every tenth of
  // a degree, as PROJ's normal aspect draws it: the frame's turned globe is
  // what makes the aspect, so the outline is the same in every aspect.
  std::vector<std::pair<double, double>> Outline() const {
    std::vector<std::pair<double, double>> view;
    auto along = [&view](double lon0, double lat0, double lon1, double lat1) {
      const int steps = int(std::ceil(std::max(std::fabs(lon1 - lon0), std::fabs(lat1 - lat0)) * 10));
      for (int s = 0; s < std::max(steps, 1); ++s)
        view.push_back({lon0 + (lon1 - lon0) * s / std::max(steps, 1), lat0 + (lat1 - lat0) * s / std::max(steps, 1)});
    };
    if (entry_.Shape == CatalogueShape::Cap) {
      const double r = std::min(entry_.CapRadius, 179.75) * kDeg;
      for (int k = 0; k < 3600; ++k) {
        const double a = k * 0.1 * kDeg;
        view.push_back(
            {std::atan2(std::sin(r) * std::cos(a), std::cos(r)) / kDeg, std::asin(std::sin(r) * std::sin(a)) / kDeg});
      }
    } else {
      constexpr double e = 1e-9, w = -180 + e, east = 180 - e;
      std::vector<double> south, north;
      for (const Interruption& cut : entry_.Interruptions) (cut.North ? north : south).push_back(cut.Lon);
      std::sort(south.begin(), south.end());
      std::sort(north.begin(), north.end(), std::greater<double>());
      double lon = w;
      for (double cut : south) {
        along(lon, -90, cut - e, -90), along(cut - e, -90, cut - e, 0), along(cut + e, 0, cut + e, -90);
        lon = cut + e;
      }
      along(lon, -90, east, -90), along(east, -90, east, 90);
      lon = east;
      for (double cut : north) {
        along(lon, 90, cut + e, 90), along(cut + e, 90, cut + e, 0), along(cut - e, 0, cut - e, 90);
        lon = cut - e;
      }
      along(lon, 90, w, 90), along(w, 90, w, -90);
    }
    std::vector<std::pair<double, double>> plane;
    for (auto [lon, lat] : view) {
      double x, y;
      if (normal_->Forward(lon, lat, x, y)) plane.push_back({x, y});
    }
    return plane;
  }

  CatalogueEntry entry_;
  std::unique_ptr<Operation> normal_;
  // The outline's pixels for the pictures' geotransform.
  std::vector<double> maskTransform_;
  std::vector<uint8_t> fillMay_, inkMay_;
  // The views whose GeoJSON was checked: its cuts are the view's (its
  // shape, interruptions or cap, and aspect), whatever the projection.
  std::set<std::string> viewsChecked_;
  ScratchDir dir_;
  HostOptions options_;
  DosSystem dos_{options_, std::string(KLUX_SOURCE_DIR) + "/data", DosSettings{}};
};

// The pixels whose centres lie inside the map's outline (even-odd, row by
// row), dilated by `grow` pixels: where a map's fill may reach.
std::vector<uint8_t> OutlineMask(const std::vector<std::pair<double, double>>& outline, const double* t, int width,
                                 int height, int grow) {
  std::vector<uint8_t> inside(size_t(width) * height, 0);
  std::vector<std::pair<double, double>> pixels;
  for (auto [x, y] : outline) pixels.push_back({(x - t[0]) / t[1], (y - t[3]) / t[5]});
  std::vector<double> crossings;
  for (int row = 0; row < height; ++row) {
    const double y = row + 0.5;
    crossings.clear();
    for (size_t i = 0; i < pixels.size(); ++i) {
      const auto [ax, ay] = pixels[i];
      const auto [bx, by] = pixels[(i + 1) % pixels.size()];
      if ((ay <= y) != (by <= y)) crossings.push_back(ax + (y - ay) / (by - ay) * (bx - ax));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int column = std::max(0, int(std::ceil(crossings[k] - 0.5)));
           column < width && column + 0.5 <= crossings[k + 1]; ++column)
        inside[size_t(row) * width + column] = 1;
  }
  for (int g = 0; g < grow; ++g) {
    std::vector<uint8_t> next = inside;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c)
        if (inside[size_t(r) * width + c])
          for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
              const int rr = r + dr, cc = c + dc;
              if (rr >= 0 && rr < height && cc >= 0 && cc < width) next[size_t(rr) * width + cc] = 1;
            }
    inside.swap(next);
  }
  return inside;
}

// A closed polyline's edges filed by bands of the plane's rows, so that a
// point is tested against the few edges near it rather than against all of
// them: an outline has thousands, and an interrupted map's GeoPackage tens of
// thousands of segments to place.
class RingIndex {
 public:
  explicit RingIndex(const std::vector<std::pair<double, double>>& ring) : ring_(ring) {
    if (ring.empty()) return;
    auto [low, high] = std::minmax_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.second < b.second; });
    bottom_ = low->second;
    height_ = std::max(high->second - bottom_, 1e-9) / kBands;
    for (size_t i = 0; i < ring.size(); ++i) {
      const double ay = ring[i].second, by = ring[(i + 1) % ring.size()].second;
      for (int band = Band(std::min(ay, by)); band <= Band(std::max(ay, by)); ++band) bands_[size_t(band)].push_back(i);
    }
  }

  // Whether the point lies inside (even-odd).
  bool Inside(double x, double y) const {
    bool inside = false;
    for (size_t i : bands_[size_t(Band(y))]) {
      const auto [ax, ay] = ring_[i];
      const auto [bx, by] = ring_[(i + 1) % ring_.size()];
      if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay)) inside = !inside;
    }
    return inside;
  }

  // Whether some edge comes within `distance` of the point.
  bool Near(double x, double y, double distance) const {
    for (int band = Band(y - distance); band <= Band(y + distance); ++band) {
      for (size_t i : bands_[size_t(band)]) {
        const auto [ax, ay] = ring_[i];
        const auto [bx, by] = ring_[(i + 1) % ring_.size()];
        const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
        const double u = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        if (std::hypot(ax + u * dx - x, ay + u * dy - y) <= distance) return true;
      }
    }
    return false;
  }

 private:
  static constexpr int kBands = 1024;
  int Band(double y) const { return std::clamp(int(std::floor((y - bottom_) / height_)), 0, kBands - 1); }

  const std::vector<std::pair<double, double>>& ring_;
  double bottom_ = 0, height_ = 1;
  std::array<std::vector<size_t>, kBands> bands_;
};

TEST_P(CatalogueMaps, EveryProjectionDrawsTheWorldRightInEveryAspect) {
  const std::vector<std::string> names = Candidates();
  int checked = 0;
  for (size_t i = size_t(GetParam()); i < names.size(); i += kShares) {
    if (!Open(names[i])) continue;
    SCOPED_TRACE("projection " + names[i]);
    CheckEntry();
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

void CatalogueMaps::CheckEntry() {
  const std::vector<std::pair<double, double>> outline = Outline();
  ASSERT_GT(outline.size(), 100u);
  const RingIndex edges(outline);
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(std::string("aspect ") + aspect.Name);
    const MapDesign design = Design(aspect);

    // --- The GeoTIFF, filled.
    const fs::path tifPath = Render(design, aspect, RenderFormat::Tif, "tif", true);
    Dataset tif(tifPath, GDAL_OF_RASTER);
    ASSERT_TRUE(tif.data);
    OGRSpatialReference map(*tif.data->GetSpatialRef()), lonLat;
    map.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    lonLat.SetWellKnownGeogCS("WGS84");
    lonLat.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toLonLat(OGRCreateCoordinateTransformation(&map, &lonLat));
    std::unique_ptr<OGRCoordinateTransformation> toMap(OGRCreateCoordinateTransformation(&lonLat, &map));
    ASSERT_TRUE(toLonLat && toMap);
    double t[6], inverse[6];
    ASSERT_EQ(tif.data->GetGeoTransform(t), CE_None);
    ASSERT_TRUE(GDALInvGeoTransform(t, inverse));
    const int width = tif.data->GetRasterXSize(), height = tif.data->GetRasterYSize();
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    ASSERT_EQ(tif.data->RasterIO(GF_Read, 0, 0, width, height, rgb.data(), width, height, GDT_Byte, 3, nullptr, 3,
                                 3 * width, 1),
              CE_None);
    auto pixel = [&](int column, int row) { return &rgb[(size_t(row) * width + column) * 3]; };
    auto is = [](const uint8_t* p, const std::array<uint8_t, 3>& c) {
      return p[0] == c[0] && p[1] == c[1] && p[2] == c[2];
    };
    const std::array<uint8_t, 3> paper{pixel(0, 0)[0], pixel(0, 0)[1], pixel(0, 0)[2]};

    // Nothing filled more than a pixel beyond the outline; on an
    // interrupted map nothing drawn at all in its gaps.
    // The same pictures in every aspect: the outline's pixels are taken once.
    // A pixel the outline touches may be filled; one more beyond it, and
    // (for ink) two, is what "no more than a pixel outside" allows.
    const bool interrupted = !entry_.Interruptions.empty();
    if (std::vector<double>(t, t + 6) != maskTransform_) {
      maskTransform_.assign(t, t + 6);
      fillMay_ = OutlineMask(outline, t, width, height, 2);
      inkMay_ = interrupted ? OutlineMask(outline, t, width, height, 3) : fillMay_;
    }
    const std::vector<uint8_t>& fillMay = fillMay_;
    const std::vector<uint8_t>& inkMay = inkMay_;
    int beyond = 0, inGap = 0;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const uint8_t* p = pixel(column, row);
        const size_t at = size_t(row) * width + column;
        if ((is(p, kLand) || is(p, kWater)) && !fillMay[at] && ++beyond <= 3)
          ADD_FAILURE() << "filled beyond the outline at pixel " << column << ", " << row;
        if (interrupted && !is(p, paper) && !inkMay[at] && ++inGap <= 3)
          ADD_FAILURE() << "drawn in an interruption's gap at pixel " << column << ", " << row;
      }
    }
    EXPECT_EQ(beyond, 0);
    EXPECT_EQ(inGap, 0);

    // The fills against the map file's own land, a degree or more inside
    // the map: pixels placed through the geotransform and PROJ's inverse,
    // or (for a projection without one) places of the globe through its
    // forward.
    const double pixelMetres = std::fabs(t[1]);
    int compared = 0, wrong = 0;
    // `lonSpan` and `latSpan`: the degrees of longitude and latitude a
    // pixel spans there.
    auto compare = [&](const uint8_t* p, double lon, double lat, double lonSpan, double latSpan) {
      if (!is(p, kLand) && !is(p, kWater)) return;  // a line
      // Coasts within a pixel and a half are no test of the fill.
      auto cells = [](double degrees) { return int(std::min(std::ceil(degrees * 15), 1800.0)) + 2; };
      const int truth = test::Mask().At(lon, lat, cells(lonSpan), cells(latSpan));
      if (truth < 0) return;
      ++compared;
      if ((truth == 1) != is(p, kLand) && ++wrong <= 3)
        ADD_FAILURE() << lon << ", " << lat << " is " << (truth ? "land" : "water") << " but drawn otherwise";
    };
    if (entry_.HasInverse) {
      // The pixels well inside the map, then their places and their
      // neighbours' a pixel east and north through the file's reference
      // system, all at once.
      struct Sample {
        int Column, Row;
      };
      std::vector<Sample> samples;
      std::vector<double> xs, ys;
      for (int row = 1; row < height - 1; row += 2) {
        for (int column = 1; column < width - 1; column += 2) {
          const uint8_t* p = pixel(column, row);
          if (!is(p, kLand) && !is(p, kWater)) continue;
          const double x = t[0] + (column + 0.5) * t[1], y = t[3] + (row + 0.5) * t[5];
          double vlon, vlat, fx, fy;
          if (!normal_->Inverse(x, y, vlon, vlat) || !WellInside(vlon, vlat)) continue;
          if (!normal_->Forward(vlon, vlat, fx, fy) || std::hypot(fx - x, fy - y) > 0.5 * pixelMetres) continue;
          samples.push_back({column, row});
          xs.insert(xs.end(), {x, x + pixelMetres, x});
          ys.insert(ys.end(), {y, y, y + pixelMetres});
        }
      }
      std::vector<int> ok(xs.size(), 0);
      if (!xs.empty()) toLonLat->Transform(xs.size(), xs.data(), ys.data(), nullptr, ok.data());
      for (size_t k = 0; k < samples.size(); ++k) {
        const size_t i = 3 * k;
        if (!ok[i]) continue;
        double lonSpan = 5, latSpan = 5;
        if (ok[i + 1] && ok[i + 2]) {
          lonSpan = std::max(std::fabs(std::remainder(xs[i + 1] - xs[i], 360.0)),
                             std::fabs(std::remainder(xs[i + 2] - xs[i], 360.0)));
          latSpan = std::max(std::fabs(ys[i + 1] - ys[i]), std::fabs(ys[i + 2] - ys[i]));
        }
        compare(pixel(samples[k].Column, samples[k].Row), xs[i], ys[i], lonSpan, latSpan);
      }
    } else {
      for (double lat = -89.5; lat < 90; lat += 0.75) {
        for (double lon = -179.5; lon < 180; lon += 0.75) {
          double vlon = lon - aspect.Lon, vlat = lat;
          // The view's frame: the globe turned so that the aspect's centre
          // lies at 0, 0 with north up.
          {
            const double l = vlon * kDeg, p = vlat * kDeg, s = std::sin(aspect.Lat * kDeg),
                         c = std::cos(aspect.Lat * kDeg);
            const double X = std::cos(p) * std::cos(l), Y = std::cos(p) * std::sin(l), Z = std::sin(p);
            const double xt = X * c + Z * s, zt = Z * c - X * s;
            vlon = std::atan2(Y, xt) / kDeg, vlat = std::atan2(zt, std::hypot(xt, Y)) / kDeg;
          }
          if (!WellInside(vlon, vlat)) continue;
          // The place and its neighbours a tenth of a degree east and north
          // on the map: how many degrees of each a pixel spans there.
          int ok[3] = {0, 0, 0};
          double xs[3] = {lon, lon + 0.1, lon}, ys[3] = {lat, lat, lat + 0.1};
          if (!toMap->Transform(3, xs, ys, nullptr, ok) || !ok[0]) continue;
          const double column = inverse[0] + xs[0] * inverse[1] + ys[0] * inverse[2];
          const double row = inverse[3] + xs[0] * inverse[4] + ys[0] * inverse[5];
          if (column < 0 || row < 0 || column >= width || row >= height) continue;
          auto span = [&](int k) {
            const double pixels = ok[k] ? std::hypot(xs[k] - xs[0], ys[k] - ys[0]) / pixelMetres : 0;
            return pixels > 0 ? 0.1 / pixels : 5.0;
          };
          compare(pixel(int(column), int(row)), lon, lat, span(1), span(2));
        }
      }
    }
    EXPECT_GT(compared, 200);
    EXPECT_LE(wrong, compared / 100) << "of " << compared << " compared";

    // --- The SVG: no segment of a boundary file's lines longer than half
    // the map (the graticule, left out here, has straight lines drawn as
    // one segment: the equator, a flat pole).
    MapDesign placed = design;
    std::string error;
    const MapProjection projection = ResolveProjection(placed, &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(SetUpCatalogueDesign(placed, projection));
    const DisplayGeometry g = RenderDisplay{}.Geometry;
    ASSERT_TRUE(ApplyScreenMapping(placed, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight}));
    const double halfMap = placed.PageScale * (placed.XMax - placed.XMin) * PictureWidth() / kPageWidth / 2;
    {
      MapDesign linesOnly = design;
      linesOnly.GraticuleType = 5;
      // Read at once: a character at a time, it was a tenth of the table's time.
      std::ifstream in(Render(linesOnly, aspect, RenderFormat::Svg, "svg", false), std::ios::binary | std::ios::ate);
      std::string svg(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
      in.seekg(0);
      in.read(svg.data(), std::streamsize(svg.size()));
      ASSERT_TRUE(in) << "the SVG could not be read";
      // The page's size, from the root element.
      auto attribute = [&svg](const char* name) {
        const size_t at = svg.find(std::string(" ") + name + "=\"");
        return at == std::string::npos ? 0.0 : std::strtod(svg.c_str() + at + std::strlen(name) + 3, nullptr);
      };
      const double svgWidth = attribute("width"), svgHeight = attribute("height");
      int segments = 0, longest = 0;
      for (size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at)) {
        at += 4;
        const size_t end = svg.find('"', at);
        if (end == std::string::npos) break;
        const std::string d = svg.substr(at, end - at);
        at = end;
        double sx = 0, sy = 0, px = 0, py = 0;
        bool have = false;
        char command = 'M';
        const char* c = d.c_str();
        while (*c) {
          if (*c == ' ' || *c == ',') {
            ++c;
            continue;
          }
          if (std::isalpha(static_cast<unsigned char>(*c))) {
            command = *c++;
            if (command == 'Z' || command == 'z') {
              const bool border =
                  (sx == px && (sx == 0 || sx == svgWidth)) || (sy == py && (sy == 0 || sy == svgHeight));
              if (have && !border && std::hypot(sx - px, sy - py) > halfMap && ++longest <= 3)
                ADD_FAILURE() << "a closing segment of " << std::hypot(sx - px, sy - py) << " points";
              px = sx, py = sy;
            }
            continue;
          }
          char* end = nullptr;
          const double x = std::strtod(c, &end);
          if (end == c) break;
          c = end;
          while (*c == ' ' || *c == ',') ++c;
          const double y = std::strtod(c, &end);
          if (end == c) break;
          c = end;
          if (command == 'M') {
            sx = px = x, sy = py = y, have = true;
            command = 'L';
            continue;
          }
          ++segments;
          // The paper is a rectangle round the page.
          const bool border = (x == px && (x == 0 || x == svgWidth)) || (y == py && (y == 0 || y == svgHeight));
          if (have && !border && std::hypot(x - px, y - py) > halfMap && ++longest <= 3)
            ADD_FAILURE() << "a segment of " << std::hypot(x - px, y - py) << " points from " << px << ", " << py;
          px = x, py = y;
        }
      }
      EXPECT_EQ(longest, 0);
      EXPECT_GT(segments, 1000);
    }

    // --- GeoJSON: valid, cut at 180 degrees; once for each view, as the
    // longitudes and latitudes it holds are cut by the view alone.
    std::string view = std::to_string(int(entry_.Shape)) + " " + std::to_string(entry_.CapRadius) + " " + aspect.Name;
    for (const Interruption& cut : entry_.Interruptions)
      view += " " + std::to_string(cut.Lon) + (cut.North ? "N" : "S");
    if (viewsChecked_.insert(view).second) {
      Dataset json(Render(design, aspect, RenderFormat::GeoJson, "geojson", false), GDAL_OF_VECTOR);
      ASSERT_TRUE(json.data);
      int lines = 0, bad = 0;
      for (OGRLayer* layer : json.data->GetLayers()) {
        for (auto& feature : *layer) {
          const OGRGeometry* geometry = feature->GetGeometryRef();
          if (!geometry) continue;
          if (wkbFlatten(geometry->getGeometryType()) != wkbLineString) {
            if (!geometry->IsValid() && ++bad <= 3) ADD_FAILURE() << "invalid: " << geometry->exportToJson();
            continue;
          }
          // A line is valid (as GEOS has it) with two distinct points.
          const OGRLineString* line = geometry->toLineString();
          bool distinct = false;
          for (int i = 1; i < line->getNumPoints() && !distinct; ++i)
            distinct = line->getX(i) != line->getX(0) || line->getY(i) != line->getY(0);
          if (!distinct && ++bad <= 3) ADD_FAILURE() << "a line of one point: " << geometry->exportToJson();
          ++lines;
          for (int i = 0; i < line->getNumPoints(); ++i) {
            if ((std::fabs(line->getX(i)) > 180 || std::fabs(line->getY(i)) > 90) && ++bad <= 3)
              ADD_FAILURE() << "a point off the globe: " << line->getX(i) << ", " << line->getY(i);
            if (i > 0 && std::fabs(line->getX(i) - line->getX(i - 1)) > 180 && ++bad <= 3)
              ADD_FAILURE() << "an edge across 180 degrees at " << line->getX(i) << ", " << line->getY(i);
          }
        }
      }
      EXPECT_EQ(bad, 0);
      EXPECT_GT(lines, 1000);
    }

    // --- GeoPackage: every vertex finite through PROJ; no segment across
    // half the map, and on an interrupted map none across a gap.
    {
      Dataset gpkg(Render(design, aspect, RenderFormat::Gpkg, "gpkg", false), GDAL_OF_VECTOR);
      ASSERT_TRUE(gpkg.data);
      const double halfWidth = (placed.XMax - placed.XMin) * kEarthRadius / 2;
      // How far a resampled edge may stray from its curve: the export's
      // half pixel of a picture 2000 wide.
      const double chord = (placed.XMax - placed.XMin) * kEarthRadius / (2.0 * kDefaultPngWidth);
      int vertices = 0, bad = 0;
      for (OGRLayer* layer : gpkg.data->GetLayers()) {
        if (!layer->GetSpatialRef()) continue;
        OGRSpatialReference layerMap(*layer->GetSpatialRef());
        layerMap.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        std::unique_ptr<OGRCoordinateTransformation> back(OGRCreateCoordinateTransformation(&layerMap, &lonLat));
        ASSERT_TRUE(back);
        for (auto& feature : *layer) {
          const OGRGeometry* geometry = feature->GetGeometryRef();
          if (!geometry || wkbFlatten(geometry->getGeometryType()) != wkbLineString) continue;
          const OGRLineString* line = geometry->toLineString();
          const int n = line->getNumPoints();
          std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
          std::vector<int> ok(static_cast<size_t>(n), 1);
          for (int i = 0; i < n; ++i) {
            xs[size_t(i)] = line->getX(i), ys[size_t(i)] = line->getY(i);
            if (i == 0) continue;
            const double x0 = line->getX(i - 1), y0 = line->getY(i - 1), x1 = xs[size_t(i)], y1 = ys[size_t(i)];
            if (std::hypot(x1 - x0, y1 - y0) > halfWidth && ++bad <= 3) ADD_FAILURE() << "a segment across the map";
            if (interrupted) {
              // The middle of a segment lies on the map, or no further off
              // it than a chord of its edge: not in a gap between two lobes.
              double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, vlon, vlat, fx, fy;
              // Without PROJ's inverse (imoll's refuses a band of each lobe),
              // the outline tells.
              const bool on = entry_.HasInverse ? normal_->Inverse(mx, my, vlon, vlat) &&
                                                      normal_->Forward(vlon, vlat, fx, fy) &&
                                                      std::hypot(fx - mx, fy - my) < 1.0
                                                : edges.Inside(mx, my);
              if (!on && !edges.Near(mx, my, 3 * chord) && ++bad <= 3)
                ADD_FAILURE() << "a line joins two lobes at " << mx << ", " << my;
            }
          }
          if (entry_.HasInverse) back->Transform(n, xs.data(), ys.data(), nullptr, ok.data());
          for (int i = 0; i < n; ++i) {
            ++vertices;
            if (!(ok[size_t(i)] && std::isfinite(xs[size_t(i)]) && std::isfinite(ys[size_t(i)])) && ++bad <= 3)
              ADD_FAILURE() << "PROJ refuses " << line->getX(i) << ", " << line->getY(i);
          }
        }
      }
      EXPECT_EQ(bad, 0);
      EXPECT_GT(vertices, 10000);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueMaps, ::testing::Range(0, kShares));

}  // namespace
}  // namespace klux::testing
