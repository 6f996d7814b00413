// Glyph sets and the text layer's cells drawn onto the screen.
#include "platform/text_cells.h"

#include <bit>
#include <cstring>

#include "platform/cp437.h"

namespace klux {

GlyphSet::GlyphSet(int height) : height_(height == 8 ? 8 : 14) {
  rows_.resize(256 * size_t(height_));
  for (int c = 0; c < 256; ++c) {
    const uint8_t* src = height_ == 8 ? kGlyphs8x8[c] : kGlyphs8x14[c];
    std::memcpy(&rows_[size_t(c) * size_t(height_)], src, size_t(height_));
  }
}

void GlyphSet::SetGlyph(uint8_t ch, const std::vector<uint8_t>& rows) {
  for (int r = 0; r < height_; ++r)
    rows_[size_t(ch) * size_t(height_) + size_t(r)] = r < int(rows.size()) ? rows[size_t(r)] : 0;
}

CellColors AttributeColors(const VideoMode& mode, uint8_t attr) {
  int fg = attr & 15, bg = attr >> 4;
  if (mode.colors == 2) {
    // Dark blue reads as black on a two-colour screen, so the usual white on
    // blue stays white on black and grey backgrounds become inverse video.
    auto lit = [](int c) { return c != 0 && c != 1; };
    uint8_t b = lit(bg), f = lit(fg);
    if (f == b) f = uint8_t(!b);
    return {f, b};
  }
  CellColors c{ReduceColor(mode, fg), ReduceColor(mode, bg)};
  if (mode.colors < 16 && c.fg == c.bg) c.fg = uint8_t(c.bg == 0 ? mode.colors - 1 : 0);
  return c;
}

namespace {

// Byte i of the result (in memory order) is 0xFF when bit 7-i of the glyph row is set.
struct RowMasks {
  uint64_t masks[256];
  constexpr RowMasks() : masks() {
    for (int bits = 0; bits < 256; ++bits) {
      uint64_t m = 0;
      for (int b = 0; b < 8; ++b)
        if (bits & (0x80 >> b)) m |= uint64_t(0xFF) << (8 * b);
      masks[bits] = m;
    }
  }
};
constexpr RowMasks kRowMasks;

// The table is written for a little-endian host; a big-endian one reverses the bytes.
inline uint64_t GlyphRowMask(uint8_t bits) {
  const uint64_t m = kRowMasks.masks[bits];
  if constexpr (std::endian::native == std::endian::little) return m;
  else return __builtin_bswap64(m);
}

}  // namespace

TextLayer::TextLayer(Screen& screen, GlyphSet glyphs)
    : screen_(screen),
      glyphs_(std::move(glyphs)),
      cols_(screen.Width() / 8),
      rows_(screen.Height() / glyphs_.Height()),
      cells_(size_t(cols_) * size_t(rows_)) {}

void TextLayer::PutCell(int col, int row, uint8_t ch, uint8_t attr) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  cells_[size_t(row) * size_t(cols_) + size_t(col)] = {ch, attr};
  const CellColors colors = AttributeColors(screen_.Mode(), attr);
  const uint8_t* shape = glyphs_.Rows(ch);
  const int h = glyphs_.Height();
  // Eight pixels a row at once: every byte of the mask is 0xFF where the
  // glyph's bit is set (leftmost pixel = high bit), so one select gives the row.
  const uint64_t fg = 0x0101010101010101ull * colors.fg, bg = 0x0101010101010101ull * colors.bg;
  for (int r = 0; r < h; ++r) {
    const uint64_t mask = GlyphRowMask(shape[r]);
    const uint64_t pixels = (fg & mask) | (bg & ~mask);
    std::memcpy(&screen_.At(col * 8, row * h + r), &pixels, 8);
  }
}

void TextLayer::PutText(int col, int row, std::string_view text, uint8_t attr) {
  for (unsigned char ch : text) PutCell(col++, row, ch, attr);
}

Cell TextLayer::GetCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
  return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void TextLayer::SetCellRecord(int col, int row, Cell cell) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  cells_[size_t(row) * size_t(cols_) + size_t(col)] = cell;
}

std::string TextLayer::RowText(int row) const {
  std::string s;
  for (int c = 0; c < cols_; ++c) s += char(GetCell(c, row).ch);
  return s;
}

std::string TextLayer::DumpUtf8() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    out += Cp437ToUtf8(RowText(r));
    out += '\n';
  }
  return out;
}

}  // namespace klux
