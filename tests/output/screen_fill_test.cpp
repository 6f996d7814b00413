// Filling on the screen: which pixels a ring fills, in which ink, and the
// choices each display mode offers.
#include "output/screen_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace klux {
namespace {

std::vector<size_t> Ends(const std::vector<std::vector<PixelXY>>& rings, std::vector<PixelXY>& points) {
  std::vector<size_t> ends;
  points.clear();
  for (const auto& r : rings) {
    points.insert(points.end(), r.begin(), r.end());
    ends.push_back(points.size());
  }
  return ends;
}

void Fill(Screen& screen, const std::vector<std::vector<PixelXY>>& rings, const FillInk& ink) {
  std::vector<PixelXY> points;
  const std::vector<size_t> ends = Ends(rings, points);
  FillPixelRings(screen, points, ends, ink);
}

FillInk Solid(int color) {
  FillInk ink;
  ink.Ink = ink.Ground = color;
  return ink;
}

int Count(const Screen& screen, int color) {
  int n = 0;
  for (uint8_t p : screen.Pixels()) n += p == color;
  return n;
}

// A pixel is filled when its centre lies inside: from a crossing included
// to the next not included, so rings that share an edge fill each pixel
// once, and a hole takes its pixels out again.
TEST(FillPixelRings, PixelCentresInsideEvenOdd) {
  Screen screen(*ModeForWord("VGA"));
  const std::vector<PixelXY> square{{9.5, 9.5}, {19.5, 9.5}, {19.5, 19.5}, {9.5, 19.5}};
  Fill(screen, {square}, Solid(2));
  EXPECT_EQ(Count(screen, 2), 100);
  EXPECT_EQ(screen.GetPixel(10, 10), 2);
  EXPECT_EQ(screen.GetPixel(19, 19), 2);
  EXPECT_EQ(screen.GetPixel(20, 19), 0);
  EXPECT_EQ(screen.GetPixel(9, 10), 0);

  // Its neighbour sharing the edge at x 19.5, and a hole; wound either way.
  screen.Clear();
  const std::vector<PixelXY> neighbour{{29.5, 19.5}, {29.5, 9.5}, {19.5, 9.5}, {19.5, 19.5}};
  const std::vector<PixelXY> hole{{12.5, 12.5}, {14.5, 12.5}, {14.5, 14.5}, {12.5, 14.5}};
  Fill(screen, {square, hole}, Solid(2));
  Fill(screen, {neighbour}, Solid(3));
  EXPECT_EQ(Count(screen, 2), 96);
  EXPECT_EQ(Count(screen, 3), 100);
  EXPECT_EQ(screen.GetPixel(13, 13), 0);

  // A triangle's slanted edge: the pixels whose centres lie left of x = y.
  screen.Clear();
  Fill(screen, {{{0, 0}, {0, 10}, {10, 10}}}, Solid(4));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(screen.GetPixel(x, y) == 4, x < y) << x << " " << y;
}

// Only the viewport is filled, in viewport coordinates; rings far off the
// screen, of no numbers or of too few points cost nothing and fill nothing.
TEST(FillPixelRings, StaysInTheViewportAndPassesOverBadRings) {
  Screen screen(*ModeForWord("VGA"));
  screen.SetViewport(0, 14, 639, 475);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Fill(screen, {{{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}}}, Solid(1));
  EXPECT_EQ(Count(screen, 1), 640 * 462);
  screen.ResetViewport();
  EXPECT_EQ(screen.GetPixel(5, 13), 0);
  EXPECT_EQ(screen.GetPixel(5, 14), 1);
  EXPECT_EQ(screen.GetPixel(5, 476), 0);

  screen.Clear();
  Fill(screen, {{{0, 0}, {100, 0}, {100, nan}, {0, 100}}, {{0, 0}, {1e300, 0}, {0, 1e300}}, {{0, 0}, {50, 50}}, {}},
       Solid(5));
  EXPECT_EQ(Count(screen, 5), 0);
}

// A pattern repeats from the screen's corner, its set bits in the ink and
// the rest in the ground, whatever the area's place.
TEST(FillPixelRings, PatternsFollowTheScreen) {
  Screen screen(*ModeForWord("CGA"));
  FillInk ink;
  ink.Rows = {0x80, 0, 0, 0, 0, 0, 0, 0};  // one pixel in 64
  ink.Ink = 15;
  ink.Ground = 0;
  screen.Clear();
  Fill(screen, {{{2.5, 3.5}, {40.5, 3.5}, {40.5, 30.5}, {2.5, 30.5}}}, ink);
  for (int y = 4; y <= 30; ++y)
    for (int x = 3; x <= 40; ++x) EXPECT_EQ(screen.GetPixel(x, y), (x % 8 == 0 && y % 8 == 0) ? 1 : 0) << x << " " << y;
  FillInkRectangle(screen, 100, 100, 115, 107, ink);
  EXPECT_EQ(screen.GetPixel(104, 104), 1);
  EXPECT_EQ(screen.GetPixel(105, 104), 0);
}

TEST(FillChoices, ColoursOfThePaletteNamedOrPatternsWhereTheModeHasTwoTones) {
  struct Case {
    const char* mode;
    size_t count;
    bool patterns;
    const char* first;
    const char* last;
  } cases[] = {
      {"VGA", 16, false, "Black", "White"},      {"EGA", 16, false, "Black", "White"},
      {"EGA64", 4, false, "Blue", "Light Gray"}, {"CGA", 16, true, "Blank", "Solid"},
      {"MCGA", 16, true, "Blank", "Solid"},      {"HGC", 16, true, "Blank", "Solid"},
      {"EGAMONO", 16, true, "Blank", "Solid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const Screen screen(*ModeForWord(c.mode));
    const std::vector<FillChoice> choices = FillChoicesFor(screen, 1);
    ASSERT_EQ(choices.size(), c.count);
    EXPECT_EQ(choices.front().Name, c.first);
    EXPECT_EQ(choices.back().Name, c.last);
    EXPECT_EQ(FillsArePatterns(screen.Mode()), c.patterns);
    for (size_t i = 0; i < choices.size(); ++i) {
      // Every choice is its own, and a colour is shown as the choice it is.
      for (size_t j = 0; j < i; ++j) EXPECT_NE(choices[i].Name, choices[j].Name);
      EXPECT_EQ(NearestFillChoice(choices, choices[i].Rgb), i);
      if (c.patterns) EXPECT_EQ(choices[i].Ink.Ground, 1) << "a pattern's ground is the paper";
      else EXPECT_EQ(choices[i].Ink, Solid(int(i)));
    }
  }
  // A shade of its own is shown as the nearest choice: green as green, and
  // on a display of two tones as green's pattern.
  const Screen vga(*ModeForWord("VGA")), cga(*ModeForWord("CGA"));
  EXPECT_EQ(FillInkFor(vga, 1, MapRgb{0x00, 0xA0, 0x00}), Solid(2));
  EXPECT_EQ(FillInkFor(cga, 0, MapRgb{0x00, 0xA0, 0x00}), FillChoicesFor(cga, 0)[2].Ink);
  EXPECT_NE(FillChoicesFor(cga, 0)[2].Ink, FillChoicesFor(cga, 0)[9].Ink) << "land and water patterns differ";
}

}  // namespace
}  // namespace klux
