// The texts of the two files that place a PNG for GIS tools, made without
// GDAL: a PNG is a picture first, and loading GDAL for two small files cost
// as much as drawing the map.
#pragma once
#include <string>

#include "render/georeference.h"

namespace klux {

// The world file (".pgw"): the six terms, the last two at the first pixel's
// centre, as GDAL writes them.
std::string WorldFileText(const GeoTransform& transform);

// GDAL's sidecar (".png.aux.xml") holding the reference system (any
// definition GDAL takes: WKT, a PROJ string), written by libxml2; "" when it
// could not be written.
std::string AuxXmlText(const std::string& crs);

}  // namespace klux
