// The screen written through libpng as a 4-bit palette picture.
#include "platform/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace klux {

std::string WriteScreenPng(const Screen& screen, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "cannot write " + path + ": " + std::strerror(errno);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "cannot write " + path + ": out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot write " + path + ": out of memory";
  }
  const int w = screen.Width(), h = screen.Height();
  // Two pixels of 16 colours a byte, the screen's own palette as the PNG's.
  std::vector<png_byte> row((size_t(w) + 1) / 2);
  png_color palette[16];
  const auto& pal = screen.Palette();
  for (int i = 0; i < 16; ++i) palette[i] = {pal[size_t(i)].r, pal[size_t(i)].g, pal[size_t(i)].b};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path + ": write failed";
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  // Filters do not help an indexed picture of few colours, only cost time.
  // The screen is mostly runs of one colour, which zlib's run-length matching
  // at its fastest level packs as small as its default level does, for a
  // fraction of the time; a small hash table spares most of the time zlib
  // spends moving its window along.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_mem_level(png, 5);
  png_write_info(png, info);
  const uint8_t* pixels = screen.Pixels().data();
  // Counted in pairs, so that the compiler packs many pixels at once.
  const size_t pairs = size_t(w) / 2;
  png_byte* out = row.data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = pixels + size_t(y) * size_t(w);
    for (size_t i = 0; i < pairs; ++i) out[i] = png_byte((line[2 * i] & 15) << 4 | (line[2 * i + 1] & 15));
    if (w % 2) out[pairs] = png_byte((line[w - 1] & 15) << 4);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(f) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return {};
}

}  // namespace klux
