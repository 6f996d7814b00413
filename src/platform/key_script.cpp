// Parsing key script texts: words, key names, mouse steps, shots and repeats.
#include "platform/key_script.h"

#include <charconv>
#include <string>

#include "platform/ascii.h"
#include "platform/keys.h"

namespace klux {
namespace {

// Splits on spaces only; tabs stay inside words. Runs of spaces collapse, and leading or trailing
// spaces yield no empty words, so "  Click  3 4 " gives {"Click", "3", "4"}. The views point into
// `s`, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// The 9-character limit keeps from_chars within int range (999999999 fits). The whole text must be
// the number: "+5" and "5x" fail, while "-5" and leading zeros pass. The bounds are inclusive, and
// `out` is untouched on failure.
bool ParseInt(std::string_view s, int& out, int lo, int hi) {
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The code of a key name (upper case), or 0.
int NamedKey(const std::string& name) {
  static const struct {
    const char* name;
    int code;
  } kNames[] = {
      {"ENTER", key::Enter}, {"ESC", key::Esc},     {"TAB", key::Tab},
      {"S-TAB", key::ShiftTab}, {"BKSP", key::Backspace}, {"DEL", key::Del},
      {"INS", key::Ins},     {"HOME", key::Home},   {"END", key::End},
      {"PGUP", key::PgUp},   {"PGDN", key::PgDn},   {"UP", key::Up},
      {"DOWN", key::Down},   {"LEFT", key::Left},   {"RIGHT", key::Right},
      {"SPACE", key::Space}, {"ALT", key::AltAlone}, {"LT", '<'},
      {"CTRL-LEFT", key::CtrlLeft}, {"CTRL-RIGHT", key::CtrlRight},
      {"CTRL-UP", key::CtrlUp}, {"CTRL-DOWN", key::CtrlDown},
  };
  for (const auto& n : kNames)
    if (name == n.name) return n.code;
  // "F1" to "F10". "F11" fails the range and "F" alone is skipped, so both end in 0.
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    if (ParseInt(std::string_view(name).substr(1), n, 1, 10)) return key::Fn(n);
  }
  if (name.size() == 5 && name.compare(0, 4, "ALT-") == 0) {
    char c = name[4];
    if (int code = key::AltLetter(c)) return code;
    // After whatever key::AltLetter accepts, the digits map in order: "ALT-3" gives kExtended +
    // 122, and "ALT-0" comes after "ALT-9".
    if (c >= '1' && c <= '9') return key::kExtended + 120 + (c - '1');
    if (c == '0') return key::kExtended + 129;
  }
  // "CTRL-A" to "CTRL-Z" give 1 to 26, so "CTRL-C" is 3. "CTRL-LEFT" and the other arrows were
  // already matched by the table.
  if (name.size() == 6 && name.compare(0, 5, "CTRL-") == 0 && name[5] >= 'A' && name[5] <= 'Z')
    return name[5] - 'A' + 1;
  return 0;
}

// A key written by name or as "Char N"; returns how many words it used.
size_t ParseKeyWords(const std::vector<std::string_view>& words, size_t at, int& code,
                     std::string& error) {
  // The upper-cased copy is used only to look up names, so key names are case-insensitive.
  std::string name = AsciiUpper(words[at]);
  if (name == "CHAR") {
    if (at + 1 >= words.size() || !ParseInt(words[at + 1], code, 1, 255)) {
      error = "<Char N> needs a character code from 1 to 255";
      return 0;
    }
    return 2;
  }
  code = NamedKey(name);
  // A single character that is not a name types itself in its own case, so "<a>" is 'a'. Blanks
  // and control codes are refused, while bytes from 128 up pass as unsigned values.
  if (code == 0 && words[at].size() == 1 && static_cast<unsigned char>(words[at][0]) > ' ')
    code = static_cast<unsigned char>(words[at][0]);
  if (code == 0) {
    error = "unknown key name <" + std::string(words[at]) + ">";
    return 0;
  }
  return 1;
}

// Expects exactly the head and two coordinates from 0 to 4095. On failure `item` may hold x alone,
// and the caller discards it.
bool ParseMouse(const std::vector<std::string_view>& words, ScriptItem& item, std::string& error) {
  if (words.size() != 3 || !ParseInt(words[1], item.x, 0, 4095) ||
      !ParseInt(words[2], item.y, 0, 4095)) {
    error = "<" + std::string(words[0]) + " X Y> needs two pixel coordinates from 0 to 4095";
    return false;
  }
  return true;
}

// <Shot FILE> and <Cells FILE>: the name is the rest of the text, blanks
// inside it kept.
std::string ParseFileItem(const std::string& inner, std::string_view word, ScriptItem::Kind kind,
                          std::vector<ScriptItem>& items) {
  // `word` is the first word, so find() lands on it. The name starts at the next non-blank and
  // loses trailing blanks: "<Shot my map.png >" names "my map.png".
  const size_t from = inner.find_first_not_of(' ', inner.find(word) + word.size());
  if (from == std::string::npos) return "<" + std::string(word) + " FILE> needs a file name";
  std::string file = inner.substr(from);
  while (!file.empty() && file.back() == ' ') file.pop_back();
  items.push_back({kind});
  items.back().file = file;
  return "";
}

// <Click X Y> is a press and a release; <Press>, <Release> and <Move> one
// step each.
std::string ParseMouseItems(const std::vector<std::string_view>& words, const std::string& head,
                            std::vector<ScriptItem>& items) {
  ScriptItem item;
  std::string error;
  if (!ParseMouse(words, item, error)) return error;
  if (head == "MOVE") {
    item.kind = ScriptItem::Kind::MouseMove;
    items.push_back(item);
    return "";
  }
  // Click falls through both tests, giving a press and then a release at the same point. Press and
  // Release each give one step.
  if (head != "RELEASE") {
    item.kind = ScriptItem::Kind::MousePress;
    items.push_back(item);
  }
  if (head != "PRESS") {
    item.kind = ScriptItem::Kind::MouseRelease;
    items.push_back(item);
  }
  return "";
}

// A key by name, or <!KEY N>: a key the program polls for, N times.
std::string ParseKeyItem(std::vector<std::string_view> words, const std::string& inner,
                         std::vector<ScriptItem>& items) {
  bool poll = false;
  // Both "<!Enter 3>" and "<! Enter 3>" work. `words` is a copy, so removing the '!' does not
  // touch the caller's list.
  if (words[0][0] == '!') {
    poll = true;
    words[0].remove_prefix(1);
    if (words[0].empty()) words.erase(words.begin());
    if (words.empty()) return "'<!' needs a key name";
  }
  int code = 0;
  std::string error;
  size_t used = ParseKeyWords(words, 0, code, error);
  if (used == 0) return error;
  ScriptItem item{poll ? ScriptItem::Kind::PollKey : ScriptItem::Kind::Key, code};
  // A repeat count is read only for polled keys. For a plain key an extra word, as in "<Enter 3>",
  // is reported as unexpected text.
  if (poll && used < words.size()) {
    if (!ParseInt(words[used], item.pollCount, 1, 1000000)) return "the poll count of <!KEY N> must be a number from 1";
    ++used;
  }
  if (used != words.size()) return "unexpected text in <" + inner + ">";
  items.push_back(item);
  return "";
}

// What stands between '<' and '>': its items appended, or what is wrong
// with it.
std::string ParseBracketed(const std::string& inner, std::vector<ScriptItem>& items) {
  const std::vector<std::string_view> words = SplitWords(inner);
  if (words.empty()) return "empty name '<>'";
  // Commands are checked before key names, so SHOT, CELLS, QUIT and the mouse words can never be
  // read as keys.
  const std::string head = AsciiUpper(words[0]);
  if (head == "SHOT") return ParseFileItem(inner, words[0], ScriptItem::Kind::Shot, items);
  if (head == "CELLS") return ParseFileItem(inner, words[0], ScriptItem::Kind::Cells, items);
  if (head == "QUIT") {
    if (words.size() != 1) return "<Quit> takes nothing more";
    items.push_back({ScriptItem::Kind::Quit});
    return "";
  }
  if (head == "CLICK" || head == "PRESS" || head == "RELEASE" || head == "MOVE")
    return ParseMouseItems(words, head, items);
  if (head == "WHEEL") {
    ScriptItem item{ScriptItem::Kind::MouseWheel};
    if (words.size() != 2) return "<Wheel N> needs one number of notches";
    // The notch count is stored in the key field, from -100 to 100, with 0 refused below.
    if (!ParseInt(words[1], item.key, -100, 100)) return "<" + inner + ">: N must be from -100 to 100";
    if (item.key == 0) return "<" + inner + ">: N must not be 0";
    items.push_back(item);
    return "";
  }
  return ParseKeyItem(words, inner, items);
}

}  // namespace

// Characters outside brackets become Key items of their unsigned byte value, including a lone '>'.
// A literal '<' must be written <lt>. On any error the items are cleared, and the message gives
// the 1-based position of the offending character or '<'.
KeyScript ParseKeyScript(std::string_view text, bool ignoreLineEnds) {
  KeyScript script;
  auto fail = [&](size_t pos, const std::string& msg) {
    script.items.clear();
    script.error = "key script, character " + std::to_string(pos + 1) + ": " + msg;
    return script;
  };
  auto isLineEnd = [](char ch) { return ch == '\n' || ch == '\r'; };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Line ends are skipped both outside and inside brackets, so a bracket may span lines. Without
    // this flag, CR and LF type codes 13 and 10.
    if (ignoreLineEnds && isLineEnd(c)) {
      ++i;
      continue;
    }
    if (c != '<') {
      // Character codes run from 1, as <Char N> says: a NUL is no key.
      if (c == '\0') return fail(i, "a NUL character is no key (character codes run from 1 to 255)");
      script.items.push_back({ScriptItem::Kind::Key, static_cast<unsigned char>(c)});
      ++i;
      continue;
    }
    // The bracket ends at the first '>', with no nesting: "<Shot a>b.png>" names "a", and "b.png>"
    // then types as keys.
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return fail(i, "'<' without a closing '>'");
    std::string inner(text.substr(i + 1, close - i - 1));
    if (ignoreLineEnds) std::erase_if(inner, isLineEnd);
    if (const std::string error = ParseBracketed(inner, script.items); !error.empty()) return fail(i, error);
    i = close + 1;
  }
  return script;
}

}  // namespace klux
