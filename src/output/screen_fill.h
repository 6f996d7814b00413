#pragma once
// Areas filled on the screen: the inks a display mode fills with (a colour of its palette, or
// on a display of two tones a pattern), the choices the FILLS window offers, and the scanline
// fill of rings of pixel positions. Beside the screen plotter, as the lines are.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/map_rgb.h"
#include "platform/screen.h"

namespace klux {

// How a fill looks on the screen: a pattern of 8 by 8 pixels, repeated from
// the screen's top left corner (bit 7 of a row is its leftmost pixel), its
// set pixels in Ink and the others in Ground. A colour is the pattern with
// every bit set.
struct FillInk {
  std::array<uint8_t, 8> Rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int Ink = 15, Ground = 0;  // colour numbers, folded by the screen
  bool operator==(const FillInk&) const = default;
};

// One choice of the FILLS window on a display: its name as the window lists
// it, the colour the design keeps for it, and how the screen fills with it.
struct FillChoice {
  std::string Name;
  MapRgb Rgb;
  FillInk Ink;
};

// Whether the mode fills with patterns: it shows two tones (black and
// white, or black, grey and white), not colours.
bool FillsArePatterns(const VideoMode& mode);

// What the FILLS window offers on this screen: the colours of its palette,
// each named as the nearest of the sixteen colours of the PC's palette; on
// a display of two tones sixteen patterns, one for each of those sixteen
// colours and keeping it, from blank to solid, in the brightest tone on the
// map's paper (colour number `paper`).
std::vector<FillChoice> FillChoicesFor(const Screen& screen, int paper);

// The choice a colour is shown as: the one whose colour is nearest.
size_t NearestFillChoice(std::span<const FillChoice> choices, MapRgb rgb);

// How the screen fills with a colour: the ink of its nearest choice.
FillInk FillInkFor(const Screen& screen, int paper, MapRgb rgb);

// A point of an area's ring in viewport pixels, unrounded: pixel (x, y) is
// the one whose centre is (x, y), as PixelOf rounds.
struct PixelXY {
  double X = 0, Y = 0;
};

// Fills the pixels of the viewport whose centres lie inside the rings,
// taken together even-odd (an outer ring and its holes), in the ink. The
// rings lie one after the other in `points`, each ending where `ends`
// says: the many rings of a map's land without a list each. A ring of
// fewer than three points, or with a point that is no number, is passed
// over.
void FillPixelRings(Screen& screen, std::span<const PixelXY> points, std::span<const size_t> ends, const FillInk& ink);

// A rectangle of the screen (screen pixels, corners included, no
// viewport) in the ink: a swatch.
void FillInkRectangle(Screen& screen, int x1, int y1, int x2, int y2, const FillInk& ink);

}  // namespace klux
