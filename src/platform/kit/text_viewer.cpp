#include "platform/kit/text_viewer.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

TextViewer::TextViewer(Window& window, std::vector<std::string> lines, uint8_t attr)
    : window_(window), lines_(std::move(lines)), attr_(attr) {
  Draw();
}

int TextViewer::LastTop() const { return std::max(0, int(lines_.size()) - window_.InnerRows()); }

void TextViewer::SetTop(int top) {
  const int clamped = std::clamp(top, 0, LastTop());
  if (clamped == top_) return;
  top_ = clamped;
  Draw();
}

void TextViewer::Draw() {
  WindowKit::DrawScope scope(window_.Kit());
  for (int r = 0; r < window_.InnerRows(); ++r) {
    const int i = top_ + r;
    std::string line = i < int(lines_.size()) ? lines_[size_t(i)] : std::string();
    line.resize(size_t(window_.InnerCols()), ' ');
    window_.Print(0, r, line, attr_);
  }
}

ViewerEvent TextViewer::Wait() {
  const int page = std::max(1, window_.InnerRows());
  for (;;) {
    const InputEvent e = window_.Kit().NextEvent();
    if (e.kind == InputEvent::Kind::MouseDown) {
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
      default: return {e.key, false};
    }
  }
}

}  // namespace klux
