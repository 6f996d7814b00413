// PCX encoding: the header, the palette, the planes and their run-length scan lines.
#include "output/pcx_image.h"

#include <algorithm>
#include <vector>

namespace klux {
namespace {

void PutWord(std::string& s, size_t at, int value) {
  s[at] = char(value & 0xFF);
  s[at + 1] = char((value >> 8) & 0xFF);
}

// One scan line of one plane, run-length encoded: runs of up to 63 equal
// bytes, and any byte with its two top bits set as a run of one.
void EncodeLine(const std::vector<uint8_t>& line, std::string& out) {
  size_t i = 0;
  while (i < line.size()) {
    const uint8_t b = line[i];
    size_t run = 1;
    while (i + run < line.size() && line[i + run] == b && run < 63) ++run;
    if (run > 1 || (b & 0xC0) == 0xC0) out += char(0xC0 | run);
    out += char(b);
    i += run;
  }
}

}  // namespace

Image ScreenRectangle(const Screen& screen, int x1, int y1, int x2, int y2) {
  Image img;
  img.width = std::max(0, x2 - x1 + 1);
  img.height = std::max(0, y2 - y1 + 1);
  img.pixels.assign(size_t(img.width) * size_t(img.height), 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int sx = x1 + x, sy = y1 + y;
      if (sx >= 0 && sy >= 0 && sx < screen.Width() && sy < screen.Height())
        img.pixels[size_t(y) * size_t(img.width) + size_t(x)] = screen.At(sx, sy);
    }
  return img;
}

std::string EncodePcx(const Image& image, int colorCount, const std::array<Rgb, 16>& palette) {
  const int planes = colorCount <= 2 ? 1 : 4;
  const int bytesPerLine = ((image.width + 7) / 8 + 1) / 2 * 2;  // even, as the format asks
  std::string out(128, '\0');
  out[0] = char(0x0A);  // manufacturer
  out[1] = 5;           // version with a palette
  out[2] = 1;           // run-length encoding
  out[3] = 1;           // bits per pixel per plane
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, std::max(0, image.width - 1));
  PutWord(out, 10, std::max(0, image.height - 1));
  PutWord(out, 12, image.width);
  PutWord(out, 14, image.height);
  for (size_t i = 0; i < 16; ++i) {
    out[16 + 3 * i] = char(palette[i].r);
    out[17 + 3 * i] = char(palette[i].g);
    out[18 + 3 * i] = char(palette[i].b);
  }
  out[65] = char(planes);
  PutWord(out, 66, bytesPerLine);
  PutWord(out, 68, 1);  // colour palette

  std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.pixels.data() + size_t(y) * size_t(image.width);
    for (int plane = 0; plane < planes; ++plane) {
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < image.width; ++x) {
        const int bit = planes == 1 ? row[x] != 0 : (row[x] >> plane) & 1;
        if (bit) line[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
      }
      EncodeLine(line, out);
    }
  }
  return out;
}

}  // namespace klux
