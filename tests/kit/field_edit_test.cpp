// The text field's edits by key, its filter and its scrolling.
#include "platform/kit/field_edit.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace klux {
namespace {

// Rules give the maximum length, the character filter and whether typing overtypes. Each case
// applies one key to a text and cursor, then checks the result kind and the state after it.
TEST(FieldEdit, KeysOnText) {
  // Insert mode, up to six characters, any printable character.
  const FieldRules insert{6, "", false};
  // Overtyping at most two digits, so typing at column 1 of "80" replaces the 0 and leaves the
  // cursor at 2.
  const FieldRules over{2, "0123456789", true};
  // Inserting digits and '.', up to four.
  const FieldRules digits{4, "0123456789.", false};
  struct Case {
    const char* name;
    FieldRules rules;
    const char* text;
    int cursor, key;
    FieldKeyResult result;
    const char* textAfter;
    int cursorAfter;
  } cases[] = {
      {"insert", insert, "abc", 1, 'X', FieldKeyResult::Edited, "aXbc", 2},
      {"insert at end", insert, "abc", 3, 'd', FieldKeyResult::Edited, "abcd", 4},
      {"insert when full", insert, "abcdef", 2, 'x', FieldKeyResult::Refused, "abcdef", 2},
      {"overtype", over, "80", 0, '9', FieldKeyResult::Edited, "90", 1},
      {"overtype last", over, "80", 1, '5', FieldKeyResult::Edited, "85", 2},
      {"overtype full at end", over, "85", 2, '1', FieldKeyResult::Refused, "85", 2},
      {"overtype short text appends", over, "8", 1, '5', FieldKeyResult::Edited, "85", 2},
      {"filtered out", digits, "12", 2, 'a', FieldKeyResult::Refused, "12", 2},
      {"filter passes", digits, "12", 2, '.', FieldKeyResult::Edited, "12.", 3},
      {"backspace", insert, "abc", 2, key::Backspace, FieldKeyResult::Edited, "ac", 1},
      {"backspace at start", insert, "abc", 0, key::Backspace, FieldKeyResult::Refused, "abc", 0},
      {"delete", insert, "abc", 0, key::Del, FieldKeyResult::Edited, "bc", 0},
      {"delete at end", insert, "abc", 3, key::Del, FieldKeyResult::Refused, "abc", 3},
      {"left", insert, "abc", 2, key::Left, FieldKeyResult::Moved, "abc", 1},
      {"left at start", insert, "abc", 0, key::Left, FieldKeyResult::Refused, "abc", 0},
      {"right at end", insert, "abc", 3, key::Right, FieldKeyResult::Refused, "abc", 3},
      {"home", insert, "abc", 2, key::Home, FieldKeyResult::Moved, "abc", 0},
      {"end", insert, "abc", 0, key::End, FieldKeyResult::Moved, "abc", 3},
      {"enter is the caller's", insert, "abc", 1, key::Enter, FieldKeyResult::NotMine, "abc", 1},
      {"tab is the caller's", insert, "abc", 1, key::Tab, FieldKeyResult::NotMine, "abc", 1},
      {"up is the caller's", insert, "abc", 1, key::Up, FieldKeyResult::NotMine, "abc", 1},
      {"escape is the caller's", insert, "abc", 1, key::Esc, FieldKeyResult::NotMine, "abc", 1},
      {"cursor beyond the text", insert, "abc", 9, key::Backspace, FieldKeyResult::Edited, "ab", 2},
      {"text beyond the maximum", over, "12345", 0, key::End, FieldKeyResult::Moved, "12", 2},
      {"negative cursor", insert, "abc", -4, 'z', FieldKeyResult::Edited, "zabc", 1},
  };
  // The last cases show the state is put in range first. Cursor 9 on "abc" acts as 3, so Backspace
  // removes 'c'. Cursor -4 acts as 0, and "12345" is cut to "12" under the two-character maximum.
  for (const Case& c : cases) {
    FieldState s{c.text, c.cursor};
    EXPECT_EQ(ApplyFieldKey(s, c.rules, c.key), c.result) << c.name;
    EXPECT_EQ(s.text, c.textAfter) << c.name;
    EXPECT_EQ(s.cursor, c.cursorAfter) << c.name;
  }
}

// A small letter is taken when the filter holds its capital, and the capital is returned. An empty
// filter takes any printable character up to 255, such as 248, and refuses 7, 127 and 300.
TEST(FieldEdit, FilterTakesCapitalsForSmallLetters) {
  const std::string names = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()@#$%^&!-_'~.:\\";
  EXPECT_EQ(FilteredChar(names, 'c'), 'C');
  EXPECT_EQ(FilteredChar(names, 'C'), 'C');
  EXPECT_EQ(FilteredChar(names, '\\'), '\\');
  EXPECT_EQ(FilteredChar(names, ' '), 0);
  EXPECT_EQ(FilteredChar(names, '*'), 0);
  EXPECT_EQ(FilteredChar("abc", 'A'), 0);  // capitals are not made small
  EXPECT_EQ(FilteredChar("", 248), 248);   // no filter: any printable character
  EXPECT_EQ(FilteredChar("", 7), 0);
  EXPECT_EQ(FilteredChar("", 127), 0);
  EXPECT_EQ(FilteredChar("", 300), 0);
}

// FieldScroll keeps scroll when the cursor is in view: scroll 4 with cursor 8 in 10 columns stays
// 4. A cursor at or past the right edge gives cursor-width+1, e.g. 25-10+1 = 16. A cursor left of
// the view moves scroll to the cursor, and width 0 gives 0.
TEST(FieldEdit, ScrollKeepsTheCursorInView) {
  struct Case {
    int scroll, cursor, width, expect;
  } cases[] = {{0, 3, 10, 0}, {0, 10, 10, 1}, {0, 25, 10, 16}, {16, 5, 10, 5}, {4, 8, 10, 4}, {3, 0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FieldScroll(c.scroll, c.cursor, c.width), c.expect) << c.cursor;
}

}  // namespace
}  // namespace klux
