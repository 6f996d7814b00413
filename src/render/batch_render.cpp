#include "render/batch_render.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "designfile/design_file.h"
#include "graticule/graticule.h"
#include "projection/project_point.h"
#include "projection/screen_mapping.h"
#include "render/atomic_output_file.h"
#include "render/boundary_drawing.h"
#include "render/cairo_map_sink.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"

namespace klux {
namespace {

std::string DesignErrorText(int error) {
  switch (error) {
    case kDesignPastEnd: return "the file ends before the design does";
    case kDesignNotANumber: return "an item that should be a number is not";
    case kDesignNumberOverflow: return "a number too large for its item";
    default: return "error " + std::to_string(error);
  }
}

// Standard error: the file being read and its records, on one line that
// is rewritten, when standard error is a terminal; warnings always.
class StderrReport : public RenderReport {
 public:
  StderrReport() : terminal_(isatty(STDERR_FILENO) == 1) {}
  ~StderrReport() override { EndProgress(); }
  void Reading(const std::string& fileName, long records) override {
    if (!terminal_) return;
    std::fprintf(stderr, "\rklux: reading %s, record %ld\x1b[K", fileName.c_str(), records);
    std::fflush(stderr);
    progressShown_ = true;
  }
  void Warning(const std::string& text) override {
    EndProgress();
    std::fprintf(stderr, "klux: warning: %s\n", text.c_str());
  }
  void EndProgress() {
    if (!progressShown_) return;
    std::fputs("\r\x1b[K", stderr);
    progressShown_ = false;
  }

 private:
  bool terminal_;
  bool progressShown_ = false;
};

// The page position of a projected point: where the CGM puts it, before its
// rounding to whole units.
PagePoint PagePointOf(const MapDesign& d, double projX, double projY) {
  return {(projX - d.XMin) * d.PageScale + d.PageX0, (projY - d.YMin) * d.PageScale + d.PageY0};
}

GraticulePoint ProjectGraticulePoint(const MapDesign& d, double lat, double lonRel, int pen) {
  PointState point;
  point.PointLat = lat;
  point.PointLonRel = lonRel;
  point.PenState = int16_t(pen);
  const bool placed = ProjectPoint(d, point) || point.PenState == kPenOutside;
  return {point.ProjX, point.ProjY, point.PenState, placed};
}

// The graticule in its colour: lines, and grid points as the CGM's small
// squares.
class GraticuleDrawing : public GraticuleSink {
 public:
  GraticuleDrawing(const MapDesign& d, CairoMapDrawing& drawing, int color, RenderReport& report)
      : d_(d), drawing_(drawing), color_(color), report_(report) {}
  void Plot(double x, double y, int penState, int plotStyle) override {
    if (plotStyle != style_) {
      style_ = plotStyle;
      drawing_.SetStyle(plotStyle, color_, kGridPointSize);
    }
    drawing_.StylePoint(PagePointOf(d_, x, y), penState == 1);
  }
  bool EscPressed() override { return report_.StopRequested(); }

 private:
  static constexpr double kGridPointSize = 2;
  const MapDesign& d_;
  CairoMapDrawing& drawing_;
  int color_;
  RenderReport& report_;
  int style_ = 0;
};

}  // namespace

std::string ReadRenderDesign(const std::string& fileName, MapDesign& design) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return fileName + ": " + std::strerror(errno);
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return fileName + ": " + std::strerror(errno);
  MapDesign read;
  SetDefaults(read);
  const DesignReadResult r = ReadDesignText(text.str(), read);
  if (!r.Ok()) return fileName + " line " + std::to_string(r.Line) + ": " + DesignErrorText(r.Error);
  design = read;
  return {};
}

RenderResult RenderDesign(MapDesign design, const DosSystem& dos, const RenderDisplay& display,
                          const RenderRequest& request, RenderReport& report) {
  RenderResult result;
  design.MapScale = 1 / (design.XMax - design.XMin);
  const DisplayGeometry& g = display.Geometry;
  if (!ApplyScreenMapping(design, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight})) {
    result.Error = "the design's map has no extent";
    return result;
  }
  std::string error;
  std::unique_ptr<RenderCanvas> canvas = RenderCanvas::Create(request, error);
  if (!canvas) {
    result.Error = request.OutputFile + ": " + error;
    return result;
  }
  const PaperColors colors(request.Paper);
  canvas->FillPaper(colors.Paper());
  CairoMapDrawing drawing(*canvas, colors);

  GraticuleDrawing graticule(design, drawing, display.Colors.GraticuleColor, report);
  const GraticuleResult walked = DrawGraticule(
      design, [&](double lat, double lon, int pen) { return ProjectGraticulePoint(design, lat, lon, pen); },
      graticule);
  drawing.EndLine();
  if (walked == GraticuleResult::Escaped) {
    result.Stopped = true;
    return result;
  }
  const BoundaryDrawingResult boundaries = DrawBoundaryFiles(design, dos, display, drawing, report);
  if (!boundaries.Error.empty() || boundaries.Stopped) {
    result.Error = boundaries.Error;
    result.Stopped = boundaries.Stopped;
    return result;
  }

  // The map texts close the picture, as they close the CGM.
  const TextFace face = TextFaceOfFontFile(design.FontFileName);
  RenderFont font(face);
  bool anyText = false;
  for (int k = 1; k <= kMapTextCount; ++k) {
    const MapText& text = design.Texts[size_t(k)];
    if (text.Text.empty()) continue;
    anyText = true;
    canvas->Text(PageTextOf(text, design.ExtentAspect, display, face, colors), font.Face());
  }
  if (anyText && !font.Face())
    report.Warning("no scalable font for the map texts (install fonts-urw-base35 or fonts-liberation)");
  if (std::string e = canvas->Finish(); !e.empty()) result.Error = request.OutputFile + ": " + e;
  return result;
}

int RunBatchRender(const HostOptions& options) {
  RenderRequest request;
  if (std::string e = MakeRenderRequest(*options.render, request); !e.empty()) {
    std::fprintf(stderr, "klux: %s\n", e.c_str());
    return 2;
  }
  if (!options.programArgs.empty()) {
    std::fprintf(stderr, "klux: --render takes no display word: %s\n", options.CommandTail().c_str());
    return 2;
  }
  MapDesign design;
  if (std::string e = ReadRenderDesign(request.DesignFile, design); !e.empty()) {
    std::fprintf(stderr, "klux: %s\n", e.c_str());
    return 1;
  }
  InstallInterruptCleanup();
  const DosSystem dos(options);
  StderrReport report;
  const RenderResult r = RenderDesign(design, dos, RenderDisplay{}, request, report);
  report.EndProgress();
  if (!r.Error.empty()) {
    std::fprintf(stderr, "klux: %s\n", r.Error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace klux
