#pragma once
// Reading text out of the rows of a cell dump, which are UTF-8: positions
// and lengths count characters, not bytes.
#include <string>

namespace klux::testing {

// `length` characters of a row from 0-based column `col`.
inline std::string CellText(const std::string& row, int col, int length) {
  std::string out;
  int index = 0;
  for (size_t i = 0; i < row.size();) {
    size_t n = 1;
    const unsigned char b = static_cast<unsigned char>(row[i]);
    if (b >= 0xF0) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    if (index >= col && index < col + length) out += row.substr(i, n);
    ++index;
    i += n;
  }
  return out;
}

// Column of the character at byte offset `at` of a row.
inline int ColumnAt(const std::string& row, size_t at) {
  int col = 0;
  for (size_t i = 0; i < at && i < row.size(); ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
  return col;
}

// Column of the first `text` in a row, -1 if none.
inline int ColumnOf(const std::string& row, const std::string& text) {
  const size_t at = row.find(text);
  return at == std::string::npos ? -1 : ColumnAt(row, at);
}

// Column of the last `text` in a row, -1 if none.
inline int LastColumnOf(const std::string& row, const std::string& text) {
  const size_t at = row.rfind(text);
  return at == std::string::npos ? -1 : ColumnAt(row, at);
}

}  // namespace klux::testing
