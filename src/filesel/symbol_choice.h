// The symbol, colour and size a boundary file is drawn with, as the symbol dialog's rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/display_setup.h"

namespace klux {

// The symbol, colour and size a boundary file is drawn with, as the input
// file dialog holds them until its names are confirmed.
struct SymbolSetting {
  int16_t SymbolType = 0;  // PlotStyle 1..9; 0 while the slot has no file
  int16_t Color = 0;       // device colour
  std::string SymbolSize = "03";
};

inline constexpr int kSymbolRowCount = 9;
inline constexpr int kColorRowCount = 6;

// The symbol list rows (1-based) in list order and the SymbolType each stands for.
const std::string& SymbolRowText(int row);
int16_t SymbolTypeOfRow(int row);
// The row marked for a SymbolType: its own row, "  Line" for 0 or an unknown type.
int SymbolRowOfType(int16_t symbolType);
// The preview character of a SymbolType (code page 437); a blank for 0.
char SymbolPreviewChar(int16_t symbolType);

// The row marked for a device colour: the first whose colour it is, row 1
// when none is.
int ColorRowOfColor(int16_t color, const ColorSet& colors);
// The attribute the preview character is written in.
uint8_t SymbolPreviewAttr(int16_t color, Video videoWord);

// The setting the dialog stores when it is confirmed with OK: the type of the
// chosen symbol row, the device colour of the chosen colour row, and a size
// large enough for the solid diamond and triangle to show.
SymbolSetting ConfirmedSymbol(int symbolRow, int colorRow, const std::string& size, Video videoWord,
                              const ColorSet& colors);

}  // namespace klux
