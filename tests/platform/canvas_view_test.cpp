// Where the display stands on the page's canvas and the way back from a
// canvas point to a mode pixel.
#include "platform/web/canvas_view.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

TEST(CanvasView, PictureSizes) {
  const struct {
    int modeW, modeH, canvasW, canvasH;
    bool bare;
    CanvasPicture expected;
  } cases[] = {
      // Whole multiples are exact nearest-pixel copies.
      {640, 480, 640, 480, false, {0, 0, 640, 480, 1, 1, true}},
      {640, 480, 1280, 960, false, {0, 0, 1280, 960, 2, 2, true}},
      // Letterboxed, centred, 4:3.
      {640, 480, 1920, 1080, false, {240, 0, 1440, 1080, 2, 2, false}},
      {640, 480, 1000, 1000, false, {0, 125, 1000, 750, 1, 1, false}},
      // CGA's 200 lines stretched: whole multiples differ across and down.
      {640, 200, 1280, 1000, false, {0, 20, 1280, 960, 2, 4, false}},
      {640, 200, 1280, 800, false, {107, 0, 1066, 800, 1, 4, false}},
      {640, 200, 2560, 1920, false, {0, 0, 2560, 1920, 4, 9, false}},
      {640, 200, 1920, 1600, false, {0, 80, 1920, 1440, 3, 7, false}},
      {640, 200, 640, 480, false, {0, 0, 640, 480, 1, 2, false}},
      {640, 350, 1280, 960, false, {0, 0, 1280, 960, 2, 2, false}},
      {720, 348, 720, 540, false, {0, 0, 720, 540, 1, 1, false}},
      // Smaller than the raster: still one step, then filtered down.
      {640, 480, 320, 240, false, {0, 0, 320, 240, 1, 1, false}},
      // Bare: the raster at 1x, top left, whatever the canvas.
      {640, 200, 1024, 768, true, {0, 0, 640, 200, 1, 1, true}},
      {640, 480, 10, 10, true, {0, 0, 640, 480, 1, 1, true}},
  };
  for (const auto& c : cases) {
    const CanvasPicture p = PlacePicture(c.modeW, c.modeH, c.canvasW, c.canvasH, c.bare);
    const CanvasPicture& e = c.expected;
    EXPECT_EQ(p.x, e.x) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.y, e.y) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.width, e.width) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.height, e.height) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.factorX, e.factorX) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.factorY, e.factorY) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
    EXPECT_EQ(p.exact, e.exact) << c.modeW << "x" << c.modeH << " on " << c.canvasW << "x" << c.canvasH;
  }
}

// The corners and the middle of the picture land on the right mode pixel at
// a size that is no whole multiple; the margins are outside.
TEST(CanvasView, PointsToModePixels) {
  const CanvasPicture p = PlacePicture(640, 200, 1920, 1080, false);  // 1440 x 1080 at x 240
  const struct {
    double x, y;
    bool inside;
    int mx, my;
  } cases[] = {
      {240, 0, true, 0, 0},
      {240 + 1439.9, 1079.9, true, 639, 199},
      {240 + 1439.9, 0, true, 639, 0},
      {240, 1079.9, true, 0, 199},
      {240 + 720, 540, true, 320, 100},
      {240 + 2.2, 5.3, true, 0, 0},
      {240 + 2.3, 5.5, true, 1, 1},
      {100, 500, false, 0, 92},
      {1800, 1079, false, 639, 199},
      {239.5, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    int mx = -1, my = -1;
    EXPECT_EQ(CanvasToModePixel(p, 640, 200, c.x, c.y, mx, my), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(mx, c.mx) << c.x << "," << c.y;
    EXPECT_EQ(my, c.my) << c.x << "," << c.y;
  }
  // Bare: canvas pixels are mode pixels.
  const CanvasPicture bare = PlacePicture(640, 480, 640, 480, true);
  int mx = 0, my = 0;
  EXPECT_TRUE(CanvasToModePixel(bare, 640, 480, 123.5, 456.5, mx, my));
  EXPECT_EQ(mx, 123);
  EXPECT_EQ(my, 456);
  // Where the browser puts the pointer on a pixel's corner, as a test's
  // pointer does: that pixel, every one of them.
  for (int y = 0; y < 480; ++y) {
    ASSERT_TRUE(CanvasToModePixel(bare, 640, 480, y, y, mx, my));
    ASSERT_EQ(my, y);
    ASSERT_EQ(mx, y);
  }
}

}  // namespace
}  // namespace klux
