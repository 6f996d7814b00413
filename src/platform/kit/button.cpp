// Drawing a button in its normal or focus colour, and the keys and clicks that choose it.
#include "platform/kit/button.h"

#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

void Button::Draw(Window& window, const ItemColors& colors, bool focused) {
  if (text_.empty() && focusText_.empty()) return;
  if (focused)
    window.Print(col_, row_, focusText_.empty() ? text_ : focusText_, colors.focus);
  else
    window.Print(col_, row_, text_, colors.normal);
}

DialogItem::Response Button::Key(int key) {
  return key == key::Enter || key == key::Space ? Response::Chosen : Response::Ignored;
}

}  // namespace klux
