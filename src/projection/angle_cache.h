#pragma once
#include "model/bit_cast.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace klux {

// Two values the formulas derive from one coordinate (a sine and a cosine,
// say).
struct AngleValues {
  double a = 0.0, b = 0.0;
};

// Values of a function of one coordinate (latitude, or longitude east of the
// western limit), kept per distinct coordinate for the points of one run. The
// boundary files give whole minutes, so a run meets few distinct values: one
// slot per minute of the range. A slot remembers the exact coordinate it
// holds, and any other coordinate that falls on it is computed afresh, so the
// values are those of the function whatever the input.
class AngleCache {
 public:
  // Whole degrees; slots for every minute from lowest to highest.
  AngleCache(int lowest, int highest)
      : lowestMinute_(double(lowest) * 60.0),
        slots_(size_t(highest - lowest) * 60 + 1, Slot{kEmpty, {}}) {}

  template <typename Function>
  AngleValues Get(double angle, Function compute) {
    const double index = angle * 60.0 - lowestMinute_ + 0.5;
    if (!(index >= 0.0 && index < double(slots_.size()))) return compute(angle);
    Slot& slot = slots_[size_t(index)];
    if (BitCast<uint64_t>(slot.angle) != BitCast<uint64_t>(angle)) slot = {angle, compute(angle)};
    return slot.values;
  }

 private:
  struct Slot {
    double angle;
    AngleValues values;
  };
  // No coordinate that reaches a slot has this pattern (a NaN).
  static constexpr double kEmpty = BitCast<double>(uint64_t{0x7FF8DEADBEEF0000});

  double lowestMinute_;
  std::vector<Slot> slots_;
};

// The values from the cache where the run keeps one, else computed.
template <typename Function>
AngleValues Cached(AngleCache* cache, double angle, Function compute) {
  return cache ? cache->Get(angle, compute) : compute(angle);
}

}  // namespace klux
