// klux --render and the render of a design: checks, the Cairo canvas or the feature file, the
// map drawn into it, the picture committed, and the report on standard error.
#include "render/batch_render.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "designfile/design_file.h"
#include "mapdata/area_fill.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/draw_map.h"
#include "mapdata/sphere_sink.h"
#include "platform/atomic_output_file.h"
#include "platform/dos/dos_errors.h"
#include "platform/signal_exit.h"
#include "projection/design_crs.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "render/cairo_map_sink.h"
#include "render/design_inputs.h"
#include "render/distortion_drawing.h"
#include "render/geo_module.h"
#include "render/georeference.h"
#include "render/page_parts.h"
#include "render/png_sidecars.h"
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
  // A warning is told once, however often the map reads its file (the
  // fills read the world map before the lines do).
  void Warning(const std::string& text) override {
    if (!told_.insert(text).second) return;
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
  std::set<std::string> told_;
};

// Run passes over a world map or byte file that is not there without a
// word; the render says so, by the name the user knows the file by.
void WarnOfMissingFiles(const MapDesign& d, const DosSystem& dos, RenderReport& report) {
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    const InputFileSlot& slot = d.InputFiles[size_t(i)];
    const std::string& name = slot.Name;
    if (name.empty() || ReaderFor(name).Missing == MissingFile::Error) continue;
    const ResolvedPath path = slot.HostName.empty() ? dos.ResolvePath(name) : dos.ResolveLongPath(slot.HostName);
    if (path.error == 0 && path.exists && !path.isDirectory) continue;
    report.Warning((slot.HostName.empty() ? name : slot.HostName) + ": " +
                   DosErrorText(path.error ? path.error : dos_error::FileNotFound) +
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
    hostName_.clear();
    report_.Reading(file_, 0);
  }
  void FileKnownAs(const std::string& hostName) override { hostName_ = hostName; }
  // What a file read to its end has to tell (invalid points, nothing to
  // draw), and a file whose coordinates have no place on the map, by the
  // name the user knows it by.
  void FileNotice(const std::string& fileName, const std::string& notice) override {
    report_.Warning(UserName(fileName) + ": " + notice);
  }
  // A world map cut short: Run draws what it holds without a word.
  void FileCutShort(const std::string& fileName, const std::string& what) override {
    report_.Warning(UserName(fileName) + ": " + what);
  }
  void FileUndrawable(const std::string& fileName, const std::string& reason) override {
    error_ = UserName(fileName) + ": " + reason;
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
  std::string UserName(const std::string& fileName) const { return hostName_.empty() ? fileName : hostName_; }

  const MapDesign& design_;
  const DosSystem& dos_;
  RenderReport& report_;
  std::string file_;
  std::string hostName_;  // the file being read as the user knows it, when that is another name
  std::string error_;
  bool stopped_ = false;
};

// Draws the map into the sink as a Run does; false (with the result saying
// why) when the map did not end.
bool DrawRenderMap(MapDesign& design, const MapProjection& projection, const DosSystem& dos,
                   const RenderDisplay& display, MapSink& sink, RenderReport& report, RenderResult& result) {
  RenderEvents events(design, dos, report);
  RunRequests noRequests;
  const MapProgress drawn =
      DrawMap(design, projection, dos, MapDisplay{display.VideoWord, display.Colors, display.Geometry}, noRequests,
              sink, events);
  if (drawn == MapProgress::Whole) return true;
  // A graticule that did not end was stopped: nothing is written to fail.
  result.Error = events.Error();
  result.Stopped = drawn == MapProgress::None || events.Stopped();
  return false;
}

// Fills the water and the areas of the design's files into the picture,
// under everything the map draws next, or hands them to the GIS file as
// polygons; false (with the result saying why) when a file could not be
// read.
bool FillAreas(MapDesign& design, const MapProjection& projection, const DosSystem& dos, const RenderDisplay& display,
               AreaPainter& painter, const SphereStage::Options& options, SphereOutput output, RenderReport& report,
               RenderResult& result) {
  const MapFills& fills = design.Fills;
  AreaFillSink areas(painter, design, projection, options, fills, output);
  areas.FillWater();
  if (fills.Land || fills.GisAreas) {
    MapDesign fillDesign = AreaFillDesign(design, fills);
    RenderEvents events(fillDesign, dos, report);
    const DisplayGeometry& g = display.Geometry;
    if (!DrawBoundaryFiles(fillDesign, projection, dos, BoundaryPassDisplay{display.VideoWord, display.Colors, g.MaxX, g.MaxY},
                           areas, events)) {
      result.Error = events.Error();
      result.Stopped = events.Stopped();
      return false;
    }
  }
  areas.FinishAreas();
  return true;
}

}  // namespace

namespace {

// The boundary files by slot as the user knows them: their host names,
// without folders.
std::vector<std::string> HostFileNames(const MapDesign& d, const DosSystem& dos) {
  std::vector<std::string> names(size_t(kInputSlotCount) + 1);
  for (int i = 1; i <= kInputSlotCount; ++i) {
    const InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty() && slot.HostName.empty()) continue;
    const ResolvedPath r = slot.HostName.empty() ? dos.ResolvePath(slot.Name) : dos.ResolveLongPath(slot.HostName);
    if (r.error == 0 && r.exists && !r.isDirectory) names[size_t(i)] = r.hostPath.substr(r.hostPath.rfind('/') + 1);
    else names[size_t(i)] = slot.HostName.substr(slot.HostName.find_last_of("\\:") + 1);
  }
  return names;
}

// The features of the map through OGR, into a file that appears only when
// complete.
RenderResult ExportFeatures(MapDesign& design, const MapProjection& projection, const DosSystem& dos,
                            const RenderDisplay& display, const RenderRequest& request, const std::string& wkt,
                            RenderReport& report) {
  RenderResult result;
  AtomicOutputFile file(request.OutputFile);
  // OGR makes the file by its name.
  if (!file.Begin()) {
    result.Error = request.OutputFile + ": " + file.Error();
    return result;
  }
  GeoVectorRequest vector;
  vector.Path = file.TemporaryPath();
  vector.GeoJson = request.Format == RenderFormat::GeoJson;
  vector.LonLatPoints = true;
  vector.Wkt = wkt;
  vector.Design = &design;
  vector.Colors = display.Colors;
  vector.FileNames = HostFileNames(design, dos);
  vector.Tissot = request.Tissot;
  std::string error;
  std::unique_ptr<GeoVectorSink> sink = GeoOpenVector(vector, error);
  if (!sink) {
    result.Error = request.OutputFile + ": " + error;
    return result;
  }
  // The features are cut and clipped on the sphere from the files' own
  // longitudes and latitudes: GeoJSON's cut at 180 degrees, a GeoPackage's
  // resampled as a picture of the default width would be and projected by
  // PROJ, a hair inside the rim and the poles, where PROJ's inverse takes
  // every vertex back.
  SphereStage::Options options;
  options.Tolerance = (design.XMax - design.XMin) / (2.0 * kDefaultPngWidth);
  options.RimMargin = vector.GeoJson ? 0.0 : kGeoPackageMarginDegrees;
  options.PoleMargin = vector.GeoJson ? 0.0 : kGeoPackageMarginDegrees;
  const SphereOutput output = vector.GeoJson ? SphereOutput::LonLat : SphereOutput::ProjLonLat;
  // The land, the water and the files' polygons come first, as polygons.
  bool drawn = !design.Fills.Any() || FillAreas(design, projection, dos, display, *sink, options, output, report, result);
  SphereSink sphere(*sink, design, projection, options, output);
  drawn = drawn && DrawRenderMap(design, projection, dos, display, sphere, report, result);
  if (!sink->Failure().empty()) {
    result.Error = request.OutputFile + ": " + sink->Failure();
    return result;
  }
  if (!drawn) return result;
  if (design.Parts.Any()) sink->Labels(FeatureLabels(design));
  if (std::string e = sink->Finish(); !e.empty()) {
    result.Error = request.OutputFile + ": " + e;
    return result;
  }
  sink.reset();
  // OGR wrote the file under the temporary name by itself; the commit
  // flushes it to disk before it takes its name.
  if (std::string e = file.Commit(); !e.empty()) result.Error = request.OutputFile + ": " + e;
  return result;
}

// How far the drawing may stand from PROJ's formula, in words.
std::string DifferenceWarning(const MapProjection& projection, const std::string& projString) {
  const double km = projection.ProjDifference() * kEarthRadiusMetres / 1000.0;
  const std::string method = projString.substr(0, projString.find(' '));
  char text[160];
  std::snprintf(text, sizeof text,
                "the files are placed with PROJ's %s; the drawing may differ from it by up to about %.0f km",
                method.c_str(), std::round(km / 5.0) * 5.0);
  return text;
}

}  // namespace

RenderResult RenderDesign(MapDesign design, const DosSystem& dos, const RenderDisplay& display,
                          const RenderRequest& request, RenderReport& report) {
  // The files this module writes are on its own list: a signal removes them
  // too.
  EndOnSignals();
  RenderResult result;
  // The one projection of the whole render, every stage's.
  std::string projectionError;
  const MapProjection projection = ResolveProjection(design, &projectionError);
  if (!projectionError.empty()) {
    result.Error = projectionError;
    return result;
  }
  if (projection.Catalogue() && !SetUpCatalogueDesign(design, projection)) {
    result.Error = "PROJ gives the map of " + design.Catalogue.Name + " no extent";
    return result;
  }
  design.MapScale = 1 / (design.XMax - design.XMin);
  if (request.Land) design.Fills.Land = request.Land;
  if (request.Water) design.Fills.Water = request.Water;
  if (request.FillAreas) design.Fills.GisAreas = true;
  design.Parts = RequestedParts(design.Parts, request.Parts);
  const DisplayGeometry& g = display.Geometry;
  if (!ApplyScreenMapping(design, MapAreaGeometry{g.MaxX, g.MaxY, g.MapAreaHeight})) {
    result.Error = "the design's map has no extent";
    return result;
  }
  // The place on Earth, known before anything is written.
  const RenderPlace place = RecordOf(request.Format).Place;
  const bool placed = place == RenderPlace::InFile || (place == RenderPlace::Sidecars && request.Georef);
  std::string crs;
  if (placed) {
    const std::string projString = projection.ProjString(design);
    if (projString.empty()) {
      result.Error = (request.DesignFile.empty() ? request.OutputFile : request.DesignFile) + ": " +
                     UnknownProjectionText(design);
      return result;
    }
    // A PNG's sidecar holds the PROJ string itself, which GDAL reads as
    // readily as WKT: PROJ and GDAL, which the WKT would take, cost more to
    // load than drawing the picture. The files GDAL writes take PROJ's WKT2.
    if (place == RenderPlace::Sidecars) {
      crs = projString;
    } else if (std::string e = GeoCrsWkt(projString, crs); !e.empty()) {
      result.Error = request.OutputFile + ": " + e;
      return result;
    }
    if (projection.ProjDifference() > 0) report.Warning(DifferenceWarning(projection, projString));
  }
  if (IsFeatureFormat(request.Format)) return ExportFeatures(design, projection, dos, display, request, crs, report);

  // The parts around the map are laid out first: the page grows to hold them.
  const PictureParts parts(design, dos, display, request, report);
  std::string error;
  std::unique_ptr<RenderCanvas> canvas = RenderCanvas::Create(request, error, parts.Margins());
  if (!canvas) {
    result.Error = request.OutputFile + ": " + error;
    return result;
  }
  const PaperColors colors(request.Paper);
  CairoMapSink sink(*canvas, colors, design, display);
  // Every line goes through the sphere stage, resampled to half a pixel;
  // the fills come first, under the lines, symbols and texts.
  SphereStage::Options options;
  options.Tolerance = 0.5 / (double(design.PageScale) * canvas->Scale());
  options.RimMargin = kRimMarginDegrees;
  // A distortion map takes the place of the fills, under the lines.
  const bool filled = design.Fills.Any() && !request.Distortion;
  std::optional<DistortionScale> distortion;
  if (request.Distortion) {
    sink.StartMap();
    distortion = DrawDistortionField(*canvas, design, SphereStage(design, projection, options), *request.Distortion);
  }
  if (filled) {
    sink.StartMap();
    if (!FillAreas(design, projection, dos, display, sink, options, SphereOutput::Plane, report, result)) return result;
  }
  SphereSink sphere(sink, design, projection, options, SphereOutput::Plane, filled || distortion);
  if (!DrawRenderMap(design, projection, dos, display, sphere, report, result)) return result;
  if (request.Tissot) DrawIndicatrices(*canvas, design, sphere.Stage(), colors);
  if (distortion) DrawDistortionBar(*canvas, *distortion);
  parts.Draw(*canvas, colors);
  if (sink.TextsWithoutFont())
    report.Warning("no scalable font for the map texts (install fonts-urw-base35 or fonts-liberation)");
  const GeoTransform transform = PictureGeoTransform(design, canvas->Scale(), canvas->Margins());
  if (request.Format == RenderFormat::Tif) canvas->SetGeoreference(transform, crs);
  if (std::string e = canvas->Complete(); !e.empty()) {
    result.Error = request.OutputFile + ": " + e;
    return result;
  }
  // The picture and its sidecars are one output: all are written, then put
  // in place together. Sidecars of a picture this one replaces would place
  // it wrongly: without its own, they go.
  OutputSet output;
  canvas->AddTo(output);
  std::optional<AtomicOutputFile> worldFile, auxFile;
  const bool sidecars = place == RenderPlace::Sidecars;
  if (sidecars && placed) {
    worldFile.emplace(WorldFileOf(request.OutputFile));
    auxFile.emplace(AuxFileOf(request.OutputFile));
    const std::string aux = AuxXmlText(crs);
    if (aux.empty()) auxFile->Fail("the reference system could not be written");
    for (auto [file, text] : {std::pair{&*worldFile, WorldFileText(transform)}, std::pair{&*auxFile, aux}}) {
      file->Write(text.data(), text.size());
      if (!file->Error().empty()) {
        result.Error = file->Target() + ": " + file->Error();
        return result;
      }
      output.Add(*file);
    }
  } else if (sidecars) {
    output.RemoveOld(WorldFileOf(request.OutputFile));
    output.RemoveOld(AuxFileOf(request.OutputFile));
  }
  result.Error = output.Commit();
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
  if (std::string e = ApplyProjOption(options.proj, design); !e.empty()) {
    std::fprintf(stderr, "klux: %s\n", e.c_str());
    return 1;
  }
  const DosSystem dos(options);
  StderrReport report;
  // A map without one of its files is not the map the design makes: only
  // when asked is it drawn without them.
  if (const std::vector<UnopenedInput> unopened = UnopenedInputFiles(design, dos); !unopened.empty()) {
    if (!request.SkipMissing) {
      std::fprintf(stderr, "klux: %s\n", UnopenedInputsLine(unopened).c_str());
      return 1;
    }
    for (const UnopenedInput& input : unopened) report.Warning(input.Name + ": " + input.Reason + "; left out");
    LeaveOutInputs(design, unopened);
  }
  const RenderResult r = RenderDesign(design, dos, RenderDisplay{}, request, report);
  report.EndProgress();
  if (!r.Ok()) {
    std::fprintf(stderr, "klux: %s\n", r.Error.empty() ? "the render was stopped" : r.Error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace klux
