#pragma once
// The reference system of a design's PROJ string as PROJ's WKT, from PROJ
// alone: compiled into both the renderer (a PNG's sidecar, without GDAL) and
// the GDAL module (--crs and the files GDAL writes).
#include <string>

namespace klux {

// PROJ's WKT2 (2019), on several lines; "" or why not.
std::string CrsWkt(const std::string& projString, std::string& wkt);

// The WKT a sidecar of GDAL's (.aux.xml) holds: WKT1 as GDAL writes it
// where WKT1 can say it, else WKT2 on one line; "" or why not.
std::string CrsSidecarWkt(const std::string& projString, std::string& wkt);

}  // namespace klux
