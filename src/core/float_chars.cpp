#include "core/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace klux {

std::string ShortestScientificByPrintf(double value) {
  // printf rounds correctly, so the first precision that reads back is the
  // shortest, and of the texts that short it is the nearest one.
  char buffer[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

DoubleParse ParseDoubleByStrtod(std::string_view text, double& value) {
  // strtod also takes blanks, hexadecimal, "inf" and "nan"; from_chars does not.
  if (text.empty()) return DoubleParse::Invalid;
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return DoubleParse::Invalid;
  }
  if (text[0] == '+') return DoubleParse::Invalid;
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
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return DoubleParse::OutOfRange;
  return ec == std::errc() && end == last ? DoubleParse::Ok : DoubleParse::Invalid;
#else
  return ParseDoubleByStrtod(text, value);
#endif
}

}  // namespace klux
