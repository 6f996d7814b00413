// From a rendered picture's pixels to the map's projected metres, for the georeferenced outputs.
#pragma once
#include <array>
#include <string>

#include "model/map_design.h"
#include "output/map_sink.h"

namespace klux {

// GDAL's six terms from a pixel's corner (column, row) to the map's
// projected metres: x = t[0] + column * t[1] + row * t[2],
// y = t[3] + column * t[4] + row * t[5].
using GeoTransform = std::array<double, 6>;

// How far a picture's page grows past the 3200 by 2310 vector page on each
// side (page units), to hold what a render adds around the map.
struct PageMargins {
  double Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool Any() const { return Left > 0 || Right > 0 || Top > 0 || Bottom > 0; }
  bool operator==(const PageMargins&) const = default;
};

// The geotransform of a picture drawn on the vector page at `pixelsPerPageUnit`
// (the page's top left corner, grown by its margins, is the first pixel's),
// for a design whose page mapping is computed.
GeoTransform PictureGeoTransform(const MapDesign& design, double pixelsPerPageUnit, const PageMargins& margins = {});

// The projected point (unit sphere) at an unrounded position of the vector page.
MapPoint ProjectedOfPage(const MapDesign& design, double pageX, double pageY);

// The files beside a PNG that place it: its world file (".pgw") and GDAL's
// sidecar with its coordinate reference system (".png.aux.xml").
std::string WorldFileOf(const std::string& pngPath);
std::string AuxFileOf(const std::string& path);

}  // namespace klux
