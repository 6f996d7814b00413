// The symbol and colour rows and the translation between rows and stored values.
#include "filesel/symbol_choice.h"

#include <array>

#include "mapdata/file_plot_values.h"

namespace klux {
namespace {

// One row of the symbol list: the text shown, the SymbolType stored when the row is chosen, and
// the character code drawn as its preview.
struct SymbolRow {
  std::string text;
  int16_t type;
  unsigned char preview;
};

// The list shows the cross third although its stored type is 9.
const std::array<SymbolRow, kSymbolRowCount>& SymbolRows() {
  // Row n (1-based) is index n - 1, and each type appears in only one row, so the searches by type
  // below find at most one match.
  static const std::array<SymbolRow, kSymbolRowCount> rows = {{
      {"  Line", 1, 196},
      {"  Point", 2, 249},
      {"  Cross", 9, 230},
      {"  Open square", 3, 224},
      {"  Solid square", 4, 225},
      {"  Open diamond", 5, 226},
      {"  Solid diamond", 6, 227},
      {"  Open triangle", 7, 228},
      {"  Solid triangle", 8, 229},
  }};
  return rows;
}

bool IsTwoColorAdapter(Video w) { return w == Video::Cga || w == Video::Hgc || w == Video::Mcga; }

}  // namespace

// Rows outside 1..kSymbolRowCount, 0 included, give an empty string held in a function-local
// static, so the returned reference stays valid.
const std::string& SymbolRowText(int row) {
  static const std::string none;
  return row >= 1 && row <= kSymbolRowCount ? SymbolRows()[size_t(row - 1)].text : none;
}

// Rows out of range give type 1, the type of the first row.
int16_t SymbolTypeOfRow(int row) {
  return row >= 1 && row <= kSymbolRowCount ? SymbolRows()[size_t(row - 1)].type : int16_t(1);
}

// Linear search over the rows: type 9 finds row 3, for example; type 0 or any type no row holds
// falls back to row 1.
int SymbolRowOfType(int16_t symbolType) {
  for (int row = 1; row <= kSymbolRowCount; ++row)
    if (SymbolRows()[size_t(row - 1)].type == symbolType) return row;
  return 1;
}

char SymbolPreviewChar(int16_t symbolType) {
  for (const SymbolRow& r : SymbolRows())
    if (r.type == symbolType) return char(r.preview);
  return ' ';
}

// TextColorTable is read from index 1 here: colour row r reads entry r, and entry 0 is never
// matched. Where two rows share a colour, the lower row wins.
int ColorRowOfColor(int16_t color, const ColorSet& colors) {
  for (int row = 1; row <= kColorRowCount; ++row)
    if (colors.TextColorTable[size_t(row)] == color) return row;
  return 1;
}

// Two-colour adapters and the monochrome EGA ignore the colour; the others add it to a fixed base,
// e.g. colour 4 on a VGA-class adapter gives 0x74.
uint8_t SymbolPreviewAttr(int16_t color, Video videoWord) {
  if (IsTwoColorAdapter(videoWord)) return 0x70;
  if (videoWord == Video::EgaMono) return 0xF0;
  if (videoWord == Video::Ega64) return uint8_t(color + 0xF0);
  return uint8_t(color + 0x70);
}

SymbolSetting ConfirmedSymbol(int symbolRow, int colorRow, const std::string& size, Video videoWord,
                              const ColorSet& colors) {
  SymbolSetting s;
  s.SymbolType = SymbolTypeOfRow(symbolRow);
  s.SymbolSize = size;
  // Sizes whose value is below 2 are raised only for the two solid types: type 6 with "00" becomes
  // "02" on CGA or MCGA and "01" otherwise; type 8 with "01" becomes "02".
  const bool tooSmall = TextValue(size) < 2;
  if (s.SymbolType == 6 && tooSmall) s.SymbolSize = (videoWord == Video::Cga || videoWord == Video::Mcga) ? "02" : "01";
  if (s.SymbolType == 8 && tooSmall) s.SymbolSize = "02";
  // A colour row out of range falls back to row 1.
  const int row = colorRow >= 1 && colorRow <= kColorRowCount ? colorRow : 1;
  s.Color = colors.TextColorTable[size_t(row)];
  // The monochrome EGA draws on white paper: white ink would not show.
  if (videoWord == Video::EgaMono && s.Color == colors.TextColorTable[1]) s.Color = 0;
  return s;
}

}  // namespace klux
