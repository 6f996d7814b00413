// GIS files where the program runs without its page (the unit tests under
// node): GDAL comes with the page, so a GIS file cannot be opened there and
// says why. The page's program links web_gis_files.cpp instead.
#include "mapdata/gis_file_reader.h"

namespace klux {

namespace {
constexpr const char* kNoGdal = "GIS files are read through GDAL, which comes with the page";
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
