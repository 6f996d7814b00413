// GIS boundary files in the browser: the page has no GDAL, so a GIS file is
// reported as one that cannot be opened, with the reason, and the program's
// file error window shows it.
#include "mapdata/gis_file_reader.h"

namespace klux {

namespace {
constexpr const char* kNoGdal = "GIS files are read by the desktop program (through GDAL), not on this page";
}

std::vector<std::string> GisLayerNames(const std::string& hostPath, std::string& error) {
  error = kNoGdal;
  return {};
}

std::vector<GisLayerInfo> GisLayers(const std::string& hostPath, std::string& error) {
  error = kNoGdal;
  return {};
}

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  GisReadResult r;
  r.End = GisReadEnd::OpenFailed;
  r.Message = kNoGdal;
  return r;
}

}  // namespace klux
