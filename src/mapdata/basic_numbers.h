#pragma once
#include <cstdint>
#include <string_view>

#include "mapdata/class_coded_reader.h"

namespace klux {

// The value of the number a text begins with, as the boundary text formats
// read their fields: leading blanks and tabs are passed over, then an
// optional sign, digits with an optional decimal point, and an optional
// exponent (E or D). Reading stops at the first character that does not
// belong to the number; a text without a number is 0. A value beyond the
// range of a double comes back as an infinity of its sign.
double LeadingNumber(std::string_view text);

// Degrees to arc-seconds, rounded to the nearest (halves to even). A value
// that no 32-bit count can hold saturates, and a value that is no number
// becomes the most negative count, so it lies outside every map window
// instead of landing on a real place.
ArcSecond DegreesToArcSeconds(double degrees);

// Arc-seconds from a sum already in seconds, with the same rules.
ArcSecond RoundArcSeconds(double seconds);

}  // namespace klux
