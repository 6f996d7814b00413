// Where the symbol dialog's items stand, and the dialog that opens it.
#pragma once
#include "filesel/symbol_choice.h"

namespace klux {

struct Program;

// Places in the symbol dialog "ENTER SYMBOL TYPE, COLOR, & SIZE": the window
// in screen cells before the centring offsets, the controls inside it.
inline constexpr int kSymbolWindowLeft = 15, kSymbolWindowTop = 3, kSymbolWindowRight = 65,
                     kSymbolWindowBottom = 21;
inline constexpr int kSymbolListColumn = 1, kColorListColumn = 25, kListRow = 6;
inline constexpr int kSizeFieldColumn = 43, kSizeFieldRow = 8;
inline constexpr int kSymbolOkColumn = 29, kSymbolOkRow = 15;

// Lets the user choose the symbol, colour and size of one boundary file.
// OK stores all three into `setting` and returns true; Esc keeps the old
// symbol and colour (a size already entered with ENTER stays) and returns
// false.
bool ChooseSymbol(Program& p, SymbolSetting& setting);

}  // namespace klux
