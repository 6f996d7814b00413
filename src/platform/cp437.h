// Code page 437: its glyphs, its Unicode characters and UTF-8 conversions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace klux {

// Character shapes of code page 437: one byte per row, bit 7 leftmost.
extern const uint8_t kGlyphs8x14[256][14];
extern const uint8_t kGlyphs8x8[256][8];
// The Unicode character each code shows.
extern const char32_t kCp437Unicode[256];

// Code page 437 text as UTF-8, for terminals and cell dumps.
std::string Cp437ToUtf8(std::string_view text);

// The Unicode characters of UTF-8 text; a malformed byte stands for itself.
std::u32string Utf8ToUnicode(std::string_view text);

// UTF-8 text (a layer name, a host file name) for showing in code page 437:
// the characters the code page has are themselves, those with a Latin form
// are transliterated ("Łódź" is "Lódz"), every other one is "?".
std::string Utf8ToCp437(std::string_view text);

// The key code a typed character gives: its code page 437 byte, or 0 when
// the code page has none (control characters never come from typing).
int TypedCharacterCode(char32_t u);

}  // namespace klux
