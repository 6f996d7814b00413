// Degrees to the readers' whole arc-seconds, with the safe rules for wild and missing values.
#pragma once
#include <cstdint>

#include "mapdata/class_coded_reader.h"

namespace klux {

// Degrees to arc-seconds, rounded to the nearest (halves to even). A value
// that no 32-bit count can hold saturates, and a value that is no number
// becomes the most negative count, so it lies outside every map window
// instead of landing on a real place.
ArcSecond DegreesToArcSeconds(double degrees);

// Arc-seconds from a sum already in seconds, with the same rules.
ArcSecond RoundArcSeconds(double seconds);

}  // namespace klux
