// Fitting extents to the map area and the vector page, and refusing unusable ones.
#include "projection/screen_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/numeric.h"
#include "output/screen_plotter.h"

namespace klux {
namespace {

// The tests below use these three numbers as the last screen column, the last screen row and the
// last row of the map area.
constexpr MapAreaGeometry kVga{639, 479, 461};
constexpr MapAreaGeometry kCga{639, 199, 191};

MapDesign WithExtent(double xMin, double xMax, double yMin, double yMax, double size = 1.0) {
  MapDesign d;
  SetDefaults(d);
  d.XMin = xMin;
  d.XMax = xMax;
  d.YMin = yMin;
  d.YMax = yMax;
  d.SizeFactor = size;
  return d;
}

TEST(ScreenMappingTest, TallMapFillsTheHeightAndIsCentred) {
  // The start-up Mercator: taller, in screen proportions, than the map area.
  const double yMax = std::log(std::tan(85 * DEG));
  MapDesign d = WithExtent(0, 360 * DEG, -yMax, yMax);
  ASSERT_TRUE(ApplyScreenMapping(d, kVga));
  EXPECT_DOUBLE_EQ(d.ExtentAspect, 2 * yMax / (360 * DEG));
  // The tall map fills rows 0 to 461, so y = YMin lands on row 461 and YMax on row 0.
  EXPECT_EQ(d.ScreenY0, 461.0);
  EXPECT_DOUBLE_EQ(d.ScreenYScale, 461 / (2 * yMax));

  Pixel bottomLeft = PixelOf(d, d.XMin, d.YMin);
  Pixel topRight = PixelOf(d, d.XMax, d.YMax);
  EXPECT_EQ(bottomLeft.Y, 461);
  EXPECT_EQ(topRight.Y, 0);
  // Centred: equal margins left and right (to the pixel).
  EXPECT_NEAR(bottomLeft.X, 639 - topRight.X, 1);
  // The picture keeps the map's proportions on a 4:3 screen.
  const double widthOnScreen = (topRight.X - bottomLeft.X) / 640.0 * 4;
  const double heightOnScreen = 461.0 / 480 * 3;
  EXPECT_NEAR(heightOnScreen / widthOnScreen, d.ExtentAspect, 0.01);
}

TEST(ScreenMappingTest, WideMapFillsTheWidthAndIsCentred) {
  MapDesign d = WithExtent(-2, 2, 0, 1);
  ASSERT_TRUE(ApplyScreenMapping(d, kVga));
  EXPECT_EQ(d.ScreenX0, 0.0);
  EXPECT_DOUBLE_EQ(d.ScreenXScale, 639 / 4.0);
  // 1.3333333730697632 is 4/3 rounded to float, so the y scale carries the float factor used by
  // the mapping.
  EXPECT_DOUBLE_EQ(d.ScreenYScale, 479 / 4.0 * 1.3333333730697632);
  // b is the height of the one-unit extent in rows, computed with the same float steps.
  const double b = double(4.0f * 479.0f / 3.0f) * 0.25;
  // The picture is lowered from the top by half of the unused rows, which centres it vertically.
  EXPECT_DOUBLE_EQ(d.ScreenY0, 461 - (461 - b) / 2);
  Pixel bottomLeft = PixelOf(d, -2, 0);
  Pixel topRight = PixelOf(d, 2, 1);
  EXPECT_EQ(bottomLeft.X, 0);
  EXPECT_EQ(topRight.X, 639);
  EXPECT_NEAR(topRight.Y, 461 - bottomLeft.Y, 1);
}

TEST(ScreenMappingTest, SeventyPercentIsCentredBothWays) {
  // 0.7 passes through float first, so the test matches the value the mapping sees.
  const double size = double(0.7f);
  MapDesign d = WithExtent(-2, 2, 0, 1, size);
  ASSERT_TRUE(ApplyScreenMapping(d, kVga));
  // At 70 percent, the margin on each side is half of the remaining 30 percent of 639.
  EXPECT_DOUBLE_EQ(d.ScreenX0, (1 - size) * 639 / 2);
  Pixel left = PixelOf(d, -2, 0), right = PixelOf(d, 2, 1);
  EXPECT_NEAR(left.X, 639 - right.X, 1);
  EXPECT_NEAR(right.Y, 461 - left.Y, 1);

  MapDesign tall = WithExtent(-1, 1, -1, 1, size);
  ASSERT_TRUE(ApplyScreenMapping(tall, kVga));
  EXPECT_DOUBLE_EQ(tall.ScreenY0, (size + 1) * 461 / 2);
  Pixel low = PixelOf(tall, -1, -1), high = PixelOf(tall, 1, 1);
  EXPECT_NEAR(low.X, 639 - high.X, 1);
  EXPECT_NEAR(high.Y, 461 - low.Y, 1);
}

TEST(ScreenMappingTest, AspectExactlyAtTheAreaRatioFillsTheWidth) {
  const double g = 461.0 / 479.0;
  // At exactly the area's ratio the width is filled; one part in a million taller switches to
  // filling the height, which leaves a left margin.
  MapDesign d = WithExtent(0, 1, 0, g * 0.75);
  ASSERT_TRUE(ApplyScreenMapping(d, kVga));
  EXPECT_EQ(d.ScreenX0, 0.0);
  EXPECT_DOUBLE_EQ(d.ScreenXScale, 639.0);

  MapDesign taller = WithExtent(0, 1, 0, g * 0.75 * 1.000001);
  ASSERT_TRUE(ApplyScreenMapping(taller, kVga));
  EXPECT_GT(taller.ScreenX0, 0.0);
}

TEST(ScreenMappingTest, AzimuthalMapOnCgaFillsTheHeight) {
  MapDesign d = WithExtent(-2, 2, -2, 2);
  ASSERT_TRUE(ApplyScreenMapping(d, kCga));
  EXPECT_EQ(PixelOf(d, 0, -2).Y, 191);
  EXPECT_EQ(PixelOf(d, 0, 2).Y, 0);
  // CGA rows are taller than VGA rows, so the width is the float 3/4 of 639, scaled by 191/199 and
  // centred.
  EXPECT_DOUBLE_EQ(d.ScreenX0, (639 - double(3.0f * 639.0f / 4.0f) * (191.0 / 199.0)) / 2);
}

TEST(ScreenMappingTest, PageMapping) {
  MapDesign square = WithExtent(-1, 1, -1, 1);
  ASSERT_TRUE(ApplyScreenMapping(square, kVga));
  // The page is 3200 by 2310 units, and the square extent is fitted to the height.
  EXPECT_EQ(square.PageScale, 1155);  // 2310 / 2
  EXPECT_EQ(square.PageX0, 445);      // (3200 - 2310) / 2
  EXPECT_EQ(square.PageY0, 0);

  MapDesign wide = WithExtent(0, 4, 0, 1);
  ASSERT_TRUE(ApplyScreenMapping(wide, kVga));
  EXPECT_EQ(wide.PageScale, 770);  // 3080 / 4
  EXPECT_EQ(wide.PageX0, 60);
  EXPECT_EQ(wide.PageY0, 770);  // (2310 - 770) / 2

  // The scale is rounded to 1027, and the horizontal offset centres the rounded width 3 × 1027 =
  // 3081.
  MapDesign odd = WithExtent(0, 3, 0, 1);  // 3080 / 3 = 1026.67 -> 1027
  ASSERT_TRUE(ApplyScreenMapping(odd, kVga));
  EXPECT_EQ(odd.PageScale, 1027);
  EXPECT_EQ(odd.PageX0, (3200 - 3081) / 2);
}

TEST(ScreenMappingTest, EmptyOrNonFiniteExtentIsRefused) {
  // The rows are: zero width, zero height, reversed x, infinite x, and NaN y.
  const double bad[][4] = {{0, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 1}, {0, INFINITY, 0, 1},
                           {0, 1, std::nan(""), 1}};
  for (const auto& e : bad) {
    MapDesign d = WithExtent(e[0], e[1], e[2], e[3]);
    d.ScreenXScale = 5;
    EXPECT_FALSE(ComputeScreenMapping(d, kVga).has_value());
    EXPECT_FALSE(ApplyScreenMapping(d, kVga));
    // A refused mapping leaves the earlier fields as they were.
    EXPECT_EQ(d.ScreenXScale, 5);
  }
}

TEST(PageCoordsTest, BytesAndClamping) {
  MapDesign d = WithExtent(-1, 1, -1, 1);
  ASSERT_TRUE(ApplyScreenMapping(d, kVga));
  // A page position is split into bytes: 445 is 1 × 256 + 189.
  PagePosition origin = PageCoords(d, -1, -1, 10, 0.0f, 0.0f);
  EXPECT_EQ(origin.XHigh, 1);
  EXPECT_EQ(origin.XLow, 445 - 256);
  EXPECT_EQ(origin.YHigh, 0);
  EXPECT_EQ(origin.YLow, 0);

  // With 10 as the fourth argument, offsets of 1.5 and -2 move the point by 15 and -20 page units.
  PagePosition moved = PageCoords(d, 0, 0, 10, 1.5f, -2.0f);
  EXPECT_EQ(moved.X(), 445 + 1155 + 15);
  EXPECT_EQ(moved.Y(), 1155 - 20);

  struct Case {
    double x, y;
    float dx, dy;
  } wild[] = {{0, 0, 1e9f, 1e9f},    {0, 0, -1e9f, -1e9f}, {1e12, -1e12, 0, 0},
              {std::nan(""), 0, 0, 0}, {0, 0, NAN, INFINITY}, {-1, 1, 0, 0}};
  // Huge, infinite and NaN inputs are all clamped onto the 3200 by 2310 page, and the low byte
  // stays below 256.
  for (const auto& c : wild) {
    PagePosition p = PageCoords(d, c.x, c.y, 32767, c.dx, c.dy);
    EXPECT_GE(p.X(), 0);
    EXPECT_LE(p.X(), 3200);
    EXPECT_GE(p.Y(), 0);
    EXPECT_LE(p.Y(), 2310);
    EXPECT_GE(p.XLow, 0);
    EXPECT_LT(p.XLow, 256);
  }
  EXPECT_EQ(PageCoords(d, 0, 0, 10, 1e9f, 0).X(), 3200);
  EXPECT_EQ(PageCoords(d, 0, 0, 10, 0, 1e9f).Y(), 2310);
}

}  // namespace
}  // namespace klux
