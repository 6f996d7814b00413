// A display with the window kit on it, driven by a key script, for the kit's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/headless_terminal.h"
#include "platform/key_script.h"
#include "platform/kit/window_kit.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace klux::kittest {

inline std::vector<ScriptItem> Script(const char* text) {
  KeyScript s = ParseKeyScript(text);
  EXPECT_TRUE(s.Ok()) << s.error;
  return s.items;
}

// A display with the kit on it, driven by a key script.
struct Desk {
  explicit Desk(const char* script = "", bool mouse = false, const char* mode = "VGA", int charHeight = 14)
      : screen(*ModeForWord(mode)), text(screen, GlyphSet(charHeight)), term(Script(script), mouse), kit(text, term) {
    term.Attach(&screen, &text);
  }
  ~Desk() { term.Attach(nullptr, nullptr); }

  // The text of `length` cells of a screen row (0-based).
  std::string Row(int row, int col = 0, int length = -1) const {
    std::string s = text.RowText(row);
    return length < 0 ? s.substr(size_t(col)) : s.substr(size_t(col), size_t(length));
  }
  uint8_t AttrAt(int col, int row) const { return text.GetCell(col, row).attr; }
  // Pixel of the centre of a cell, for mouse scripts.
  int X(int col) const { return col * 8 + 4; }
  int Y(int row) const { return row * text.CharHeight() + text.CharHeight() / 2; }

  // A picture with graphics and text cells under the windows to come.
  void Paint() {
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = uint8_t((x * 7 + y * 3) % 16);
    for (int r = 2; r < text.Rows(); r += 3) text.PutText(r % 5, r, "map label " + std::to_string(r), 0x1E);
  }

  std::vector<Cell> AllCells() const {
    std::vector<Cell> cells;
    for (int r = 0; r < text.Rows(); ++r)
      for (int c = 0; c < text.Cols(); ++c) cells.push_back(text.GetCell(c, r));
    return cells;
  }

  Screen screen;
  TextLayer text;
  HeadlessTerminal term;
  WindowKit kit;
};

}  // namespace klux::kittest
