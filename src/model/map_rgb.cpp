// The RGB table of the six map colours and the way back from a device colour.
#include "model/map_rgb.h"

#include <charconv>
#include <cstdio>

namespace klux {

MapRgb MapColorRgb(int entry) {
  // Out-of-range entries, 0 and 7 among them, fall back to white, so table[0] is never returned.
  static constexpr std::array<MapRgb, 7> table{{
      {0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 1}}};
  return entry >= 1 && entry <= 6 ? table[size_t(entry)] : table[1];
}

std::optional<MapRgb> DeviceColorRgb(const std::array<uint8_t, 7>& table, int deviceColor) {
  // Only entries 1 to 6 are searched; when two entries hold the same device colour, the lower one
  // wins.
  for (int i = 1; i <= 6; ++i)
    if (table[size_t(i)] == deviceColor) return MapColorRgb(i);
  return std::nullopt;
}

std::optional<MapRgb> ParseHexColor(std::string_view text) {
  // The text must be exactly seven characters, starting with '#': "#00FF7f" passes, while "#0f0"
  // and "00ff7f" fail.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint8_t c[3];
  for (int i = 0; i < 3; ++i) {
    unsigned v = 0;
    const char* first = text.data() + 1 + 2 * i;
    const auto [end, ec] = std::from_chars(first, first + 2, v, 16);
    // A pair that is not two hex digits, such as "g1", makes the whole text fail.
    if (ec != std::errc() || end != first + 2) return std::nullopt;
    c[i] = uint8_t(v);
  }
  return MapRgb{c[0], c[1], c[2]};
}

std::string HexColorText(MapRgb color) {
  char text[8];
  // The digits are written in lower case, for example {255, 0, 1} gives "#ff0001". The buffer of 8
  // holds the seven characters and the terminator.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.R, color.G, color.B);
  return text;
}

}  // namespace klux
