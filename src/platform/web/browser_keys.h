#pragma once
// The page's keyboard events as the DOS key codes the program reads, with
// the window's Alt rules: Alt pressed and released alone opens the menu bar,
// Alt+letter is the letter's Alt code, Alt held while digits are typed on the
// keypad types that character code.
#include <string>
#include <vector>

namespace klux {

// What a KeyboardEvent carries.
struct BrowserKey {
  std::string code;  // the physical key: "KeyA", "AltLeft", "Numpad5", "Enter"
  std::string key;   // what it means: "a", "A", "Alt", "AltGraph", "ArrowUp", "é"
  bool shift = false, ctrl = false, alt = false;
  bool altGraph = false;  // AltGr held (right Alt on many layouts)
  bool repeat = false;
};

class BrowserKeyboard {
 public:
  struct Result {
    std::vector<int> keys;  // DOS key codes for the program, in order
    bool handled = false;   // the page keeps the browser from acting on the key
  };

  Result Down(const BrowserKey& k);
  Result Up(const BrowserKey& k);
  // The page lost the focus: a held Alt is forgotten.
  void Blur();

 private:
  bool altDown_ = false, altAlone_ = false;
  int altDigits_ = -1;
};

// The code page 437 code of one Unicode character, or 0 when it has none.
int Cp437CodeOf(char32_t u);

}  // namespace klux
