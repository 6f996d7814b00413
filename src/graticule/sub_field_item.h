// The dialog item of one parameter sub-field: fixed columns that typing overwrites.
#pragma once
#include <string>
#include <vector>

#include "platform/kit/dialog_item.h"
#include "platform/kit/field_edit.h"

namespace klux {

// One sub-field of a parameter line: a fixed run of columns that typing
// overwrites. The cursor never leaves the field's own columns, so the text
// never scrolls: after the last column is typed the cursor stays on it.
class SubFieldItem : public DialogItem {
 public:
  SubFieldItem(int col, int row, std::string text, FieldRules rules);

  const std::string& Text() const { return state_.text; }
  void SetText(std::string text);  // cursor to the first column
  int Cursor() const { return state_.cursor; }
  void SetCursor(int pos);

  void Draw(Window& window, const ItemColors& colors, bool focused) override;
  Response Key(int key) override;
  bool Hit(int col, int row) const override { return row == row_ && col >= col_ && col < col_ + Width(); }
  Response Click(int col, int row) override;
  bool TakesText() const override { return true; }

 private:
  int Width() const { return rules_.maxLength > 0 ? rules_.maxLength : 1; }

  int col_, row_;
  FieldRules rules_;
  FieldState state_;
};

// In a dialog of lines of sub-fields, where TAB moves from line to line:
// the first item of the line `step` lines from the one holding `item`, round
// from the last line to the first. `lineStarts` holds each line's first item
// in order.
int NeighbourLineStart(const std::vector<int>& lineStarts, int item, int step);

}  // namespace klux
