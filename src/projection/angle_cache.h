// Per-minute cache of the sines and cosines a formula takes from one coordinate, so a run
// computes each distinct latitude or longitude once; kept apart as the records share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "model/bit_cast.h"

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
        count_(size_t(highest - lowest) * 60 + 1),
        slots_(static_cast<Slot*>(std::calloc(count_, sizeof(Slot)))) {
    if (!slots_) throw std::bad_alloc();
  }

  template <typename Function>
  AngleValues Get(double angle, Function compute) {
    const double index = angle * 60.0 - lowestMinute_ + 0.5;
    if (!(index >= 0.0 && index < double(count_))) return compute(angle);
    Slot& slot = slots_.get()[size_t(index)];
    const uint64_t key = BitCast<uint64_t>(angle) ^ kEmptyKey;
    if (slot.key != key) slot = {key, compute(angle)};
    return slot.values;
  }

 private:
  // A slot keys its coordinate's bits XOR this pattern (a NaN, which no
  // coordinate that reaches a slot has), so that a slot of zeros is empty:
  // the slots come zeroed from the system, and the pages of a range the run
  // never meets (the longitudes of a projection that keeps only latitudes)
  // are never touched.
  static constexpr uint64_t kEmptyKey = 0x7FF8DEADBEEF0000;
  struct Slot {
    uint64_t key;
    AngleValues values;
  };
  struct Free {
    void operator()(Slot* slots) const { std::free(slots); }
  };

  double lowestMinute_;
  size_t count_;
  std::unique_ptr<Slot, Free> slots_;
};

// The values from the cache where the run keeps one, else computed.
template <typename Function>
AngleValues Cached(AngleCache* cache, double angle, Function compute) {
  return cache ? cache->Get(angle, compute) : compute(angle);
}

}  // namespace klux
