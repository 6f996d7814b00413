// The Cairo surfaces of each format, line widths and tolerances, and drawing paths and texts.
#include "render/render_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <png.h>
#include <zlib.h>

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "render/geo_module.h"

namespace klux {
namespace {

// Lines are drawn 1.6 page units wide: one pixel of a 2000-pixel picture,
// 0.4 point on the 800-point page; never thinner than 0.6 pixel.
constexpr double kLineWidth = 1.6;
constexpr double kMinPixelLine = 0.6;
// Points of a line closer than half a pixel to the one before look the same.
constexpr double kPixelTolerance = 0.5;
// A line keeps its shape to about a third of the output's unit: a pixel, or a
// point on the vector page (0.12 mm, finer than print shows), and never to
// less than the page unit the points are snapped to.
constexpr double kShapeTolerance = 0.35;
constexpr double kSnappedShapeTolerance = 0.5;
constexpr double kPi = 3.14159265358979323846;

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<AtomicOutputFile*>(closure);
  return file->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool WriteBytes(void* closure, const char* data, size_t length) {
  return static_cast<AtomicOutputFile*>(closure)->Write(reinterpret_cast<const unsigned char*>(data), length);
}

cairo_status_t WriteThroughSvgTexts(void* closure, const unsigned char* data, unsigned int length) {
  auto* splice = static_cast<SvgTextSplice*>(closure);
  return splice->Write(reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* file = static_cast<AtomicOutputFile*>(png_get_io_ptr(png));
  if (!file->Write(data, length)) png_error(png, "write failed");
}

// libpng's own messages would go to standard error beside ours: a failure
// is told once, by the file's error.
void PngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngFlush(png_structp) {}

// Cairo keeps a pixel as one native 32-bit word 0xXXRRGGBB; a PNG row is
// its red, green and blue bytes. On a little-endian machine a swapped pixel
// is those bytes in order, and four pixels make three words.
void PackRgbRow(const uint32_t* pixels, int width, unsigned char* rgb) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= width; x += 4, rgb += 12) {
      const uint32_t a = __builtin_bswap32(pixels[x]) >> 8, b = __builtin_bswap32(pixels[x + 1]) >> 8;
      const uint32_t c = __builtin_bswap32(pixels[x + 2]) >> 8, d = __builtin_bswap32(pixels[x + 3]) >> 8;
      const uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
      std::memcpy(rgb, words, sizeof words);
    }
  }
  for (; x < width; ++x, rgb += 3) {
    const uint32_t p = pixels[x];
    rgb[0] = static_cast<unsigned char>(p >> 16);
    rgb[1] = static_cast<unsigned char>(p >> 8);
    rgb[2] = static_cast<unsigned char>(p);
  }
}

// The image surface as an RGB PNG, at zlib's fastest level. A map is mostly
// flat paper: unfiltered rows let zlib's matcher take whole runs of paper
// pixels at once, which costs less and packs smaller than filtering each row
// for run-length matching. Most of zlib's own time goes to moving its window
// along, which costs in proportion to its hash table: the small table of
// memory level 5 halves that and packs within a few per cent of the default.
std::string EncodePng(cairo_surface_t* surface, AtomicOutputFile& file) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> row(size_t(width) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return file.Error().empty() ? "the PNG could not be encoded" : file.Error();
  }
  png_set_write_fn(png, &file, PngWrite, PngFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_compression_mem_level(png, 5);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    PackRgbRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), width, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return {};
}

}  // namespace

CanvasSize CanvasSizeFor(RenderFormat format, int width) {
  const double height = width * kPageHeight / kPageWidth;
  if (IsPixelFormat(format)) return {double(width), std::max(1.0, std::round(height))};
  return {double(width), height};
}

RenderCanvas::RenderCanvas(const RenderRequest& request, CanvasSize size)
    : format_(request.Format),
      snapsToUnits_(!IsPixelFormat(request.Format)),
      target_(request.OutputFile),
      size_(size),
      scale_(size.Width / kPageWidth),
      file_(request.OutputFile) {
  lineWidth_ = kLineWidth * scale_;
  if (IsPixelFormat(format_)) lineWidth_ = std::max(lineWidth_, kMinPixelLine);
}

std::unique_ptr<RenderCanvas> RenderCanvas::Create(const RenderRequest& request, std::string& error) {
  const CanvasSize size = CanvasSizeFor(request.Format, request.Width);
  std::unique_ptr<RenderCanvas> canvas(new RenderCanvas(request, size));
  if (!canvas->file_.Error().empty()) {
    error = canvas->file_.Error();
    return nullptr;
  }
  switch (request.Format) {
    case RenderFormat::Png:
    case RenderFormat::Tif:
      canvas->surface_ = canvas->CreateImageSurface(int(size.Width), int(size.Height));
      break;
    case RenderFormat::Svg:
      canvas->svgTexts_.emplace(WriteBytes, &canvas->file_);
      canvas->surface_ =
          cairo_svg_surface_create_for_stream(WriteThroughSvgTexts, &*canvas->svgTexts_, size.Width, size.Height);
      break;
    case RenderFormat::Pdf:
      canvas->surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, &canvas->file_, size.Width, size.Height);
      if (cairo_surface_status(canvas->surface_) == CAIRO_STATUS_SUCCESS)
        cairo_pdf_surface_set_metadata(canvas->surface_, CAIRO_PDF_METADATA_CREATOR, "KARTOLUX");
      break;
    case RenderFormat::Gpkg:
    case RenderFormat::GeoJson:
      error = "no picture format";
      return nullptr;
  }
  if (cairo_status_t s = cairo_surface_status(canvas->surface_); s != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(s);
    return nullptr;
  }
  canvas->cr_ = cairo_create(canvas->surface_);
  cairo_set_line_width(canvas->cr_, canvas->lineWidth_);
  if (IsPixelFormat(request.Format)) {
    // Lines a pixel wide: the fast antialiasing, bevels and plain ends look
    // the same as the finer ones and cost half as much.
    cairo_set_antialias(canvas->cr_, CAIRO_ANTIALIAS_FAST);
  }
  // Lines are thin (a pixel, 0.4 point): bevelled joins look the same as
  // round ones, and in a PDF they spare the extents of every round join. On
  // the vector page round ends keep an island smaller than the page's unit as
  // a dot.
  cairo_set_line_cap(canvas->cr_, IsPixelFormat(request.Format) ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(canvas->cr_, CAIRO_LINE_JOIN_BEVEL);
  // An SVG's paths are written as they are given, and its lines as lines:
  // Cairo's tolerance there only decides how finely it strokes each line
  // into a polygon to learn what the page covers, which the SVG does not
  // use. At a tolerance this coarse (four points, or four line widths for
  // wide lines) Cairo takes the pen for a point and skips that work, a tenth
  // of the SVG's time. A PDF uses what a stroke covers to place it, and
  // keeps the fine tolerance.
  if (request.Format == RenderFormat::Svg) cairo_set_tolerance(canvas->cr_, std::max(4.0, 4 * canvas->lineWidth_));
  if (std::string s = canvas->Status(); !s.empty()) {
    error = s;
    return nullptr;
  }
  return canvas;
}

// The picture's pixels in memory of our own, straight from the system: its
// pages come zeroed (black, as Cairo's own surfaces start) without a pass
// over them, and for a large picture they are huge pages where the system
// offers them, which spares the thousands of page faults of first touching a
// picture of several megabytes.
cairo_surface_t* RenderCanvas::CreateImageSurface(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (stride <= 0) return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  constexpr size_t kHugePage = size_t(2) << 20;
  const size_t rounded = (size_t(stride) * size_t(height) + kHugePage - 1) / kHugePage * kHugePage;
  // A huge page must start on its own boundary: map one more and trim.
  const size_t mapped = rounded + kHugePage;
  void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const uintptr_t start = reinterpret_cast<uintptr_t>(memory);
  const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(memory, aligned - start);
  if (const size_t tail = start + mapped - (aligned + rounded); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + rounded), tail);
  auto* pixels = reinterpret_cast<unsigned char*>(aligned);
  madvise(pixels, rounded, MADV_HUGEPAGE);
  pixels_ = std::unique_ptr<unsigned char, FreePixels>(pixels, FreePixels{rounded});
  return cairo_image_surface_create_for_data(pixels_.get(), CAIRO_FORMAT_RGB24, width, height, stride);
}

void RenderCanvas::FreePixels::operator()(unsigned char* p) const { munmap(p, length); }

RenderCanvas::~RenderCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) {
    // A canvas given up before Finish still finishes its surface, whose
    // stream goes to the temporary file that is then removed.
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
}

std::string RenderCanvas::Status() const {
  if (cr_)
    if (cairo_status_t s = cairo_status(cr_); s != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(s);
  if (surface_)
    if (cairo_status_t s = cairo_surface_status(surface_); s != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(s);
  return {};
}

double RenderCanvas::PointTolerance() const { return IsPixelFormat(format_) ? kPixelTolerance / scale_ : 1.0; }

double RenderCanvas::SimplifyTolerance() const {
  const double tolerance = kShapeTolerance / scale_;
  return IsPixelFormat(format_) ? tolerance : std::max(tolerance, kSnappedShapeTolerance);
}

void RenderCanvas::SetColor(Rgb c) {
  if (source_ == c) return;
  cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  source_ = c;
}

void RenderCanvas::MoveTo(const PagePoint& p) { cairo_move_to(cr_, p.X * scale_, (kPageHeight - p.Y) * scale_); }

void RenderCanvas::LineTo(const PagePoint& p) { cairo_line_to(cr_, p.X * scale_, (kPageHeight - p.Y) * scale_); }

void RenderCanvas::FillPaper(Rgb paper) {
  StrokePending();
  SetColor(paper);
  cairo_rectangle(cr_, 0, 0, size_.Width, size_.Height);
  cairo_fill(cr_);
}

// One path per line on the vector page. In a picture, lines of one colour
// that follow each other are stroked together: each stroke has a set-up cost
// of its own, and the pixels come out the same where lines do not cross.
void RenderCanvas::Polyline(std::span<const PagePoint> points, Rgb color) {
  if (points.size() < 2) return;
  if (IsPixelFormat(format_)) {
    if (pendingPoints_ > 0 && (source_ != color || pendingPoints_ >= kMaxStrokePoints)) StrokePending();
    SetColor(color);
    MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    pendingPoints_ += points.size();
    return;
  }
  MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  SetColor(color);
  cairo_stroke(cr_);
}

void RenderCanvas::StrokePending() {
  if (pendingPoints_ == 0) return;
  cairo_stroke(cr_);
  pendingPoints_ = 0;
}

void RenderCanvas::Polygon(std::span<const PagePoint> points, Rgb color, bool filled) {
  StrokePending();
  if (points.empty()) return;
  MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  cairo_close_path(cr_);
  SetColor(color);
  if (filled) cairo_fill(cr_);
  else cairo_stroke(cr_);
}

void RenderCanvas::Area(std::span<const std::vector<PagePoint>> rings, Rgb color) {
  StrokePending();
  bool any = false;
  for (const std::vector<PagePoint>& ring : rings) {
    if (ring.size() < 3) continue;
    MoveTo(ring[0]);
    for (size_t i = 1; i < ring.size(); ++i) LineTo(ring[i]);
    cairo_close_path(cr_);
    any = true;
  }
  if (!any) return;
  SetColor(color);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void RenderCanvas::Text(const PageText& text, cairo_font_face_t* face) {
  StrokePending();
  if (!face || text.Text.empty() || text.EmSize <= 0) return;
  const std::string utf8 = Cp437ToUtf8(text.Text);
  cairo_save(cr_);
  cairo_set_font_face(cr_, face);
  cairo_set_font_size(cr_, text.EmSize * scale_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, utf8.c_str(), &extents);
  // The box runs from the start to the advance along the text and from the
  // ascent above the baseline to the descent below it; its centre is the
  // text's place on the page. Angles turn counter-clockwise as seen.
  const double rotation = -(std::clamp(text.Angle, 1, 4) - 1) * 90.0;
  const double startX = -extents.x_advance / 2, baselineY = (font.ascent - font.descent) / 2;
  if (svgTexts_) {
    // Text in the SVG is text: found by a search, read by a screen reader.
    SvgText svg;
    svg.Utf8 = utf8;
    svg.FontFamilies = text.FontFamilies;
    svg.FontSize = text.EmSize * scale_;
    svg.CenterX = text.CenterX * scale_;
    svg.CenterY = (kPageHeight - text.CenterY) * scale_;
    svg.Rotation = rotation;
    svg.StartX = startX;
    svg.BaselineY = baselineY;
    svg.Advance = extents.x_advance;
    svg.Color = text.Color;
    std::string element = SvgTextElement(svg);
    if (element.empty()) textError_ = "a text could not be written";
    else svgTexts_->AddElement(std::move(element));
    cairo_restore(cr_);
    return;
  }
  cairo_translate(cr_, text.CenterX * scale_, (kPageHeight - text.CenterY) * scale_);
  cairo_rotate(cr_, rotation * kPi / 180);
  cairo_move_to(cr_, startX, baselineY);
  SetColor(text.Color);
  cairo_show_text(cr_, utf8.c_str());
  cairo_restore(cr_);
  source_.reset();  // the restore brought back the source from before the text
}

void RenderCanvas::SetGeoreference(const GeoTransform& transform, std::string wkt) {
  transform_ = transform;
  wkt_ = std::move(wkt);
}

std::string RenderCanvas::Complete() {
  StrokePending();
  std::string error = Status();
  if (error.empty() && format_ == RenderFormat::Png) {
    cairo_surface_flush(surface_);
    error = EncodePng(surface_, file_);
  }
  if (error.empty() && format_ == RenderFormat::Tif) {
    cairo_surface_flush(surface_);
    GeoRaster raster;
    raster.Path = file_.TemporaryPath();
    raster.Width = cairo_image_surface_get_width(surface_);
    raster.Height = cairo_image_surface_get_height(surface_);
    raster.Stride = cairo_image_surface_get_stride(surface_);
    raster.Pixels = cairo_image_surface_get_data(surface_);
    raster.Transform = transform_;
    raster.Wkt = wkt_;
    error = GeoWriteTiff(raster);
    // GDAL's sidecar for what the GeoTIFF keys cannot hold goes with the
    // file.
    std::error_code ec;
    if (std::filesystem::exists(AuxFileOf(raster.Path), ec))
      tifSidecar_.emplace(AtomicOutputFile::Adopt(AuxFileOf(raster.Path), AuxFileOf(target_)));
  }
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  if (error.empty()) error = Status();
  if (error.empty()) error = textError_;
  if (error.empty() && svgTexts_) error = svgTexts_->Finish();
  // What the file met is the reason: Cairo and libpng only know that a
  // write failed.
  if (!file_.Error().empty()) error = file_.Error();
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (!error.empty()) {
    file_.Discard();
    if (tifSidecar_) tifSidecar_->Discard();
  }
  return error;
}

std::string RenderCanvas::Finish() {
  if (std::string e = Complete(); !e.empty()) return e;
  OutputSet set;
  AddTo(set);
  return set.Commit();
}

void RenderCanvas::AddTo(OutputSet& set) {
  set.Add(file_);
  if (tifSidecar_) set.Add(*tifSidecar_);
  else if (format_ == RenderFormat::Tif) set.RemoveOld(AuxFileOf(target_));
}

}  // namespace klux
