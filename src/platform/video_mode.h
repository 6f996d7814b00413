// The graphics modes of the emulated display: raster size, colours and palettes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klux {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

enum class ModeKind { Cga, Mcga, Hgc, Ega, Ega64, EgaMono, Vga };

// One graphics mode of the emulated display: its raster and how its colour
// indexes look on a host screen.
struct VideoMode {
  ModeKind kind;
  std::string_view word;  // "CGA", "MCGA", "HGC", "EGA", "EGA64", "EGAMONO", "VGA"
  int width;
  int height;
  int colors;  // number of distinct colour indexes the raster holds
};

// The mode for a display word, or nothing when the word names no graphics mode.
std::optional<VideoMode> ModeForWord(std::string_view word);

// The standard 16-colour EGA/VGA palette.
const std::array<Rgb, 16>& StandardPalette();
// Colour of one of the 64 EGA palette values (rgbRGB bits).
Rgb EgaColor(int value);

// The host colours of a mode's indexes at power-on (palette registers as the
// mode sets them).
std::array<Rgb, 16> DefaultPalette(const VideoMode& mode);

// Reduces one of the 16 colour numbers the program uses to an index the mode
// can hold; two-colour and four-colour modes fold them. Inline: every line
// and text cell drawn folds its colour.
inline uint8_t ReduceColor(const VideoMode& mode, int color) {
  color &= 15;
  switch (mode.kind) {
    case ModeKind::Cga:
    case ModeKind::Mcga:
    case ModeKind::Hgc:
      return color != 0;
    case ModeKind::Ega64:
      // Colours 0 to 3 are the four palette entries themselves. Higher
      // numbers (the text attributes' 12 and 15) keep bit planes 0 and 2,
      // as a 64 KB EGA does.
      if (color < 4) return uint8_t(color);
      return uint8_t((color & 1) | ((color & 4) >> 1));
    case ModeKind::EgaMono:
      if (color == 0) return 0;
      return color >= 8 ? 3 : 1;
    case ModeKind::Ega:
    case ModeKind::Vga:
      break;
  }
  return uint8_t(color);
}

}  // namespace klux
