// The screen written through libpng as a 4-bit palette picture, and its text cells, as host outputs.
#include "platform/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "platform/atomic_output_file.h"
#include "platform/screen.h"

namespace klux {
namespace {

void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* file = static_cast<AtomicOutputFile*>(png_get_io_ptr(png));
  if (!file->Write(data, length)) png_error(png, "write failed");
}

void PngFlush(png_structp) {}

// libpng's own words would go to standard error beside ours: a failure is
// told once, by the file's error.
void PngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

std::string WriteScreenPng(const Screen& screen, const std::string& path) {
  AtomicOutputFile file(path);
  if (!file.Error().empty()) return file.Error();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  const int w = screen.Width(), h = screen.Height();
  // Two pixels of 16 colours a byte, the screen's own palette as the PNG's.
  std::vector<png_byte> row((size_t(w) + 1) / 2);
  png_color palette[16];
  const auto& pal = screen.Palette();
  for (int i = 0; i < 16; ++i) palette[i] = {pal[size_t(i)].r, pal[size_t(i)].g, pal[size_t(i)].b};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return file.Error().empty() ? "the PNG could not be encoded" : file.Error();
  }
  png_set_write_fn(png, &file, PngWrite, PngFlush);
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
  return file.Commit();
}

std::string WriteCellDump(const std::string& text, const std::string& path) {
  AtomicOutputFile file(path);
  file.Write(text.data(), text.size());
  return file.Commit();
}

}  // namespace klux
