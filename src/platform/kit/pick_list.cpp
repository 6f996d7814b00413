// The pick list as a one-list dialog.
#include "platform/kit/pick_list.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"

namespace klux {

// Every row can be chosen but none carries a mark. The visible count is the number of lines that
// fit below `row` in the window, at least 1; for example, 30 lines, 20 inner rows and row 2 give
// 18. `initial` is 1-based and the list is 0-based, hence the - 1 here and the + 1 on return. Esc
// by key or a click outside ends the wait with `escaped` set.
PickResult PickList(Window& window, int col, int row, int width, const std::vector<std::string>& lines,
                    int initial, const ItemColors& colors) {
  std::vector<ListRow> rows;
  for (const std::string& l : lines) rows.push_back({l, true, false});
  const int visible = std::max(1, std::min(int(rows.size()), window.InnerRows() - row));
  Dialog dialog(window, colors);
  ListBox& list = dialog.AddListBox(col, row, width, visible, std::move(rows), initial - 1);
  for (;;) {
    const DialogEvent ev = dialog.Wait();
    if (ev.kind == DialogEvent::Chosen) return {list.Current() + 1, false};
    if ((!ev.click && ev.key == key::Esc) || ev.ClickedOutside()) return {list.Current() + 1, true};
  }
}

}  // namespace klux
