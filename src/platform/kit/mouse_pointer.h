// The mouse pointer drawn into the framebuffer.
#pragma once
#include <cstdint>
#include <vector>

namespace klux {

class Screen;

// The arrow the mouse pointer is drawn as, put straight into the framebuffer
// with the pixels under it kept aside, so that taking it away leaves the
// picture exactly as it was.
class MousePointer {
 public:
  explicit MousePointer(Screen& screen) : screen_(screen) {}

  bool Drawn() const { return drawn_; }
  void Draw(int x, int y);  // tip at (x, y), screen pixels
  void Erase();

  static constexpr int kWidth = 8;
  static constexpr int kHeight = 12;

 private:
  Screen& screen_;
  bool drawn_ = false;
  int x_ = 0, y_ = 0;
  std::vector<int16_t> under_;  // -1 where the arrow left the pixel alone
};

}  // namespace klux
