// klux --render and the render of a design: checks, the Cairo canvas or the feature file, the
// map drawn into it, the picture committed, and the report on standard error.
#include "render/batch_render.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "designfile/design_file.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/draw_map.h"
#include "platform/dos/dos_errors.h"
#include "projection/screen_mapping.h"
#include "render/atomic_output_file.h"
#include "projection/design_crs.h"
#include "render/cairo_map_sink.h"
#include "render/geo_module.h"
#include "render/georeference.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"

namespace klux {
namespace {

// Standard error: the file being read and its records, on one line that
// is rewritten, when standard error is a terminal; warnings always.
class StderrReport : public RenderReport {
 public:
  StderrReport() : terminal_(isatty(STDERR_FILENO) == 1) {}
  ~StderrReport() override { EndProgress(); }
  // A new file shows at once; its counter at most ten times a second.
  void Reading(const std::string& fileName, long records) override {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    if (fileName == file_ && now - shown_ < std::chrono::milliseconds(100)) return;
    file_ = fileName;
    shown_ = now;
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
  std::string file_;
  std::chrono::steady_clock::time_point shown_;
};

// Run passes over a world map or byte file that is not there without a
// word; the render says so.
void WarnOfMissingFiles(const MapDesign& d, const DosSystem& dos, RenderReport& report) {
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    const std::string& name = d.InputFiles[size_t(i)].Name;
    if (name.empty() || ReaderFor(name).Missing == MissingFile::Error) continue;
    const ResolvedPath path = dos.ResolvePath(name);
    if (path.error == 0 && path.exists && !path.isDirectory) continue;
    report.Warning(name + ": " + DosErrorText(path.error ? path.error : dos_error::FileNotFound) +
                   "; passed over as Run passes over it");
  }
}

// What drawing the map reports, passed on to the render's report; a file
// error is kept as the render's error with the file's name.
class RenderEvents : public MapDrawEvents {
 public:
  RenderEvents(const MapDesign& design, const DosSystem& dos, RenderReport& report)
      : design_(design), dos_(dos), report_(report) {}
  bool KeepDrawingGraticule() override { return !report_.StopRequested(); }
  void BoundaryFilesStarting() override { WarnOfMissingFiles(design_, dos_, report_); }
  void FileStarted(const std::string& fileName) override {
    file_ = fileName;
    report_.Reading(file_, 0);
  }
  bool KeepReading(int32_t recordCounter) override {
    report_.Reading(file_, recordCounter);
    if (report_.StopRequested()) stopped_ = true;
    return !stopped_;
  }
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
  const MapDesign& design_;
  const DosSystem& dos_;
  RenderReport& report_;
  std::string file_;
  std::string error_;
  bool stopped_ = false;
};

// Draws the map into the sink as a Run does; false (with the result saying
// why) when the map did not end.
bool DrawRenderMap(MapDesign& design, const DosSystem& dos, const RenderDisplay& display, MapSink& sink,
                   RenderReport& report, RenderResult& result) {
  RenderEvents events(design, dos, report);
  RunRequests noRequests;
  const MapProgress drawn =
      DrawMap(design, dos, MapDisplay{display.VideoWord, display.Colors, display.Geometry}, noRequests, sink, events);
  if (drawn == MapProgress::Whole) return true;
  // A graticule that did not end was stopped: nothing is written to fail.
  result.Error = events.Error();
  result.Stopped = drawn == MapProgress::None || events.Stopped();
  return false;
}

}  // namespace

namespace {

// "" when the file at `path` is on disk, else why not.
std::string SyncToDisk(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string error;
  if (fsync(fd) != 0 && errno != EINVAL) error = std::strerror(errno);
  close(fd);
  return error;
}

// The features of the map through OGR, into a file that appears only when
// complete.
RenderResult ExportFeatures(MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                            const RenderRequest& request, const std::string& wkt, RenderReport& report) {
  RenderResult result;
  AtomicOutputFile file(request.OutputFile);
  if (!file.Error().empty()) {
    result.Error = request.OutputFile + ": " + file.Error();
    return result;
  }
  GeoVectorRequest vector;
  vector.Path = file.TemporaryPath();
  vector.GeoJson = request.Format == RenderFormat::GeoJson;
  vector.Wkt = wkt;
  vector.Design = &design;
  vector.Colors = display.Colors;
  std::string error;
  std::unique_ptr<GeoVectorSink> sink = GeoOpenVector(vector, error);
  if (!sink) {
    result.Error = request.OutputFile + ": " + error;
    return result;
  }
  const bool drawn = DrawRenderMap(design, dos, display, *sink, report, result);
  if (!sink->Failure().empty()) {
    result.Error = request.OutputFile + ": " + sink->Failure();
    return result;
  }
  if (!drawn) return result;
  if (std::string e = sink->Finish(); !e.empty()) {
    result.Error = request.OutputFile + ": " + e;
    return result;
  }
  sink.reset();
  // OGR wrote the file under the temporary name by itself, without syncs:
  // it goes to disk before it takes its name.
  if (std::string e = SyncToDisk(file.TemporaryPath()); !e.empty()) {
    result.Error = request.OutputFile + ": " + e;
    return result;
  }
  if (std::string e = file.Commit(); !e.empty()) result.Error = request.OutputFile + ": " + e;
  return result;
}

// How far the drawing may stand from PROJ's formula, in words.
std::string DifferenceWarning(const MapDesign& design, const std::string& projString) {
  const double km = DesignProjDifference(design) * kEarthRadiusMetres / 1000.0;
  const std::string method = projString.substr(0, projString.find(' '));
  char text[160];
  std::snprintf(text, sizeof text, "the files are placed with PROJ's %s; the drawing may differ from it by up to about %.0f km",
                method.c_str(), std::round(km / 5.0) * 5.0);
  return text;
}

}  // namespace

RenderResult RenderDesign(MapDesign design, const DosSystem& dos, const RenderDisplay& display,
                          const RenderRequest& request, RenderReport& report) {
  RenderResult result;
  design.MapScale = 1 / (design.XMax - design.XMin);
  const DisplayGeometry& g = display.Geometry;
  if (!ApplyScreenMapping(design, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight})) {
    result.Error = "the design's map has no extent";
    return result;
  }
  // The place on Earth, known before anything is written.
  bool placed = IsFeatureFormat(request.Format) || request.Format == RenderFormat::Tif ||
                (request.Format == RenderFormat::Png && request.Georef);
  // A PNG is a picture first: without GDAL beside the program it is drawn
  // all the same, unplaced.
  if (request.Format == RenderFormat::Png && placed && !GeoModuleProblem().empty()) {
    report.Warning(GeoModuleProblem() + "; the PNG is written without its world file");
    placed = false;
  }
  std::string wkt;
  if (placed) {
    const std::string projString = DesignProjString(design);
    if (std::string e = GeoCrsWkt(projString, wkt); !e.empty()) {
      result.Error = request.OutputFile + ": " + e;
      return result;
    }
    if (DesignProjDifference(design) > 0) report.Warning(DifferenceWarning(design, projString));
  }
  if (IsFeatureFormat(request.Format)) return ExportFeatures(design, dos, display, request, wkt, report);

  std::string error;
  std::unique_ptr<RenderCanvas> canvas = RenderCanvas::Create(request, error);
  if (!canvas) {
    result.Error = request.OutputFile + ": " + error;
    return result;
  }
  const PaperColors colors(request.Paper);
  CairoMapSink sink(*canvas, colors, design, display);
  if (!DrawRenderMap(design, dos, display, sink, report, result)) return result;
  if (sink.TextsWithoutFont())
    report.Warning("no scalable font for the map texts (install fonts-urw-base35 or fonts-liberation)");
  const GeoTransform transform = PictureGeoTransform(design, canvas->Scale());
  if (request.Format == RenderFormat::Tif) canvas->SetGeoreference(transform, wkt);
  if (std::string e = canvas->Finish(); !e.empty()) {
    result.Error = request.OutputFile + ": " + e;
    return result;
  }
  if (request.Format == RenderFormat::Png) {
    // Sidecars of the picture this one replaced would place it wrongly.
    RemovePngSidecars(request.OutputFile);
    if (placed) {
      if (std::string e = GeoWritePngSidecars(request.OutputFile, transform, wkt); !e.empty()) {
        RemovePngSidecars(request.OutputFile);
        result.Error = request.OutputFile + ": " + e;
      }
    }
  }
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
    std::fprintf(stderr, "klux: %s\n", r.Error.empty() ? "the render was stopped" : r.Error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace klux
