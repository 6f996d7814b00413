#pragma once
#include <memory>
#include <span>
#include <string>

#include "platform/video_mode.h"
#include "render/atomic_output_file.h"
#include "render/render_request.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace klux {

// The vector page every picture output shares: 3200 x 2310 units, y up.
inline constexpr double kPageWidth = 3200.0;
inline constexpr double kPageHeight = 2310.0;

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
};

// The output size of a request: pixels for PNG, points for SVG and PDF. The
// height keeps the page's proportions.
struct CanvasSize {
  double Width = 0, Height = 0;
};
CanvasSize CanvasSizeFor(RenderFormat format, int width);

// A Cairo surface of one of the three formats over the page, written to its
// file only when Finish succeeds. Points are given in page units; the
// drawing maps them to the output with y pointing down.
class RenderCanvas {
 public:
  // The canvas, or null with `error` set.
  static std::unique_ptr<RenderCanvas> Create(const RenderRequest& request, std::string& error);
  ~RenderCanvas();
  RenderCanvas(const RenderCanvas&) = delete;
  RenderCanvas& operator=(const RenderCanvas&) = delete;

  double Scale() const { return scale_; }
  CanvasSize Size() const { return size_; }

  void FillPaper(Rgb paper);
  // One stroked path through the points (nothing for fewer than two).
  void Polyline(std::span<const PagePoint> points, Rgb color);
  // A closed polygon, filled or outlined.
  void Polygon(std::span<const PagePoint> points, Rgb color, bool filled);
  void Text(const PageText& text, cairo_font_face_t* face);

  // Completes the picture and gives the file its name; "" or the failure.
  std::string Finish();

 private:
  RenderCanvas(const RenderRequest& request, CanvasSize size);
  void MoveTo(const PagePoint& p);
  void LineTo(const PagePoint& p);
  void SetColor(Rgb c);
  std::string Status() const;

  RenderFormat format_;
  CanvasSize size_;
  double scale_ = 1;
  double lineWidth_ = 1;
  AtomicOutputFile file_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace klux
