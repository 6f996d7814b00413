// The list box's rows, scrolling, check marks and keys.
#include "platform/kit/list_box.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit_layout.h"
#include "platform/kit/window_kit.h"

namespace klux {

// The first byte of each text is a flag that is compared with 1, and the rest becomes the row
// text. An empty text gives an empty row with both flags false, and the last flag is always false.
std::vector<ListRow> RowsFromFlaggedTexts(const std::vector<std::string>& texts) {
  std::vector<ListRow> rows;
  rows.reserve(texts.size());
  for (const std::string& t : texts) {
    if (t.empty()) {
      rows.push_back({"", false, false});
      continue;
    }
    rows.push_back({t.substr(1), t[0] == 1, false});
  }
  return rows;
}

ListBox::ListBox(int col, int row, int width, int visibleRows, std::vector<ListRow> rows, int current,
                 CheckMarks marks)
    : col_(col), row_(row), width_(std::max(0, width)), visible_(std::max(1, visibleRows)), marks_(marks) {
  SetRows(std::move(rows), current);
}

void ListBox::SetRows(std::vector<ListRow> rows, int current) {
  rows_ = std::move(rows);
  // Both are reset before SetCurrent, so the scroll of the old rows does not carry over; the new
  // rows scroll from the top to reach `current`.
  top_ = 0;
  current_ = 0;
  SetCurrent(current);
}

// The search first goes in `direction` from the clamped row, then the other way. Example: with 5
// rows and only row 1 choosable, NearestChoosable(3, 1) tries 3 and 4, then 3, 2 and 1, and gives
// 1. An empty list gives 0.
int ListBox::NearestChoosable(int row, int direction) const {
  const int n = Count();
  if (n == 0) return 0;
  row = std::clamp(row, 0, n - 1);
  for (int r = row; r >= 0 && r < n; r += direction)
    if (rows_[size_t(r)].choosable) return r;
  for (int r = row; r >= 0 && r < n; r -= direction)
    if (rows_[size_t(r)].choosable) return r;
  return row;  // nothing can be chosen: the highlight still has a place
}

void ListBox::SetCurrent(int row) {
  // A row that cannot be chosen moves the current row to the next choosable one below it, or above
  // it when there is none below.
  current_ = NearestChoosable(row, 1);
  top_ = ScrolledTop(top_, current_, visible_, Count());
}

void ListBox::SetText(int row, std::string text) {
  if (row >= 0 && row < Count()) rows_[size_t(row)].text = std::move(text);
}

bool ListBox::Checked(int row) const {
  if (row < 0 || row >= Count()) return false;
  const std::string& t = rows_[size_t(row)].text;
  // A row counts as checked only when its first character is the check character.
  return !t.empty() && uint8_t(t[0]) == marks_.checkChar;
}

void ListBox::SetChecked(int row, bool checked) {
  if (row < 0 || row >= Count()) return;
  std::string& t = rows_[size_t(row)].text;
  // An empty row gets a space, so the mark has a character to take.
  if (t.empty()) t = " ";
  t[0] = char(checked ? marks_.checkChar : marks_.clearChar);
}

void ListBox::CheckOnly(int row) {
  // Only checkable rows with text are changed. A row number that matches no row clears every mark.
  for (int r = 0; r < Count(); ++r)
    if (rows_[size_t(r)].checkable && !rows_[size_t(r)].text.empty()) SetChecked(r, r == row);
}

void ListBox::Draw(Window& window, const ItemColors& colors, bool focused) {
  for (int i = 0; i < visible_; ++i) {
    const int r = top_ + i;
    std::string line = r < Count() ? rows_[size_t(r)].text : std::string();
    // The resize both pads short texts and cuts long ones to the box width. Rows past the end are
    // drawn as blank lines.
    line.resize(size_t(width_), ' ');
    uint8_t attr = colors.normal;
    // Only a choosable current row is highlighted, in the focus colour while the box has the focus
    // and in the current colour otherwise.
    if (r == current_ && r < Count() && rows_[size_t(r)].choosable) attr = focused ? colors.focus : colors.current;
    window.Print(col_, row_ + i, line, attr);
  }
}

DialogItem::Response ListBox::MoveTo(int row) {
  const int before = current_;
  SetCurrent(row);
  // The answer is Ignored when SetCurrent lands back on the same row.
  return current_ == before ? Response::Ignored : Response::Used;
}

DialogItem::Response ListBox::Choose(int key, bool toggle) {
  // A toggle needs marks enabled and a checkable row with text; the row is chosen even when it
  // cannot toggle. The key is kept as lastChoiceKey_.
  if (Count() == 0 || !rows_[size_t(current_)].choosable) return Response::Ignored;
  const ListRow& row = rows_[size_t(current_)];
  if (toggle && marks_.enabled && row.checkable && !row.text.empty()) SetChecked(current_, !Checked(current_));
  lastChoiceKey_ = key;
  return Response::Chosen;
}

DialogItem::Response ListBox::Key(int key) {
  const int n = Count();
  if (n == 0) return Response::Ignored;
  switch (key) {
    case key::Up: {
      // Up and Down step over rows that cannot be chosen, and they are Ignored when no choosable
      // row lies that way.
      for (int r = current_ - 1; r >= 0; --r)
        if (rows_[size_t(r)].choosable) return MoveTo(r);
      return Response::Ignored;
    }
    case key::Down: {
      for (int r = current_ + 1; r < n; ++r)
        if (rows_[size_t(r)].choosable) return MoveTo(r);
      return Response::Ignored;
    }
    case key::PgUp: {
      // Example: with visible 5 and current 7, the target is 2. The nearest choosable row at or
      // after 2 is taken when it lies above 7; otherwise the search runs upward from 2.
      const int target = std::max(0, current_ - visible_);
      const Response moved = MoveTo(NearestChoosable(target, 1) < current_ ? NearestChoosable(target, 1)
                                                                             : NearestChoosable(target, -1));
      // The top also moves back a page and is then adjusted so the current row stays in view.
      top_ = ScrolledTop(std::max(0, top_ - visible_), current_, visible_, n);
      return moved;
    }
    case key::PgDn: {
      const int target = std::min(n - 1, current_ + visible_);
      const Response moved = MoveTo(NearestChoosable(target, -1) > current_ ? NearestChoosable(target, -1)
                                                                              : NearestChoosable(target, 1));
      // The page-down top is capped at count - visible before it is adjusted.
      top_ = ScrolledTop(std::min(std::max(0, n - visible_), top_ + visible_), current_, visible_, n);
      return moved;
    }
    case key::Home:
      return MoveTo(NearestChoosable(0, 1));
    case key::End:
      return MoveTo(NearestChoosable(n - 1, -1));
    case key::Enter:
      return Choose(key, marks_.toggleOnEnter);
    case key::Space:
      // SPACE is a key only for boxes with marks that toggle on SPACE; otherwise it passes back as
      // Ignored.
      if (!marks_.enabled || !marks_.toggleOnSpace) return Response::Ignored;
      return Choose(key, true);
    default:
      return Response::Ignored;
  }
}

bool ListBox::Hit(int col, int row) const {
  return col >= col_ && col < col_ + width_ && row >= row_ && row < row_ + visible_;
}

DialogItem::Response ListBox::Click(int col, int row) {
  // The clicked visible row is turned into a list row by adding the scroll.
  const int r = top_ + (row - row_);
  if (r < 0 || r >= Count() || !rows_[size_t(r)].choosable) return Response::Ignored;
  // A click on the mark itself toggles it, as SPACE would.
  if (col == col_ && marks_.enabled && marks_.toggleOnSpace && rows_[size_t(r)].checkable) {
    MoveTo(r);
    return Choose(key::Space, true);
  }
  // A click on another row only moves to it; a click on the current row chooses it with key 0.
  if (r != current_) return MoveTo(r);
  return Choose(0, marks_.toggleOnEnter);
}

}  // namespace klux
