// Editing a field's text by key, apart from drawing so the rules are tested alone.
#pragma once
#include <string>

namespace klux {

// What a text field accepts and how typing behaves.
struct FieldRules {
  int maxLength = 0;   // characters the text may hold
  std::string filter;  // characters accepted; empty accepts any printable one
  bool overtype = false;  // typing replaces the character at the cursor
};

// The text of a field and where its cursor stands (0..length).
struct FieldState {
  std::string text;
  int cursor = 0;
};

enum class FieldKeyResult {
  NotMine,   // not an editing key: the caller decides
  Edited,    // the text changed
  Moved,     // only the cursor moved
  Refused,   // an editing key that could not act (filtered, full, at an end)
};

// The character a filter lets through for a typed one: itself, its capital
// when only the capital is accepted, or 0 when refused.
int FilteredChar(const std::string& filter, int ch);

// Applies one key (Left, Right, Home, End, Backspace, Del or a printable
// character) to a field. The text is kept within the maximum length.
FieldKeyResult ApplyFieldKey(FieldState& state, const FieldRules& rules, int key);

// First character shown of a field `width` wide so that the cursor is visible.
int FieldScroll(int scroll, int cursor, int width);

}  // namespace klux
