// The table of graphics modes and their default palettes.
#include "platform/video_mode.h"

namespace klux {

// Exact, case-sensitive match against each entry's word, so "vga" finds nothing and gives nullopt.
std::optional<VideoMode> ModeForWord(std::string_view word) {
  // Built once on first call; a match is returned as a copy of its entry.
  static const VideoMode kModes[] = {
      {ModeKind::Cga, "CGA", 640, 200, 2},       {ModeKind::Mcga, "MCGA", 640, 200, 2},
      {ModeKind::Hgc, "HGC", 720, 348, 2},       {ModeKind::Ega, "EGA", 640, 350, 16},
      {ModeKind::Ega64, "EGA64", 640, 350, 4},   {ModeKind::EgaMono, "EGAMONO", 640, 350, 4},
      {ModeKind::Vga, "VGA", 640, 480, 16},
  };
  for (const auto& m : kModes)
    if (m.word == word) return m;
  return std::nullopt;
}

const std::array<Rgb, 16>& StandardPalette() {
  static const std::array<Rgb, 16> kPalette = {{
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  }};
  return kPalette;
}

Rgb EgaColor(int value) {
  // Bits: 0 blue, 1 green, 2 red (2/3 intensity); 3 blue, 4 green, 5 red (1/3).
  auto level = [&](int hi, int lo) {
    // Each channel adds 0xAA for its high bit and 0x55 for its low bit: both set gives 0xFF.
    return uint8_t(((value >> hi) & 1) * 0xAA + ((value >> lo) & 1) * 0x55);
  };
  // Example: value 9 sets bits 0 and 3, so blue is 0xAA + 0x55 = 0xFF and the colour is {0, 0,
  // 0xFF}.
  return {level(2, 5), level(1, 4), level(0, 3)};
}

std::array<Rgb, 16> DefaultPalette(const VideoMode& mode) {
  std::array<Rgb, 16> p = StandardPalette();
  switch (mode.kind) {
    case ModeKind::Cga:
    case ModeKind::Mcga:
    case ModeKind::Hgc:
      // Two-colour modes: only index 0 is black and every other index is white.
      p.fill({0xFF, 0xFF, 0xFF});
      p[0] = {0, 0, 0};
      break;
    case ModeKind::Ega64:
      // The four registers a 64 KB EGA mode program sets.
      p.fill({0, 0, 0});
      // Index 0 is bright blue, 1 white ({0xFF, 0xFF, 0xFF}), 2 black and 3 grey ({0xAA, 0xAA,
      // 0xAA}).
      p[0] = EgaColor(9);
      p[1] = EgaColor(63);
      p[2] = EgaColor(0);
      p[3] = EgaColor(7);
      break;
    case ModeKind::EgaMono:
      // Black, normal video, black (blink off), intensified.
      p.fill({0, 0, 0});
      p[1] = {0xAA, 0xAA, 0xAA};
      p[3] = {0xFF, 0xFF, 0xFF};
      break;
    case ModeKind::Ega:
    case ModeKind::Vga:
      // These keep the standard palette unchanged.
      break;
  }
  return p;
}

}  // namespace klux
