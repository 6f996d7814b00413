// The checks of a sub-field as it is typed, and of the standard parallels as a whole.
#pragma once
#include <cstdint>
#include <string>

#include "graticule/parameter_layout.h"
#include "model/map_design.h"

namespace klux {

// The check of one sub-field just typed: entry `number` of ParamText (1..34)
// or of StdParallelText (1..8, checked like ParamText 1..8). Degrees may not
// exceed the quantity's largest value (90 for latitudes, 180 for the
// latitude spacing and longitudes, 360 for the longitude spacing and the
// range), minutes and seconds not 59 and must be 0 beside those largest
// degrees, and a hemisphere letter must be one of its two. True when the
// entry passes.
bool CheckEntry(const MapDesign& design, EntryList list, int number);

// Converts StdParallelText into StdNorth and StdSouth with their labels and
// checks them against each other and the map's latitude limits. For the
// equirectangular projection the southern parallel mirrors the northern one
// (entries 5-7 are rewritten). Returns "GRID OK" or the first failing code.
std::string ConvertStdParallels(MapDesign& design);

// Whether the standard parallels must be proposed afresh for `projection`
// when they were last accepted for `lastAccepted` (0 for never): the
// equirectangular projection and the conics read them differently.
bool NeedsDefaultStandardParallels(int16_t lastAccepted, int16_t projection);

}  // namespace klux
