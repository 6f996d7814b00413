#pragma once
// What klux-geo.so does; geo_module_entry.cpp makes these its entries.
#include <string>

#include "render/geo_module.h"

namespace klux {

std::string CrsWkt(const std::string& projString, std::string& wkt);
std::string WriteGeoTiff(const GeoRaster& raster);
GeoVectorSink* OpenOgrMapSink(const GeoVectorRequest& request, std::string& error);

}  // namespace klux
