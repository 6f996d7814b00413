#pragma once
// Boundary files of today's GIS formats (Shapefile, GeoJSON, GeoPackage, KML,
// GML, GPX, FlatGeobuf and every other format of GDAL's vector drivers),
// read through GDAL/OGR. Everything arrives as WGS 84 longitude and latitude
// in degrees at full double precision; nothing is rounded.
//
// GDAL lives in the module klux-gis.so beside the program, loaded the first
// time a GIS file is read; without it, every GIS file fails to open with a
// message that says so.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace klux {

// One point of a GIS file.
struct GisPoint {
  double LatDeg = 0;
  double LonDeg = 0;         // wrapped into -180..180
  bool StartsLine = false;   // first point of a line string, ring or lone point
  int32_t FeatureNumber = 0; // the feature counter after this point's feature
  bool Ring = false;         // a point of a polygon's ring
};

// What a caller does while GDAL opens a file or lists its layers, work GDAL
// cannot be stopped in. It runs on a worker thread; once it has taken a
// quarter of a second, the caller is asked every tenth of a second whether
// to wait on (the place to say so on the status line and poll for Esc).
// False abandons the work: the call returns at once, and the worker drops
// what it made when GDAL returns.
class GisWait {
 public:
  virtual ~GisWait() = default;
  virtual bool KeepWaiting() = 0;
};

// Where the reader delivers. Point returns false to stop reading at once.
class GisPointSink : public GisWait {
 public:
  // The first point of a line, before Point is called with it.
  virtual void StartLine(const GisPoint& point) {}
  virtual bool Point(const GisPoint& point) = 0;
  // At every 100th feature, before that feature's points: the place to show
  // the counter and poll for Esc. False stops the reading.
  virtual bool KeepReading(int32_t featureCounter) { return true; }
  // While the file opens: the counter's poll at 0 unless the sink has
  // something better to show.
  bool KeepWaiting() override { return KeepReading(0); }
};

enum class GisReadEnd {
  Completed,
  Stopped,      // the sink asked to stop
  OpenFailed,   // GDAL cannot open the file as one of the formats
  LayerFailed,  // a layer failed while being read (or cannot be transformed)
  NotDegrees,   // a layer without a reference system whose coordinates are no degrees
};

struct GisReadResult {
  GisReadEnd End = GisReadEnd::Completed;
  int32_t Features = 0;       // features read, empty ones included
  int64_t Points = 0;         // points delivered
  int64_t InvalidPoints = 0;  // points passed over as no place on the earth
  std::string Message;        // what went wrong, in GDAL's or our words
};

// One layer of a file as its layer list shows it: its name, the kind of its
// geometry ("line", "polygon", "multipolygon", "mixed", ...; "none" for a
// table without geometry) and its feature count when GDAL knows it without
// reading the layer through (-1 otherwise).
struct GisLayerInfo {
  std::string Name;
  std::string Geometry;
  int64_t Features = -1;
};

struct GisLayerList {
  std::vector<GisLayerInfo> Layers;  // in the file's order
  std::string Error;                 // why the file cannot be opened; "" when it opened
  bool Abandoned = false;            // the wait said to stop first
};

// The layers of a file, listed while `wait` is asked (GisWait).
GisLayerList ListGisLayers(const std::string& hostPath, GisWait& wait);

// The extensions of the files the GIS reader takes, as the host spells them
// but in capitals ("GEOJSON", "GPX", "FGB"), sorted: those GDAL's vector
// drivers present name (their GDAL_DMD_EXTENSIONS), as GDAL's own tools
// take them, but for drivers that run outside programs or reach out to the
// network, and extensions of more than one part ("shp.zip"). Found once,
// when first asked. Without the GDAL module, the extensions of the formats
// every build reads (FallbackGisExtensions), so that their files can still
// be named and Run says why they cannot be read.
const std::vector<std::string>& GisFileExtensions();
inline const std::vector<std::string>& FallbackGisExtensions() {
  static const std::vector<std::string> extensions{"GEOJSON", "GML", "GPKG", "JSON", "KML", "SHP"};
  return extensions;
}

// Reads every layer of the file whose name is not in `skippedLayers`, one
// feature at a time (memory stays flat as the file grows); the sink is the
// wait while the file opens (GisWait):
// - a layer with a coordinate reference system is transformed to WGS 84
//   longitude/latitude; one without is taken as longitude/latitude;
// - line strings and polygon rings become lines, each ring closed; points
//   and multipoints become lone points (one-point lines) for the symbols;
// - multi-geometries and collections are split into their parts, curves
//   approximated by line strings;
// - features with empty or null geometry are counted and skipped; a point
//   that is no place on the earth (PlaceOnEarth) is counted, not drawn, and
//   breaks its line;
// - a layer without a reference system whose extent cannot be degrees ends
//   the reading (NotDegrees), naming the layer.
GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink);

// What the status line tells at the end of a file read to its end: the
// count of points that were no place on the earth, or that the file had
// nothing to draw; "" when it drew.
inline std::string GisFileNotice(const GisReadResult& r) {
  if (r.InvalidPoints > 0) return "Invalid points: " + std::to_string(r.InvalidPoints);
  if (r.Points == 0) return "Nothing to draw";
  return {};
}

// A longitude in degrees wrapped into -180..180 (180 itself stays 180).
inline double WrapLongitude(double lonDeg) {
  if (lonDeg >= -180.0 && lonDeg <= 180.0) return lonDeg;
  double r = std::fmod(lonDeg + 180.0, 360.0);
  if (r < 0) r += 360.0;
  return r - 180.0;
}

// How far past the edges of the earth a coordinate may stray through
// rounding (Natural Earth's 180.00000000000006) and still be the edge.
inline constexpr double kGisEdgeTolerance = 1e-9;

// A point of a file as longitude and latitude in degrees, made ready to
// draw: a longitude a rounding beyond +-180 (or a latitude beyond +-90) is
// put on the edge, other longitudes up to +-540 are wrapped. False for a
// point that is no place on the earth: not a finite number, a longitude
// beyond +-540, a latitude beyond +-90 by more than the rounding.
inline bool PlaceOnEarth(double lonDeg, double latDeg, double& lonOut, double& latOut) {
  if (!std::isfinite(lonDeg) || !std::isfinite(latDeg)) return false;
  if (std::fabs(lonDeg) > 540.0 || std::fabs(latDeg) > 90.0 + kGisEdgeTolerance) return false;
  latOut = latDeg > 90.0 ? 90.0 : latDeg < -90.0 ? -90.0 : latDeg;
  if (lonDeg > 180.0 && lonDeg <= 180.0 + kGisEdgeTolerance) {
    lonOut = 180.0;
  } else if (lonDeg < -180.0 && lonDeg >= -180.0 - kGisEdgeTolerance) {
    lonOut = -180.0;
  } else {
    lonOut = WrapLongitude(lonDeg);
  }
  return true;
}

// True when an extent can be longitudes and latitudes in degrees: longitude
// within -180..360, latitude within -90..90 (each up to the rounding).
inline bool ExtentCanBeDegrees(double minLon, double maxLon, double minLat, double maxLat) {
  const double e = kGisEdgeTolerance;
  return minLon >= -180.0 - e && maxLon <= 360.0 + e && minLat >= -90.0 - e && maxLat <= 90.0 + e;
}

}  // namespace klux
