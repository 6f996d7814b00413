// What every item of a dialog is to the dialog: its colours, drawing, keys and hit test.
#pragma once
#include <cstdint>

namespace klux {

class Window;

// Attributes the items of a dialog are drawn in.
struct ItemColors {
  uint8_t normal = 0x17;   // list rows, field text, a button without the focus
  uint8_t focus = 0x70;    // the current row, field or button of the item with the focus
  uint8_t current = 0x1F;  // the current row of a list without the focus
  uint8_t cursor = 0x4F;   // the character under a field's cursor
};

// One control of a dialog: a list box, a text field or a button. Positions
// are inner window positions.
class DialogItem {
 public:
  enum class Response {
    Ignored,  // the key means nothing to the item
    Used,     // the item moved or changed
    Chosen,   // the item was chosen (ENTER, a click, a toggle)
  };

  virtual ~DialogItem() = default;
  virtual void Draw(Window& window, const ItemColors& colors, bool focused) = 0;
  virtual Response Key(int key) = 0;
  // Whether an inner cell belongs to the item, and what a click there does.
  virtual bool Hit(int col, int row) const = 0;
  virtual Response Click(int col, int row) = 0;
  // Whether the item takes typed text (a field), not only keys that move.
  virtual bool TakesText() const { return false; }
};

}  // namespace klux
