// The RGB table of the six map colours and the way back from a device colour.
#include "model/map_rgb.h"

namespace klux {

MapRgb MapColorRgb(int entry) {
  static constexpr std::array<MapRgb, 7> table{{
      {0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 1}}};
  return entry >= 1 && entry <= 6 ? table[size_t(entry)] : table[1];
}

std::optional<MapRgb> DeviceColorRgb(const std::array<uint8_t, 7>& table, int deviceColor) {
  for (int i = 1; i <= 6; ++i)
    if (table[size_t(i)] == deviceColor) return MapColorRgb(i);
  return std::nullopt;
}

}  // namespace klux
