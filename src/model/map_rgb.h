// The map colours as RGB, for the outputs that write colour values instead of display numbers.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klux {

// A map colour as RGB components, 0..255 each, for what draws or writes the
// map in RGB rather than in the display's colour numbers.
struct MapRgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const MapRgb&) const = default;
};

// The six map colours in the order of TextColorTable, entry 1 (White) to 6
// (Yellow). Yellow has blue 1, not 0.
MapRgb MapColorRgb(int entry);

// A colour written as #rrggbb (any case); nothing for anything else.
std::optional<MapRgb> ParseHexColor(std::string_view text);
// The colour as #rrggbb.
std::string HexColorText(MapRgb color);

// The RGB of a device colour: the first entry of the display's
// TextColorTable (entries 1..6) that holds it; nothing when none does.
std::optional<MapRgb> DeviceColorRgb(const std::array<uint8_t, 7>& textColorTable, int deviceColor);

}  // namespace klux
