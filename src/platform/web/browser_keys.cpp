// The page's key events translated to key codes, with the Alt and keypad rules.
#include "platform/web/browser_keys.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace klux {

namespace {

bool IsLeftAlt(const BrowserKey& k) {
  // Right Alt is Alt only where the layout has no AltGr.
  return k.code == "AltLeft" || (k.code == "AltRight" && k.key != "AltGraph");
}

// "Numpad0".."Numpad9" as 0..9, else -1.
int KeypadDigit(const std::string& code) {
  if (code.size() == 7 && code.compare(0, 6, "Numpad") == 0 && code[6] >= '0' && code[6] <= '9')
    return code[6] - '0';
  return -1;
}

// "KeyA".."KeyZ" as 'A'..'Z', else 0.
char LetterKey(const std::string& code) {
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  return 0;
}

// The key of a named, non-character key; 0 for the rest.
int NamedKey(const BrowserKey& k) {
  struct Entry {
    const char* name;
    int code;
  };
  static const Entry kNamed[] = {
      {"Enter", key::Enter},   {"Escape", key::Esc},    {"Backspace", key::Backspace},
      {"ArrowUp", key::Up},    {"ArrowDown", key::Down}, {"ArrowLeft", key::Left},
      {"ArrowRight", key::Right}, {"Home", key::Home},  {"End", key::End},
      {"PageUp", key::PgUp},   {"PageDown", key::PgDn}, {"Insert", key::Ins},
      {"Delete", key::Del},
  };
  if (k.key == "Tab") return k.shift ? key::ShiftTab : key::Tab;
  for (const Entry& e : kNamed)
    if (k.key == e.name) return e.code;
  if (k.key.size() >= 2 && k.key.size() <= 3 && k.key[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < k.key.size(); ++i) {
      if (k.key[i] < '0' || k.key[i] > '9') return 0;
      n = n * 10 + (k.key[i] - '0');
    }
    if (n >= 1 && n <= 10) return key::Fn(n);
  }
  return 0;
}

// Ctrl with an arrow key turns the drawn map; other keys keep their code.
int CtrlArrow(int code) {
  switch (code) {
    case key::Left: return key::CtrlLeft;
    case key::Right: return key::CtrlRight;
    case key::Up: return key::CtrlUp;
    case key::Down: return key::CtrlDown;
    default: return code;
  }
}

// The keys the program reads that the browser also has a use for; every
// other function key and Ctrl+letter is the browser's (F5, Ctrl+R, Ctrl+L,
// Ctrl+W, ...). Ctrl+T (the indicatrices) reaches the page only where the
// browser lets it (a Mac's, whose new tab is Cmd+T); elsewhere the page's
// button sends it.
bool ProgramReadsFunctionKey(int code) { return code == key::F1; }  // prints the parameter report
bool ProgramReadsCtrlLetter(char letter) {
  return letter == 'S'      // saves the design as a picture
         || letter == 'T'   // shows the indicatrices
         || letter == 'F'   // the FILLS window
         || letter == 'P';  // MORE PROJECTIONS (which on the page says why it has none)
}

// The one Unicode character `s` holds in UTF-8, or 0 when it is more or less.
char32_t SingleCharacter(const std::string& s) {
  if (s.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  char32_t u = p[0];
  size_t extra = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
  if (u >= 0x80 && u < 0xC0) return 0;
  if (s.size() != extra + 1) return 0;
  if (extra) u &= (0x3F >> extra);
  for (size_t i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    u = (u << 6) | (p[i] & 0x3F);
  }
  return u;
}

}  // namespace

int Cp437CodeOf(char32_t u) {
  if (u >= 32 && u < 127) return int(u);
  if (u < 128) return 0;
  for (int c = 128; c < 256; ++c)
    if (kCp437Unicode[c] == u) return c;
  return 0;
}

BrowserKeyboard::Result BrowserKeyboard::Down(const BrowserKey& k) {
  Result r;
  if (IsLeftAlt(k)) {
    if (!k.repeat) {
      altDown_ = true;
      altAlone_ = true;
      altDigits_ = -1;
    }
    r.handled = true;
    return r;
  }
  altAlone_ = false;
  const bool alt = (k.alt || altDown_) && !k.altGraph;
  if (alt) {
    if (int d = KeypadDigit(k.code); d >= 0) {
      altDigits_ = (std::max(altDigits_, 0) * 10 + d) % 1000;
      r.handled = true;
      return r;
    }
  }
  if (int named = NamedKey(k)) {
    if (named >= key::F1 && named <= key::F10 && !ProgramReadsFunctionKey(named)) return r;
    if (k.ctrl && !k.alt) named = CtrlArrow(named);
    r.keys.push_back(named);
    r.handled = true;
    return r;
  }
  if (char letter = LetterKey(k.code); letter && !k.altGraph) {
    if (alt && !k.ctrl) {
      r.keys.push_back(key::AltLetter(letter));
      r.handled = true;
      return r;
    }
    if (k.ctrl && !k.alt) {
      if (!ProgramReadsCtrlLetter(letter)) return r;
      r.keys.push_back(letter - 'A' + 1);
      r.handled = true;
      return r;
    }
  }
  // Alt with a digit or anything else means nothing to the program: the
  // browser's (Alt+Left goes back, Alt+1 picks a tab).
  if (alt && !k.ctrl) return r;
  // Typed text; Ctrl with Alt is how some systems report AltGr.
  if (k.ctrl && !k.alt) return r;
  if (char32_t u = SingleCharacter(k.key)) {
    if (int c = Cp437CodeOf(u)) r.keys.push_back(c);
    r.handled = true;
  }
  return r;
}

BrowserKeyboard::Result BrowserKeyboard::Up(const BrowserKey& k) {
  Result r;
  if (!IsLeftAlt(k)) return r;
  if (altDown_) {
    if (altDigits_ >= 0)
      r.keys.push_back(altDigits_ % 256);
    else if (altAlone_)
      r.keys.push_back(key::AltAlone);
  }
  Blur();
  r.handled = true;
  return r;
}

void BrowserKeyboard::Blur() {
  altDown_ = altAlone_ = false;
  altDigits_ = -1;
}

}  // namespace klux
