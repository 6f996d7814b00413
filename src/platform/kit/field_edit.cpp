// The edits of a text field's text and cursor, one key at a time.
#include "platform/kit/field_edit.h"

#include <algorithm>

#include "platform/keys.h"

namespace klux {

// Codes below 32, 127 and codes above 255 are refused before the filter. A lower-case ASCII letter
// missing from the filter is tried as its capital: with filter "ABC", 'b' gives 'B'.
int FilteredChar(const std::string& filter, int ch) {
  if (ch < 32 || ch > 255 || ch == 127) return 0;
  if (filter.empty() || filter.find(char(ch)) != std::string::npos) return ch;
  if (ch >= 'a' && ch <= 'z' && filter.find(char(ch - 'a' + 'A')) != std::string::npos)
    return ch - 'a' + 'A';
  return 0;
}

FieldKeyResult ApplyFieldKey(FieldState& s, const FieldRules& rules, int key) {
  // A negative maxLength counts as 0. Text over the limit is cut, and the cursor is clamped,
  // before the key is applied, so a bad state from the caller is repaired first.
  const int maxLength = std::max(0, rules.maxLength);
  if (int(s.text.size()) > maxLength) s.text.resize(size_t(maxLength));
  const int length = int(s.text.size());
  s.cursor = std::clamp(s.cursor, 0, length);
  auto moveTo = [&](int pos) {
    pos = std::clamp(pos, 0, length);
    // A move that clamps to where the cursor already is (Left at 0, End at the end) is Refused,
    // not Moved.
    if (pos == s.cursor) return FieldKeyResult::Refused;
    s.cursor = pos;
    return FieldKeyResult::Moved;
  };
  switch (key) {
    case key::Left:
      return moveTo(s.cursor - 1);
    case key::Right:
      return moveTo(s.cursor + 1);
    case key::Home:
      return moveTo(0);
    case key::End:
      return moveTo(length);
    case key::Backspace:
      if (s.cursor == 0) return FieldKeyResult::Refused;
      s.text.erase(size_t(s.cursor - 1), 1);
      --s.cursor;
      return FieldKeyResult::Edited;
    case key::Del:
      if (s.cursor >= length) return FieldKeyResult::Refused;
      s.text.erase(size_t(s.cursor), 1);
      return FieldKeyResult::Edited;
    default:
      break;
  }
  // Keys outside 32..255 that are not handled above, such as Enter, Tab, Esc, Up and Down, go back
  // to the caller.
  if (key < 32 || key > 255) return FieldKeyResult::NotMine;
  const int ch = FilteredChar(rules.filter, key);
  if (ch == 0) return FieldKeyResult::Refused;
  // Overtype inside the text replaces a character and skips the length check; at the end of the
  // text it inserts, which the limit can refuse.
  if (rules.overtype && s.cursor < length) {
    s.text[size_t(s.cursor)] = char(ch);
  } else {
    if (length >= maxLength) return FieldKeyResult::Refused;
    s.text.insert(size_t(s.cursor), 1, char(ch));
  }
  s.cursor = std::min(s.cursor + 1, int(s.text.size()));
  return FieldKeyResult::Edited;
}

// Example: width 10, scroll 0, cursor 12 gives 12 - 10 + 1 = 3, so characters 3..12 are shown. A
// cursor left of the scroll pulls the scroll back to it.
int FieldScroll(int scroll, int cursor, int width) {
  if (width <= 0) return 0;
  if (cursor < scroll) scroll = cursor;
  if (cursor >= scroll + width) scroll = cursor - width + 1;
  return std::max(0, scroll);
}

}  // namespace klux
