// The GDAL side of the GIS boundary files, built as the module klux-gis.so:
// GDAL and what it pulls in (X11 among them) are loaded only when a GIS file
// is read. mapdata/gis_file_reader.cpp loads it and calls its two entries.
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
#include <string_view>
#include <thread>

#include <cpl_conv.h>
#include <cpl_error.h>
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

// The drivers a boundary file may be opened with: never a raster driver, nor
// one that guesses at any text file. KML goes to the plain KML driver, which
// follows no network links.
const char* const kDrivers[] = {"ESRI Shapefile", "GeoJSON", "GeoJSONSeq", "ESRIJSON", "TopoJSON",
                                "GPKG",           "KML",     "GML",        nullptr};
// Reading must not write beside the user's file (GML's .gfs) nor reach out to
// the network for schemas.
const char* const kOpenOptions[] = {"WRITE_GFS=NO", "DOWNLOAD_SCHEMA=NO", nullptr};

struct DatasetCloser {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

DatasetPtr OpenVector(const std::string& hostPath) {
  RegisterGdalDrivers();
  return DatasetPtr(GDALDataset::Open(hostPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, kOpenOptions));
}

std::string OpenFailureText(const GdalErrorCapture& errors) {
  if (!errors.Message().empty()) return errors.Message();
  return "not a Shapefile, GeoJSON, GeoPackage, KML or GML file";
}

// GDAL reads some formats whole when it opens them (a GeoJSON file of
// 200 MB takes seconds), so a file is opened on a worker thread while the
// reader keeps asking whether to go on; on Esc the worker is left to finish
// and close what it opened. The program does not end under a worker that is
// still inside GDAL.
struct PendingOpen {
  std::mutex m;
  std::condition_variable cv;
  bool done = false, abandoned = false;
  GDALDataset* data = nullptr;
  std::string error;
};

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

constexpr auto kQuietWait = std::chrono::milliseconds(250);
constexpr auto kPollEvery = std::chrono::milliseconds(100);

// Opens the file; `stopped` when the sink said to stop first.
DatasetPtr OpenAnswering(const std::string& hostPath, GisPointSink& sink, bool& stopped, std::string& error) {
  stopped = false;
  RegisterGdalDrivers();
  auto job = std::make_shared<PendingOpen>();
  OpenWorkers& workers = Workers();
  {
    std::lock_guard lock(workers.m);
    ++workers.running;
  }
  std::thread([job, hostPath, &workers] {
    {
      GdalErrorCapture errors;  // GDAL's error handlers are per thread
      GDALDataset* data = OpenVector(hostPath).release();
      std::unique_lock lock(job->m);
      if (job->abandoned) {
        lock.unlock();
        if (data) GDALClose(data);
      } else {
        job->data = data;
        if (!data) job->error = OpenFailureText(errors);
        job->done = true;
        job->cv.notify_all();
      }
    }
    std::lock_guard lock(workers.m);
    --workers.running;
    workers.cv.notify_all();
  }).detach();

  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(job->m);
  for (;;) {
    if (job->cv.wait_for(lock, kPollEvery, [&job] { return job->done; })) break;
    // A file that opens at once asks nothing.
    if (std::chrono::steady_clock::now() - start < kQuietWait) continue;
    lock.unlock();
    const bool goOn = sink.KeepReading(0);
    lock.lock();
    if (goOn) continue;
    stopped = true;
    if (!job->done) {
      job->abandoned = true;
      return nullptr;
    }
    DatasetPtr discarded(job->data);
    return nullptr;
  }
  error = job->error;
  return DatasetPtr(job->data);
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

std::vector<std::string> LayerNames(const std::string& hostPath, std::string& error) {
  GdalErrorCapture errors;
  std::vector<std::string> names;
  DatasetPtr data = OpenVector(hostPath);
  if (!data) {
    error = OpenFailureText(errors);
    return names;
  }
  for (int i = 0; i < data->GetLayerCount(); ++i)
    if (OGRLayer* layer = data->GetLayer(i)) names.emplace_back(layer->GetName());
  error.clear();
  return names;
}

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

std::vector<GisLayerInfo> Layers(const std::string& hostPath, std::string& error) {
  GdalErrorCapture errors;
  std::vector<GisLayerInfo> layers;
  DatasetPtr data = OpenVector(hostPath);
  if (!data) {
    error = OpenFailureText(errors);
    return layers;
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
    layers.push_back(std::move(info));
  }
  error.clear();
  return layers;
}

GisReadResult ReadFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                       GisPointSink& sink) {
  GdalErrorCapture errors;
  GisReadResult result;
  bool stopped = false;
  std::string openError;
  DatasetPtr data = OpenAnswering(hostPath, sink, stopped, openError);
  // The open ran on a thread of its own, whose heap keeps what GDAL parsed
  // there (a GeoJSON file's whole tree) where this thread cannot use it: it
  // goes back to the system, or reading the features here would hold the
  // file twice.
  malloc_trim(0);
  if (stopped) {
    result.End = GisReadEnd::Stopped;
    return result;
  }
  if (!data) {
    result.End = GisReadEnd::OpenFailed;
    result.Message = openError;
    return result;
  }
  for (int i = 0; i < data->GetLayerCount(); ++i) {
    OGRLayer* layer = data->GetLayer(i);
    if (!layer) continue;
    const std::string name = layer->GetName();
    if (std::find(skippedLayers.begin(), skippedLayers.end(), name) != skippedLayers.end()) continue;
    errors.Clear();
    // A layer without geometry has nothing to draw.
    if (layer->GetLayerDefn() && layer->GetLayerDefn()->GetGeomFieldCount() == 0) continue;
    if (!HasReferenceSystem(*layer) && !ExtentIsDegrees(*layer)) {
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

}  // namespace
}  // namespace klux

// The module's entry points, the only names it shows.
extern "C" __attribute__((visibility("default"))) void KluxGisReadFile(const std::string* hostPath,
                                                                      const std::vector<std::string>* skippedLayers,
                                                                      klux::GisPointSink* sink,
                                                                      klux::GisReadResult* result) {
  *result = klux::ReadFile(*hostPath, *skippedLayers, *sink);
}

extern "C" __attribute__((visibility("default"))) void KluxGisLayerNames(const std::string* hostPath,
                                                                        std::vector<std::string>* names,
                                                                        std::string* error) {
  *names = klux::LayerNames(*hostPath, *error);
}

extern "C" __attribute__((visibility("default"))) void KluxGisLayers(const std::string* hostPath,
                                                                    std::vector<klux::GisLayerInfo>* layers,
                                                                    std::string* error) {
  *layers = klux::Layers(*hostPath, *error);
}
