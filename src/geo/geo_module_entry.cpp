// The entries of klux-geo.so, found with dlsym by render/geo_module.cpp.
#include "geo/geo_writers.h"

extern "C" {

// Strings cross the C boundary by pointer. *error is empty on success, and only then is *wkt set,
// from a cache on repeated calls.
__attribute__((visibility("default"))) void KluxGeoCrsWkt(const std::string* projString, std::string* wkt,
                                                          std::string* error) {
  *error = klux::CrsWkt(*projString, *wkt);
}

// *error is empty when the GeoTIFF was written.
__attribute__((visibility("default"))) void KluxGeoWriteTiff(const klux::GeoRaster* raster, std::string* error) {
  *error = klux::WriteGeoTiff(*raster);
}

__attribute__((visibility("default"))) klux::GeoVectorSink* KluxGeoOpenVector(const klux::GeoVectorRequest* request,
                                                                              std::string* error) {
  // Null, with *error set, when opening fails; otherwise the caller owns the returned sink.
  return klux::OpenOgrMapSink(*request, *error);
}
}
