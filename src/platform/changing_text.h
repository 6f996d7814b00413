// A running count or status shown again and again, drawing only what changed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace klux {

class TextLayer;

// A short text that is shown again and again with small changes, such as a
// running count: only the cells whose character changed are drawn again. The
// cells end up exactly as TextLayer::PutText of the whole text leaves them.
class ChangingText {
 public:
  ChangingText(TextLayer& layer, int col, int row, uint8_t attr)
      : layer_(layer), col_(col), row_(row), attr_(attr) {}

  void Show(std::string_view text);
  // Something else drew over the cells: the next Show draws them all.
  void Forget() { shown_.clear(); }

 private:
  TextLayer& layer_;
  int col_, row_;
  uint8_t attr_;
  std::string shown_;  // what this text last drew, cell by cell
};

}  // namespace klux
