/*
 * Reads a design file and draws it as a Run would, into a picture. ReadRenderDesign parses the
 * text into a fresh MapDesign. RenderDesign fits the screen and page mapping, opens the canvas and
 * drives one sink through the graticule, the boundary files and FinishMap, in that order.
 * RunBatchRender joins the two for the command line. Progress, warnings and stop requests pass
 * through RenderReport, which StderrReport shows on standard error and PassEvents feeds from the
 * boundary pass; a stop or failure ends drawing with sink.Stop, and the canvas is then never
 * finished.
 */
#include "render/batch_render.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "designfile/design_file.h"
#include "graticule/graticule_feed.h"
#include "mapdata/boundary_pass.h"
#include "mapdata/boundary_readers.h"
#include "output/run_outputs.h"
#include "platform/dos/dos_errors.h"
#include "projection/screen_mapping.h"
#include "render/atomic_output_file.h"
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
  // Progress is drawn only on a terminal, where \r and the erase-to-end-of-line sequence rewrite
  // one line; warnings print either way.
  StderrReport() : terminal_(isatty(STDERR_FILENO) == 1) {}
  ~StderrReport() override { EndProgress(); }
  // A new file shows at once; its counter at most ten times a second.
  void Reading(const std::string& fileName, long records) override {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    // The same file within 100 ms is skipped; a different file always redraws and restarts the
    // clock.
    if (fileName == file_ && now - shown_ < std::chrono::milliseconds(100)) return;
    file_ = fileName;
    shown_ = now;
    std::fprintf(stderr, "\rklux: reading %s, record %ld\x1b[K", fileName.c_str(), records);
    std::fflush(stderr);
    progressShown_ = true;
  }
  void Warning(const std::string& text) override {
    // The progress line is erased first so the warning starts on a clean line.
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
  std::string file_;
  std::chrono::steady_clock::time_point shown_;
};

// What the boundary pass reports, passed on to the render's report; a file
// error is kept as the render's error with the file's name.
class PassEvents : public BoundaryPassEvents {
 public:
  explicit PassEvents(RenderReport& report) : report_(report) {}
  void FileStarted(const std::string& fileName) override {
    file_ = fileName;
    report_.Reading(file_, 0);
  }
  // Once a stop is asked, stopped_ stays true, so every later call also says stop even if
  // StopRequested turns false.
  bool KeepReading(int32_t recordCounter) override {
    report_.Reading(file_, recordCounter);
    if (report_.StopRequested()) stopped_ = true;
    return !stopped_;
  }
  // The pass's own message is dropped; the DOS error text with the current file's name is kept,
  // and a later error replaces it.
  void FileError(int errorNumber, const std::string&) override {
    error_ = file_ + ": " + DosErrorText(errorNumber);
  }
  // A GIS file GDAL cannot read: GDAL's reason.
  void FileUnreadable(const std::string& fileName, const std::string& reason) override {
    error_ = fileName + ": " + reason;
  }
  const std::string& Error() const { return error_; }
  bool Stopped() const { return stopped_; }

 private:
  RenderReport& report_;
  std::string file_;
  std::string error_;
  bool stopped_ = false;
};

// Run passes over a world map or byte file that is not there without a
// word; the render says so.
void WarnOfMissingFiles(const MapDesign& d, const DosSystem& dos, RenderReport& report) {
  // Slots are counted from 1 and capped at kInputSlotCount; empty names and readers for which a
  // missing file is already an error are skipped.
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    const std::string& name = d.InputFiles[size_t(i)].Name;
    if (name.empty() || ReaderFor(name).Missing == MissingFile::Error) continue;
    const ResolvedPath path = dos.ResolvePath(name);
    if (path.error == 0 && path.exists && !path.isDirectory) continue;
    // A resolve error is named as it is; a name that resolves cleanly but is absent or a directory
    // is called file not found.
    report.Warning(name + ": " + DosErrorText(path.error ? path.error : dos_error::FileNotFound) +
                   "; passed over as Run passes over it");
  }
}

}  // namespace

std::string ReadRenderDesign(const std::string& fileName, MapDesign& design) {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec)) return fileName + ": " + std::strerror(EISDIR);
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return fileName + ": " + std::strerror(errno);
  // No design comes near this size; a larger file (or an endless device) is
  // no design and is not read into memory.
  constexpr size_t kLargestDesignFile = 1 << 20;
  // One byte more than the limit is read, so an oversized file shows as gcount above it: exactly 1
  // MiB is accepted, one byte more is not.
  std::string text(kLargestDesignFile + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // Only bad() counts: reaching end of file before the buffer fills sets eof and fail, the normal
  // case here.
  if (in.bad()) return fileName + ": " + std::strerror(errno);
  text.resize(size_t(in.gcount()));
  if (text.size() > kLargestDesignFile) return fileName + ": larger than any design file";
  // Parsed into a defaulted copy, so a failing file leaves the caller's design as it was.
  MapDesign read;
  SetDefaults(read);
  const DesignReadResult r = ReadDesignText(text, read);
  if (!r.Ok()) return fileName + " line " + std::to_string(r.Line) + ": " + DesignErrorText(r.Error);
  design = read;
  return {};
}

RenderResult RenderDesign(MapDesign design, const DosSystem& dos, const RenderDisplay& display,
                          const RenderRequest& request, RenderReport& report) {
  RenderResult result;
  // A zero or reversed width here is refused by ApplyScreenMapping just after, before MapScale is
  // used.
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
  CairoMapSink sink(*canvas, colors, design, display);
  sink.StartMap();

  // The graticule goes first, with no run requests, and its feed checks the report for a stop.
  GraticuleFeed feed(
      sink, [&](const GraticulePass& pass) { return GraticuleLayer(RunRequests{}, 0, pass.PlotStyle, display.Colors); },
      [&] { return report.StopRequested(); });
  const Projector projector(design);
  const GraticuleResult walked = DrawGraticule(
      design, [&](double lat, double lon, int pen) { return ProjectGraticulePoint(projector, lat, lon, pen); }, feed);
  if (walked != GraticuleResult::Completed) {
    sink.Stop();
    result.Stopped = true;
    return result;
  }

  WarnOfMissingFiles(design, dos, report);
  PassEvents events(report);
  const BoundaryPassDisplay passDisplay{display.VideoWord, display.Colors, g.MaxX, g.MaxY};
  // A failed pass carries both the file error and whether it was stopped; either makes the result
  // not Ok.
  if (!DrawBoundaryFiles(design, dos, passDisplay, sink, events)) {
    sink.Stop();
    result.Error = events.Error();
    result.Stopped = events.Stopped();
    return result;
  }
  RunRequests noRequests;
  FinishMap(design, g, noRequests, sink);
  if (sink.TextsWithoutFont())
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
  if (!r.Ok()) {
    // A failed result with an empty error can only be a stop.
    std::fprintf(stderr, "klux: %s\n", r.Error.empty() ? "the render was stopped" : r.Error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace klux
