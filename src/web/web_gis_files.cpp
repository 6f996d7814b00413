// GIS boundary files in the browser: the page has no GDAL, so a GIS file is
// reported as one that cannot be opened, with the reason, and the program's
// file error window shows it.
#include "mapdata/gis_file_reader.h"

namespace klux {

namespace {
constexpr const char* kNoGdal = "GIS files are read by the desktop program (through GDAL), not on this page";
}

GisLayerList ListGisLayers(const std::string& hostPath, GisWait& wait) {
  GisLayerList list;
  list.Error = kNoGdal;
  return list;
}

// The names of the formats every build reads, so that the file name
// dialogs take them and Run says why they cannot be read here.
const std::vector<std::string>& GisFileExtensions() {
  static const std::vector<std::string> extensions(std::begin(kFallbackGisExtensions),
                                                   std::end(kFallbackGisExtensions));
  return extensions;
}

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  GisReadResult r;
  r.End = GisReadEnd::OpenFailed;
  r.Message = kNoGdal;
  return r;
}

}  // namespace klux
