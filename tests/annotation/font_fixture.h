#pragma once
// Small hand-made font libraries: an MZ header, an NE header, a resource
// table and font resources with the glyphs a test asks for.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/scratch_dir.h"

namespace klux::testing {

using Bytes = std::vector<uint8_t>;

// One glyph: rows of '#' and '.', all of the font's height.
struct FixtureGlyph {
  uint8_t code = 'A';
  std::vector<std::string> rows;
};

struct FixtureFont {
  std::string face = "Test";
  uint16_t type = 0;  // 0 raster
  uint16_t points = 10, vertRes = 96, horizRes = 96;
  uint16_t pixWidth = 0;
  uint16_t height = 3;
  uint8_t first = 'A', last = 'C', defaultChar = 0;
  // Glyphs for first..last; codes without one get a blank glyph of width 2.
  std::vector<FixtureGlyph> glyphs;
};

inline void Put16(Bytes& b, size_t at, uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
inline void Put32(Bytes& b, size_t at, uint32_t v) { Put16(b, at, v & 0xFFFF), Put16(b, at + 2, v >> 16); }

// One font resource in the version 2.0 layout.
inline Bytes FontResourceBytes(const FixtureFont& f) {
  const int count = f.last - f.first + 1;
  Bytes r(118 + 4 * size_t(count + 1), 0);
  Bytes bits;
  const size_t bitsStart = r.size();
  for (int i = 0; i <= count; ++i) {
    std::vector<std::string> rows(f.height, "..");
    for (const auto& g : f.glyphs)
      if (i < count && g.code == f.first + i) rows = g.rows;
    const int width = int(rows.empty() ? 0 : rows[0].size());
    Put16(r, 118 + 4 * size_t(i), uint32_t(width));
    Put16(r, 118 + 4 * size_t(i) + 2, uint32_t(bitsStart + bits.size()));
    for (int k = 0; k < (width + 7) / 8; ++k)
      for (int row = 0; row < f.height; ++row) {
        uint8_t byte = 0;
        for (int b = 0; b < 8 && 8 * k + b < width; ++b)
          if (rows[size_t(row)][size_t(8 * k + b)] == '#') byte |= uint8_t(0x80 >> b);
        bits.push_back(byte);
      }
  }
  r.insert(r.end(), bits.begin(), bits.end());
  const size_t faceAt = r.size();
  r.insert(r.end(), f.face.begin(), f.face.end());
  r.push_back(0);
  Put16(r, 0, 0x200);
  Put32(r, 2, uint32_t(r.size()));
  Put16(r, 66, f.type);
  Put16(r, 68, f.points);
  Put16(r, 70, f.vertRes);
  Put16(r, 72, f.horizRes);
  Put16(r, 74, f.height);
  Put16(r, 86, f.pixWidth);
  Put16(r, 88, f.height);
  r[95] = f.first, r[96] = f.last, r[97] = f.defaultChar;
  Put32(r, 105, uint32_t(faceAt));
  return r;
}

struct FixtureResource {
  uint16_t type = 0x8008;
  Bytes data;
};

// A library holding the resources in one type block per run of equal types;
// resources start on 16-byte units (shift 4).
inline Bytes FontLibraryBytes(const std::vector<FixtureResource>& resources) {
  Bytes file(0x40, 0);
  file[0] = 'M', file[1] = 'Z', file[0x18] = 0x40;
  const size_t ne = 0x40;
  Put32(file, 0x3C, uint32_t(ne));
  file.resize(ne + 0x40, 0);
  file[ne] = 'N', file[ne + 1] = 'E';
  const size_t table = file.size();
  Put16(file, ne + 0x24, uint32_t(table - ne));
  // Table size: shift, type blocks, entries, terminator.
  size_t blocks = 0;
  for (size_t i = 0; i < resources.size(); ++i)
    if (i == 0 || resources[i].type != resources[i - 1].type) ++blocks;
  size_t dataAt = (table + 2 + 8 * blocks + 12 * resources.size() + 2 + 15) / 16 * 16;
  Bytes data;
  size_t at = table;
  Put16(file, at, 4), at += 2;
  for (size_t i = 0; i < resources.size(); ++i) {
    if (i == 0 || resources[i].type != resources[i - 1].type) {
      size_t n = 0;
      while (i + n < resources.size() && resources[i + n].type == resources[i].type) ++n;
      Put16(file, at, resources[i].type), Put16(file, at + 2, uint32_t(n)), Put32(file, at + 4, 0), at += 8;
    }
    Put16(file, at, uint32_t((dataAt + data.size()) >> 4));
    Put16(file, at + 2, uint32_t((resources[i].data.size() + 15) >> 4));
    Put16(file, at + 4, 0x1C30), Put16(file, at + 6, uint32_t(0x8001 + i)), Put32(file, at + 8, 0), at += 12;
    data.insert(data.end(), resources[i].data.begin(), resources[i].data.end());
    data.resize((data.size() + 15) / 16 * 16, 0);
  }
  Put16(file, at, 0), at += 2;
  file.resize(dataAt, 0);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

inline Bytes FontLibraryBytes(const std::vector<FixtureFont>& fonts) {
  std::vector<FixtureResource> resources;
  for (const auto& f : fonts) resources.push_back({0x8008, FontResourceBytes(f)});
  return FontLibraryBytes(resources);
}

// The glyphs most tests use: "A" 3 wide, "B" 9 wide, "C" 1 wide, height 3.
inline FixtureFont SampleFont() {
  FixtureFont f;
  f.glyphs = {{'A', {"#..", ".#.", "..#"}}, {'B', {"#.......#", ".........", "########."}}, {'C', {"#", "#", "."}}};
  return f;
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::string DataFile(const std::string& name) { return std::string(KLUX_SOURCE_DIR) + "/data/" + name; }

}  // namespace klux::testing
