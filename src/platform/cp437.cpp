// The Unicode table of code page 437 and the conversions to and from UTF-8.
#include "platform/cp437.h"

namespace klux {

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char ch : text) {
    char32_t u = kCp437Unicode[ch];
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::u32string Utf8ToUnicode(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC0 && lead < 0xE0 ? 1 : 0;
    char32_t u = extra ? char32_t(lead & (0x3F >> extra)) : lead;
    size_t j = i + 1;
    for (int k = 0; k < extra && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80; ++k, ++j)
      u = (u << 6) | char32_t(static_cast<unsigned char>(text[j]) & 0x3F);
    if (j - i != size_t(extra) + 1) u = lead;  // cut short: the byte alone
    out.push_back(u);
    i = j;
  }
  return out;
}

int TypedCharacterCode(char32_t u) {
  if (u >= 32 && u < 127) return int(u);
  if (u < 128) return 0;
  for (int c = 128; c < 256; ++c)
    if (kCp437Unicode[c] == u) return c;
  return 0;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  for (char32_t u : Utf8ToUnicode(text)) {
    const int code = TypedCharacterCode(u);
    out += code ? char(code) : '?';
  }
  return out;
}

}  // namespace klux
