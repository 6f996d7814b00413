// The dialog button.
#pragma once
#include <string>

#include "platform/kit/dialog_item.h"

namespace klux {

// A button: a place in the window that ENTER, SPACE or a click chooses. It
// shows `text` in the normal colour and `focusText` in the focus colour while
// it has the focus; with no texts it draws nothing and the caller shows it.
class Button : public DialogItem {
 public:
  Button(int col, int row, int width, std::string text = {}, std::string focusText = {})
      : col_(col), row_(row), width_(width), text_(std::move(text)), focusText_(std::move(focusText)) {}

  int Col() const { return col_; }
  int Row() const { return row_; }
  int Width() const { return width_; }

  void Draw(Window& window, const ItemColors& colors, bool focused) override;
  Response Key(int key) override;
  bool Hit(int col, int row) const override { return row == row_ && col >= col_ && col < col_ + width_; }
  Response Click(int, int) override { return Response::Chosen; }

 private:
  int col_, row_, width_;
  std::string text_, focusText_;
};

}  // namespace klux
