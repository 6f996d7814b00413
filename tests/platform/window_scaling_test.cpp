// Where the picture lands at every window size, and the way back from a
// window pixel to a mode pixel.
#include "platform/window_scaling.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace klux {
namespace {

TEST(WindowScaling, FirstWindowFactorFillsNineTenthsOfTheDisplay) {
  const struct {
    PixelSize picture, usable;
    int factor;
  } cases[] = {
      {{640, 480}, {1920, 1080}, 2},  // 1280 x 960
      {{640, 480}, {1920, 1050}, 1},  // a panel takes 30 lines: 960 > 945
      {{640, 480}, {1366, 768}, 1},
      {{640, 480}, {1024, 768}, 1},
      {{640, 480}, {800, 600}, 1},
      {{640, 480}, {320, 200}, 1},    // nothing fits: still 1
      {{640, 480}, {2560, 1440}, 2},
      {{640, 480}, {3840, 2160}, 4},  // 2560 x 1920 of 3456 x 1944
      {{720, 540}, {1920, 1080}, 1},  // Hercules: 1440 x 1080 is too tall
      {{720, 540}, {3840, 2160}, 3},
      {{0, 0}, {1920, 1080}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirstWindowFactor(c.picture, c.usable), c.factor) << c.usable.w << "x" << c.usable.h;
}

TEST(WindowScaling, PictureIsFourToThreeWhateverTheRaster) {
  EXPECT_EQ(PictureSize({640, 480}), (PixelSize{640, 480}));
  EXPECT_EQ(PictureSize({640, 200}), (PixelSize{640, 480}));
  EXPECT_EQ(PictureSize({640, 350}), (PixelSize{640, 480}));
  EXPECT_EQ(PictureSize({720, 348}), (PixelSize{720, 540}));
}

TEST(WindowScaling, LetterboxAndSharpBilinearFactors) {
  const struct {
    PixelSize raster, output;
    PixelRect target;
    int prescaleX, prescaleY;
    bool exact;
  } cases[] = {
      // Whole multiples are exact nearest-pixel copies.
      {{640, 480}, {640, 480}, {0, 0, 640, 480}, 1, 1, true},
      {{640, 480}, {1280, 960}, {0, 0, 1280, 960}, 2, 2, true},
      {{640, 480}, {1920, 1440}, {0, 0, 1920, 1440}, 3, 3, true},
      // Full screen on 1920 x 1080: pillarbox, 2 whole steps then linear.
      {{640, 480}, {1920, 1080}, {240, 0, 1440, 1080}, 2, 2, false},
      {{640, 480}, {960, 720}, {0, 0, 960, 720}, 1, 1, false},
      // Too wide, too tall: margins left and right, above and below.
      {{640, 480}, {1000, 700}, {33, 0, 933, 700}, 1, 1, false},
      {{640, 480}, {1280, 1200}, {0, 120, 1280, 960}, 2, 2, true},
      // 200 and 350 lines are stretched: whole steps of their own upwards.
      {{640, 200}, {640, 480}, {0, 0, 640, 480}, 1, 2, false},
      {{640, 200}, {1280, 960}, {0, 0, 1280, 960}, 2, 4, false},
      {{640, 200}, {1280, 1000}, {0, 20, 1280, 960}, 2, 4, false},
      {{640, 350}, {1920, 1440}, {0, 0, 1920, 1440}, 3, 4, false},
      {{720, 348}, {1440, 1080}, {0, 0, 1440, 1080}, 2, 3, false},
      // Smaller than the raster: one step, filtered down.
      {{640, 480}, {320, 240}, {0, 0, 320, 240}, 1, 1, false},
      {{640, 480}, {1, 1}, {0, 0, 1, 1}, 1, 1, false},
  };
  for (const auto& c : cases) {
    const PictureLayout l = LayoutPicture(c.raster, c.output);
    const std::string at = std::to_string(c.raster.w) + "x" + std::to_string(c.raster.h) + " in " +
                           std::to_string(c.output.w) + "x" + std::to_string(c.output.h);
    EXPECT_EQ(l.target, c.target) << at << ": " << l.target.x << "," << l.target.y << " " << l.target.w << "x"
                                  << l.target.h;
    EXPECT_EQ(l.prescaleX, c.prescaleX) << at;
    EXPECT_EQ(l.prescaleY, c.prescaleY) << at;
    EXPECT_EQ(l.exact, c.exact) << at;
  }
  // No output, no picture.
  EXPECT_EQ(LayoutPicture({640, 480}, {0, 0}).target, (PixelRect{}));
}

TEST(WindowScaling, WindowPixelsBackToModePixels) {
  const struct {
    PixelSize raster, output;
    int px, py;
    bool inside;
    int mx, my;
  } cases[] = {
      // The four corners of the picture at a size that is no multiple.
      {{640, 480}, {1000, 700}, 33, 0, true, 0, 0},
      {{640, 480}, {1000, 700}, 965, 0, true, 639, 0},
      {{640, 480}, {1000, 700}, 33, 699, true, 0, 479},
      {{640, 480}, {1000, 700}, 965, 699, true, 639, 479},
      // The margins are outside.
      {{640, 480}, {1000, 700}, 32, 350, false, 0, 0},
      {{640, 480}, {1000, 700}, 966, 350, false, 0, 0},
      // Exact doubling: two window pixels per mode pixel.
      {{640, 480}, {1280, 960}, 1, 1, true, 0, 0},
      {{640, 480}, {1280, 960}, 2, 3, true, 1, 1},
      {{640, 480}, {1280, 960}, 1279, 959, true, 639, 479},
      // CGA's 200 lines in a 480-line picture.
      {{640, 200}, {640, 480}, 320, 240, true, 320, 100},
      {{640, 200}, {640, 480}, 0, 479, true, 0, 199},
      // Full screen, pillarboxed.
      {{640, 480}, {1920, 1080}, 239, 0, false, 0, 0},
      {{640, 480}, {1920, 1080}, 240, 0, true, 0, 0},
      {{640, 480}, {1920, 1080}, 1679, 1079, true, 639, 479},
      {{640, 480}, {1920, 1080}, 1680, 1079, false, 0, 0},
  };
  for (const auto& c : cases) {
    const PictureLayout l = LayoutPicture(c.raster, c.output);
    int mx = 0, my = 0;
    const bool inside = ModePixelAt(l, c.raster, c.px, c.py, mx, my);
    EXPECT_EQ(inside, c.inside) << c.px << "," << c.py;
    if (inside && c.inside) {
      EXPECT_EQ(mx, c.mx) << c.px << "," << c.py;
      EXPECT_EQ(my, c.my) << c.px << "," << c.py;
    }
  }
}

TEST(WindowScaling, EveryModePixelRoundTripsThroughItsCentre) {
  const PixelSize sizes[] = {{1000, 700}, {1280, 960}, {1920, 1080}, {700, 1000}, {641, 481}};
  const PixelSize rasters[] = {{640, 480}, {640, 200}, {640, 350}, {720, 348}};
  for (PixelSize raster : rasters) {
    for (PixelSize out : sizes) {
      const PictureLayout l = LayoutPicture(raster, out);
      if (l.target.w < raster.w || l.target.h < raster.h) continue;  // shrunk: pixels merge
      for (int my = 0; my < raster.h; my += 7) {
        for (int mx = 0; mx < raster.w; mx += 13) {
          int px = 0, py = 0, bx = -1, by = -1;
          OutputPixelOf(l, raster, mx, my, px, py);
          ASSERT_TRUE(ModePixelAt(l, raster, px, py, bx, by)) << mx << "," << my;
          ASSERT_EQ(bx, mx) << out.w << "x" << out.h;
          ASSERT_EQ(by, my) << out.w << "x" << out.h;
        }
      }
    }
  }
}

TEST(TypedCharacters, CodePage437BytesOrNothing) {
  const struct {
    const char* utf8;
    std::vector<int> codes;
  } cases[] = {
      {"a@\\{", {'a', '@', '\\', '{'}},
      {"\xC3\xA9\xC3\xBC\xC2\xB5\xC2\xB2\xC2\xB0", {130, 129, 230, 253, 248}},  // é ü µ ² °
      {"\xE2\x82\xAC", {0}},                                                    // € has none
      {"\xC3\xA0\xC5\x93", {133, 0}},                                           // à œ
      {"\xF0\x9F\x98\x80", {0}},                                                // an emoji
      {"\x7F", {0}},
      {"\xC3", {0}},  // cut short
  };
  for (const auto& c : cases) {
    std::vector<int> codes;
    for (char32_t u : Utf8ToUnicode(c.utf8)) codes.push_back(TypedCharacterCode(u));
    EXPECT_EQ(codes, c.codes) << c.utf8;
  }
}

}  // namespace
}  // namespace klux
