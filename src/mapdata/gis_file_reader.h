#pragma once
// Boundary files of today's GIS formats (Shapefile, GeoJSON, GeoPackage, KML,
// GML), read through GDAL/OGR. Everything arrives as WGS 84 longitude and
// latitude in degrees at full double precision; nothing is rounded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace klux {

// The GIS formats the program reads, by the last three characters of a DOS
// name: SHP, GEO (.geojson), JSO (.json), GPK (.gpkg), KML, GML.
bool IsGisFileName(std::string_view fileName);

// One point of a GIS file.
struct GisPoint {
  double LatDeg = 0;
  double LonDeg = 0;         // wrapped into -180..180
  bool StartsLine = false;   // first point of a line string, ring or lone point
  int32_t FeatureNumber = 0; // the feature counter after this point's feature
};

// Where the reader delivers. Point returns false to stop reading at once.
class GisPointSink {
 public:
  virtual ~GisPointSink() = default;
  // The first point of a line, before Point is called with it.
  virtual void StartLine(const GisPoint& point) {}
  virtual bool Point(const GisPoint& point) = 0;
  // At every 100th feature, before that feature's points: the place to show
  // the counter and poll for Esc. False stops the reading.
  virtual bool KeepReading(int32_t featureCounter) { return true; }
};

enum class GisReadEnd {
  Completed,
  Stopped,      // the sink asked to stop
  OpenFailed,   // GDAL cannot open the file as one of the formats
  LayerFailed,  // a layer failed while being read (or cannot be transformed)
};

struct GisReadResult {
  GisReadEnd End = GisReadEnd::Completed;
  int32_t Features = 0;  // features read, empty ones included
  std::string Message;   // what went wrong, in GDAL's or our words
};

// The names of a file's layers in the file's order; empty with `error` set
// when the file cannot be opened.
std::vector<std::string> GisLayerNames(const std::string& hostPath, std::string& error);

// Reads every layer of the file whose name is not in `skippedLayers`, one
// feature at a time (memory stays flat as the file grows):
// - a layer with a coordinate reference system is transformed to WGS 84
//   longitude/latitude; one without is taken as longitude/latitude;
// - line strings and polygon rings become lines, each ring closed; points
//   and multipoints become lone points (one-point lines) for the symbols;
// - multi-geometries and collections are split into their parts, curves
//   approximated by line strings;
// - features with empty or null geometry are counted and skipped; a point
//   that is no finite number breaks its line.
GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink);

// A longitude in degrees wrapped into -180..180 (180 itself stays 180).
double WrapLongitude(double lonDeg);

}  // namespace klux
