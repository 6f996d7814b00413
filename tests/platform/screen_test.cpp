// The framebuffer: each mode's raster and palette, lines, the viewport, images and flood fills.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <random>

namespace klux {
namespace {

Screen MakeVga() { return Screen(*ModeForWord("VGA")); }

int CountColor(const Screen& s, int color) {
  int n = 0;
  for (uint8_t p : s.Pixels()) n += p == color;
  return n;
}

TEST(ScreenModes, EveryModeHasItsRaster) {
  struct Case {
    const char* word;
    int w, h, colors;
  } cases[] = {{"CGA", 640, 200, 2},   {"MCGA", 640, 200, 2},    {"HGC", 720, 348, 2},
               {"EGA", 640, 350, 16},  {"EGA64", 640, 350, 4},   {"EGAMONO", 640, 350, 4},
               {"VGA", 640, 480, 16}};
  for (const auto& c : cases) {
    auto mode = ModeForWord(c.word);
    ASSERT_TRUE(mode) << c.word;
    Screen s(*mode);
    EXPECT_EQ(s.Width(), c.w) << c.word;
    EXPECT_EQ(s.Height(), c.h) << c.word;
    EXPECT_EQ(mode->colors, c.colors) << c.word;
  }
  EXPECT_FALSE(ModeForWord("SVGA"));
  EXPECT_FALSE(ModeForWord("vga"));
}

TEST(ScreenModes, Ega64PaletteAndColourFolding) {
  auto mode = *ModeForWord("EGA64");
  Screen s(mode);
  EXPECT_EQ(s.Palette()[0], EgaColor(9));
  EXPECT_EQ(s.Palette()[1], EgaColor(63));
  EXPECT_EQ(s.Palette()[2], EgaColor(0));
  EXPECT_EQ(s.Palette()[3], EgaColor(7));
  EXPECT_EQ(EgaColor(63), (Rgb{255, 255, 255}));
  s.PutPixel(0, 0, 15);
  s.PutPixel(1, 0, 12);
  EXPECT_EQ(s.GetPixel(0, 0), 3);
  EXPECT_EQ(s.GetPixel(1, 0), 2);
  // Colours 0 to 3 are the palette entries themselves: the boundary files'
  // colour 2 draws black on the blue background.
  for (int c = 0; c < 4; ++c) {
    s.PutPixel(2 + c, 0, c);
    EXPECT_EQ(s.GetPixel(2 + c, 0), c);
  }
  s.Line(0, 5, 9, 5, 2);
  s.FillRectangle(0, 6, 9, 7, 3);
  EXPECT_EQ(s.GetPixel(4, 5), 2);
  EXPECT_EQ(s.GetPixel(4, 7), 3);
  Screen cga(*ModeForWord("CGA"));
  cga.PutPixel(0, 0, 14);
  EXPECT_EQ(cga.GetPixel(0, 0), 1);
}

TEST(ScreenLine, DrawsBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2, expectedPixels;
  } cases[] = {
      {10, 10, 10, 10, 1},   // a single point
      {10, 10, 20, 10, 11},  // horizontal
      {20, 10, 10, 10, 11},  // backwards
      {10, 10, 10, 30, 21},  // vertical
      {0, 0, 9, 9, 10},      // diagonal
      {5, 5, 25, 10, 21},    // shallow: one pixel per column
      {5, 5, 10, 25, 21},    // steep: one pixel per row
  };
  for (const auto& c : cases) {
    Screen s = MakeVga();
    s.Line(c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(s.GetPixel(c.x1, c.y1), 15);
    EXPECT_EQ(s.GetPixel(c.x2, c.y2), 15);
    EXPECT_EQ(CountColor(s, 15), c.expectedPixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST(ScreenLine, OffScreenAndFarLinesAreClipped) {
  Screen s = MakeVga();
  s.Line(-100, -5, -1, -1, 15);  // entirely outside
  EXPECT_EQ(CountColor(s, 15), 0);
  s.Line(-2000000000, 240, 2000000000, 240, 15);  // far away ends, crosses the screen
  EXPECT_EQ(CountColor(s, 15), 640);
  Screen t = MakeVga();
  t.Line(-50, 100, 49, 100, 15);
  EXPECT_EQ(CountColor(t, 15), 50);
}

TEST(ScreenViewport, DrawingOutsideChangesNothing) {
  Screen s = MakeVga();
  s.SetViewport(100, 50, 199, 149);
  // Coordinates are relative to the viewport corner.
  s.PutPixel(0, 0, 14);
  EXPECT_EQ(s.At(100, 50), 14);
  s.Line(-20, 10, 200, 10, 15);
  s.FillRectangle(-10, -10, 500, 5, 12);
  s.Rectangle(-5, -5, 150, 150, 11);
  s.PutPixel(-1, 0, 13);
  s.PutPixel(100, 0, 13);
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (x < 100 || x > 199 || y < 50 || y > 149) {
        ASSERT_EQ(s.At(x, y), 0) << x << "," << y;
      }
  EXPECT_EQ(s.GetPixel(-1, 0), 0);
  // Viewport (3, 4) is screen (103, 54).
  s.PutPixel(3, 4, 9);
  EXPECT_EQ(s.At(103, 54), 9);
  EXPECT_EQ(s.GetPixel(3, 4), 9);
}

TEST(ScreenImage, XorPutTwiceRestores) {
  Screen s = MakeVga();
  std::mt19937 rng(7);
  for (auto& p : const_cast<std::vector<uint8_t>&>(s.Pixels())) p = uint8_t(rng() % 16);
  const std::vector<uint8_t> before = s.Pixels();
  Screen src = MakeVga();
  src.FillRectangle(0, 0, 30, 20, 9);
  src.Line(0, 0, 30, 20, 14);
  Image marker = src.GetImage(0, 0, 30, 20);
  for (auto [x, y] : {std::pair{100, 100}, std::pair{-10, -5}, std::pair{630, 470}}) {
    s.PutImage(x, y, marker, PutMode::Xor);
    EXPECT_NE(s.Pixels(), before);
    s.PutImage(x, y, marker, PutMode::Xor);
    EXPECT_EQ(s.Pixels(), before) << x << "," << y;
  }
}

TEST(ScreenImage, ReplacePutCopiesAndClips) {
  Screen s = MakeVga();
  s.FillRectangle(10, 10, 19, 19, 5);
  Image img = s.GetImage(10, 10, 19, 19);
  EXPECT_EQ(img.width, 10);
  EXPECT_EQ(img.height, 10);
  s.PutImage(635, 475, img, PutMode::Replace);
  EXPECT_EQ(s.At(639, 479), 5);
  EXPECT_EQ(CountColor(s, 5), 100 + 25);
  Image huge = s.GetImage(-100000, -100000, 100000, 100000);  // capped, not gigabytes
  EXPECT_LE(huge.pixels.size(), s.Pixels().size());
}

TEST(ScreenFloodFill, FillsConcaveShapeUpToBorder) {
  Screen s = MakeVga();
  // A U shape: the fill must run down one arm and up the other.
  s.Rectangle(100, 100, 200, 200, 15);
  s.Line(130, 100, 130, 170, 15);
  s.Line(170, 100, 170, 170, 15);
  s.Line(130, 170, 170, 170, 15);
  s.FloodFill(110, 110, 4, 15);
  EXPECT_EQ(s.GetPixel(110, 110), 4);
  EXPECT_EQ(s.GetPixel(190, 110), 4);  // the other arm, reached around the bottom
  EXPECT_EQ(s.GetPixel(150, 180), 4);
  EXPECT_EQ(s.GetPixel(150, 130), 0);  // inside the notch: outside the shape
  EXPECT_EQ(s.GetPixel(50, 50), 0);
  // Interior 99 x 99, less the notch (39 x 69) and its three border lines.
  EXPECT_EQ(CountColor(s, 4), 99 * 99 - 39 * 69 - (70 + 70 + 39));
}

TEST(ScreenFloodFill, WholeScreenAndViewportBounded) {
  Screen s = MakeVga();
  s.FloodFill(320, 240, 2, 15);
  EXPECT_EQ(CountColor(s, 2), 640 * 480);
  Screen v = MakeVga();
  v.SetViewport(10, 10, 49, 49);
  v.FloodFill(5, 5, 3, 15);
  EXPECT_EQ(CountColor(v, 3), 40 * 40);
  // Fill colour equal to what is there already must still end.
  Screen w = MakeVga();
  w.FloodFill(0, 0, 0, 15);
  EXPECT_EQ(CountColor(w, 0), 640 * 480);
}

TEST(ScreenClear, ClearResetsViewport) {
  Screen s = MakeVga();
  s.SetViewport(10, 10, 20, 20);
  s.FillRectangle(0, 0, 5, 5, 7);
  s.Clear();
  EXPECT_EQ(CountColor(s, 0), 640 * 480);
  // The viewport is the whole screen again.
  s.PutPixel(639, 479, 7);
  EXPECT_EQ(s.At(639, 479), 7);
}

}  // namespace
}  // namespace klux
