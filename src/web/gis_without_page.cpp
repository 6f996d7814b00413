// GIS files where the program runs without its page (the unit tests under
// node): GDAL comes with the page, so a GIS file cannot be opened there and
// says why. The page's program links web_gis_files.cpp instead.
#include "mapdata/gis_file_reader.h"

namespace klux {

namespace {
constexpr const char* kNoGdal = "GIS files are read through GDAL, which comes with the page";
}

GisLayerList ListGisLayers(const std::string& hostPath, GisWait&) {
  GisLayerList list;
  list.Error = kNoGdal;
  return list;
}

// The names still take the formats every build reads, so that Run says why
// such a file cannot be drawn here.
const std::vector<std::string>& GisFileExtensions() {
  return FallbackGisExtensions();
}

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  GisReadResult r;
  r.End = GisReadEnd::OpenFailed;
  r.Message = kNoGdal;
  return r;
}

}  // namespace klux
