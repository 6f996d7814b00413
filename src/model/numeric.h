// The program's pi, degree constants and rounding, shared by every computation so results
// agree to the last bit.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace klux {

// The program's π. It is deliberately this short value and not the machine's
// full-precision one: every stored constant and every projected coordinate was
// computed with it, so results agree to the last bit only when we use it too.
inline constexpr double Pi = 3.1415926536;
inline constexpr double DEG = Pi / 180.0;      // degrees to radians
inline constexpr double HALFDEG = Pi / 360.0;  // degrees to half-angle radians
inline constexpr double QUARTER = Pi / 4.0;    // π/4

// Round to nearest, halves to even, kept as a double.
inline double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return (std::fmod(f, 2.0) == 0.0) ? f : f + 1.0;
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Values beyond the int32 range saturate and NaN gives 0, so a
// wild coordinate can never turn into undefined behaviour downstream.
inline int32_t nint(double v) {
#if defined(__SSE2__)
  // Inside the int32 range the processor's conversion does exactly this in
  // the default rounding mode, without the branches and fmod below, which
  // mispredict on the coordinates of a map.
  if (v > -2147483648.5 && v < 2147483647.5) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
  if (std::isnan(v)) return 0;
  double r = RoundHalfEven(v);
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// SGN of the old BASIC dialects: -1, 0 or 1.
inline int Sgn(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace klux
