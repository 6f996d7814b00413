// Shortest double texts and their reading back: the printf and strtod forms
// must give what <charconv> gives, since design files are compared byte for
// byte between builds that use either.
#include "model/float_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

namespace klux {
namespace {

// Both the charconv form and the printf form must give each text. The exponent has at least two
// digits ("1e+00") and grows to three for 1e100. The float 0.7f widened to double prints the
// shortest digits of that double, not "7e-01". 5e-324 is the smallest subnormal.
TEST(FloatChars, ShortestScientificTable) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0e+00"},         {1.0, "1e+00"},           {0.1, "1e-01"},
      {1.5, "1.5e+00"},       {123.456, "1.23456e+02"}, {1e100, "1e+100"},
      {0.7f, "6.99999988079071e-01"}, {DBL_MAX, "1.7976931348623157e+308"},
      {DBL_MIN, "2.2250738585072014e-308"}, {5e-324, "5e-324"},
      {3.1415926536, "3.1415926536e+00"}, {-2.5, "-2.5e+00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestScientific(c.value), c.text) << c.value;
    EXPECT_EQ(ShortestScientificByPrintf(c.value), c.text) << c.value;
  }
}

// Doubles of every exponent, and the awkward ones next to powers of two and
// of ten, written both ways.
TEST(FloatChars, PrintfFormMatchesCharconv) {
  // The fixed seed keeps the run repeatable. Random bit patterns spread the values over every
  // exponent, and NaN and infinity patterns are skipped.
  std::mt19937_64 random(17);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(std::fabs(v));
  }
  // Stepping by 7 from -1074 to 1023 runs from the smallest subnormal to the largest exponent.
  // Each power of two is taken with both of its neighbours.
  for (int e = -1074; e <= 1023; e += 7) {
    values.push_back(std::ldexp(1.0, e));
    values.push_back(std::nextafter(std::ldexp(1.0, e), 0.0));
    values.push_back(std::nextafter(std::ldexp(1.0, e), INFINITY));
  }
  for (int e = -300; e <= 300; ++e) values.push_back(std::pow(10.0, e));
  // Floats scaled down by 1000 give doubles whose decimal digits run long.
  for (int i = 0; i < 5000; ++i) values.push_back(double(float(random() % 100000000) / 1000.0f));
  for (double v : values) {
    char buffer[64];
    // std::to_chars in scientific format with no precision writes the shortest text that reads
    // back to the same double, so it serves as the reference.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    ASSERT_EQ(ShortestScientificByPrintf(v), std::string(buffer, r.ptr)) << v;
  }
}

// Both readers must give the same result for each case. A leading space, a leading "+", "inf", a
// hex prefix, a bare exponent and an empty text are all rejected. "1e999" is out of range rather
// than invalid.
TEST(FloatChars, ReadingBackTable) {
  const struct {
    const char* text;
    DoubleParse result;
    double value;
  } cases[] = {
      {"1", DoubleParse::Ok, 1.0},          {"-2.5", DoubleParse::Ok, -2.5},
      {".5", DoubleParse::Ok, 0.5},         {"5.", DoubleParse::Ok, 5.0},
      {"1e3", DoubleParse::Ok, 1000.0},     {"1e+3", DoubleParse::Ok, 1000.0},
      {"25e-1", DoubleParse::Ok, 2.5},      {"1e999", DoubleParse::OutOfRange, 0},
      {"", DoubleParse::Invalid, 0},        {"1x", DoubleParse::Invalid, 0},
      {"inf", DoubleParse::Invalid, 0},     {"0x10", DoubleParse::Invalid, 0},
      {" 1", DoubleParse::Invalid, 0},      {"+1", DoubleParse::Invalid, 0},
      {"1e", DoubleParse::Invalid, 0},
  };
  for (const auto& c : cases) {
    for (bool printfForm : {false, true}) {
      // The -99 start value is checked only when both the expected and the actual result are Ok.
      // What a failed parse leaves in v is not tested.
      double v = -99;
      const DoubleParse r = printfForm ? ParseDoubleByStrtod(c.text, v) : ParseDouble(c.text, v);
      EXPECT_EQ(r, c.result) << c.text << (printfForm ? " (strtod)" : "");
      if (c.result == DoubleParse::Ok && r == DoubleParse::Ok) {
        EXPECT_EQ(v, c.value) << c.text;
      }
    }
  }
}

}  // namespace
}  // namespace klux
