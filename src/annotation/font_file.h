// Reading the raster fonts out of a font library file: its layout, headers and errors, apart
// from the font module so the fuzzer can take it alone.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace klux {

// Font libraries are 16-bit Windows executables (new-executable layout) whose
// FONT resources carry raster fonts with the 118-byte version 2.0 header.
inline constexpr int kFontHeaderSize = 118;
inline constexpr uint16_t kFontResourceType = 0x8008;

// Error numbers of the font module; file errors use the DOS numbers.
inline constexpr int kFontErrOpen = 1;
inline constexpr int kFontErrNotExecutable = 5;
inline constexpr int kFontErrPastEnd = 62;
inline constexpr int kFontErrMemory = 12;

// The header fields the program uses, and the header as read.
struct FontHeader {
  std::array<uint8_t, kFontHeaderSize> Raw{};
  uint32_t Size = 0;  // the whole resource in bytes
  uint16_t Type = 0;  // 0 for a raster font
  uint16_t Points = 0, VertRes = 0, HorizRes = 0;
  uint16_t Ascent = 0, InternalLeading = 0;
  uint16_t PixWidth = 0;  // 0 for a proportional font
  uint16_t PixHeight = 0;
  uint16_t AvgWidth = 0, MaxWidth = 0;
  uint8_t FirstChar = 0, LastChar = 0, DefaultChar = 0;  // DefaultChar counts from FirstChar
  uint32_t FaceOffset = 0;  // from the start of the resource
};
FontHeader ParseFontHeader(std::span<const uint8_t, kFontHeaderSize> raw);

// One raster font resource found in a library.
struct FontResource {
  FontHeader Header;
  uint64_t Position = 0;  // file offset of the header's first byte
  std::string FaceName;   // up to 32 characters
};

struct FontLibraryScan {
  int Error = 0;  // 0, or the number that stopped the walk
  std::vector<FontResource> Fonts;  // the raster fonts before any error, in file order
};

// Walks the resource table of a font library and lists its raster fonts.
// Vector fonts are passed over. Every offset is checked against the data: a
// table or header that runs past the end stops the walk with error 62, a
// file that is no new-format executable gives error 5.
FontLibraryScan ScanFontLibrary(std::span<const uint8_t> file);

// The glyph data of a resource: its bytes after the header (character table
// first). Error 62 when the resource runs past the end of the file.
struct FontDataRead {
  int Error = 0;
  std::vector<uint8_t> Data;
};
FontDataRead ReadFontData(std::span<const uint8_t> file, const FontResource& font);

// A whole font file in memory. Error 1 when it cannot be opened, 12 when it is
// larger than any font library can be.
struct FontFileBytes {
  int Error = 0;
  std::vector<uint8_t> Bytes;
};
FontFileBytes ReadFontFileBytes(const std::string& path);
inline constexpr uint64_t kMaxFontFileBytes = 16u << 20;

// A glyph's bitmap: ceil(Width / 8) strips of Height bytes each, one byte
// per row from the top, the leftmost pixel in the most significant bit.
struct GlyphBitmap {
  int Width = 0;
  int Height = 0;
  std::span<const uint8_t> Strips;

  // Whether the pixel at column c, row r is set; false outside the glyph.
  bool Pixel(int c, int r) const;
};

// The glyph of a character code (already in the font's character set): codes
// outside first..last take the default character's entry. An entry whose
// bitmap does not lie wholly inside the data is an empty glyph of width 0.
GlyphBitmap LookUpGlyph(const FontHeader& header, std::span<const uint8_t> data, uint8_t code);

}  // namespace klux
