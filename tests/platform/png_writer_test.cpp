// The screen picture is a 4-bit palette PNG whose decoded pixels are the
// screen's colours, pixel for pixel, in every mode.
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/video_mode.h"

namespace klux {
namespace {

// Decodes the file with libpng's simplified reader into 3 bytes per pixel. On failure it returns
// an empty vector and leaves width and height as they were.
std::vector<uint8_t> DecodeRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return rgb;
}

TEST(ScreenPng, PaletteImageWithTheScreensColours) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "klux_png_writer_test";
  std::filesystem::create_directories(dir);
  // A fixed seed makes the random pixels the same on every run.
  std::mt19937 random(3);
  for (const char* word : {"VGA", "EGA", "EGA64", "EGAMONO", "CGA", "MCGA", "HGC"}) {
    Screen screen(*ModeForWord(word));
    // Every index, with stray high bits that the picture ignores.
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = uint8_t(random());
    // Indices 0 to 15 along the top row make every palette entry appear, whatever the random bytes
    // were.
    for (int i = 0; i < 16; ++i) screen.At(i, 0) = uint8_t(i);
    const std::string path = (dir / (std::string(word) + ".png")).string();
    ASSERT_EQ(WriteScreenPng(screen, path), "");

    std::ifstream in(path, std::ios::binary);
    // The 26 bytes are the 8-byte signature, the IHDR length and type, then the 4-byte width and
    // height, so bytes 24 and 25 hold the bit depth and the colour type.
    std::string head(26, '\0');
    in.read(head.data(), 26);
    EXPECT_EQ(uint8_t(head[24]), 4) << word;  // bit depth
    EXPECT_EQ(uint8_t(head[25]), 3) << word;  // colour type: palette

    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = DecodeRgb(path, width, height);
    ASSERT_EQ(width, screen.Width());
    ASSERT_EQ(height, screen.Height());
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Only the low four bits pick the colour, which matches the 4-bit image.
        const Rgb c = screen.Palette()[screen.At(x, y) & 15];
        // Pixels are stored row by row, 3 bytes each: pixel (2, 1) of a 640-wide picture starts at
        // (1*640+2)*3 = 1926.
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        wrong += p[0] != c.r || p[1] != c.g || p[2] != c.b;
      }
    EXPECT_EQ(wrong, 0) << word;
  }
  std::filesystem::remove_all(dir);
}

TEST(ScreenPng, UnwritablePathIsReported) {
  Screen screen(*ModeForWord("VGA"));
  EXPECT_NE(WriteScreenPng(screen, "/nonexistent/dir/x.png"), "");
}

}  // namespace
}  // namespace klux
