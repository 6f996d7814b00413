// The "DD MM SS H" text of an angle, used by the parameter dialogs, the report and the labels.
#pragma once
#include <string>
#include <string_view>

namespace klux {

// An angle in decimal degrees as "DD MM SS H". modeWord chooses the form:
// "LAT" and "STD PARALLELS" give two degree digits and "N"/"S"; "LON" gives
// three degree digits and "E"/"W"; any other word leaves the degrees and the
// hemisphere empty (" MM SS "). The hemisphere follows the sign of the value
// itself, not of the rounded label.
std::string FormatAngle(double value, std::string_view modeWord);

}  // namespace klux
