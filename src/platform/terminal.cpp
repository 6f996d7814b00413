// Waiting for the next key among the terminal's events, the wheel's event, and
// the moves of a busy moment taken as one.
#include "platform/terminal.h"

namespace klux {

int Terminal::WaitKey() {
  for (;;) {
    InputEvent e = WaitEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
}

InputEvent WheelEvent(const MouseState& mouse, int steps) {
  InputEvent e;
  e.kind = InputEvent::Kind::Wheel;
  e.x = mouse.x;
  e.y = mouse.y;
  e.buttons = mouse.buttons;
  e.steps = steps;
  return e;
}

InputEvent TakeEvent(std::deque<InputEvent>& queue) {
  InputEvent e = queue.front();
  queue.pop_front();
  while (e.kind == InputEvent::Kind::MouseMove && !queue.empty() &&
         queue.front().kind == InputEvent::Kind::MouseMove && queue.front().buttons == e.buttons) {
    e = queue.front();
    queue.pop_front();
  }
  return e;
}

}  // namespace klux
