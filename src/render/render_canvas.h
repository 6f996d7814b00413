// The vector page and the Cairo canvas a render draws on, hiding Cairo from the callers.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/atomic_output_file.h"
#include "platform/video_mode.h"
#include "projection/screen_mapping.h"
#include "render/georeference.h"
#include "render/render_request.h"
#include "render/svg_text.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace klux {

struct PagePoint {
  double X = 0, Y = 0;
};

// A text on the page: the centre of its box, its size, its direction.
struct PageText {
  std::string Text;       // code page 437
  double CenterX = 0, CenterY = 0;
  double EmSize = 0;      // page units
  int Angle = 1;          // 1 0°, 2 90°, 3 180°, 4 270° (counter-clockwise)
  Rgb Color{255, 255, 255};
  std::string FontFamilies;  // for an SVG <text>
  bool Utf8 = false;         // the text is UTF-8 already (a host name, a page part)
};

// A shape of closed rings, filled even-odd, and the lines of its own edge
// (the rings' edges less what a clip added), outlined.
struct OutlinedShape {
  std::vector<std::vector<PagePoint>> Rings;
  std::vector<std::vector<PagePoint>> Edges;
};

// A polygon of one colour in a field of colours painted as pixels.
struct FieldPolygon {
  std::vector<PagePoint> Points;
  Rgb Color{0, 0, 0};
};

// std::round, halves away from zero, without the call into the maths library
// it costs where the processor has no rounding instruction of its own. Below
// 2^52 the fraction left by truncating is exact.
inline double RoundToUnit(double x) {
  if (!(std::abs(x) < 0x1p52)) return std::round(x);
  const double whole = std::copysign(double(static_cast<int64_t>(x)), x);
  const double fraction = x - whole;
  return fraction >= 0.5 ? whole + 1 : fraction <= -0.5 ? whole - 1 : whole;
}

// The output size of a request: pixels for PNG, points for SVG and PDF. The
// height keeps the page's proportions; margins grow both, by whole pixels of
// a picture.
struct CanvasSize {
  double Width = 0, Height = 0;
};
CanvasSize CanvasSizeFor(RenderFormat format, int width, const PageMargins& margins = {});
// The output units (pixels or points) of a page unit at that width.
double CanvasScaleFor(RenderFormat format, int width);

// A Cairo surface of one of the three formats over the page, written to its
// file only when Finish succeeds. Points are given in page units; the
// drawing maps them to the output with y pointing down.
class RenderCanvas {
 public:
  // The canvas, or null with `error` set; its page grown by the margins.
  static std::unique_ptr<RenderCanvas> Create(const RenderRequest& request, std::string& error,
                                              const PageMargins& margins = {});
  ~RenderCanvas();
  RenderCanvas(const RenderCanvas&) = delete;
  RenderCanvas& operator=(const RenderCanvas&) = delete;

  double Scale() const { return scale_; }
  bool DrawsPixels() const { return IsPixelFormat(format_); }
  // Where a point of the page is drawn: the vector outputs keep the page's
  // own whole units, the positions the CGM writes; a picture of pixels keeps
  // the point as it is, for smooth lines at any width.
  PagePoint Snap(const PagePoint& p) const {
    return snapsToUnits_ ? PagePoint{RoundToUnit(p.X), RoundToUnit(p.Y)} : p;
  }
  // Page distance below which two points of a line look the same in this
  // output: half a pixel, or one page unit.
  double PointTolerance() const;
  // How far a line drawn through fewer points may stray from the whole line.
  double SimplifyTolerance() const;
  CanvasSize Size() const { return size_; }
  const PageMargins& Margins() const { return margins_; }

  void FillPaper(Rgb paper);
  // One stroked path through the points (nothing for fewer than two).
  void Polyline(std::span<const PagePoint> points, Rgb color);
  // A closed polygon, filled or outlined.
  void Polygon(std::span<const PagePoint> points, Rgb color, bool filled);
  // An area: its rings as one path, filled even-odd (holes left open).
  void Area(std::span<const std::vector<PagePoint>> rings, Rgb color);
  void Text(const PageText& text, cairo_font_face_t* face);
  // Shapes filled in a translucent colour and outlined: in SVG and PDF one
  // path each, its rings filled and stroked; in pixels the fills, then
  // their edges over all of them.
  void TranslucentShapes(std::span<const OutlinedShape> shapes, Rgb fill, double opacity, Rgb outline);
  // A field of colours: the polygons painted as pixels without smoothing
  // (so that neighbours meet without a seam, each pixel one colour), at the
  // picture's own pixels or, on the vector page, at twice its points, then
  // laid on the page within the clip's rings (even-odd).
  void Field(std::span<const FieldPolygon> polygons, std::span<const std::vector<PagePoint>> clip);

  // Where a GeoTIFF's pixels lie: set before Finish.
  void SetGeoreference(const GeoTransform& transform, std::string wkt);

  // Completes the picture under its temporary name; "" or the failure.
  std::string Complete();
  // The completed picture's files (a GeoTIFF's with GDAL's sidecar, should
  // it have made one), to be put in place with the set.
  void AddTo(OutputSet& set);
  // Completes the picture and puts its files in place; "" or the failure.
  std::string Finish();

 private:
  RenderCanvas(const RenderRequest& request, CanvasSize size, const PageMargins& margins);
  void MoveTo(const PagePoint& p);
  void LineTo(const PagePoint& p);
  void SetColor(Rgb c);
  cairo_surface_t* CreateImageSurface(int width, int height);
  void StrokePending();

  std::string Status() const;

  RenderFormat format_;
  bool snapsToUnits_;  // the vector formats
  std::string target_;
  CanvasSize size_;
  PageMargins margins_;
  // Where the page's top left corner is drawn (output units).
  double offsetX_ = 0, offsetY_ = 0;
  GeoTransform transform_{};
  std::string wkt_;
  double scale_ = 1;
  double lineWidth_ = 1;
  AtomicOutputFile file_;
  std::optional<AtomicOutputFile> tifSidecar_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  struct FreePixels {
    size_t length;
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char, FreePixels> pixels_;  // the image surface's, freed after it
  // The colour now set as the source; a line of the same colour as the one
  // before sets none (most of a map is lines of a few colours).
  std::optional<Rgb> source_;
  // An SVG passes through here, so that its texts go in as text.
  std::optional<SvgTextSplice> svgTexts_;
  std::string textError_;
  // Points of the picture's lines not yet stroked, all of the source colour;
  // a long run is stroked in parts to bound the path.
  size_t pendingPoints_ = 0;
  static constexpr size_t kMaxStrokePoints = 4096;
};

}  // namespace klux
