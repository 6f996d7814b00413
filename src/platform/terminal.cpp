#include "platform/terminal.h"

namespace klux {

int Terminal::WaitKey() {
  for (;;) {
    InputEvent e = WaitEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
}

}  // namespace klux
