#pragma once
// Reading the parameter dialogs and their message windows out of a cell dump
// of the default VGA screen (the 25-row layout starts 4 rows down).
#include <string>
#include <vector>

#include "session.h"
#include "support/cell_text.h"

namespace klux::testing {

struct DumpedScreen {
  std::vector<std::string> rows;

  // Inside the parameter window (frame at screen column 12, row 4 + 4).
  std::string Inner(int col, int row, int length) const {
    const size_t r = size_t(8 + row);
    return r < rows.size() ? CellText(rows[r], 12 + col, length) : std::string();
  }
  // Whether a row of the screen (0-based) holds the text.
  bool RowHas(int row, const std::string& text) const {
    return row >= 0 && size_t(row) < rows.size() && rows[size_t(row)].find(text) != std::string::npos;
  }
  bool Has(const std::string& text) const {
    for (size_t r = 0; r < rows.size(); ++r)
      if (RowHas(int(r), text)) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const auto& r : rows) all += r + "\n";
    return all;
  }
};

// Runs the program on the keys and dumps the cells at their end.
inline DumpedScreen ScreenAfter(const std::string& keys) {
  Session s;
  s.RunKeys(keys + "<Cells c.txt>");
  return {s.CellRows("c.txt")};
}

}  // namespace klux::testing
