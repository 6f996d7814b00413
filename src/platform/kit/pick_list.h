// Choosing one line of a list shown in an open window.
#pragma once
#include <string>
#include <vector>

#include "platform/kit/dialog_item.h"

namespace klux {

class Window;

struct PickResult {
  int line = 1;          // 1-based line chosen, or current when left
  bool escaped = false;  // left with Esc or a click outside the window
};

// Lets the user choose one of `lines` shown at an inner position of an open
// window, starting on line `initial` (1-based): arrows, Home, End, PgUp and
// PgDn move, ENTER or a click on the current line chooses, a click on another
// line moves there. The lines stay drawn; the caller closes the window.
PickResult PickList(Window& window, int col, int row, int width, const std::vector<std::string>& lines,
                    int initial, const ItemColors& colors);

}  // namespace klux
