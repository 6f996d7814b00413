/*
 * Checks that FormatNumber fills a picture of '#' and '.' with the value, rounded and
 * right-aligned, and keeps the picture's length. A value too wide for the picture gets a leading
 * '%' and is cut to that length, while FormatNumberUncut keeps all its digits.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klux {
namespace {

// One check: a value, the picture it fills and the exact text expected.
struct PictureCase {
  double value;
  const char* picture;
  const char* expected;
};

TEST(FormatNumber, Pictures) {
  const PictureCase cases[] = {
      {0.0, "##.######", " 0.000000"},
      {5.0, "##.######", " 5.000000"},
      {0.25, "###.####", "  0.2500"},
      {-0.5, "###.####", " -0.5000"},
      {1234.5, "###.####", "%1234.50"},
      {3.3, " #.#", " 3.3"},
      {3.3, "##.###### ", " 3.300000 "},
      {-12.3456789, "###.####", "-12.3457"},
      {-123.4, "###.####", "%-123.40"},
      {99.99996, "##.####", "%100.00"},
      {12.5, "####.######", "  12.500000"},
      {-5000.25, "#######.###", "  -5000.250"},
      {1234567.0, "###########.###", "    1234567.000"},
      {0.0004, "###.###", "  0.000"},
      {10.0, " #.#", " %10"},
      {7.0, "##", " 7"},
  };
  for (const auto& c : cases) {
    std::string s = FormatNumber(c.value, c.picture);
    EXPECT_EQ(s, c.expected) << c.value << " with \"" << c.picture << "\"";
    // Width holds even on overflow: 1234.5 in "###.####" gives "%1234.50", dropping two decimals
    // to stay eight wide.
    EXPECT_EQ(s.size(), std::string(c.picture).size());
  }
}

TEST(FormatNumber, UncutKeepsTheWholeOverflow) {
  EXPECT_EQ(FormatNumberUncut(1234.5, "###.####"), "%1234.5000");
  EXPECT_EQ(FormatNumberUncut(-0.5, "###.####"), " -0.5000");
  EXPECT_EQ(FormatNumberUncut(3.3, "##.###### "), " 3.300000 ");
}

TEST(FormatNumber, SurvivesNonFiniteAndHugeValues) {
  // NaN, the infinities and values near the double limit must all overflow an eight-wide picture.
  for (double v : {std::nan(""), double(INFINITY), -double(INFINITY), 1e308, -1e308}) {
    std::string s = FormatNumber(v, "###.####");
    EXPECT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0], '%');
  }
  EXPECT_EQ(FormatNumber(1.0, ""), "");
}

}  // namespace
}  // namespace klux
