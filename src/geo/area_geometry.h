#pragma once
// The map's areas as OGC polygons for the GIS files: even-odd rings made
// valid polygons, cut at +-180 degrees for GeoJSON and snapped to the grid
// it is written on. Its own file because this is GEOS's work (through OGR),
// apart from the writing.
#include <ogr_geometry.h>

#include <memory>
#include <string>
#include <vector>

namespace klux {

using GeometryPtr = std::unique_ptr<OGRGeometry>;

// Rings of x, y filled even-odd (the last point joins the first) as one
// valid MultiPolygon: nested by OGR (a ring inside an odd number of others
// is a hole), made valid by GEOS where rings cross. Null when they bound
// nothing; `error` says why GEOS could not.
GeometryPtr EvenOddArea(const std::vector<std::vector<OGRRawPoint>>& rings, std::string& error);

// Rings of longitude (continuous along each, of any turn) and latitude,
// drawn flat (a ring round a pole closed over it), filled even-odd on the
// globe: one valid MultiPolygon cut at +-180 degrees as RFC 7946 asks, all
// within -180..180, snapped to a grid of `grid` degrees and valid on it, so
// that a writer that rounds to the grid writes a valid polygon. Null when
// nothing is left.
GeometryPtr EvenOddLonLatArea(const std::vector<std::vector<OGRRawPoint>>& rings, double grid, std::string& error);

// The water of the map: the view less the land that reaches its edge
// (`edgeWater`, whose shores are the land's own points) less the rest of the
// land, and the land's lakes less the islands in them. Snapped to `grid` as
// above when it is not 0; null when nothing is left.
GeometryPtr WaterWithout(const OGRGeometry& edgeWater, const std::vector<GeometryPtr>& land, double grid,
                         std::string& error);

}  // namespace klux
