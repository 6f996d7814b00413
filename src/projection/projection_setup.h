// Deriving a design's projection constants and extent, kept apart from the per-point formulas.
#pragma once
#include <string>

#include "model/map_design.h"
#include "projection/map_projection.h"

namespace klux {

// Computes the derived constants (ConeN, AlbersC, ConeRho0, LambertF,
// EquidistantG, StdCos, PerspectiveP, RangeRadiusSq) and the extent
// (XMin..XMax, YMin..YMax) of the design's projection. For the vertical
// perspective it also replaces RangeSec and ParamText 31-33 by the horizon.
//
// Returns false, leaving the design untouched, when the parameters give no
// usable map: standard parallels that make the cone constant 0 or undefined,
// or an extent that is empty or not finite. The parameter checks refuse such
// designs before they get here; a recalled design file may not have been.
bool SetUpProjection(MapDesign& design);

// For a design whose projection is a catalogue projection (resolved in
// `projection`): the whole globe about the catalogue choice's centre, and
// the extent of the projection's map. The design's limits and centre are
// set to that globe, so that the graticule's spacing and the page take it;
// its parameter texts are left as they are for the thirteen. False, leaving
// the design untouched, when the projection is none of the catalogue's.
bool SetUpCatalogueDesign(MapDesign& design, const MapProjection& projection);

// The design's catalogue choice resolved (loading PROJ's module) and set up
// as above: "" when it is ready to draw, or why not in one line, the design
// then untouched. A design of the thirteen is left as it is.
std::string SetUpCatalogueChoice(MapDesign& design);

// For an azimuthal design whose extent is known but whose range fields are
// not (a design file of the older layout stores no RangeRadiusSq, RangeSec
// or PerspectiveP): derives them from YMax, the radius of the map circle, as
// SetUpProjection would have set them. Other projections are left as they are.
void RangeFromMapRadius(MapDesign& design);

// Proposes standard parallels from the latitude limits and writes StdNorth,
// StdSouth, StdNorthLabel, StdSouthLabel and StdParallelText 1-8.
void DefaultStandardParallels(MapDesign& design);

// A projection whose standard parallels mirror each other (the
// equirectangular) draws the same map for a northern parallel north or south
// of the equator, and its dialog asks only the size. A northern parallel held
// with "S" (a recalled design) is made the same parallel with "N", its values
// and labels with it, or the dialog could never be left. Any other design is
// left as it is.
void NorthernMirroredParallel(MapDesign& design);

}  // namespace klux
