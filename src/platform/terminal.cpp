// Waiting for the next key among the terminal's events.
#include "platform/terminal.h"

namespace klux {

int Terminal::WaitKey() {
  for (;;) {
    InputEvent e = WaitEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
}

}  // namespace klux
