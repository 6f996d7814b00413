// The ways into klux-geo.so: CRS WKT, GeoTIFF, PNG sidecars and feature files, so the program
// itself never links GDAL.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mapdata/area_fill.h"
#include "mapdata/sphere_sink.h"
#include "model/display_setup.h"
#include "model/map_design.h"
#include "output/map_sink.h"
#include "render/georeference.h"

namespace klux {

// The writers of georeferenced files (GeoTIFF, GeoPackage, GeoJSON) and the WKT of a design's coordinate reference
// system live in klux-geo.so beside the program, with GDAL, OGR and PROJ;
// it is loaded the first time one of them is needed. These are the ways in.

// "" when the module is loaded (loading it now if need be), else why not,
// in the words of `neededFor` ("--crs needs").
std::string GeoModuleProblem(const std::string& neededFor);

// The coordinate reference system of a PROJ string, as PROJ's WKT2; "" or
// why not.
std::string GeoCrsWkt(const std::string& projString, std::string& wkt);

// A picture of Cairo's RGB24 pixels (one native 32-bit word 0xXXRRGGBB a
// pixel; the unused byte is overwritten) to be written with its place.
struct GeoRaster {
  std::string Path;  // written as it is; the caller names the finished file
  int Width = 0, Height = 0, Stride = 0;
  unsigned char* Pixels = nullptr;
  GeoTransform Transform{};
  std::string Wkt;
};

// The picture as a DEFLATE-compressed RGBA GeoTIFF through GDAL's GTiff
// driver; "" or why not. GDAL puts a reference system the GeoTIFF keys
// cannot hold into Path + ".aux.xml".
std::string GeoWriteTiff(const GeoRaster& raster);

// What a vector export is asked to write.
struct GeoVectorRequest {
  std::string Path;      // created by the writer; the caller names the finished file
  bool GeoJson = false;  // RFC 7946 longitude/latitude, else a GeoPackage in the design's CRS
  // The points of lines and symbols come as longitude (X) and latitude (Y):
  // GeoJSON's cut at +-180 already, a GeoPackage's projected by PROJ. The
  // texts keep their page positions, taken back through PROJ for GeoJSON.
  bool LonLatPoints = false;
  std::string Wkt;
  const MapDesign* Design = nullptr;  // with its page mapping computed
  ColorSet Colors;
  // By input slot: the boundary file's name as the host spells it, without
  // its folder; its layer's name. "" for the DOS name.
  std::vector<std::string> FileNames;
  // A polygon layer "tissot" of the indicatrices, with their distortion.
  bool Tissot = false;
};

// A text of the parts around the map (a graticule's value where its line
// meets the frame, the title, where the scale holds) at its anchor on the
// globe, for the point layer "labels".
struct GeoLabel {
  std::string Utf8;
  std::string Kind;  // "meridian", "parallel", "title", "scale"
  double Lon = 0, Lat = 0;
};

// A map sink that writes the map's features through OGR, and the land,
// the water and the files' areas as polygons (AreaFillSink's, in the
// request's longitude and latitude).
class GeoVectorSink : public MapSink, public AreaPainter {
 public:
  // The labels, after the map: a point layer of their own.
  virtual void Labels(const std::vector<GeoLabel>& labels) {}
  // Completes the file; "" or why not.
  virtual std::string Finish() = 0;
  // The first failure while writing, "" while all is well.
  virtual std::string Failure() const = 0;
};

// The sink, or null with `error` set.
std::unique_ptr<GeoVectorSink> GeoOpenVector(const GeoVectorRequest& request, std::string& error);

}  // namespace klux
