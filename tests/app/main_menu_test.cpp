// The minutes text of the main menu's time line.
#include "app/main_menu.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

// The minutes of the time line: two decimals at most, no leading blank, no
// zero before the point and no trailing zeros.
TEST(MinutesText, WrittenAsTheTimeLineShowsThem) {
  const struct {
    double minutes;
    const char* text;
  } cases[] = {
      {0, "0"},      {0.001, "0"},   {0.25, ".25"},    {1.5, "1.5"},   {1, "1"},
      {12.349, "12.35"}, {0.1, ".1"}, {-0.5, "-.5"}, {59.999, "60"},
  };
  for (const auto& c : cases) EXPECT_EQ(MinutesText(c.minutes), c.text) << c.minutes;
}

}  // namespace
}  // namespace klux
