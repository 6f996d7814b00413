// Reading a written PNG back into RGB pixels with libpng.
#include "png_pixels.h"

#include <png.h>

#include <cstdio>

namespace klux::testing {

// Counts pixels matching r, g, b exactly; a negative or too-large bottom means every row to the
// end, and a negative top starts at row 0.
int RgbImage::Count(uint8_t r, uint8_t g, uint8_t b, int top, int bottom) const {
  if (bottom < 0 || bottom > height) bottom = height;
  int n = 0;
  for (int y = std::max(0, top); y < bottom; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      n += p[0] == r && p[1] == g && p[2] == b;
    }
  return n;
}

long RgbImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
  // Packs the bytes as 0xRRGGBB, e.g. (0, 0, 0xAA) gives 170.
  return long(p[0]) << 16 | long(p[1]) << 8 | long(p[2]);
}

// Any libpng failure returns width 0, so Ok() is false.
RgbImage ReadPng(const std::string& path) {
  RgbImage img;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return img;
  // Set after the header is read, so libpng converts any input to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  // Stride 0 packs rows with no padding, matching Count's indexing.
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return img;
  }
  img.width = int(image.width);
  img.height = int(image.height);
  img.rgb = std::move(buffer);
  return img;
}

}  // namespace klux::testing
