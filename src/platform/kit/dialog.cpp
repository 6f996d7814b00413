// The dialog's focus order, event wait and drawing of its items.
#include "platform/kit/dialog.h"

#include "platform/keys.h"
#include "platform/kit/window_kit.h"
#include "platform/text_cells.h"

namespace klux {

// The two attributes are compared after AttributeColors maps them for this mode, so two different
// attributes can still look the same. In that case the focus becomes the normal attribute with its
// nibbles swapped: 0x17 gives 0x71.
ItemColors WithVisibleFocus(ItemColors colors, const VideoMode& mode) {
  const CellColors normal = AttributeColors(mode, colors.normal), focus = AttributeColors(mode, colors.focus);
  if (normal.fg == focus.fg && normal.bg == focus.bg)
    colors.focus = uint8_t((colors.normal << 4) | (colors.normal >> 4));
  return colors;
}

Dialog::Dialog(Window& window, ItemColors colors)
    : window_(window), colors_(WithVisibleFocus(colors, window.Kit().Text().GetScreen().Mode())) {}

void Dialog::SetFocus(int number) {
  // A number out of range, or the one that already has the focus, changes nothing and draws
  // nothing.
  if (number < 1 || number > Count() || number == focus_) return;
  const int old = focus_;
  focus_ = number;
  // The old item is redrawn without its focus colours and the new one with them. When old is 0 (no
  // focus yet), Redraw's range check skips it.
  Redraw(old);
  Redraw(focus_);
}

void Dialog::Redraw(int number) {
  if (number < 1 || number > Count()) return;
  WindowKit::DrawScope scope(window_.Kit());
  Item(number).Draw(window_, colors_, number == focus_);
}

void Dialog::RedrawAll() {
  for (int i = 1; i <= Count(); ++i) Redraw(i);
}

DialogEvent Dialog::Wait() {
  for (;;) {
    // Before every wait, a focused item that takes text has the terminal told to expect text.
    if (Count() > 0 && Item(focus_).TakesText()) window_.Kit().Term().ExpectText();
    const InputEvent e = window_.Kit().NextEvent();
    // A mouse press goes to Click; any other non-key event is dropped and the loop waits again.
    if (e.kind == InputEvent::Kind::MouseDown) return Click(e);
    if (e.kind != InputEvent::Kind::Key) continue;

    DialogEvent ev;
    ev.key = e.key;
    if (Count() == 0) return ev;
    if (tabMoves_ && (e.key == key::Tab || e.key == key::ShiftTab)) {
      // Count() - 1 steps forward is one step back around the ring. With 3 items and focus 1: Tab
      // gives 0+1=1, 1%3+1 = 2; Shift+Tab gives 0+2=2, 2%3+1 = 3.
      const int step = e.key == key::Tab ? 1 : Count() - 1;
      SetFocus((focus_ - 1 + step) % Count() + 1);
      // Tab comes back as a plain Key event naming the new focus; the item never sees it.
      ev.item = focus_;
      return ev;
    }
    ev.item = focus_;
    const DialogItem::Response r = Item(focus_).Key(e.key);
    // An item that ignored the key is not redrawn.
    if (r != DialogItem::Response::Ignored) Redraw(focus_);
    if (r == DialogItem::Response::Chosen) ev.kind = DialogEvent::Chosen;
    return ev;
  }
}

DialogEvent Dialog::Click(const InputEvent& e) {
  DialogEvent ev;
  ev.click = true;
  ev.x = e.x;
  ev.y = e.y;
  ev.buttons = e.buttons;
  ev.where = window_.WhereIsPixel(e.x, e.y);
  ev.item = focus_;
  int col = 0, row = 0;
  // A press outside the inner cells comes back as a click on the current focus, with `where`
  // telling the caller where it fell.
  if (!window_.InnerCellOfPixel(e.x, e.y, col, row)) return ev;
  // Items are tested in the order they were added, and the loop stops at the first hit. The hit
  // item takes the focus and is redrawn whatever its Click answers.
  for (int i = 1; i <= Count(); ++i) {
    if (!Item(i).Hit(col, row)) continue;
    SetFocus(i);
    ev.item = i;
    const DialogItem::Response r = Item(i).Click(col, row);
    Redraw(i);
    if (r == DialogItem::Response::Chosen) ev.kind = DialogEvent::Chosen;
    break;
  }
  return ev;
}

}  // namespace klux
