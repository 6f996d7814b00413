// Numbers by picture, as the dialogs, the report and the point files write them.
#pragma once
#include <string>
#include <string_view>

namespace klux {

// Writes a number by a numeric picture: a row of "#" digit positions with at
// most one "." among them, possibly with blanks before or after
// (" #.#", "###.####", "##.###### "). The value is rounded to the picture's
// decimals; the integer digits are right-aligned with leading blanks, a value
// below 1 in magnitude gets a single "0" and a negative value a "-" in front
// of its first digit. When the integer part (with its sign) does not fit, the
// number is written in full after a "%". The result is exactly as long as the
// picture; a "%" result loses its last characters.
std::string FormatNumber(double value, std::string_view picture);

// The same without the final cut, as the point and grid files write numbers:
// an overflowing number keeps all its characters.
std::string FormatNumberUncut(double value, std::string_view picture);

}  // namespace klux
