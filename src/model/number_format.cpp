// Numbers written by "###.##" pictures: picture parsing, rounding and the "%" overflow form.
#include "model/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace klux {

namespace {

struct Picture {
  size_t leadingBlanks = 0;
  size_t trailingBlanks = 0;
  int integerPositions = 0;
  int decimals = 0;
  bool hasPoint = false;
};

Picture ParsePicture(std::string_view picture) {
  Picture p;
  size_t i = 0;
  while (i < picture.size() && picture[i] == ' ') ++i;
  p.leadingBlanks = i;
  for (; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '#') {
      if (p.hasPoint) ++p.decimals;
      else ++p.integerPositions;
    } else if (c == '.' && !p.hasPoint) {
      p.hasPoint = true;
    } else {
      break;
    }
  }
  p.trailingBlanks = picture.size() - i;  // anything after the field stands as blanks
  return p;
}

// The value with the picture's decimals, as "[-]digits[.decimals]"; a value
// below 1 in magnitude keeps its single "0".
std::string PlainDigits(double value, const Picture& p) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  char buffer[512];
  int n = std::snprintf(buffer, sizeof buffer, "%.*f", p.decimals, value);
  if (n < 0) return "0";
  std::string s(buffer, size_t(std::min<int>(n, int(sizeof buffer) - 1)));
  if (!p.hasPoint && p.decimals == 0) {
    size_t dot = s.find('.');
    if (dot != std::string::npos) s.erase(dot);
  }
  return s;
}

std::string Format(double value, std::string_view picture, bool cut) {
  // A zero that arithmetic left negative (-0.0) is no negative value and
  // gets no sign.
  if (value == 0) value = 0;
  Picture p = ParsePicture(picture);
  std::string digits = PlainDigits(value, p);
  size_t dot = digits.find('.');
  size_t integerLength = dot == std::string::npos ? digits.size() : dot;

  std::string field;
  if (!std::isfinite(value)) {
    field = "%" + digits;
  } else if (integerLength <= size_t(p.integerPositions)) {
    field.assign(size_t(p.integerPositions) - integerLength, ' ');
    field += digits;
  } else {
    field = "%" + digits;
  }
  if (p.hasPoint && p.decimals == 0 && field.find('.') == std::string::npos) field += '.';

  std::string result(p.leadingBlanks, ' ');
  result += field;
  result.append(p.trailingBlanks, ' ');
  if (cut) result.resize(picture.size(), ' ');
  return result;
}

}  // namespace

std::string FormatNumber(double value, std::string_view picture) {
  return Format(value, picture, true);
}

std::string FormatNumberUncut(double value, std::string_view picture) {
  return Format(value, picture, false);
}

}  // namespace klux
