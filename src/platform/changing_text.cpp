// Redrawing only the cells of a changing text whose character changed.
#include "platform/changing_text.h"

#include "platform/text_cells.h"

namespace klux {

void ChangingText::Show(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int col = col_ + int(i);
    const uint8_t ch = uint8_t(text[i]);
    // A cell is left alone only when this text drew the same character there
    // last time and the cell still records it.
    const Cell cell = layer_.GetCell(col, row_);
    if (i < shown_.size() && uint8_t(shown_[i]) == ch && cell.ch == ch && cell.attr == attr_) continue;
    layer_.PutCell(col, row_, ch, attr_);
  }
  shown_ = text;
}

}  // namespace klux
