#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace klux {

// Values of a function of the latitude, kept per distinct latitude for the
// points of one run. The boundary files give whole minutes, so a run meets at
// most 10801 latitudes: one slot each. A slot remembers the exact latitude it
// holds, and any other latitude that falls on it is computed afresh, so the
// values are those of the function whatever the input.
class LatitudeCache {
 public:
  LatitudeCache() : slots_(kSlots, Slot{kEmpty, 0.0}) {}

  template <typename Function>
  double Get(double lat, Function compute) {
    const double minutes = lat * 60.0;
    if (!(minutes >= -5400.0 && minutes <= 5400.0)) return compute(lat);
    Slot& slot = slots_[std::size_t(minutes + 5400.5)];
    if (!SameBits(slot.lat, lat)) slot = {lat, compute(lat)};
    return slot.value;
  }

 private:
  struct Slot {
    double lat;
    double value;
  };
  static constexpr std::size_t kSlots = 2 * 5400 + 1;
  // No latitude that reaches a slot has this pattern (a NaN).
  static constexpr double kEmpty = std::bit_cast<double>(uint64_t{0x7FF8DEADBEEF0000});

  static bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }

  std::vector<Slot> slots_;
};

}  // namespace klux
