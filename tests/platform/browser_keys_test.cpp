// The page's keyboard events as the program's key codes, with the window's
// Alt rules, and which keys the browser must not act on.
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace klux {
namespace {

// Builds an event from the two strings and a bit set: bit 1 is Shift, 2 Ctrl, 4 Alt, 8 AltGraph
// and 16 a repeat. These are the same values the named constants below give, so a call can pass
// kAlt | kRepeat.
BrowserKey K(const char* code, const char* key, int mods = 0) {
  BrowserKey k;
  k.code = code;
  k.key = key;
  k.shift = mods & 1;
  k.ctrl = mods & 2;
  k.alt = mods & 4;
  k.altGraph = mods & 8;
  k.repeat = mods & 16;
  return k;
}
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kAltGraph = 8, kRepeat = 16;

// One event down (and up) after another; every key the program hears.
struct Step {
  // Chooses whether the event k goes to Down or to Up.
  bool down;
  BrowserKey k;
};
// Feeds each step in order to the same keyboard, so state such as a held Alt carries from one
// event to the next, and joins every key each result gives. When allHandled is given, it ends
// false if any single event was not handled.
std::vector<int> Play(BrowserKeyboard& kb, const std::vector<Step>& steps, bool* allHandled = nullptr) {
  std::vector<int> keys;
  if (allHandled) *allHandled = true;
  for (const Step& s : steps) {
    BrowserKeyboard::Result r = s.down ? kb.Down(s.k) : kb.Up(s.k);
    keys.insert(keys.end(), r.keys.begin(), r.keys.end());
    if (allHandled && !r.handled) *allHandled = false;
  }
  return keys;
}

TEST(BrowserKeys, AltRules) {
  const BrowserKey altDown = K("AltLeft", "Alt", kAlt), altUp = K("AltLeft", "Alt");
  // Alt alone gives its key only on release and only if no other key came between. Keypad digits
  // held under Alt make one code that wraps past 255: 3 2 1 is 321, less 256, which is 65.
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> keys;
  } cases[] = {
      {"Alt alone", {{true, altDown}, {false, altUp}}, {key::AltAlone}},
      {"Alt held and repeating, alone", {{true, altDown}, {true, K("AltLeft", "Alt", kAlt | kRepeat)}, {false, altUp}},
       {key::AltAlone}},
      {"Alt+P", {{true, altDown}, {true, K("KeyP", "p", kAlt)}, {false, K("KeyP", "p", kAlt)}, {false, altUp}},
       {key::AltLetter('P')}},
      {"Alt+P on another layout", {{true, altDown}, {true, K("KeyP", "π", kAlt)}, {false, altUp}},
       {key::AltLetter('P')}},
      {"Alt+keypad 2 5 1",
       {{true, altDown}, {true, K("Numpad2", "2", kAlt)}, {true, K("Numpad5", "5", kAlt)},
        {true, K("Numpad1", "1", kAlt)}, {false, altUp}},
       {251}},
      {"Alt+keypad 3 2 1 wraps to 65", {{true, altDown}, {true, K("Numpad3", "3", kAlt)}, {true, K("Numpad2", "2", kAlt)},
        {true, K("Numpad1", "1", kAlt)}, {false, altUp}}, {65}},
      {"Alt+1 and Alt+0 on the top row are the browser's", {{true, altDown}, {true, K("Digit1", "1", kAlt)},
        {true, K("Digit0", "0", kAlt)}, {false, altUp}}, {}},
      {"right Alt without AltGr is Alt", {{true, K("AltRight", "Alt", kAlt)}, {false, K("AltRight", "Alt")}},
       {key::AltAlone}},
      {"AltGr is no Alt and types its character",
       {{true, K("AltRight", "AltGraph", kAltGraph)}, {true, K("KeyQ", "@", kAltGraph)},
        {false, K("AltRight", "AltGraph")}},
       {'@'}},
      {"Ctrl+Alt as AltGr types its character", {{true, K("KeyE", "é", kCtrl | kAlt)}}, {130}},
      {"Alt then a key, then released: no menu", {{true, altDown}, {true, K("Enter", "Enter", kAlt)}, {false, altUp}},
       {key::Enter}},
  };
  for (const auto& c : cases) {
    // Built inside the loop so that Alt state or half-typed keypad digits from one case never
    // reach the next.
    BrowserKeyboard kb;
    bool handled = false;
    EXPECT_EQ(Play(kb, c.steps, &handled), c.keys) << c.what;
  }
}

TEST(BrowserKeys, NamedKeysTextAndControl) {
  // Each event is played alone with one Down. Handled false marks keys left to the browser. An
  // empty key list with handled true, as for the euro sign, which has no code page 437 byte,
  // swallows the event without giving a key.
  const struct {
    BrowserKey k;
    std::vector<int> keys;
    bool handled;
  } cases[] = {
      {K("Enter", "Enter"), {key::Enter}, true},
      {K("NumpadEnter", "Enter"), {key::Enter}, true},
      {K("Escape", "Escape"), {key::Esc}, true},
      {K("Tab", "Tab"), {key::Tab}, true},
      {K("Tab", "Tab", kShift), {key::ShiftTab}, true},
      {K("Backspace", "Backspace"), {key::Backspace}, true},
      {K("ArrowUp", "ArrowUp"), {key::Up}, true},
      {K("Numpad8", "ArrowUp"), {key::Up}, true},
      {K("PageDown", "PageDown"), {key::PgDn}, true},
      {K("Delete", "Delete"), {key::Del}, true},
      {K("F1", "F1"), {key::F1}, true},
      // The function keys and Ctrl+letters the program gives no meaning are
      // the browser's: reload, address bar, new tab, close, ...; Ctrl+S and
      // Ctrl+F (the FILLS window) are the program's.
      {K("F10", "F10"), {}, false},
      {K("F5", "F5"), {}, false},
      {K("F11", "F11"), {}, false},
      {K("F12", "F12"), {}, false},
      {K("KeyA", "a"), {'a'}, true},
      {K("KeyA", "A", kShift), {'A'}, true},
      {K("Space", " "), {' '}, true},
      {K("Digit3", "3"), {'3'}, true},
      {K("Minus", "ß"), {225}, true},
      {K("Quote", "°"), {248}, true},
      {K("KeyE", "€"), {}, true},  // no code page 437 byte
      {K("KeyS", "s", kCtrl), {19}, true},
      {K("KeyC", "c", kCtrl), {}, false},
      {K("KeyV", "v", kCtrl), {}, false},
      {K("KeyL", "l", kCtrl), {}, false},
      {K("KeyT", "t", kCtrl), {20}, true},  // the indicatrices, where the browser hands it over
      {K("KeyN", "n", kCtrl), {}, false},
      {K("KeyW", "w", kCtrl), {}, false},
      {K("KeyF", "f", kCtrl), {6}, true},
      {K("ShiftLeft", "Shift", kShift), {}, false},
      {K("ControlLeft", "Control", kCtrl), {}, false},
      {K("KeyR", "r", kCtrl | kShift), {}, false},
      {K("ArrowLeft", "ArrowLeft", kAlt), {key::Left}, true},
      {K("Comma", ",", kAlt), {}, false},
      {K("Digit1", "1", kCtrl), {}, false},
  };
  for (const auto& c : cases) {
    BrowserKeyboard kb;
    BrowserKeyboard::Result r = kb.Down(c.k);
    EXPECT_EQ(r.keys, c.keys) << c.k.code << " " << c.k.key;
    EXPECT_EQ(r.handled, c.handled) << c.k.code << " " << c.k.key;
  }
}

// Blur drops the held Alt, so its later release gives no AltAlone and the next letter comes
// through plain.
TEST(BrowserKeys, FocusLostForgetsAHeldAlt) {
  BrowserKeyboard kb;
  kb.Down(K("AltLeft", "Alt", kAlt));
  kb.Blur();
  EXPECT_TRUE(kb.Up(K("AltLeft", "Alt")).keys.empty());
  EXPECT_EQ(kb.Down(K("KeyR", "r")).keys, std::vector<int>{'r'});
}

// A character with no code page 437 byte, like the euro sign, and a control character such as
// newline both map to 0.
TEST(BrowserKeys, Cp437Codes) {
  EXPECT_EQ(Cp437CodeOf(U'A'), 'A');
  EXPECT_EQ(Cp437CodeOf(U'°'), 248);
  EXPECT_EQ(Cp437CodeOf(U'√'), 251);
  EXPECT_EQ(Cp437CodeOf(U'\n'), 0);
  EXPECT_EQ(Cp437CodeOf(U'€'), 0);
}

}  // namespace
}  // namespace klux
