// Typing in a parameter sub-field.
#include "graticule/sub_field_item.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace klux {
namespace {

// Each case sizes the field to its start text, or to two columns when that is empty, and gives
// only the start "N" the letter set "NS". Every key must report Used, even one the field refuses,
// such as 'x' or 'e'.
TEST(SubFieldItem, TypingStaysInsideTheColumns) {
  struct Case {
    const char* start;
    std::vector<int> keys;
    const char* text;
    int cursor;
  } cases[] = {
      {"80", {'9', '1'}, "91", 1},             // the cursor stays on the last column
      {"80", {'9', '1', '5'}, "95", 1},        // and further digits overwrite it
      {"080", {'1', '2', '3', '4'}, "124", 2},
      {"80", {'x', 'N'}, "80", 0},             // digits only
      {"80", {key::End, '7'}, "87", 1},
      {"80", {key::Del, key::Del}, "", 0},
      {"", {'4', '5', '6'}, "46", 1},
      {"N", {'s'}, "S", 0},                    // the letter's capital
      {"N", {'e'}, "N", 0},
  };
  for (const Case& c : cases) {
    const std::string start = c.start;
    const bool letter = start == "N";
    // For the empty start this gives width 2, so 4, 5, 6 ends as "46" with the cursor at 1: the 4
    // lands at column 0, the 5 at column 1, and the 6 overwrites it.
    const int width = start.empty() ? 2 : int(start.size());
    SubFieldItem f(0, 0, start, FieldRules{width, letter ? "NS" : "0123456789"});
    for (int k : c.keys) EXPECT_EQ(f.Key(k), DialogItem::Response::Used) << c.start;
    EXPECT_EQ(f.Text(), c.text) << c.start;
    EXPECT_EQ(f.Cursor(), c.cursor) << c.start;
  }
}

// ENTER chooses the field, while Tab and Esc come back Ignored for the caller. Hit covers columns
// 43 and 44 of the width-2 field at 43, and a click at 44 puts the cursor on column 1.
TEST(SubFieldItem, EnterChoosesAndOtherKeysPassOn) {
  SubFieldItem f(43, 7, "80", FieldRules{2, "0123456789"});
  EXPECT_EQ(f.Key(key::Enter), DialogItem::Response::Chosen);
  EXPECT_EQ(f.Key(key::Tab), DialogItem::Response::Ignored);
  EXPECT_EQ(f.Key(key::Esc), DialogItem::Response::Ignored);
  EXPECT_TRUE(f.Hit(44, 7));
  EXPECT_FALSE(f.Hit(45, 7));
  EXPECT_EQ(f.Click(44, 7), DialogItem::Response::Used);
  EXPECT_EQ(f.Cursor(), 1);
  // SetText cuts the text to the width and puts the cursor back at 0.
  f.SetText("123");  // longer than the field
  EXPECT_EQ(f.Text(), "12");
  EXPECT_EQ(f.Cursor(), 0);
}

}  // namespace
}  // namespace klux
