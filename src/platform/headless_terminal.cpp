// The headless terminal's events, taken from the key script until it runs out.
#include "platform/headless_terminal.h"

namespace klux {

InputEvent HeadlessTerminal::WaitEvent() {
  for (;;) {
    std::optional<InputEvent> e = player_.NextEvent(mouse_.buttons);
    if (!e) throw SessionEnd{0};
    if (e->kind == InputEvent::Kind::Key) return *e;
    // Without a mouse the program hears nothing of the script's mouse steps.
    if (!mouse_.present) continue;
    if (e->kind == InputEvent::Kind::Wheel) {
      e->x = mouse_.x;
      e->y = mouse_.y;
      return *e;
    }
    mouse_.x = e->x;
    mouse_.y = e->y;
    mouse_.buttons = e->buttons;
    return *e;
  }
}

void HeadlessTerminal::SetMousePosition(int x, int y) {
  if (!mouse_.present) return;
  mouse_.x = x;
  mouse_.y = y;
}

}  // namespace klux
