// The text field's drawing, scrolling and keys.
#include "platform/kit/text_field.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

// The width is kept at 1 or more, and the initial text goes through SetText, so the length limit
// applies from the start.
TextField::TextField(int col, int row, int width, std::string text, FieldRules rules)
    : col_(col), row_(row), width_(std::max(1, width)), rules_(std::move(rules)) {
  SetText(std::move(text));
}

void TextField::SetText(std::string text) {
  // A longer text is cut to maxLength, and a negative limit cuts it to nothing. For example, a
  // limit of 8 keeps "filename" of "filename.txt".
  if (int(text.size()) > rules_.maxLength) text.resize(size_t(std::max(0, rules_.maxLength)));
  state_.text = std::move(text);
  state_.cursor = 0;
  scroll_ = 0;
  changed_ = false;
}

// The cursor may stand just past the last character; the scroll follows it.
void TextField::SetCursor(int pos) {
  state_.cursor = std::clamp(pos, 0, int(state_.text.size()));
  scroll_ = FieldScroll(scroll_, state_.cursor, width_);
}

// The scroll is recomputed from the cursor on every draw, because key edits move the cursor
// without touching scroll_. The text is shown from the scroll offset and padded with blanks to the
// width. The character under the cursor gets the cursor colour only while the kit shows the cursor
// and the cursor is within the shown columns.
void TextField::Draw(Window& window, const ItemColors& colors, bool focused) {
  scroll_ = FieldScroll(scroll_, state_.cursor, width_);
  std::string shown = state_.text.substr(std::min(size_t(scroll_), state_.text.size()));
  shown.resize(size_t(width_), ' ');
  window.Print(col_, row_, shown, focused ? colors.focus : colors.normal);
  if (!focused) return;
  WindowKit& kit = window.Kit();
  const int at = state_.cursor - scroll_;
  kit.SetCursor(window.ScreenCol(col_ + at), window.ScreenRow(row_));
  if (kit.CursorShown() && at >= 0 && at < width_)
    window.Print(col_ + at, row_, std::string(1, shown[size_t(at)]), colors.cursor);
}

DialogItem::Response TextField::Key(int key) {
  // ENTER is caught before ApplyFieldKey, so it never edits the text. Refused keys still count as
  // used, so the dialog does not pass them on.
  if (key == key::Enter) return Response::Chosen;
  switch (ApplyFieldKey(state_, rules_, key)) {
    case FieldKeyResult::Edited:
      changed_ = true;
      return Response::Used;
    case FieldKeyResult::Moved:
    case FieldKeyResult::Refused:
      return Response::Used;
    case FieldKeyResult::NotMine:
      break;
  }
  return Response::Ignored;
}

// The clicked column is turned into a text position by adding the scroll, and SetCursor clamps it,
// so a click past the end of the text puts the cursor at the end. The row is ignored because Hit
// has already checked it.
DialogItem::Response TextField::Click(int col, int) {
  SetCursor(scroll_ + col - col_);
  return Response::Used;
}

}  // namespace klux
