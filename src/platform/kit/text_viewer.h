// A window of lines to scroll through, as the parameter report shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace klux {

class Window;

// What ended a wait of the viewer: a key it does not use, or a click outside
// its window (key 0).
struct ViewerEvent {
  int key = 0;
  bool closedByMouse = false;
};

// Shows lines of text in the inner area of a window and scrolls them with
// Up, Down, PgUp, PgDn, Home and End; other keys go back to the caller, who
// may wait again where the viewer stood.
class TextViewer {
 public:
  TextViewer(Window& window, std::vector<std::string> lines, uint8_t attr);

  int Top() const { return top_; }
  void SetTop(int top);  // clamped so that the last page is full
  int LastTop() const;
  void Draw();
  ViewerEvent Wait();

 private:
  Window& window_;
  std::vector<std::string> lines_;
  uint8_t attr_;
  int top_ = 0;
};

}  // namespace klux
