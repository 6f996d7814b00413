#pragma once
// Decodes a PCX file of one bit per pixel in one or four planes, as any
// reader of the format would, so the tests can check what was saved.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/video_mode.h"

namespace klux::testing {

struct DecodedPcx {
  int width = 0, height = 0, planes = 0;
  std::array<Rgb, 16> palette{};
  std::vector<uint8_t> pixels;
};

inline int Word(const std::string& s, size_t at) { return uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8); }

inline std::optional<DecodedPcx> DecodePcx(const std::string& file) {
  if (file.size() < 128 || uint8_t(file[0]) != 0x0A || file[2] != 1 || file[3] != 1) return std::nullopt;
  DecodedPcx d;
  d.width = Word(file, 8) - Word(file, 4) + 1;
  d.height = Word(file, 10) - Word(file, 6) + 1;
  d.planes = uint8_t(file[65]);
  const int bytesPerLine = Word(file, 66);
  if (bytesPerLine % 2 || bytesPerLine * 8 < d.width) return std::nullopt;
  for (size_t i = 0; i < 16; ++i)
    d.palette[i] = Rgb{uint8_t(file[16 + 3 * i]), uint8_t(file[17 + 3 * i]), uint8_t(file[18 + 3 * i])};
  // Runs may not cross scan lines: decode the whole stream, then cut it.
  std::vector<uint8_t> stream;
  const size_t wanted = size_t(bytesPerLine) * size_t(d.planes) * size_t(d.height);
  size_t i = 128;
  while (stream.size() < wanted && i < file.size()) {
    const uint8_t b = uint8_t(file[i++]);
    if ((b & 0xC0) == 0xC0) {
      if (i >= file.size()) return std::nullopt;
      stream.insert(stream.end(), b & 0x3F, uint8_t(file[i++]));
    } else {
      stream.push_back(b);
    }
  }
  if (stream.size() != wanted || i != file.size()) return std::nullopt;
  d.pixels.assign(size_t(d.width) * size_t(d.height), 0);
  for (int y = 0; y < d.height; ++y)
    for (int plane = 0; plane < d.planes; ++plane) {
      const uint8_t* line = stream.data() + (size_t(y) * size_t(d.planes) + size_t(plane)) * size_t(bytesPerLine);
      for (int x = 0; x < d.width; ++x)
        if (line[x / 8] & (0x80 >> (x % 8))) d.pixels[size_t(y) * size_t(d.width) + size_t(x)] |= uint8_t(1 << plane);
    }
  return d;
}

}  // namespace klux::testing
