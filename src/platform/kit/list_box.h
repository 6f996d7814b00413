// The list box of the dialogs: rows, highlight, check marks and scrolling.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/dialog_item.h"

namespace klux {

// One row of a list box. Rows that cannot be chosen (separators, headings)
// are shown but the highlight passes over them; rows that are not
// checkable keep their first character when toggled at.
struct ListRow {
  std::string text;
  bool choosable = true;
  bool checkable = true;
};

// Rows from texts whose first character says whether the row can be chosen:
// 1 for yes, 0 for a row that is only shown; that character is not shown.
std::vector<ListRow> RowsFromFlaggedTexts(const std::vector<std::string>& texts);

// Check marks and which keys toggle them. The mark is a row's first
// character: `checkChar` when checked, `clearChar` when not.
struct CheckMarks {
  bool enabled = false;
  uint8_t checkChar = 251;
  uint8_t clearChar = ' ';
  bool toggleOnSpace = true;
  bool toggleOnEnter = true;
};

// A list box: `visibleRows` rows of `width` columns at an inner window
// position, scrolling to keep the current row in view. Up, Down, PgUp, PgDn,
// Home and End move over the rows that can be chosen; ENTER chooses the
// current row (toggling its mark where asked), SPACE toggles a mark; a
// click moves to a row, a click on the current row chooses it, and where
// SPACE toggles, a click on a row's mark column toggles it as SPACE does.
// Rows are numbered from 0.
class ListBox : public DialogItem {
 public:
  ListBox(int col, int row, int width, int visibleRows, std::vector<ListRow> rows, int current = 0,
          CheckMarks marks = {});

  int Count() const { return int(rows_.size()); }
  int Current() const { return current_; }
  void SetCurrent(int row);  // to the nearest row that can be chosen
  int Top() const { return top_; }
  const ListRow& Row(int row) const { return rows_.at(size_t(row)); }
  void SetText(int row, std::string text);
  void SetRows(std::vector<ListRow> rows, int current);
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // Checks one row and clears every other checkable row.
  void CheckOnly(int row);
  // The key or click that chose the row last (ENTER, SPACE, or 0 for a click).
  int LastChoiceKey() const { return lastChoiceKey_; }

  void Draw(Window& window, const ItemColors& colors, bool focused) override;
  Response Key(int key) override;
  bool Hit(int col, int row) const override;
  Response Click(int col, int row) override;

 private:
  int NearestChoosable(int row, int direction) const;
  Response MoveTo(int row);
  Response Choose(int key, bool toggle);

  int col_, row_, width_, visible_;
  std::vector<ListRow> rows_;
  int current_ = 0, top_ = 0;
  CheckMarks marks_;
  int lastChoiceKey_ = 0;
};

}  // namespace klux
