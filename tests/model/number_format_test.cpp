// Numbers written by picture.
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klux {
namespace {

// A zero is written without a sign however the arithmetic reached it, in the
// cut and the uncut form; a value that is really negative keeps its "-".
TEST(FormatNumber, ZeroHasNoSign) {
  const double negativeZero = -1.0 * 0.0;
  ASSERT_TRUE(std::signbit(negativeZero));
  struct Case {
    double value;
    const char* picture;
    const char* expected;
  } cases[] = {
      {negativeZero, "##.######", " 0.000000"},
      {negativeZero, "###.####", "  0.0000"},
      {negativeZero, " #.#", " 0.0"},
      {-0.25, "###.####", " -0.2500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.picture), c.expected) << c.value << " with \"" << c.picture << "\"";
    EXPECT_EQ(FormatNumberUncut(c.value, c.picture), c.expected) << c.value << " with \"" << c.picture << "\"";
  }
}

}  // namespace
}  // namespace klux
