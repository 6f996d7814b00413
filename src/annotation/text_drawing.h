// Drawing a text with a loaded raster font onto the screen.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "annotation/font_file.h"

namespace klux {

class Screen;

// A loaded font as drawing needs it: its header and its glyph data.
struct FontFace {
  const FontHeader* Header = nullptr;
  std::span<const uint8_t> Data;
};

// Texts are typed in code page 437 and the fonts hold the ANSI set: codes
// 128..255 become the same character's ANSI code, a few look-alikes, or "_".
uint8_t FontMapHighChar(uint8_t code);

// One pixel along the text (Ax, Ay) and one glyph row down (Dx, Dy) for the
// directions 0 (0 degrees), 1 (90, reading upward), 2 (180) and 3 (270,
// reading downward); any other direction is 0.
struct DirectionSteps {
  int Ax = 1, Ay = 0, Dx = 0, Dy = 1;
};
DirectionSteps StepsForDirection(int direction);

// Sets the glyph's 1 bits with its top-left corner at (x, y), in viewport
// coordinates; 0 bits leave the screen as it was. Returns the glyph width.
int DrawGlyph(Screen& screen, const GlyphBitmap& glyph, int x, int y, const DirectionSteps& steps, int color);

// Sum of the glyph widths of the text after mapping, no spacing between.
int MeasureText(const FontFace& font, std::string_view text);

// Draws the text from (x, y), the first glyph's top-left corner, moving
// (x, y) to just after the last glyph; returns the total advance in pixels.
int DrawText(Screen& screen, const FontFace& font, int& x, int& y, std::string_view text, int direction,
             int color);

}  // namespace klux
