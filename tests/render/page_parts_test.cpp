// The parts around a rendered map measured as a GIS user would: each label's anchor, taken
// through the PNG's own world file, lies within a pixel of where PROJ puts its line's crossing with
// the frame; no two labels meet and none leaves the picture, whose ink lies in the parts' boxes;
// the scale bar is as long as PROJ's map makes its distance along its line; and the map itself is
// the same pixels as without the parts. The views are a table that takes any projection the stage
// draws.
#include "render/page_parts.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos/dos_system.h"
#include "projection/design_crs.h"
#include "projection/project_point.h"
#include "projection/screen_mapping.h"
#include "render/batch_render.h"
#include "support/scratch_dir.h"
#include "support/sphere_views.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

const test::SphereView& View(const std::string& name) { return test::ViewNamed(name); }

// A PNG read back: its size and its pixels as 0xRRGGBB.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)] & 0xFFFFFF; }
};
Picture ReadPicture(const std::string& path) {
  Picture p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.Width = cairo_image_surface_get_width(s), p.Height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    p.Pixels.reserve(size_t(p.Width) * size_t(p.Height));
    for (int y = 0; y < p.Height; ++y)
      for (int x = 0; x < p.Width; ++x) p.Pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  }
  cairo_surface_destroy(s);
  return p;
}

// The world file's six terms: pixel centres to projected metres.
struct WorldFile {
  double A = 0, D = 0, B = 0, E = 0, C = 0, F = 0;
  // The metres at a position of the picture (pixel corners at whole numbers).
  void Metres(double px, double py, double& x, double& y) const {
    x = C + A * (px - 0.5) + B * (py - 0.5);
    y = F + D * (px - 0.5) + E * (py - 0.5);
  }
  void Pixel(double x, double y, double& px, double& py) const {
    px = (x - C) / A + 0.5;
    py = (y - F) / E + 0.5;
  }
};
WorldFile ReadWorldFile(const std::string& path) {
  std::ifstream in(path);
  WorldFile w;
  in >> w.A >> w.D >> w.B >> w.E >> w.C >> w.F;
  return w;
}

// PROJ's operation of the design's own PROJ string.
class Proj {
 public:
  explicit Proj(const MapDesign& d) {
    context_ = proj_context_create();
    proj_log_level(context_, PJ_LOG_NONE);
    op_ = proj_create(context_, DesignProjString(d).c_str());
  }
  ~Proj() {
    if (op_) proj_destroy(op_);
    proj_context_destroy(context_);
  }
  bool Ok() const { return op_ != nullptr; }
  bool Forward(double lon, double lat, double& x, double& y) const {
    const PJ_COORD out = proj_trans(op_, PJ_FWD, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
    x = out.xy.x, y = out.xy.y;
    return std::isfinite(x) && std::isfinite(y);
  }

 private:
  PJ_CONTEXT* context_ = nullptr;
  PJ* op_ = nullptr;
};

// Where a line of the design's graticule meets the frame, on the sphere:
// the box's edges at the design's limits, or the clip circle about the
// centre (its radius as the view draws it).
std::vector<LonLat> TrueCrossings(const MapDesign& d, const ClipRegion& region, bool meridian, double value) {
  std::vector<LonLat> out;
  if (region.Kind == ClipRegion::Shape::Box) {
    // A hair inside, where the edge is the antimeridian: PROJ may put the
    // antimeridian itself on either side.
    const double west = d.West + 1e-7, east = d.West + d.EastRel - 1e-7;
    // A meridian on the antimeridian is on both edges.
    if (meridian)
      for (double lon : {value - 1e-7, value + 1e-7}) out.insert(out.end(), {{lon, d.South}, {lon, d.North}});
    else out = {{west, value}, {east, value}};
    return out;
  }
  const double pc = d.CenterLat * kDeg, lc = d.CenterLon * kDeg, r = region.Radius;
  if (meridian) {
    const double a = std::cos(pc) * std::cos(value * kDeg - lc), b = std::sin(pc);
    const double h = std::hypot(a, b);
    if (std::fabs(std::cos(r) / h) <= 1)
      for (double s : {-1.0, 1.0}) {
        const double phi = std::remainder(std::atan2(b, a) + s * std::acos(std::cos(r) / h), 2 * std::numbers::pi);
        if (std::fabs(phi) <= std::numbers::pi / 2 + 1e-12) out.push_back({value, phi / kDeg});
      }
  } else {
    const double p = value * kDeg;
    const double c = (std::cos(r) - std::sin(p) * std::sin(pc)) / (std::cos(p) * std::cos(pc));
    if (std::fabs(c) <= 1)
      for (double s : {-1.0, 1.0}) out.push_back({(lc + s * std::acos(c)) / kDeg, value});
  }
  return out;
}

class SilentReport : public RenderReport {
 public:
  void Warning(const std::string& text) override { warnings.push_back(text); }
  std::vector<std::string> warnings;
};

class PagePartsRender : public ::testing::Test {
 protected:
  PagePartsRender() : dos_(HostOptions{}, dir_.Root().string(), DosSettings{}) {}

  // Renders the design into a PNG with its world file; the layout the
  // render made, laid out again for the test.
  std::string Render(MapDesign d, int width, const std::string& name, PageLayout* layout = nullptr) {
    RenderRequest request;
    request.Format = RenderFormat::Png;
    request.OutputFile = dir_.Path(name + ".png");
    request.Width = width;
    request.Paper = PaperScheme::White;
    const RenderResult r = RenderDesign(d, dos_, RenderDisplay{}, request, report_);
    EXPECT_TRUE(r.Ok()) << r.Error;
    if (layout) {
      d.MapScale = 1 / (d.XMax - d.XMin);
      const DisplayGeometry& g = RenderDisplay{}.Geometry;
      ApplyScreenMapping(d, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight});
      *layout = PictureParts(d, dos_, RenderDisplay{}, request, report_).Layout();
    }
    return request.OutputFile;
  }

  testing::ScratchDir dir_;
  DosSystem dos_;
  SilentReport report_;
};

// The views of every frame shape; each at the widths the goals name, the
// rest of the table at the default width. A projection the stage draws
// comes in as a line of the table.
struct PlacementCase {
  std::string View;
  int Width;
};
std::vector<PlacementCase> PlacementCases() {
  const char* named[] = {
      "ROBINSONPacific",         // a Pacific-centred world outline
      "STEREOGRAPHICNorthPole",  // a polar stereographic circle
      "ConformalConicBering",    // a conformal conic across 180
      "NORMALMERCATORBand",      // a rectangle
      "HAMMEREQUALAREAPacific",  // a world outline whose poles are points
      "OrthographicIceland",     // an oblique hemisphere
  };
  std::vector<PlacementCase> cases;
  for (const char* view : named)
    for (int width : {600, 2000, 6000}) cases.push_back({view, width});
  for (const test::SphereView& v : test::SphereViews())
    if (std::none_of(std::begin(named), std::end(named), [&](const char* n) { return v.Name == n; }))
      cases.push_back({v.Name, 2000});
  return cases;
}

class PlacedParts : public PagePartsRender, public ::testing::WithParamInterface<PlacementCase> {};

// Through the PNG's own world file, each label's anchor lies within a pixel
// of PROJ's crossing of its line with the frame (where the drawing's formula
// is not PROJ's, Robinson's polynomial against PROJ's table, within a pixel
// of the formula's and within their stated difference of PROJ's). No two
// labels meet, every part lies on the picture, each label's box holds ink,
// and every pixel of ink in the margins belongs to a part.
TEST_P(PlacedParts, AnchorsOnTheirCrossingsApartOnThePictureInkedWhereLaidOut) {
  const PlacementCase& c = GetParam();
  MapDesign d = test::ViewDesign(View(c.View));
  ASSERT_NE(d.Projection, 0);
  d.Parts = PageParts{true, ScaleBarUnit::Kilometres, false, "A title \xF8"};
  const Proj proj(d);
  ASSERT_TRUE(proj.Ok());
  const SphereStage stage(d, ResolveProjection(d), SphereStage::Options{});
  const int width = c.Width;
  PageLayout layout;
  const Picture picture = ReadPicture(Render(d, width, "placed", &layout));
  ASSERT_GT(picture.Width, 0);
  const WorldFile world = ReadWorldFile(dir_.Path("placed.pgw"));
  const double scale = width / kPageWidth;
  ASSERT_EQ(picture.Width, int(CanvasSizeFor(RenderFormat::Png, width, layout.Margins).Width));
  ASSERT_EQ(picture.Height, int(CanvasSizeFor(RenderFormat::Png, width, layout.Margins).Height));
  ASSERT_FALSE(layout.Labels.empty());

  const double allowance = 1 + DesignProjDifference(d) * kEarthRadiusMetres / world.A;
  double farthest = 0;
  for (const PageLabel& label : layout.Labels) {
    const double px = (label.AnchorX + layout.Margins.Left) * scale;
    const double py = (kPageHeight + layout.Margins.Top - label.AnchorY) * scale;
    double best = INFINITY, bestOwn = INFINITY;
    for (const LonLat& at : TrueCrossings(d, stage.Region(), label.Crossing.Meridian, label.Crossing.Value)) {
      double x, y, qx, qy;
      if (proj.Forward(at.Lon, at.Lat, x, y)) {
        world.Pixel(x, y, qx, qy);
        best = std::min(best, std::hypot(qx - px, qy - py));
      }
      // The drawing's own formula.
      const double lonRel = std::remainder(at.Lon - CentralMeridianDegrees(d), 360.0) + d.CentralMeridianRel;
      const ProjectionResult own = Project(d, std::clamp(at.Lat, -90.0, 90.0), lonRel);
      if (own.Outcome == ProjectionOutcome::Projected || own.Outcome == ProjectionOutcome::OutsideRange) {
        world.Pixel(own.X * kEarthRadiusMetres, own.Y * kEarthRadiusMetres, qx, qy);
        bestOwn = std::min(bestOwn, std::hypot(qx - px, qy - py));
      }
    }
    EXPECT_LE(best, allowance) << label.Text.Utf8;
    EXPECT_LE(bestOwn, 1.0) << label.Text.Utf8;
    farthest = std::max(farthest, best);
  }
  RecordProperty("FarthestFromProjPixels", std::to_string(farthest));

  // Part boxes in pixels: left, top, right, bottom.
  struct PixelBox {
    double L, T, R, B;
  };
  auto pixels = [&](const PageBox& b) {
    return PixelBox{(b.Left + layout.Margins.Left) * scale, (kPageHeight + layout.Margins.Top - b.Top) * scale,
                    (b.Right + layout.Margins.Left) * scale, (kPageHeight + layout.Margins.Top - b.Bottom) * scale};
  };
  std::vector<PixelBox> boxes;
  for (const PageLabel& l : layout.Labels) boxes.push_back(pixels(l.Text.Box));
  const size_t labels = boxes.size();
  if (layout.Title) boxes.push_back(pixels(layout.Title->Box));
  for (const PartText& t : layout.Notes) boxes.push_back(pixels(t.Box));
  ASSERT_TRUE(layout.ScaleBar);
  for (const PartText& t : layout.ScaleBar->Ticks) boxes.push_back(pixels(t.Box));
  boxes.push_back(pixels(layout.ScaleBar->Sentence.Box));
  boxes.push_back(pixels(layout.ScaleBar->Bar.Grown(1.6)));  // its outline's half width
  for (size_t i = 0; i < labels; ++i)
    for (size_t k = i + 1; k < boxes.size(); ++k) {
      const PixelBox &a = boxes[i], &b = boxes[k];
      EXPECT_FALSE(a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B) << i << " meets " << k;
    }
  for (const PixelBox& b : boxes) {
    EXPECT_GE(b.L, 0);
    EXPECT_GE(b.T, 0);
    EXPECT_LE(b.R, picture.Width);
    EXPECT_LE(b.B, picture.Height);
  }
  const uint32_t paper = 0xFFFFFF;
  for (size_t i = 0; i < labels; ++i) {
    int ink = 0;
    for (int y = std::max(0, int(boxes[i].T)); y < std::min(picture.Height, int(std::ceil(boxes[i].B))); ++y)
      for (int x = std::max(0, int(boxes[i].L)); x < std::min(picture.Width, int(std::ceil(boxes[i].R))); ++x)
        ink += picture.At(x, y) != paper;
    EXPECT_GT(ink, 0) << "label " << i;
  }
  // Outside the page of the map, ink only in the parts' boxes (a pixel of
  // antialiasing around them); the map's lines on the page's edge, cut
  // there without the margins, reach half their width across it, and the
  // page's whole units may place the map's edge a unit past it.
  const int reach = int(std::ceil(1.8 * scale)) + 1;
  const int left = int(std::lround(layout.Margins.Left * scale)) - reach;
  const int top = int(std::lround(layout.Margins.Top * scale)) - reach;
  const int pageWide = width + 2 * reach, pageHigh = int(std::round(width * kPageHeight / kPageWidth)) + 2 * reach;
  int stray = 0;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      if (x >= left && x < left + pageWide && y >= top && y < top + pageHigh) {
        x = left + pageWide - 1;
        continue;
      }
      if (picture.At(x, y) == paper) continue;
      const bool inPart = std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) {
        return x + 1 >= b.L - 1 && x <= b.R + 1 && y + 1 >= b.T - 1 && y <= b.B + 1;
      });
      stray += !inPart;
    }
  EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(Views, PlacedParts, ::testing::ValuesIn(PlacementCases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           return info.param.View + "At" + std::to_string(info.param.Width);
                         });

// The map is the same pixels with the parts as without, moved by the
// margins: only the parts' boxes differ.
TEST_F(PagePartsRender, TheMapIsTheSamePixelsWithThePartsAround) {
  for (const char* name : {"ROBINSONPacific", "STEREOGRAPHICNorthPole", "ConformalConicBering"}) {
    SCOPED_TRACE(name);
    MapDesign d = test::ViewDesign(View(name));
    const Picture plain = ReadPicture(Render(d, 1200, "plain"));
    d.Parts = PageParts{true, ScaleBarUnit::Miles, false, "Title"};
    PageLayout layout;
    const Picture parts = ReadPicture(Render(d, 1200, "parts", &layout));
    ASSERT_TRUE(layout.Margins.Any());
    const double scale = 1200 / kPageWidth;
    std::vector<PageBox> boxes;
    for (const PageLabel& l : layout.Labels) boxes.push_back(l.Text.Box);
    if (layout.Title) boxes.push_back(layout.Title->Box);
    for (const PartText& t : layout.Notes) boxes.push_back(t.Box);
    for (const PartText& t : layout.ScaleBar->Ticks) boxes.push_back(t.Box);
    boxes.push_back(layout.ScaleBar->Sentence.Box);
    boxes.push_back(layout.ScaleBar->Bar);
    const int dx = int(std::lround(layout.Margins.Left * scale)), dy = int(std::lround(layout.Margins.Top * scale));
    int differ = 0;
    for (int y = 0; y < plain.Height; ++y)
      for (int x = 0; x < plain.Width; ++x) {
        const double pageX = (x + 0.5) / scale, pageY = kPageHeight - (y + 0.5) / scale;
        const bool inPart = std::any_of(boxes.begin(), boxes.end(), [&](const PageBox& b) {
          const PageBox near = b.Grown(2 / scale);
          return pageX >= near.Left && pageX <= near.Right && pageY >= near.Bottom && pageY <= near.Top;
        });
        if (!inPart) differ += plain.At(x, y) != parts.At(x + dx, y + dy);
      }
    EXPECT_EQ(differ, 0);
  }
}

// The bar is as long as PROJ's map makes its distance along its stated
// line: along a parallel, outward from an azimuthal centre, eastward from
// a point.
TEST_F(PagePartsRender, TheBarIsTheMapsLengthOfItsDistanceAlongItsLine) {
  const char* views[] = {"ConformalConicBering",    "NORMALMERCATORBand",
                         "ROBINSONPacific",         "EQUIRECTANGULARBand",
                         "STEREOGRAPHICNorthPole",  "AZIMUTHALEQUALAREAOblique",
                         "HAMMEREQUALAREAProposed", "ALBERSEQUALAREAAcrossTheDateLine",
                         "GNOMONICEquator"};
  for (const char* name : views) {
    for (ScaleBarUnit unit : {ScaleBarUnit::Kilometres, ScaleBarUnit::Miles}) {
      SCOPED_TRACE(std::string(name) + (unit == ScaleBarUnit::Miles ? " mi" : " km"));
      MapDesign d = test::ViewDesign(View(name));
      d.Parts.ScaleBar = unit;
      PageLayout layout;
      Render(d, 2000, "bar", &layout);
      const WorldFile world = ReadWorldFile(dir_.Path("bar.pgw"));
      ASSERT_TRUE(layout.ScaleBar);
      const ScaleBarLayout& bar = *layout.ScaleBar;
      const double barPixels = bar.Bar.Width() * 2000 / kPageWidth;
      const double metres = bar.Plan.Distance * (unit == ScaleBarUnit::Miles ? 1609.344 : 1000.0);
      const double arc = metres / kEarthRadiusMetres;
      const Proj proj(d);
      // The stated line, a thousand points along it.
      std::vector<std::vector<LonLat>> lines;
      const ScaleLine& line = bar.Plan.Line;
      const std::string sentence = Cp437ToUtf8(line.Sentence);
      if (line.LineKind == ScaleLine::Kind::Centre) {
        EXPECT_EQ(sentence.find("Scale true at the centre"), 0u);
        // Outward from the centre northward and eastward: the same length.
        // Outward from the centre northward and eastward (from a pole,
        // along two meridians a quarter turn apart): the same length.
        const double p1 = line.Point.Lat * kDeg, l1 = line.Point.Lon * kDeg;
        const double centre[3] = {std::cos(p1) * std::cos(l1), std::cos(p1) * std::sin(l1), std::sin(p1)};
        const double east[3] = {-std::sin(l1), std::cos(l1), 0};
        const double north[3] = {-std::sin(p1) * std::cos(l1), -std::sin(p1) * std::sin(l1), std::cos(p1)};
        for (double azimuth : {0.0, 90.0}) {
          std::vector<LonLat>& l = lines.emplace_back();
          const double az = azimuth * kDeg;
          for (int i = 0; i <= 1000; ++i) {
            const double s = arc * i / 1000;
            double v[3];
            for (int k = 0; k < 3; ++k)
              v[k] = centre[k] * std::cos(s) + (north[k] * std::cos(az) + east[k] * std::sin(az)) * std::sin(s);
            l.push_back({std::atan2(v[1], v[0]) / kDeg, std::atan2(v[2], std::hypot(v[0], v[1])) / kDeg});
          }
        }
      } else {
        const double lat = line.LineKind == ScaleLine::Kind::Point ? line.Point.Lat : line.Parallels.front();
        const bool equator = lat == 0 && line.LineKind == ScaleLine::Kind::Parallels;
        const std::string named = equator ? "the equator" : Cp437ToUtf8(DegreeText(lat, false));
        EXPECT_NE(sentence.find(named), std::string::npos) << sentence;
        const double span = arc / std::cos(lat * kDeg) / kDeg;
        const double start = line.LineKind == ScaleLine::Kind::Point ? line.Point.Lon : line.Point.Lon - span / 2;
        std::vector<LonLat>& l = lines.emplace_back();
        for (int i = 0; i <= 1000; ++i) l.push_back({start + span * i / 1000, lat});
      }
      for (const std::vector<LonLat>& l : lines) {
        double length = 0, px = 0, py = 0;
        for (size_t i = 0; i < l.size(); ++i) {
          double x, y;
          ASSERT_TRUE(proj.Forward(l[i].Lon, l[i].Lat, x, y));
          if (i > 0) length += std::hypot(x - px, y - py);
          px = x, py = y;
        }
        EXPECT_NEAR(barPixels, length / world.A, 0.005 * barPixels) << sentence;
      }
    }
  }
}

}  // namespace
}  // namespace klux
