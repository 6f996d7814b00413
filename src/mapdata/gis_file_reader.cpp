#include "mapdata/gis_file_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

namespace klux {
namespace {

constexpr int32_t kCounterStep = 100;
// Collections nest no deeper than this in any real file; a damaged one that
// claims more is cut off instead of exhausting the stack.
constexpr int kMaxNesting = 32;

// The drivers a boundary file may be opened with: never a raster driver, nor
// one that guesses at any text file.
const char* const kDrivers[] = {"ESRI Shapefile", "GeoJSON", "GeoJSONSeq", "ESRIJSON", "TopoJSON",
                                "GPKG",           "KML",     "LIBKML",     "GML",      nullptr};

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A GML or KML file must not make the program reach out to the network
    // for schemas or linked files.
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
    CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
    GDALAllRegister();
  });
}

// GDAL's messages are kept for our error window instead of going to
// standard error. The first failure is the one worth showing.
class ErrorCapture {
 public:
  ErrorCapture() { CPLPushErrorHandlerEx(&ErrorCapture::Handle, this); }
  ~ErrorCapture() { CPLPopErrorHandler(); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  bool Failed() const { return failed_; }
  const std::string& Message() const { return message_; }
  void Clear() {
    failed_ = false;
    message_.clear();
  }

 private:
  static void CPL_STDCALL Handle(CPLErr kind, CPLErrorNum, const char* text) {
    auto* self = static_cast<ErrorCapture*>(CPLGetErrorHandlerUserData());
    if (!self || (kind != CE_Failure && kind != CE_Fatal)) return;
    if (!self->failed_) self->message_ = text ? text : "";
    self->failed_ = true;
  }

  bool failed_ = false;
  std::string message_;
};

struct DatasetCloser {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

DatasetPtr OpenVector(const std::string& hostPath) {
  RegisterDrivers();
  return DatasetPtr(GDALDataset::Open(hostPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers));
}

std::string OpenFailureText(const ErrorCapture& errors) {
  if (!errors.Message().empty()) return errors.Message();
  return "not a Shapefile, GeoJSON, GeoPackage, KML or GML file";
}

struct TransformDeleter {
  void operator()(OGRCoordinateTransformation* t) const { OGRCoordinateTransformation::DestroyCT(t); }
};
using TransformPtr = std::unique_ptr<OGRCoordinateTransformation, TransformDeleter>;

// The transformation of a layer to WGS 84 longitude/latitude; null when the
// layer has no reference system or already is WGS 84 longitude/latitude.
// False when the transformation cannot be made.
bool TransformOfLayer(OGRLayer& layer, TransformPtr& transform, std::string& error) {
  const OGRSpatialReference* source = layer.GetSpatialRef();
  if (!source) return true;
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
      if (!get(i, x, y) || !std::isfinite(x) || !std::isfinite(y)) {
        starts = true;
        continue;
      }
      GisPoint point;
      point.LonDeg = WrapLongitude(x);
      point.LatDeg = y;
      point.StartsLine = starts;
      point.FeatureNumber = featureNumber_;
      if (starts) sink_.StartLine(point);
      starts = false;
      if (!sink_.Point(point)) return false;
    }
    return true;
  }

  GisPointSink& sink_;
  OGRCoordinateTransformation* transform_;
  int32_t featureNumber_ = 0;
  // Reused from line to line: memory follows the longest line, not the file.
  std::vector<double> x_, y_;
  std::vector<int> ok_;
};

}  // namespace

bool IsGisFileName(std::string_view fileName) {
  while (!fileName.empty() && fileName.back() == ' ') fileName.remove_suffix(1);
  if (fileName.size() < 3) return false;
  std::string ext(fileName.substr(fileName.size() - 3));
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  static constexpr std::array<std::string_view, 6> kExtensions = {"SHP", "GEO", "JSO", "GPK", "KML", "GML"};
  return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

double WrapLongitude(double lonDeg) {
  if (lonDeg >= -180.0 && lonDeg <= 180.0) return lonDeg;
  double r = std::fmod(lonDeg + 180.0, 360.0);
  if (r < 0) r += 360.0;
  return r - 180.0;
}

std::vector<std::string> GisLayerNames(const std::string& hostPath, std::string& error) {
  ErrorCapture errors;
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

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  ErrorCapture errors;
  GisReadResult result;
  DatasetPtr data = OpenVector(hostPath);
  if (!data) {
    result.End = GisReadEnd::OpenFailed;
    result.Message = OpenFailureText(errors);
    return result;
  }
  for (int i = 0; i < data->GetLayerCount(); ++i) {
    OGRLayer* layer = data->GetLayer(i);
    if (!layer) continue;
    const std::string name = layer->GetName();
    if (std::find(skippedLayers.begin(), skippedLayers.end(), name) != skippedLayers.end()) continue;
    errors.Clear();
    TransformPtr transform;
    if (!TransformOfLayer(*layer, transform, result.Message)) {
      result.End = GisReadEnd::LayerFailed;
      return result;
    }
    GeometryWalker walker(sink, transform.get());
    IgnoreAttributes(*layer);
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

}  // namespace klux
