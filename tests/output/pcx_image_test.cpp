// PCX images of the screen, decoded again here as any reader of the format
// would decode them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "output/pcx_image.h"
#include "output/pcx_decoder.h"
#include "platform/video_mode.h"

namespace klux {
namespace {

using testing::DecodePcx;
using testing::DecodedPcx;

Image Pattern(int width, int height, int colors) {
  Image img;
  img.width = width, img.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Long runs, single pixels and every colour.
      int c = x < width / 3 ? 0 : (x * 7 + y * 3) % colors;
      if (y == 2) c = colors - 1;
      img.pixels.push_back(uint8_t(c));
    }
  return img;
}

TEST(PcxImageTest, RoundTripKeepsEveryPixelAndTheSize) {
  struct Case {
    int width, height, colors, planes;
  } cases[] = {
      {640, 20, 16, 4}, {640, 9, 2, 1}, {720, 5, 2, 1}, {13, 4, 16, 4}, {1, 1, 2, 1}, {17, 3, 4, 4},
  };
  for (const Case& c : cases) {
    const Image img = Pattern(c.width, c.height, c.colors);
    const std::optional<DecodedPcx> d = DecodePcx(EncodePcx(img, c.colors, StandardPalette()));
    ASSERT_TRUE(d.has_value()) << c.width << "x" << c.height;
    EXPECT_EQ(d->width, c.width);
    EXPECT_EQ(d->height, c.height);
    EXPECT_EQ(d->planes, c.planes);
    EXPECT_EQ(d->pixels, img.pixels) << c.width << "x" << c.height << " in " << c.colors << " colours";
    EXPECT_EQ(d->palette, StandardPalette());
  }
}

TEST(PcxImageTest, RunsOfBytesWithTheTopBitsSetAreEscaped) {
  // A lone 0xC0 byte (pixels 1100 0000) must still come back as itself.
  Image img;
  img.width = 16, img.height = 1;
  img.pixels = {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1};
  const std::optional<DecodedPcx> d = DecodePcx(EncodePcx(img, 2, StandardPalette()));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->pixels, img.pixels);
}

TEST(PcxImageTest, ScreenRectangleIgnoresTheViewport) {
  const VideoMode mode = *ModeForWord("VGA");
  Screen screen(mode);
  screen.PutPixel(5, 20, 12);
  screen.SetViewport(0, 14, 639, 100);
  const Image img = ScreenRectangle(screen, 0, 14, 639, 479);
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 466);
  EXPECT_EQ(img.pixels[size_t(6) * 640 + 5], 12);
  // Beyond the screen reads as 0.
  EXPECT_EQ(ScreenRectangle(screen, 638, 478, 641, 481).pixels[0 + 0], 0);
}

}  // namespace
}  // namespace klux
