// Shortest double texts by <charconv> or by printf and strtod, giving the same digits.
#include "model/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace klux {

namespace {

// The decimal in a printf "%e" text, as its digits and exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zero unless the value is zero
  int exponent = 0;    // of the first digit
};

Decimal SplitScientific(const char* text) {
  Decimal d;
  const char* p = text;
  if (*p == '-') d.negative = true, ++p;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

std::string JoinScientific(const Decimal& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

// The decimal one unit of the last digit away, with as many digits.
Decimal Step(Decimal d, int direction) {
  const size_t n = d.digits.size();
  int i = int(n) - 1;
  if (direction > 0) {
    while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++d.digits[size_t(i)];
    } else {  // 9.99 up to 1.00 of the next power
      d.digits = "1" + std::string(n - 1, '0');
      ++d.exponent;
    }
  } else {
    while (i >= 0 && d.digits[size_t(i)] == '0') d.digits[size_t(i--)] = '9';
    if (i >= 0) --d.digits[size_t(i)];
    if (d.digits[0] == '0' && n > 1) {  // 1.00 down to 9.99 of the power below
      d.digits = std::string(n, '9');
      --d.exponent;
    }
  }
  return d;
}

bool ReadsBackAs(const std::string& text, double value) { return std::strtod(text.c_str(), nullptr) == value; }

// from_chars takes only this form; strtod would take more.
bool PlainDecimal(std::string_view text) {
  if (text.empty() || text[0] == '+') return false;
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

std::string ShortestScientificByPrintf(double value) {
  // The shortest text that reads back, and of those the nearest. printf
  // gives the nearest of each length; next to a power of two, where the
  // doubles below lie closer than those above, a neighbour of it may read
  // back where it does not.
  char buffer[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (ReadsBackAs(buffer, value)) return buffer;
    const Decimal nearest = SplitScientific(buffer);
    if (nearest.digits == std::string(nearest.digits.size(), '0')) continue;
    for (int direction : {1, -1}) {
      const std::string neighbour = JoinScientific(Step(nearest, direction));
      if (ReadsBackAs(neighbour, value)) return neighbour;
    }
  }
  std::snprintf(buffer, sizeof buffer, "%.16e", value);
  return buffer;
}

DoubleParse ParseDoubleByStrtod(std::string_view text, double& value) {
  if (!PlainDecimal(text)) return DoubleParse::Invalid;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return DoubleParse::Invalid;
  return errno == ERANGE ? DoubleParse::OutOfRange : DoubleParse::Ok;
}

std::string ShortestScientific(double value) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return std::string(buffer, result.ptr);
#else
  return ShortestScientificByPrintf(value);
#endif
}

DoubleParse ParseDouble(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars)
  if (!PlainDecimal(text)) return DoubleParse::Invalid;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return DoubleParse::OutOfRange;
  return ec == std::errc() && end == last ? DoubleParse::Ok : DoubleParse::Invalid;
#else
  return ParseDoubleByStrtod(text, value);
#endif
}

}  // namespace klux
