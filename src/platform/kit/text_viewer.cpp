// Scrolling and drawing the viewer's lines, and its keys and clicks.
#include "platform/kit/text_viewer.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

// The viewer draws itself at once, from the first line.
TextViewer::TextViewer(Window& window, std::vector<std::string> lines, uint8_t attr)
    : window_(window), lines_(std::move(lines)), attr_(attr) {
  Draw();
}

// The top that puts the last line on the window's last inner row, or 0 when every line fits. For
// example, 50 lines in 20 inner rows give 30.
int TextViewer::LastTop() const { return std::max(0, int(lines_.size()) - window_.InnerRows()); }

// The viewer redraws only when the top actually changes, so keys at either end do nothing.
void TextViewer::SetTop(int top) {
  const int clamped = std::clamp(top, 0, LastTop());
  if (clamped == top_) return;
  top_ = clamped;
  Draw();
}

// Rows past the last line are blanked, and each line is padded to the drawn width, so no text from
// the previous top stays behind. Lines are cut from firstCol, the same offset as the inner columns
// skipped left of the screen.
void TextViewer::Draw() {
  WindowKit::DrawScope scope(window_.Kit());
  // Only the inner cells on the screen are drawn: a window larger than the
  // screen must not cost its full size.
  const int firstCol = std::max(0, -window_.ScreenCol(0));
  const int endCol = std::min(window_.InnerCols(), window_.Kit().Cols() - window_.ScreenCol(0));
  const int endRow = std::min(window_.InnerRows(), window_.Kit().Rows() - window_.ScreenRow(0));
  if (endCol <= firstCol) return;
  for (int r = std::max(0, -window_.ScreenRow(0)); r < endRow; ++r) {
    const int i = top_ + r;
    const std::string& full = i < int(lines_.size()) ? lines_[size_t(i)] : std::string();
    std::string line = size_t(firstCol) < full.size() ? full.substr(size_t(firstCol)) : std::string();
    line.resize(size_t(endCol - firstCol), ' ');
    window_.Print(firstCol, r, line, attr_);
  }
}

ViewerEvent TextViewer::Wait() {
  // A page is at least one row, so PgUp and PgDn always move when there is room.
  const int page = std::max(1, window_.InnerRows());
  for (;;) {
    const InputEvent e = window_.Kit().NextEvent();
    if (e.kind == InputEvent::Kind::MouseDown) {
      // Only a press whose buttons value is 1 outside the window ends the wait. Other presses and
      // all events that are not keys are ignored.
      if (e.buttons == 1 && window_.WhereIsPixel(e.x, e.y) == MouseWhere::Outside) return {0, true};
      continue;
    }
    if (e.kind != InputEvent::Kind::Key) continue;
    switch (e.key) {
      case key::Up: SetTop(top_ - 1); break;
      case key::Down: SetTop(top_ + 1); break;
      case key::PgUp: SetTop(top_ - page); break;
      case key::PgDn: SetTop(top_ + page); break;
      case key::Home: SetTop(0); break;
      case key::End: SetTop(LastTop()); break;
      // Any other key ends the wait with the top kept, so a new Wait resumes where the viewer
      // stood.
      default: return {e.key, false};
    }
  }
}

}  // namespace klux
