// Parsing key script texts: words, key names, mouse steps, shots and repeats.
#include "platform/key_script.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii.h"
#include "platform/keys.h"

namespace klux {
namespace {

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
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    if (ParseInt(std::string_view(name).substr(1), n, 1, 10)) return key::Fn(n);
  }
  if (name.size() == 5 && name.compare(0, 4, "ALT-") == 0) {
    char c = name[4];
    if (int code = key::AltLetter(c)) return code;
    if (c >= '1' && c <= '9') return key::kExtended + 120 + (c - '1');
    if (c == '0') return key::kExtended + 129;
  }
  if (name.size() == 6 && name.compare(0, 5, "CTRL-") == 0 && name[5] >= 'A' && name[5] <= 'Z')
    return name[5] - 'A' + 1;
  return 0;
}

// A key written by name or as "Char N"; returns how many words it used.
size_t ParseKeyWords(const std::vector<std::string_view>& words, size_t at, int& code,
                     std::string& error) {
  std::string name = AsciiUpper(words[at]);
  if (name == "CHAR") {
    if (at + 1 >= words.size() || !ParseInt(words[at + 1], code, 1, 255)) {
      error = "<Char N> needs a character code from 1 to 255";
      return 0;
    }
    return 2;
  }
  code = NamedKey(name);
  if (code == 0 && words[at].size() == 1 && static_cast<unsigned char>(words[at][0]) > ' ')
    code = static_cast<unsigned char>(words[at][0]);
  if (code == 0) {
    error = "unknown key name <" + std::string(words[at]) + ">";
    return 0;
  }
  return 1;
}

bool ParseMouse(const std::vector<std::string_view>& words, ScriptItem& item, std::string& error) {
  if (words.size() != 3 || !ParseInt(words[1], item.x, 0, 4095) ||
      !ParseInt(words[2], item.y, 0, 4095)) {
    error = "<" + std::string(words[0]) + " X Y> needs two pixel coordinates from 0 to 4095";
    return false;
  }
  return true;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text, bool ignoreLineEnds) {
  KeyScript script;
  auto fail = [&](size_t pos, const std::string& msg) {
    script.items.clear();
    script.error = "key script, character " + std::to_string(pos + 1) + ": " + msg;
    return script;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (ignoreLineEnds && (c == '\n' || c == '\r')) {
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
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return fail(i, "'<' without a closing '>'");
    std::string_view body = text.substr(i + 1, close - i - 1);
    std::string inner(body);
    if (ignoreLineEnds)
      inner.erase(std::remove_if(inner.begin(), inner.end(),
                                 [](char ch) { return ch == '\n' || ch == '\r'; }),
                  inner.end());
    const size_t start = i;
    i = close + 1;
    auto words = SplitWords(inner);
    if (words.empty()) return fail(start, "empty name '<>'");
    std::string head = AsciiUpper(words[0]);
    std::string error;

    if (head == "SHOT" || head == "CELLS") {
      size_t from = inner.find_first_not_of(' ', inner.find(words[0]) + words[0].size());
      if (from == std::string::npos) return fail(start, "<" + std::string(words[0]) + " FILE> needs a file name");
      std::string file = inner.substr(from);
      while (!file.empty() && file.back() == ' ') file.pop_back();
      script.items.push_back({head == "SHOT" ? ScriptItem::Kind::Shot : ScriptItem::Kind::Cells});
      script.items.back().file = file;
      continue;
    }
    if (head == "QUIT") {
      if (words.size() != 1) return fail(start, "<Quit> takes nothing more");
      script.items.push_back({ScriptItem::Kind::Quit});
      continue;
    }
    if (head == "CLICK" || head == "PRESS" || head == "RELEASE" || head == "MOVE") {
      ScriptItem item;
      if (!ParseMouse(words, item, error)) return fail(start, error);
      if (head == "MOVE") {
        item.kind = ScriptItem::Kind::MouseMove;
        script.items.push_back(item);
      } else {
        if (head != "RELEASE") {
          item.kind = ScriptItem::Kind::MousePress;
          script.items.push_back(item);
        }
        if (head != "PRESS") {
          item.kind = ScriptItem::Kind::MouseRelease;
          script.items.push_back(item);
        }
      }
      continue;
    }

    if (head == "WHEEL") {
      ScriptItem item{ScriptItem::Kind::MouseWheel};
      if (words.size() != 2 || !ParseInt(words[1], item.key, -100, 100) || item.key == 0)
        return fail(start, "<Wheel N> needs a number of notches from -100 to 100, not 0");
      script.items.push_back(item);
      continue;
    }

    bool poll = false;
    if (words[0][0] == '!') {
      poll = true;
      words[0].remove_prefix(1);
      if (words[0].empty()) words.erase(words.begin());
      if (words.empty()) return fail(start, "'<!' needs a key name");
    }
    int code = 0;
    size_t used = ParseKeyWords(words, 0, code, error);
    if (used == 0) return fail(start, error);
    ScriptItem item{poll ? ScriptItem::Kind::PollKey : ScriptItem::Kind::Key, code};
    if (poll && used < words.size()) {
      if (!ParseInt(words[used], item.pollCount, 1, 1000000))
        return fail(start, "the poll count of <!KEY N> must be a number from 1");
      ++used;
    }
    if (used != words.size()) return fail(start, "unexpected text in <" + inner + ">");
    script.items.push_back(item);
  }
  return script;
}

}  // namespace klux
