// A dialog: the items of a window with the focus passed among them by Tab, keys and clicks.
#pragma once
#include <memory>
#include <vector>

#include "platform/kit/button.h"
#include "platform/kit/dialog_item.h"
#include "platform/kit/kit_layout.h"
#include "platform/kit/list_box.h"
#include "platform/kit/text_field.h"
#include "platform/terminal.h"
#include "platform/video_mode.h"

namespace klux {

class Window;

// What the dialog event wait saw: the item with the focus (after the event),
// whether that item was chosen, and the key. A mouse press that chose no
// item comes back as a click with key 0 and where it was, so the caller can
// treat a click outside the window as leaving.
struct DialogEvent {
  enum Kind { Key = 0, Chosen = 1 };
  int item = 0;  // 1-based; 0 when the dialog has no items
  int kind = Key;
  int key = 0;
  bool click = false;
  int x = 0, y = 0;  // pixels of the click
  int buttons = 0;   // mouse buttons with the click
  MouseWhere where = MouseWhere::Outside;

  bool ClickedOutside() const { return click && buttons == 1 && where == MouseWhere::Outside; }
};

// The colours with a focus that can be seen on this mode: where the focus
// attribute folds to the same colours as the normal one, the focus is the
// normal attribute reversed. Attributes that already differ are kept.
ItemColors WithVisibleFocus(ItemColors colors, const VideoMode& mode);

// The items of one window, numbered from 1 in the order they are added, with
// the focus among them. TAB and Shift+TAB move the focus to the next and
// previous item, round from the last to the first; every other key goes to
// the item with the focus. Each event comes back to the caller, so dialogs
// are written as a loop over Wait().
class Dialog {
 public:
  Dialog(Window& window, ItemColors colors);

  // Adds an item, draws it and returns it; its number is Count() after.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *item;
    items_.push_back(std::move(item));
    if (focus_ == 0) focus_ = 1;
    Redraw(Count());
    return ref;
  }
  ListBox& AddListBox(int col, int row, int width, int visibleRows, std::vector<ListRow> rows, int current = 0,
                      CheckMarks marks = {}) {
    return Add<ListBox>(col, row, width, visibleRows, std::move(rows), current, marks);
  }
  TextField& AddField(int col, int row, int width, std::string text, FieldRules rules) {
    return Add<TextField>(col, row, width, std::move(text), std::move(rules));
  }
  Button& AddButton(int col, int row, int width, std::string text = {}, std::string focusText = {}) {
    return Add<Button>(col, row, width, std::move(text), std::move(focusText));
  }

  int Count() const { return int(items_.size()); }
  DialogItem& Item(int number) { return *items_.at(size_t(number - 1)); }
  const ItemColors& Colors() const { return colors_; }

  int Focus() const { return focus_; }
  void SetFocus(int number);
  void Redraw(int number);
  void RedrawAll();

  // With TAB moving off, TAB and Shift+TAB come back as plain keys for
  // dialogs that move between their items their own way.
  void SetTabMoves(bool moves) { tabMoves_ = moves; }

  // Waits for the next key or mouse press and returns what it did.
  DialogEvent Wait();

 private:
  DialogEvent Click(const InputEvent& e);

  Window& window_;
  ItemColors colors_;
  std::vector<std::unique_ptr<DialogItem>> items_;
  int focus_ = 0;
  bool tabMoves_ = true;
};

}  // namespace klux
