// The GDAL side of the GIS boundary files, built as the module klux-gis.so:
// GDAL and what it pulls in (X11 among them) are loaded only when a GIS file
// is read. mapdata/gis_file_reader.cpp loads it and calls its entries.
#include "mapdata/gis_file_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <malloc.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "gis/gdal_errors.h"

namespace klux {
namespace {

constexpr int32_t kCounterStep = 100;
// Collections nest no deeper than this in any real file; a damaged one that
// claims more is cut off instead of exhausting the stack.
constexpr int kMaxNesting = 32;

// Drivers never used for a boundary file, though they read vectors: GPSBabel
// runs an outside program, a VRT may name any file or address, LIBKML
// follows a KML's network links (the plain KML driver reads it), and GMLAS
// fetches schemas from the network.
constexpr std::string_view kRefusedDrivers[] = {"GPSBabel", "OGR_VRT", "LIBKML", "GMLAS"};
// Text files are notes and the program's own ASCII map files far more often
// than Geoconcept's or VDV's exports: ".txt" is not taken for a GIS file.
constexpr std::string_view kRefusedExtensions[] = {"txt"};
// The drivers of the formats read before the list came from GDAL: a file of
// one of their extensions may be opened by any of them (a ".geojson" that is
// a GeoJSON sequence).
constexpr std::string_view kFirstDrivers[] = {"ESRI Shapefile", "GeoJSON", "GeoJSONSeq", "ESRIJSON",
                                              "TopoJSON",       "GPKG",    "KML",        "GML"};
constexpr std::string_view kFirstExtensions[] = {"shp", "geojson", "json", "gpkg", "kml", "gml"};
// A Zip archive of a Shapefile (as Natural Earth's downloads come) is read
// through GDAL's /vsizip/ by the Shapefile driver: an extension of our own,
// as GDAL's "shp.zip" is of two parts and no DOS name's.
constexpr std::string_view kZipExtension = "zip";
constexpr std::string_view kShapefileDriver = "ESRI Shapefile";
// Reading must not write beside the user's file (GML's .gfs) nor reach out to
// the network for schemas.
const char* const kOpenOptions[] = {"WRITE_GFS=NO", "DOWNLOAD_SCHEMA=NO", nullptr};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// One vector driver a boundary file may be opened with, and the extensions
// it names (lower case, single ones: "shp.zip" cannot be an 8.3 name's).
struct VectorDriver {
  std::string name;
  std::vector<std::string> extensions;
};

// The vector drivers present that can open files, as GDAL registers them.
const std::vector<VectorDriver>& VectorDrivers() {
  static const std::vector<VectorDriver> drivers = [] {
    RegisterGdalDrivers();
    std::vector<VectorDriver> found;
    GDALDriverManager* manager = GetGDALDriverManager();
    for (int i = 0; i < manager->GetDriverCount(); ++i) {
      GDALDriver* d = manager->GetDriver(i);
      if (!d || !d->GetMetadataItem(GDAL_DCAP_VECTOR) || !d->GetMetadataItem(GDAL_DCAP_OPEN)) continue;
      const std::string name = d->GetDescription();
      if (std::find(std::begin(kRefusedDrivers), std::end(kRefusedDrivers), name) != std::end(kRefusedDrivers))
        continue;
      VectorDriver driver{name, {}};
      const char* list = d->GetMetadataItem(GDAL_DMD_EXTENSIONS);
      if (!list) list = d->GetMetadataItem(GDAL_DMD_EXTENSION);
      const CPLStringList words(CSLTokenizeString(list ? list : ""));
      for (int k = 0; k < words.size(); ++k) {
        const std::string ext = Lower(words[k]);
        if (ext.empty() || ext.find('.') != std::string::npos) continue;
        if (std::find(std::begin(kRefusedExtensions), std::end(kRefusedExtensions), ext) !=
            std::end(kRefusedExtensions))
          continue;
        driver.extensions.push_back(ext);
      }
      found.push_back(std::move(driver));
    }
    return found;
  }();
  return drivers;
}

// True when a driver's extension stands for the file's: the same, or for a
// host name that is an 8.3 name itself ("WILD.JSO"), the driver's cut to
// its three letters, as the DOS name is taken.
bool Stands(std::string_view driverExtension, std::string_view fileExtension) {
  if (driverExtension == fileExtension) return true;
  return fileExtension.size() == 3 && driverExtension.substr(0, 3) == fileExtension;
}

// The drivers that may open the file: those that name its extension, and for
// the first formats' extensions their drivers too.
std::string ExtensionOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  const size_t dot = hostPath.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash)
             ? std::string()
             : Lower(std::string_view(hostPath).substr(dot + 1));
}

bool HasShapefileDriver() {
  return std::any_of(VectorDrivers().begin(), VectorDrivers().end(),
                     [](const VectorDriver& d) { return d.name == kShapefileDriver; });
}

std::vector<std::string> DriversFor(const std::string& hostPath) {
  const std::string ext = ExtensionOf(hostPath);
  if (ext == kZipExtension) {
    if (!HasShapefileDriver()) return {};
    return {std::string(kShapefileDriver)};
  }
  const bool first = std::any_of(std::begin(kFirstExtensions), std::end(kFirstExtensions),
                                 [&ext](std::string_view e) { return Stands(e, ext); });
  std::vector<std::string> names;
  for (const VectorDriver& d : VectorDrivers()) {
    const bool namesIt =
        std::any_of(d.extensions.begin(), d.extensions.end(), [&ext](const std::string& e) { return Stands(e, ext); });
    const bool firstDriver = first && std::find(std::begin(kFirstDrivers), std::end(kFirstDrivers), d.name) !=
                                          std::end(kFirstDrivers);
    if (namesIt || firstDriver) names.push_back(d.name);
  }
  return names;
}

struct DatasetCloser {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// The folder of a Zip archive that holds its Shapefile (the archive
// itself, or the first folder in it, by name, with a ".shp"), as GDAL's
// path; "" (with GDAL's error set) when it holds none.
std::string ZippedShapefileFolder(const std::string& hostPath) {
  const std::string zip = "/vsizip/" + hostPath;
  const CPLStringList entries(VSIReadDirRecursive(zip.c_str()));
  std::vector<std::string> folders;
  for (int i = 0; i < entries.size(); ++i) {
    const std::string entry = entries[i];
    if (entry.size() < 4 || Lower(entry.substr(entry.size() - 4)) != ".shp") continue;
    const size_t slash = entry.rfind('/');
    folders.push_back(slash == std::string::npos ? std::string() : entry.substr(0, slash));
  }
  if (folders.empty()) {
    CPLError(CE_Failure, CPLE_OpenFailed, "the Zip file holds no Shapefile (.shp)");
    return {};
  }
  std::sort(folders.begin(), folders.end());
  return folders[0].empty() ? zip : zip + "/" + folders[0];
}

DatasetPtr OpenVector(const std::string& hostPath) {
  const std::vector<std::string> names = DriversFor(hostPath);
  std::vector<const char*> drivers;
  for (const std::string& n : names) drivers.push_back(n.c_str());
  drivers.push_back(nullptr);
  // No driver named: GDAL would try them all.
  if (names.empty()) return nullptr;
  std::string path = hostPath;
  if (ExtensionOf(hostPath) == kZipExtension && (path = ZippedShapefileFolder(hostPath)).empty()) return nullptr;
  return DatasetPtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers.data(), kOpenOptions));
}

std::string OpenFailureText(const GdalErrorCapture& errors) {
  if (!errors.Message().empty()) return errors.Message();
  return "not a file of GDAL's vector formats";
}

// GDAL cannot be stopped while it opens a file or lists its layers, and it
// reads some formats whole when it opens them (a GeoJSON file of 200 MB
// takes seconds). That work runs on a worker thread while the caller keeps
// asking whether to wait on; on Esc the caller goes on at once, and the
// worker, when GDAL returns, drops what it made on its own thread (the last
// reference to the job is its own). The program does not end under a worker
// that is still inside GDAL.
struct OpenWorkers {
  std::mutex m;
  std::condition_variable cv;
  int running = 0;
};

OpenWorkers& Workers() {
  static OpenWorkers* workers = [] {
    auto* w = new OpenWorkers;  // outlives every static destructor
    std::atexit([] {
      OpenWorkers& all = Workers();
      std::unique_lock lock(all.m);
      all.cv.wait(lock, [&all] { return all.running == 0; });
    });
    return w;
  }();
  return *workers;
}

template <class Result>
struct WorkerJob {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  Result result;
};

constexpr auto kQuietWait = std::chrono::milliseconds(250);
constexpr auto kPollEvery = std::chrono::milliseconds(100);

// A test may make every open slower than any wait, to see it abandoned.
void TestDelayBeforeOpening() {
  const char* text = std::getenv("KLUX_TEST_GIS_OPEN_DELAY_MS");
  if (!text) return;
  const long ms = std::strtol(text, nullptr, 10);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// work() on a worker thread; empty when `wait` said to stop first. A work
// that ends within kQuietWait asks nothing, so a file that opens at once
// polls no key.
template <class Result, class Work>
std::optional<Result> RunAbandonable(Work work, GisWait& wait) {
  // Once, briefly, before the quarter second starts.
  RegisterGdalDrivers();
  auto job = std::make_shared<WorkerJob<Result>>();
  OpenWorkers& workers = Workers();
  {
    std::lock_guard lock(workers.m);
    ++workers.running;
  }
  std::thread([job, work = std::move(work), &workers]() mutable {
    TestDelayBeforeOpening();
    Result made = work();
    {
      std::lock_guard lock(job->m);
      job->result = std::move(made);
      job->done = true;
      job->cv.notify_all();
    }
    // Abandoned, the job ends here, with what it holds.
    job.reset();
    std::lock_guard lock(workers.m);
    --workers.running;
    workers.cv.notify_all();
  }).detach();

  // Asked first a quarter second after the start, then every tenth: Esc
  // is seen within a quarter second of being pressed.
  auto askAt = std::chrono::steady_clock::now() + kQuietWait;
  std::unique_lock lock(job->m);
  for (;;) {
    if (job->cv.wait_until(lock, askAt, [&job] { return job->done; })) break;
    askAt = std::chrono::steady_clock::now() + kPollEvery;
    lock.unlock();
    const bool goOn = wait.KeepWaiting();
    lock.lock();
    if (!goOn) {
      if (!job->done) return std::nullopt;
      Result finished = std::move(job->result);
      lock.unlock();
      return std::nullopt;  // `finished` is dropped here, on this thread
    }
  }
  return std::move(job->result);
}

struct TransformDeleter {
  void operator()(OGRCoordinateTransformation* t) const { OGRCoordinateTransformation::DestroyCT(t); }
};
using TransformPtr = std::unique_ptr<OGRCoordinateTransformation, TransformDeleter>;

// The transformation of a layer to WGS 84 longitude/latitude; null when the
// layer has no reference system or already is WGS 84 longitude/latitude.
// False when the transformation cannot be made.
// A GeoPackage keeps "no reference system" as one of its two undefined
// systems (geographic and Cartesian), which GDAL hands on by name.
bool HasReferenceSystem(OGRLayer& layer) {
  const OGRSpatialReference* srs = layer.GetSpatialRef();
  if (!srs) return false;
  const char* name = srs->GetName();
  const bool undefined = name && std::string_view(name).rfind("Undefined ", 0) == 0;
  return !(undefined && !srs->GetAuthorityCode(nullptr));
}

bool TransformOfLayer(OGRLayer& layer, TransformPtr& transform, std::string& error) {
  const OGRSpatialReference* source = layer.GetSpatialRef();
  if (!source || !HasReferenceSystem(layer)) return true;
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference from(*source);
  from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const char* const sameOptions[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", "CRITERION=EQUIVALENT", nullptr};
  if (from.IsSame(&wgs84, sameOptions)) return true;
  transform.reset(OGRCreateCoordinateTransformation(&from, &wgs84));
  if (!transform) {
    error = "layer " + std::string(layer.GetName()) + " cannot be transformed to WGS 84";
    return false;
  }
  return true;
}

// Whether the coordinates of a layer without a reference system can be
// taken as longitude and latitude. A layer whose extent GDAL cannot give is
// given the benefit of the doubt; its points are still checked one by one.
bool ExtentIsDegrees(OGRLayer& layer) {
  OGREnvelope extent;
  if (layer.GetExtent(&extent, TRUE) != OGRERR_NONE) return true;
  return ExtentCanBeDegrees(extent.MinX, extent.MaxX, extent.MinY, extent.MaxY);
}

// Only the geometry is drawn: the attributes are not even decoded.
void IgnoreAttributes(OGRLayer& layer) {
  OGRFeatureDefn* definition = layer.GetLayerDefn();
  if (!definition) return;
  CPLStringList ignored;
  for (int i = 0; i < definition->GetFieldCount(); ++i)
    if (const OGRFieldDefn* field = definition->GetFieldDefn(i)) ignored.AddString(field->GetNameRef());
  ignored.AddString("OGR_STYLE");
  layer.SetIgnoredFields(const_cast<const char**>(ignored.List()));
}

// Walks one feature's geometry and hands its points to the sink.
class GeometryWalker {
 public:
  GeometryWalker(GisPointSink& sink, OGRCoordinateTransformation* transform)
      : sink_(sink), transform_(transform) {}

  int64_t Delivered() const { return delivered_; }
  int64_t Invalid() const { return invalid_; }

  // False when the sink asked to stop.
  bool Feature(const OGRGeometry& geometry, int32_t featureNumber) {
    featureNumber_ = featureNumber;
    if (geometry.hasCurveGeometry()) {
      std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
      return !linear || Walk(*linear, 0);
    }
    return Walk(geometry, 0);
  }

 private:
  bool Walk(const OGRGeometry& g, int depth) {
    if (depth > kMaxNesting || g.IsEmpty()) return true;
    switch (wkbFlatten(g.getGeometryType())) {
      case wkbPoint: {
        ring_ = false;
        const OGRPoint* p = g.toPoint();
        x_.assign(1, p->getX());
        y_.assign(1, p->getY());
        return Deliver();
      }
      case wkbLineString: return Line(*g.toSimpleCurve(), false);
      case wkbPolygon:
      case wkbTriangle:
        for (const OGRLinearRing* ring : *g.toPolygon())
          if (ring && !Line(*ring, true)) return false;
        return true;
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
      case wkbMultiCurve:
      case wkbMultiSurface:
        for (const OGRGeometry* part : *g.toGeometryCollection())
          if (part && !Walk(*part, depth + 1)) return false;
        return true;
      case wkbPolyhedralSurface:
      case wkbTIN:
        for (const OGRPolygon* part : *g.toPolyhedralSurface())
          if (part && !Walk(*part, depth + 1)) return false;
        return true;
      default: return true;
    }
  }

  bool Line(const OGRSimpleCurve& curve, bool closeRing) {
    const int n = curve.getNumPoints();
    if (n <= 0) return true;
    const bool close = closeRing && (curve.getX(0) != curve.getX(n - 1) || curve.getY(0) != curve.getY(n - 1));
    ring_ = closeRing;
    const size_t count = size_t(n) + (close ? 1 : 0);
    if (!transform_) {
      // Longitude/latitude already: straight from the geometry, no copy.
      return DeliverEach(count, [&curve, n](size_t i, double& x, double& y) {
        const int k = int(i) < n ? int(i) : 0;
        x = curve.getX(k);
        y = curve.getY(k);
        return true;
      });
    }
    x_.resize(size_t(n));
    y_.resize(size_t(n));
    curve.getPoints(x_.data(), sizeof(double), y_.data(), sizeof(double));
    if (close) {
      x_.push_back(x_.front());
      y_.push_back(y_.front());
    }
    return Deliver();
  }

  // Transforms the points in x_, y_ and delivers them as one line.
  bool Deliver() {
    const size_t n = x_.size();
    if (!transform_) return DeliverEach(n, [this](size_t i, double& x, double& y) { return Copy(i, x, y); });
    ok_.assign(n, TRUE);
    transform_->Transform(n, x_.data(), y_.data(), nullptr, nullptr, ok_.data());
    return DeliverEach(n, [this](size_t i, double& x, double& y) { return ok_[i] && Copy(i, x, y); });
  }

  bool Copy(size_t i, double& x, double& y) const {
    x = x_[i];
    y = y_[i];
    return true;
  }

  // Delivers `count` points as one line; get(i, lon, lat) false, or a point
  // that is no number, breaks it.
  template <class Get>
  bool DeliverEach(size_t count, Get get) {
    bool starts = true;
    for (size_t i = 0; i < count; ++i) {
      double x, y;
      if (!get(i, x, y)) {
        starts = true;
        continue;
      }
      GisPoint point;
      if (!PlaceOnEarth(x, y, point.LonDeg, point.LatDeg)) {
        ++invalid_;
        starts = true;
        continue;
      }
      ++delivered_;
      point.StartsLine = starts;
      point.FeatureNumber = featureNumber_;
      point.Ring = ring_;
      if (starts) sink_.StartLine(point);
      starts = false;
      if (!sink_.Point(point)) return false;
    }
    return true;
  }

  GisPointSink& sink_;
  OGRCoordinateTransformation* transform_;
  int32_t featureNumber_ = 0;
  bool ring_ = false;  // the line being delivered is a polygon's ring
  int64_t delivered_ = 0, invalid_ = 0;
  // Reused from line to line: memory follows the longest line, not the file.
  std::vector<double> x_, y_;
  std::vector<int> ok_;
};

// The kind of a layer's geometry in a word or two of the list.
std::string GeometryWord(OGRwkbGeometryType type) {
  switch (wkbFlatten(type)) {
    case wkbNone: return "none";
    case wkbPoint: return "point";
    case wkbLineString:
    case wkbCircularString:
    case wkbCompoundCurve: return "line";
    case wkbPolygon:
    case wkbCurvePolygon:
    case wkbTriangle: return "polygon";
    case wkbMultiPoint: return "multipoint";
    case wkbMultiLineString:
    case wkbMultiCurve: return "multiline";
    case wkbMultiPolygon:
    case wkbMultiSurface: return "multipolygon";
    case wkbGeometryCollection: return "collection";
    default: return "mixed";
  }
}

// The layers of a file in the file's order, or why it cannot be opened: on
// the worker, which closes the file again.
GisLayerList LayersOf(const std::string& hostPath) {
  GdalErrorCapture errors;
  GisLayerList list;
  DatasetPtr data = OpenVector(hostPath);
  if (!data) {
    list.Error = OpenFailureText(errors);
    return list;
  }
  for (int i = 0; i < data->GetLayerCount(); ++i) {
    OGRLayer* layer = data->GetLayer(i);
    if (!layer) continue;
    GisLayerInfo info;
    info.Name = layer->GetName();
    info.Geometry = GeometryWord(layer->GetGeomType());
    // Only a count the format keeps: a GeoJSON or KML layer is not read
    // through for it.
    if (layer->TestCapability(OLCFastFeatureCount)) info.Features = layer->GetFeatureCount(FALSE);
    list.Layers.push_back(std::move(info));
  }
  return list;
}

GisLayerList ListLayers(const std::string& hostPath, GisWait& wait) {
  std::optional<GisLayerList> list = RunAbandonable<GisLayerList>([hostPath] { return LayersOf(hostPath); }, wait);
  if (list) return std::move(*list);
  GisLayerList abandoned;
  abandoned.Abandoned = true;
  return abandoned;
}

// What the reading needs to know of a layer before its first feature, found
// on the worker with the open: some of it (an extent) reads the layer through.
struct LayerFacts {
  OGRLayer* layer = nullptr;
  std::string name;
  bool hasGeometry = true;
  bool notDegrees = false;  // no reference system, and an extent that cannot be degrees
};

struct OpenedFile {
  DatasetPtr data;
  std::string error;
  std::vector<LayerFacts> layers;  // the layers to read, in the file's order
};

OpenedFile OpenForReading(const std::string& hostPath, const std::vector<std::string>& skippedLayers) {
  GdalErrorCapture errors;
  OpenedFile file;
  file.data = OpenVector(hostPath);
  if (!file.data) {
    file.error = OpenFailureText(errors);
    return file;
  }
  for (int i = 0; i < file.data->GetLayerCount(); ++i) {
    OGRLayer* layer = file.data->GetLayer(i);
    if (!layer) continue;
    LayerFacts facts;
    facts.layer = layer;
    facts.name = layer->GetName();
    if (std::find(skippedLayers.begin(), skippedLayers.end(), facts.name) != skippedLayers.end()) continue;
    // A layer without geometry has nothing to draw.
    facts.hasGeometry = !(layer->GetLayerDefn() && layer->GetLayerDefn()->GetGeomFieldCount() == 0);
    facts.notDegrees = facts.hasGeometry && !HasReferenceSystem(*layer) && !ExtentIsDegrees(*layer);
    file.layers.push_back(std::move(facts));
  }
  return file;
}

GisReadResult ReadFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                       GisPointSink& sink) {
  GisReadResult result;
  std::optional<OpenedFile> opened = RunAbandonable<OpenedFile>(
      [hostPath, skippedLayers] { return OpenForReading(hostPath, skippedLayers); }, sink);
  // The open ran on a thread of its own, whose heap keeps what GDAL parsed
  // there (a GeoJSON file's whole tree) where this thread cannot use it: it
  // goes back to the system, or reading the features here would hold the
  // file twice.
  malloc_trim(0);
  if (!opened) {
    result.End = GisReadEnd::Stopped;
    return result;
  }
  if (!opened->data) {
    result.End = GisReadEnd::OpenFailed;
    result.Message = opened->error;
    return result;
  }
  GdalErrorCapture errors;
  for (const LayerFacts& facts : opened->layers) {
    OGRLayer* layer = facts.layer;
    const std::string& name = facts.name;
    errors.Clear();
    if (!facts.hasGeometry) continue;
    if (facts.notDegrees) {
      result.End = GisReadEnd::NotDegrees;
      result.Message = "Layer " + name + " has no coordinate system, and its coordinates are not degrees of " +
                       "longitude and latitude.";
      return result;
    }
    TransformPtr transform;
    if (!TransformOfLayer(*layer, transform, result.Message)) {
      result.End = GisReadEnd::LayerFailed;
      return result;
    }
    GeometryWalker walker(sink, transform.get());
    // The walker's counts join the file's however the layer ends.
    struct Counts {
      GisReadResult& result;
      const GeometryWalker& walker;
      ~Counts() {
        result.Points += walker.Delivered();
        result.InvalidPoints += walker.Invalid();
      }
    } counts{result, walker};
    IgnoreAttributes(*layer);
    errors.Clear();
    layer->ResetReading();
    for (;;) {
      OGRFeatureUniquePtr feature(layer->GetNextFeature());
      if (errors.Failed()) {
        result.End = GisReadEnd::LayerFailed;
        result.Message = "layer " + name + ": " + errors.Message();
        return result;
      }
      if (!feature) break;
      ++result.Features;
      if (result.Features % kCounterStep == 0 && !sink.KeepReading(result.Features)) {
        result.End = GisReadEnd::Stopped;
        return result;
      }
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (!geometry) continue;
      if (!walker.Feature(*geometry, result.Features)) {
        result.End = GisReadEnd::Stopped;
        return result;
      }
    }
  }
  return result;
}

// The extensions the drivers name, in capitals, sorted, each once; and ZIP
// for a zipped Shapefile.
std::vector<std::string> Extensions() {
  std::vector<std::string> all;
  if (HasShapefileDriver()) all.push_back("ZIP");
  for (const VectorDriver& d : VectorDrivers())
    for (const std::string& e : d.extensions) {
      std::string upper = e;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      all.push_back(std::move(upper));
    }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace
}  // namespace klux

// The module's entry points, the only names it shows.
extern "C" __attribute__((visibility("default"))) void KluxGisReadFile(const std::string* hostPath,
                                                                      const std::vector<std::string>* skippedLayers,
                                                                      klux::GisPointSink* sink,
                                                                      klux::GisReadResult* result) {
  *result = klux::ReadFile(*hostPath, *skippedLayers, *sink);
}

extern "C" __attribute__((visibility("default"))) void KluxGisListLayers(const std::string* hostPath,
                                                                        klux::GisWait* wait,
                                                                        klux::GisLayerList* list) {
  *list = klux::ListLayers(*hostPath, *wait);
}

extern "C" __attribute__((visibility("default"))) void KluxGisExtensions(std::vector<std::string>* extensions) {
  *extensions = klux::Extensions();
}
