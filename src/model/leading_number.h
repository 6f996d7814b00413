// The leading number of a text field, as every boundary text format reads its numbers.
#pragma once
#include <string_view>

namespace klux {

// The value of the number a text begins with, as the boundary text formats
// read their fields: leading blanks and tabs are passed over, then an
// optional sign, digits with an optional decimal point, and an optional
// exponent (E or D). Reading stops at the first character that does not
// belong to the number; a text without a number is 0. A value beyond the
// range of a double comes back as an infinity of its sign.
double LeadingNumber(std::string_view text);

}  // namespace klux
