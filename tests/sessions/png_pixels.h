#pragma once
// Reads back the pictures the program writes, to count what was drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace klux::testing {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel
  bool Ok() const { return width > 0; }
  // Pixels of one colour inside rows [top, bottom).
  int Count(uint8_t r, uint8_t g, uint8_t b, int top = 0, int bottom = -1) const;
  // The colour of one pixel as 0xRRGGBB; -1 outside the picture.
  long At(int x, int y) const;
};

RgbImage ReadPng(const std::string& path);

}  // namespace klux::testing
