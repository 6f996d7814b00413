// The one-line text field of the dialogs.
#pragma once
#include <string>

#include "platform/kit/dialog_item.h"
#include "platform/kit/field_edit.h"

namespace klux {

// A one-line text field at an inner window position, `width` columns shown
// (the text scrolls sideways when longer). Left, Right, Home, End,
// Backspace, Del and the characters its filter accepts edit it; ENTER chooses
// it. While it has the focus and the kit's text cursor is on, the character
// at the cursor is shown in the cursor colour.
class TextField : public DialogItem {
 public:
  TextField(int col, int row, int width, std::string text, FieldRules rules);

  const std::string& Text() const { return state_.text; }
  void SetText(std::string text);  // cursor to the start, not counted as a change
  int Cursor() const { return state_.cursor; }
  void SetCursor(int pos);
  // Whether the text was edited since it was last set or the flag cleared.
  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  const FieldRules& Rules() const { return rules_; }

  void Draw(Window& window, const ItemColors& colors, bool focused) override;
  Response Key(int key) override;
  bool Hit(int col, int row) const override { return row == row_ && col >= col_ && col < col_ + width_; }
  Response Click(int col, int row) override;
  bool TakesText() const override { return true; }

 private:
  int col_, row_, width_;
  FieldRules rules_;
  FieldState state_;
  int scroll_ = 0;
  bool changed_ = false;
};

}  // namespace klux
