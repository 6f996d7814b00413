// Degrees as "DD MM SS H" labels, rounded through single precision as the labels always were.
#include "projection/format_angle.h"

#include <cmath>
#include <cstdio>

#include "model/numeric.h"

namespace klux {

std::string FormatAngle(double value, std::string_view modeWord) {
  double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) magnitude = 0.0;
  if (magnitude > 1.0e6) magnitude = std::fmod(magnitude, 360.0);  // keeps the degrees printable

  // Minutes and seconds come from a single-precision fraction, so that labels
  // round the way they always have (29.99999 reads 30 00 00).
  long degrees = long(std::floor(magnitude));
  float fraction = float(magnitude - double(degrees));
  long minutes = long(std::floor(60.0f * fraction));
  float rest = fraction - float(minutes) / 60.0f;
  long seconds = nint(3600.0f * rest);
  if (seconds == 60) {
    ++minutes;
    seconds = 0;
  }
  if (minutes == 60) {
    ++degrees;
    minutes = 0;
  }

  char degreeText[32] = "";
  std::string_view hemisphere;
  if (modeWord == "LAT" || modeWord == "STD PARALLELS") {
    std::snprintf(degreeText, sizeof degreeText, "%02ld", degrees);
    hemisphere = value < 0 ? "S" : "N";
  } else if (modeWord == "LON") {
    std::snprintf(degreeText, sizeof degreeText, "%03ld", degrees);
    hemisphere = value < 0 ? "W" : "E";
  }
  char text[96];
  std::snprintf(text, sizeof text, "%s %02ld %02ld %.*s", degreeText, minutes, seconds,
                int(hemisphere.size()), hemisphere.data());
  return text;
}

}  // namespace klux
