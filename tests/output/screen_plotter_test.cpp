// Drawing projected points on the screen: symbols, solid fills, the line rule and pens.
#include "output/screen_plotter.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "projection/project_point.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

class PlotterTest : public ::testing::Test {
 protected:
  Screen screen{*ModeForWord("VGA")};
  PlotSettings settings;
  LinePen pen;
  int16_t restart = 0;

  void SetUp() override {
    screen.SetViewport(0, 14, 639, 14 + 461);
    settings.DrawColor = 12;
    settings.SymbolHalfWidth = 3;
    settings.SymbolHalfHeight = 3;
    settings.FirstTextColor = 15;
  }
  int Count(int color) const {
    int n = 0;
    for (uint8_t p : screen.Pixels()) n += p == color;
    return n;
  }
  void Draw(int16_t style, Pixel p, int16_t penState = kPenMove) {
    settings.PlotStyle = style;
    DrawMapPoint(screen, settings, p, penState, restart, pen);
  }
};

TEST_F(PlotterTest, SymbolsSetTheirPixels) {
  struct Case {
    int16_t style;
    int pixels;  // pixels in the file's colour
  } cases[] = {
      {kStylePoint, 1},        {kStyleOpenSquare, 24}, {kStyleSolidSquare, 49},
      {kStyleOpenDiamond, 12}, {kStyleSolidDiamond, 25}, {kStyleCross, 13},
  };
  for (const auto& c : cases) {
    screen.Clear();
    screen.SetViewport(0, 14, 639, 475);
    Draw(c.style, {100, 100});
    EXPECT_EQ(Count(12), c.pixels) << "style " << c.style;
    EXPECT_EQ(Count(12) + Count(0), 640 * 480) << "style " << c.style;
  }
}

TEST_F(PlotterTest, SquareAndCrossGeometry) {
  Draw(kStyleOpenSquare, {50, 60});
  EXPECT_EQ(screen.GetPixel(47, 57), 12);
  EXPECT_EQ(screen.GetPixel(53, 63), 12);
  EXPECT_EQ(screen.GetPixel(50, 60), 0);
  screen.Clear();
  screen.SetViewport(0, 14, 639, 475);
  Draw(kStyleCross, {50, 60});
  EXPECT_EQ(screen.GetPixel(47, 60), 12);
  EXPECT_EQ(screen.GetPixel(53, 60), 12);
  EXPECT_EQ(screen.GetPixel(50, 57), 12);
  EXPECT_EQ(screen.GetPixel(50, 63), 12);
  EXPECT_EQ(screen.GetPixel(51, 61), 0);
}

TEST_F(PlotterTest, TrianglePointsDown) {
  const TriangleOffsets t = TriangleOffsetsFor(3);
  EXPECT_EQ(t.Up, 2);    // 3 x 0.57735 = 1.73
  EXPECT_EQ(t.Down, 3);  // 3 x 1.1547 = 3.46
  EXPECT_EQ(TriangleOffsetsFor(0).Up, 0);

  Draw(kStyleOpenTriangle, {200, 100});
  EXPECT_EQ(screen.GetPixel(197, 98), 12);
  EXPECT_EQ(screen.GetPixel(203, 98), 12);
  EXPECT_EQ(screen.GetPixel(200, 103), 12);  // the apex below the point
  EXPECT_EQ(screen.GetPixel(200, 100), 0);
  const int outline = Count(12);

  screen.Clear();
  screen.SetViewport(0, 14, 639, 475);
  Draw(kStyleSolidTriangle, {200, 100});
  EXPECT_EQ(screen.GetPixel(200, 100), 12);
  EXPECT_EQ(screen.GetPixel(200, 101), 12);
  EXPECT_GT(Count(12), outline);
  EXPECT_EQ(screen.GetPixel(200, 96), 0);
  EXPECT_EQ(Count(12) + Count(0), 640 * 480);
}

TEST_F(PlotterTest, SolidSymbolsClearWhatLayUnderThem) {
  screen.FillRectangle(150, 150, 250, 250, 9);  // something drawn before
  Draw(kStyleSolidDiamond, {200, 200});
  for (int y = 197; y <= 203; ++y)
    for (int x = 197; x <= 203; ++x) {
      const bool inside = std::abs(x - 200) + std::abs(y - 200) <= 3;
      if (inside) {
        EXPECT_EQ(screen.GetPixel(x, y), 12) << x << "," << y;
      }
    }
  EXPECT_EQ(screen.GetPixel(196, 196), 9);  // outside the diamond, untouched
  EXPECT_EQ(Count(12), 25);
}

TEST_F(PlotterTest, FlatSolidSymbolsStayPutAndDoNotFloodTheMap) {
  screen.FillRectangle(0, 0, 639, 461, 9);  // a map already drawn
  const Pixel sizes[] = {{0, 0}, {3, 0}, {0, 3}};
  for (const Pixel& size : sizes) {
    settings.SymbolHalfWidth = int16_t(size.X);
    settings.SymbolHalfHeight = int16_t(size.Y);
    Draw(kStyleSolidDiamond, {100, 100});
    Draw(kStyleSolidTriangle, {300, 100});
  }
  EXPECT_EQ(screen.GetPixel(100, 100), 12);
  EXPECT_EQ(screen.GetPixel(300, 100), 12);
  // The diamond: a cross of two 7-pixel lines; the triangle: a 7-pixel base
  // line and a 6-pixel upright through it. Nothing else of the map changes.
  EXPECT_EQ(Count(12), 13 + 12);
  EXPECT_EQ(Count(9), 640 * 462 - 25);
}

TEST_F(PlotterTest, SolidSymbolOnEgaMonochrome) {
  Screen mono{*ModeForWord("EGAMONO")};
  settings.EgaMonochrome = true;
  settings.DrawColor = 1;
  settings.PlotStyle = kStyleSolidDiamond;
  DrawMapPoint(mono, settings, {100, 100}, kPenMove, restart, pen);
  EXPECT_EQ(mono.GetPixel(100, 100), mono.Fold(1));
  EXPECT_EQ(mono.GetPixel(101, 100), mono.Fold(1));
  EXPECT_EQ(mono.GetPixel(103, 100), mono.Fold(1));
  EXPECT_EQ(mono.GetPixel(104, 100), 0);
}

TEST_F(PlotterTest, LineRule) {
  Draw(kStyleLine, {10, 10}, kPenMove);
  EXPECT_EQ(Count(12), 1);  // the first point of a line is a dot
  Draw(kStyleLine, {20, 10}, kPenDraw);
  EXPECT_EQ(Count(12), 11);
  EXPECT_EQ(screen.GetPixel(15, 10), 12);

  restart = kRestartLine;  // a break the reader asked for
  Draw(kStyleLine, {20, 30}, kPenDraw);
  EXPECT_EQ(restart, 0);
  EXPECT_EQ(screen.GetPixel(20, 20), 0);
  EXPECT_EQ(Count(12), 12);
  Draw(kStyleLine, {20, 40}, kPenDraw);
  EXPECT_EQ(screen.GetPixel(20, 35), 12);
}

TEST_F(PlotterTest, WildPixelsStayInTheViewport) {
  for (int16_t style = 1; style <= 9; ++style) {
    Draw(style, {INT32_MAX, INT32_MIN}, kPenDraw);
    Draw(style, {-5, -5}, kPenDraw);
    Draw(style, {INT32_MIN, 100}, kPenDraw);
  }
  Draw(kStyleText, {100, 100});
  // Points at the ends of int are drawn as far-away points: whatever of
  // their lines and symbols falls in the viewport, nothing lands outside it.
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x)
      if (y < 14 || y > 14 + 461) {
        ASSERT_EQ(screen.At(x, y), 0) << x << ", " << y;
      }
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// A projected point goes through the screen mapping to its pixel: the map's
// corners are the map area's.
TEST(PixelOfTest, TheMapsCornersAreTheMapAreasCorners) {
  Screen screen{*ModeForWord("VGA")};
  MapDesign d;
  SetDefaults(d);
  d.XMin = -2;
  d.XMax = 2;
  d.YMin = 0;
  d.YMax = 1;
  ASSERT_TRUE(ApplyScreenMapping(d, MapAreaGeometry{639, 479, 461}));
  PlotSettings settings;
  settings.PlotStyle = kStylePoint;
  settings.DrawColor = 14;
  PointState point{0, 0, 2, 1, kPenMove};
  int16_t restart = 0;
  LinePen pen;
  const Pixel p = PixelOf(d, point.ProjX, point.ProjY);
  EXPECT_EQ(p.X, 639);
  DrawMapPoint(screen, settings, p, point.PenState, restart, pen);
  EXPECT_EQ(screen.GetPixel(p.X, p.Y), 14);

  const Pixel q = PixelOf(d, -2, 0);
  EXPECT_EQ(q.X, 0);
  DrawMapPoint(screen, settings, q, kPenMove, restart, pen);
  EXPECT_EQ(screen.GetPixel(q.X, q.Y), 14);
}

}  // namespace
}  // namespace klux
