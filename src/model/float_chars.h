#pragma once
// Doubles to shortest text and back. <charconv> does it where the standard
// library has its floating-point forms; older libraries (the WebAssembly
// one among them) get printf and strtod, with the same results.
#include <string>
#include <string_view>

namespace klux {

// The shortest digits that read back to the same double, in to_chars'
// scientific form: "1.25e+02", "5e-324". `value` must be finite.
std::string ShortestScientific(double value);

enum class DoubleParse { Ok, OutOfRange, Invalid };

// Reads all of `text`: an optional '-', digits with an optional '.', and an
// optional exponent "e[+-]digits". OutOfRange: too large or too small for a
// double; `value` is then unspecified.
DoubleParse ParseDouble(std::string_view text, double& value);

// The printf and strtod forms, kept callable so that tests can hold them to
// the <charconv> results.
std::string ShortestScientificByPrintf(double value);
DoubleParse ParseDoubleByStrtod(std::string_view text, double& value);

}  // namespace klux
