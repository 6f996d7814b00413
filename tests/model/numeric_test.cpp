// nint takes a fast path through the processor's conversion; it must give
// exactly what rounding by floor, comparison and fmod gives, for every double.
#include "model/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace klux {
namespace {

// Rounding to nearest, halves to even, written out step by step, with the
// saturation at the int32 limits and NaN as 0.
int32_t ReferenceNint(double v) {
  if (std::isnan(v)) return 0;
  double r = v;
  if (std::isfinite(v)) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) r = f + 1.0;
    else if (diff < 0.5) r = f;
    else r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  }
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

void AddWithNeighbours(std::vector<double>& values, double v) {
  values.push_back(v);
  values.push_back(-v);
  for (double dir : {-double(INFINITY), double(INFINITY)}) {
    double w = v;
    for (int i = 0; i < 3; ++i) {
      w = std::nextafter(w, dir);
      values.push_back(w);
      values.push_back(-w);
    }
  }
}

TEST(Nint, FastPathAgreesEverywhere) {
  std::vector<double> values;
  // Whole numbers, halves and quarters over the pixel and page ranges.
  for (int k = 0; k <= 70000; ++k)
    for (double frac : {0.0, 0.25, 0.5, 0.75}) AddWithNeighbours(values, k + frac);
  // The int32 limits, the edges of exact integers and of exact halves.
  for (double v : {2147483647.0, 2147483647.25, 2147483647.5, 2147483647.75, 2147483648.0, 2147483648.5,
                   2147483649.0, 2147483646.5, 1073741823.5, 4503599627370495.5, 4503599627370496.0,
                   9007199254740991.0, 9007199254740992.0, 1e300, 0.49999999999999994, 0.5000000000000001,
                   1.5, 2.5, 1e-320, 5e-324, 0.0})
    AddWithNeighbours(values, v);
  for (double v : {double(INFINITY), -double(INFINITY), std::nan(""), -std::nan("")}) values.push_back(v);
  // Random bit patterns, and random values in the ranges maps use.
  std::mt19937_64 random(42);
  for (int i = 0; i < 2000000; ++i) values.push_back(std::bit_cast<double>(random()));
  std::uniform_real_distribution<double> screen(-5000.0, 5000.0);
  for (int i = 0; i < 2000000; ++i) values.push_back(screen(random));

  int64_t mismatches = 0;
  for (double v : values) {
    if (nint(v) != ReferenceNint(v)) {
      if (++mismatches < 10) ADD_FAILURE() << std::hexfloat << v << ": " << nint(v) << " vs " << ReferenceNint(v);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(nint(2.5), 2);
  EXPECT_EQ(nint(3.5), 4);
  EXPECT_EQ(nint(-2.5), -2);
  EXPECT_EQ(nint(-0.5), 0);
  EXPECT_EQ(nint(2147483647.5), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(nint(-2147483648.5), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(nint(std::nan("")), 0);
}

}  // namespace
}  // namespace klux
