// The sub-field's overtyping, cursor and drawing.
#include "graticule/sub_field_item.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

SubFieldItem::SubFieldItem(int col, int row, std::string text, FieldRules rules)
    : col_(col), row_(row), rules_(std::move(rules)) {
  // Overtyping is forced whatever rules the caller passes, so typing never inserts.
  rules_.overtype = true;
  SetText(std::move(text));
}

void SubFieldItem::SetText(std::string text) {
  // Cutting an overlong text to the width keeps every cursor position inside the drawn columns.
  if (int(text.size()) > Width()) text.resize(size_t(Width()));
  state_.text = std::move(text);
  state_.cursor = 0;
}

void SubFieldItem::SetCursor(int pos) {
  // At most on the last column; one past a shorter text, where typing adds.
  state_.cursor = std::clamp(pos, 0, std::min(int(state_.text.size()), Width() - 1));
}

void SubFieldItem::Draw(Window& window, const ItemColors& colors, bool focused) {
  std::string shown = state_.text;
  // Blank padding makes the character under a cursor past the text's end readable for drawing.
  shown.resize(size_t(Width()), ' ');
  window.Print(col_, row_, shown, focused ? colors.focus : colors.normal);
  if (!focused) return;
  WindowKit& kit = window.Kit();
  kit.SetCursor(window.ScreenCol(col_ + state_.cursor), window.ScreenRow(row_));
  if (kit.CursorShown())
    window.Print(col_ + state_.cursor, row_, std::string(1, shown[size_t(state_.cursor)]), colors.cursor);
}

DialogItem::Response SubFieldItem::Key(int key) {
  if (key == key::Enter) return Response::Chosen;
  const FieldKeyResult result = ApplyFieldKey(state_, rules_, key);
  if (result == FieldKeyResult::NotMine) return Response::Ignored;
  // ApplyFieldKey may step past the last column after typing, and this puts the cursor back on it.
  SetCursor(state_.cursor);
  return Response::Used;
}

DialogItem::Response SubFieldItem::Click(int col, int) {
  SetCursor(col - col_);
  return Response::Used;
}

int NeighbourLineStart(const std::vector<int>& lineStarts, int item, int step) {
  const int lines = int(lineStarts.size());
  int line = lines - 1;
  while (line > 0 && lineStarts[size_t(line)] > item) --line;
  return lineStarts[size_t((line + step + lines) % lines)];
}

}  // namespace klux
