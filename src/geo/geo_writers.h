#pragma once
// What klux-geo.so does; geo_module_entry.cpp makes these its entries.
#include <string>

#include "render/crs_wkt.h"
#include "render/geo_module.h"

namespace klux {

std::string WriteGeoTiff(const GeoRaster& raster);
GeoVectorSink* OpenOgrMapSink(const GeoVectorRequest& request, std::string& error);

}  // namespace klux
