// The geotransform of a rendered picture and the names of a PNG's world file and sidecar.
#include "render/georeference.h"

#include <cstdio>

#include "projection/design_crs.h"
#include "projection/screen_mapping.h"

namespace klux {

// Inverts the page mapping: take off the page origin, divide by the scale, then add the map's
// minimum. For example, pageX = PageX0 + PageScale gives XMin + 1.
MapPoint ProjectedOfPage(const MapDesign& d, double pageX, double pageY) {
  return {(pageX - d.PageX0) / d.PageScale + d.XMin, (pageY - d.PageY0) / d.PageScale + d.YMin};
}

GeoTransform PictureGeoTransform(const MapDesign& d, double pixelsPerPageUnit, const PageMargins& margins) {
  // Projected units are on the unit sphere, so kEarthRadiusMetres turns them into metres; one
  // pixel spans 1 / (PageScale * pixelsPerPageUnit) of them.
  const double metresPerPixel = kEarthRadiusMetres / (double(d.PageScale) * pixelsPerPageUnit);
  // Page y grows upward, so the first pixel's corner is at the top and rows run down, which is why
  // t[5] is negative.
  const MapPoint topLeft = ProjectedOfPage(d, -margins.Left, kPageHeight + margins.Top);
  return {topLeft.X * kEarthRadiusMetres, metresPerPixel, 0.0, topLeft.Y * kEarthRadiusMetres, 0.0, -metresPerPixel};
}

std::string WorldFileOf(const std::string& pngPath) {
  const size_t slash = pngPath.find_last_of('/');
  const size_t dot = pngPath.find_last_of('.');
  // A dot before the last slash belongs to a folder, so the whole path is kept: "a.v1/map" gives
  // "a.v1/map.pgw", and "a/map.png" gives "a/map.pgw".
  const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? pngPath
                               : pngPath.substr(0, dot);
  return stem + ".pgw";
}

std::string AuxFileOf(const std::string& path) { return path + ".aux.xml"; }

}  // namespace klux
