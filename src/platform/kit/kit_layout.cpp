// Frame styles, box characters and shadow shapes of the kit's windows.
#include "platform/kit/kit_layout.h"

#include <algorithm>

namespace klux {

// Only 1 and 2 name a frame; every other value, 0 and negatives included, gives None.
FrameStyle FrameStyleOf(int style) {
  if (style == 1) return FrameStyle::Single;
  if (style == 2) return FrameStyle::Double;
  return FrameStyle::None;
}

BoxChars BoxCharsOf(FrameStyle style) {
  switch (style) {
    case FrameStyle::Single:
      // The values are in BoxChars field order: the three top corners and edge, the side, the
      // three bottom ones, then the two tees.
      return {218, 196, 191, 179, 192, 196, 217, 195, 180};
    case FrameStyle::Double:
      return {201, 205, 187, 186, 200, 205, 188, 199, 182};
    case FrameStyle::None:
      break;
  }
  return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

MouseWhere LocateCell(const TextRect& rect, bool framed, int col, int row) {
  if (!rect.Contains(col, row)) return MouseWhere::Outside;
  // The frame is the outer ring of the rectangle, so a frameless window counts its edge cells as
  // Inside.
  if (framed && (col == rect.left || col == rect.right || row == rect.top || row == rect.bottom))
    return MouseWhere::OnFrame;
  return MouseWhere::Inside;
}

bool ShadowShape::Covers(const TextRect& w, int col, int row) const {
  if (width <= 0) return false;
  // Example: a window with left 10, right 20, top 5, bottom 8 and width 2. The side covers columns
  // 21..22 on rows 6..9, and the row below is row 9 from column 12 to column 22.
  const bool side = col > w.right && col <= w.right + width && row > w.top && row <= w.bottom + 1;
  const bool below = row == w.bottom + 1 && col >= w.left + width && col <= w.right + width;
  return side || below;
}

TextRect ShadowShape::Bounds(const TextRect& w) const {
  if (width <= 0) return w;
  return {w.left, w.top, w.right + width, w.bottom + 1};
}

// An odd leftover rounds to the left, and a text wider than the field starts at 0.
int CenteredColumn(int fieldWidth, int textLength) {
  return std::max(0, (fieldWidth - textLength) / 2);
}

// Example: top 0, current 12, visible 10, count 20 gives top 3. The clamp to count - visible keeps
// a short end from leaving blank rows, and a list shorter than the view stays at 0.
int ScrolledTop(int top, int current, int visible, int count) {
  if (visible <= 0 || count <= 0) return 0;
  if (current < top) top = current;
  if (current >= top + visible) top = current - visible + 1;
  return std::clamp(top, 0, std::max(0, count - visible));
}

}  // namespace klux
