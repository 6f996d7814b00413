// The text layer over the graphics screen: its character cells and the glyphs they draw with.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace klux {

// One character cell of the text layer: what was written there last.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0;
  bool operator==(const Cell&) const = default;
};

// The character shapes the text layer draws with: 8 pixels wide, 8 or 14
// high, starting as code page 437 and open to single replaced shapes.
class GlyphSet {
 public:
  explicit GlyphSet(int height);  // 8 or 14
  int Height() const { return height_; }
  const uint8_t* Rows(uint8_t ch) const { return &rows_[size_t(ch) * size_t(height_)]; }
  // Replaces one shape; rows beyond the given ones are blank.
  void SetGlyph(uint8_t ch, const std::vector<uint8_t>& rows);

 private:
  int height_;
  std::vector<uint8_t> rows_;
};

// Foreground and background colour indexes of an attribute byte in a mode:
// low four bits foreground, high four background (bright backgrounds, no
// blinking). Modes with fewer colours fold the numbers; where both fold to the
// same index the foreground takes the other one, so text always shows.
struct CellColors {
  uint8_t fg, bg;
};
CellColors AttributeColors(const VideoMode& mode, uint8_t attr);

// The text grid laid over the graphics screen. Writing a cell draws its
// glyph into the framebuffer and records character and attribute, which is
// what tests and cell dumps read.
class TextLayer {
 public:
  TextLayer(Screen& screen, GlyphSet glyphs);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  int CharHeight() const { return glyphs_.Height(); }
  Screen& GetScreen() { return screen_; }
  GlyphSet& Glyphs() { return glyphs_; }

  // 0-based column and row; cells outside the grid are ignored.
  void PutCell(int col, int row, uint8_t ch, uint8_t attr);
  void PutText(int col, int row, std::string_view text, uint8_t attr);
  Cell GetCell(int col, int row) const;
  // Records a cell without drawing (for restoring saved pixels and cells).
  void SetCellRecord(int col, int row, Cell cell);

  // One line per row, UTF-8, trailing blanks kept.
  std::string DumpUtf8() const;
  std::string RowText(int row) const;  // code page 437 characters of a row

 private:
  Screen& screen_;
  GlyphSet glyphs_;
  int cols_, rows_;
  std::vector<Cell> cells_;
};

}  // namespace klux
