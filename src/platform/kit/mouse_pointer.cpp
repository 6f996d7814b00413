// The arrow's shape and drawing it with the pixels under it kept.
#include "platform/kit/mouse_pointer.h"

#include "platform/screen.h"

namespace klux {
namespace {

// '#' outline, '.' fill, ' ' transparent.
constexpr const char* kArrow[MousePointer::kHeight] = {
    "#       ", "##      ", "#.#     ", "#..#    ", "#...#   ", "#....#  ",
    "#.....# ", "#......#", "#...####", "#..#    ", "#.#     ", "##      ",
};

}  // namespace

// Any arrow already drawn is erased first, so its saved pixels go back before new ones are read.
// Only arrow cells that fall on the screen are saved and painted; every other slot stays -1, which
// Erase skips, so an arrow partly off the edge touches nothing outside the screen. Outline and
// fill use screen_.Fold of 0 and of 15.
void MousePointer::Draw(int x, int y) {
  if (drawn_) Erase();
  x_ = x;
  y_ = y;
  under_.assign(size_t(kWidth * kHeight), -1);
  const uint8_t outline = screen_.Fold(0), fill = screen_.Fold(15);
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      const char shape = kArrow[r][c];
      const int px = x + c, py = y + r;
      if (shape == ' ' || px < 0 || py < 0 || px >= screen_.Width() || py >= screen_.Height()) continue;
      under_[size_t(r * kWidth + c)] = screen_.At(px, py);
      screen_.At(px, py) = shape == '#' ? outline : fill;
    }
  }
  drawn_ = true;
}

// Puts each saved pixel back at the position where the arrow was last drawn. Calling it a second
// time does nothing.
void MousePointer::Erase() {
  if (!drawn_) return;
  for (int r = 0; r < kHeight; ++r)
    for (int c = 0; c < kWidth; ++c) {
      const int16_t v = under_[size_t(r * kWidth + c)];
      if (v >= 0) screen_.At(x_ + c, y_ + r) = uint8_t(v);
    }
  drawn_ = false;
}

}  // namespace klux
