// The Unicode table of code page 437 and the conversions to and from UTF-8.
#include "platform/cp437.h"

#if defined(__GLIBC__)
#include <iconv.h>
#include <locale.h>
#endif

#include <memory>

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
    const int extra = lead >= 0xF0 && lead < 0xF8   ? 3
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xC0 && lead < 0xE0 ? 1
                                                    : 0;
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

namespace {

std::string OneCharacterUtf8(char32_t u) {
  std::string out;
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xF0 | (u >> 18));
    out += char(0x80 | ((u >> 12) & 0x3F));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
  return out;
}

// The Latin form of characters the code page lacks ("L" for "Ł", "oe" for
// "œ"), from iconv's transliteration, which follows the character type of
// the thread's locale: a UTF-8 one while it works, whatever the program's
// locale is. Without one (or without glibc's tables) every such character
// stays "?".
class LatinForms {
 public:
  LatinForms() {
#if defined(__GLIBC__)
    utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (!utf8_) return;
    const locale_t before = uselocale(utf8_);
    convert_ = iconv_open("ASCII//TRANSLIT", "UTF-8");
    uselocale(before);
#endif
  }
  ~LatinForms() {
#if defined(__GLIBC__)
    if (convert_ != iconv_t(-1)) iconv_close(convert_);
    if (utf8_) freelocale(utf8_);
#endif
  }
  LatinForms(const LatinForms&) = delete;
  LatinForms& operator=(const LatinForms&) = delete;

  // The Latin letters of one character, or "" when it has none.
  std::string Of(char32_t u) {
#if defined(__GLIBC__)
    if (convert_ == iconv_t(-1) || u < 0x80 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {};
    std::string in = OneCharacterUtf8(u);
    char buffer[16];
    char* from = in.data();
    size_t fromLeft = in.size();
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    const locale_t before = uselocale(utf8_);
    iconv(convert_, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(convert_, &from, &fromLeft, &to, &toLeft);
    uselocale(before);
    const std::string out(buffer, sizeof buffer - toLeft);
    if (done == size_t(-1) || out.empty() || out.find('?') != std::string::npos) return {};
    for (char c : out)
      if (c < 32 || c > 126) return {};
    return out;
#else
    return {};
#endif
  }

 private:
#if defined(__GLIBC__)
  locale_t utf8_ = locale_t(0);
  iconv_t convert_ = iconv_t(-1);
#endif
};

}  // namespace

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  std::unique_ptr<LatinForms> latin;  // made only for a character the code page lacks
  for (char32_t u : Utf8ToUnicode(text)) {
    const int code = TypedCharacterCode(u);
    if (code) {
      out += char(code);
      continue;
    }
    if (!latin) latin = std::make_unique<LatinForms>();
    const std::string form = latin->Of(u);
    out += form.empty() ? "?" : form;
  }
  return out;
}

}  // namespace klux
