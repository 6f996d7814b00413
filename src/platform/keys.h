// The program's key codes, as every terminal delivers them.
#pragma once
#include "platform/ascii.h"

// DOS-style key codes: 1..255 are characters (code page 437), 256 + scan code
// are the extended keys a PC keyboard delivers with a zero first byte.

namespace klux::key {

constexpr int kExtended = 256;

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Space = 32;

constexpr int ShiftTab = kExtended + 15;
constexpr int AltAlone = kExtended + 56;  // Alt pressed and released with nothing between
constexpr int F1 = kExtended + 59;        // F1..F10 are consecutive scan codes
constexpr int F10 = kExtended + 68;
constexpr int Home = kExtended + 71;
constexpr int Up = kExtended + 72;
constexpr int PgUp = kExtended + 73;
constexpr int Left = kExtended + 75;
constexpr int Right = kExtended + 77;
constexpr int End = kExtended + 79;
constexpr int Down = kExtended + 80;
constexpr int PgDn = kExtended + 81;
constexpr int Ins = kExtended + 82;
constexpr int Del = kExtended + 83;
// Ctrl with the arrow keys, as a PC's extended keyboard gives them.
constexpr int CtrlLeft = kExtended + 115;
constexpr int CtrlRight = kExtended + 116;
constexpr int CtrlUp = kExtended + 141;
constexpr int CtrlDown = kExtended + 145;

constexpr int Fn(int n) { return F1 + n - 1; }  // n = 1..10

// Scan code of a letter key A..Z (either case); 0 for anything else.
constexpr int LetterScanCode(char c) {
  constexpr int codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  c = AsciiUpper(c);
  return (c >= 'A' && c <= 'Z') ? codes[c - 'A'] : 0;
}

// Alt+letter; 0 when c is not a letter.
constexpr int AltLetter(char c) {
  int s = LetterScanCode(c);
  return s ? kExtended + s : 0;
}

// The letter of an Alt+letter code, upper case; 0 when the code is none.
constexpr char LetterOfAltKey(int code) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (AltLetter(c) == code) return c;
  return 0;
}

}  // namespace klux::key
