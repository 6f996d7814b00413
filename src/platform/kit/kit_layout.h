// The geometry of the kit's windows: rectangles, frames and shadows as plain data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace klux {

// A window rectangle in 1-based screen columns and rows, frame included.
struct TextRect {
  int left = 1, top = 1, right = 1, bottom = 1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int col, int row) const {  // 1-based
    return col >= left && col <= right && row >= top && row <= bottom;
  }
};

// Frame styles of a window: 1 single lines, 2 double lines, anything else none.
enum class FrameStyle { None = 0, Single = 1, Double = 2 };
FrameStyle FrameStyleOf(int style);

// Box-drawing characters of code page 437 for one frame style.
struct BoxChars {
  uint8_t topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
  uint8_t teeLeft, teeRight;  // where a separator line meets the sides
};
BoxChars BoxCharsOf(FrameStyle style);

// Where a screen cell lies relative to a window.
enum class MouseWhere { Inside, OnFrame, Outside };
MouseWhere LocateCell(const TextRect& rect, bool framed, int col, int row);  // 1-based cell

// Text cell (0-based) under a pixel of a mode with the given character height.
inline int CellColumnOfPixel(int x) { return x >= 0 ? x / 8 : -1; }
inline int CellRowOfPixel(int y, int charHeight) { return y >= 0 ? y / charHeight : -1; }

// The shadow drawn to the right of and below a window: one column (two when
// wide) down the right side from the second row, and one row along the bottom
// from the second (third when wide) column. 1-based cells.
struct ShadowShape {
  int width;  // columns on the right side
  bool Covers(const TextRect& window, int col, int row) const;
  // The rectangle that holds the window and its shadow.
  TextRect Bounds(const TextRect& window) const;
};

// Column of a text centred in a field of the given width (0-based, never
// negative).
int CenteredColumn(int fieldWidth, int textLength);

// First top row (0-based) of a list of `count` rows showing `visible` rows so
// that `current` is in view and the previous top moves as little as possible.
int ScrolledTop(int top, int current, int visible, int count);

}  // namespace klux
