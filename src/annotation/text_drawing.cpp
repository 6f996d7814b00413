// Glyphs drawn pixel by pixel in the four directions, and the code page 437 to ANSI table.
#include "annotation/text_drawing.h"

#include <array>
#include <limits>

#include "platform/screen.h"

namespace klux {
namespace {

// ANSI code of each code page 437 character 128..255.
constexpr std::array<uint8_t, 128> kAnsiOfHighChar = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,  // 80
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x70, 0x66,  // 90
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x5F, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,  // A0
    0x5F, 0x5F, 0x5F, 0xA6, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,  // B0
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,  // C0
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,  // D0
    0x5F, 0xDF, 0x5F, 0xB6, 0x5F, 0x5F, 0xB5, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0xD8, 0x5F, 0x5F,  // E0
    0x5F, 0xB1, 0x5F, 0x5F, 0x5F, 0x5F, 0xF7, 0x5F, 0xB0, 0xB7, 0xB7, 0x5F, 0x6E, 0xB2, 0x5F, 0xA0,  // F0
};

// Pixel positions are computed in 64 bits; a position that does not fit an int is skipped rather
// than wrapped.
bool FitsInt(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

// Codes below 128 pass through unchanged; codes 128..255 are looked up at code - 128.
uint8_t FontMapHighChar(uint8_t code) { return code < 128 ? code : kAnsiOfHighChar[code - 128]; }

// PrepareFont passes Angle - 1 as the rotation, so angle numbers 1..4 arrive here as directions
// 0..3.
DirectionSteps StepsForDirection(int direction) {
  switch (direction) {
    case 1: return {0, -1, 1, 0};
    case 2: return {-1, 0, 0, -1};
    case 3: return {0, 1, -1, 0};
    default: return {1, 0, 0, 1};
  }
}

int DrawGlyph(Screen& screen, const GlyphBitmap& glyph, int x, int y, const DirectionSteps& s, int color) {
  // Glyph columns are stored in strips 8 wide, each strip holding Height bytes, so row r of strip
  // k is byte k * Height + r. A glyph 10 wide has 2 strips, and the second uses only 2 columns.
  const int strips = (glyph.Width + 7) / 8;
  for (int k = 0; k < strips; ++k) {
    const int columns = std::min(8, glyph.Width - 8 * k);
    for (int r = 0; r < glyph.Height; ++r) {
      const uint8_t bits = glyph.Strips[size_t(k) * size_t(glyph.Height) + size_t(r)];
      for (int b = 0; b < columns; ++b) {
        // The most significant bit is the leftmost column of its strip.
        if (!(bits >> (7 - b) & 1)) continue;
        const int64_t c = 8 * k + b;
        // Column c moves along the text and row r moves across it, so one loop serves all four
        // directions.
        const int64_t px = int64_t(x) + c * s.Ax + int64_t(r) * s.Dx;
        const int64_t py = int64_t(y) + c * s.Ay + int64_t(r) * s.Dy;
        if (FitsInt(px) && FitsInt(py)) screen.PutPixel(int(px), int(py), color);
      }
    }
  }
  // The full width is returned even when some pixels were skipped.
  return glyph.Width;
}

int MeasureText(const FontFace& font, std::string_view text) {
  if (!font.Header) return 0;
  int total = 0;
  // Characters are mapped as in DrawText, so the measured length matches the drawn advance.
  for (char ch : text) total += LookUpGlyph(*font.Header, font.Data, FontMapHighChar(uint8_t(ch))).Width;
  return total;
}

int DrawText(Screen& screen, const FontFace& font, int& x, int& y, std::string_view text, int direction,
             int color) {
  if (!font.Header) return 0;
  const DirectionSteps steps = StepsForDirection(direction);
  int total = 0;
  for (char ch : text) {
    const GlyphBitmap glyph = LookUpGlyph(*font.Header, font.Data, FontMapHighChar(uint8_t(ch)));
    DrawGlyph(screen, glyph, x, y, steps, color);
    // The pen moves only along the text. At 180 degrees Ax is -1, so x falls by each glyph's
    // width.
    x += glyph.Width * steps.Ax;
    y += glyph.Width * steps.Ay;
    total += glyph.Width;
  }
  return total;
}

}  // namespace klux
