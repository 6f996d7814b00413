// A slot's typed symbol size and colour turned into pixel sizes, page sizes and a device colour.
#include "mapdata/file_plot_values.h"

#include <algorithm>
#include <cmath>

#include "model/leading_number.h"
#include "model/numeric.h"

namespace klux {

double TextValue(const std::string& text) {
  // Read as every other typed number is: "0x10" is 0, not sixteen.
  const double v = LeadingNumber(text);
  return std::isfinite(v) ? v : 0;
}

FilePlotValues FilePlotValuesFor(const InputFileSlot& slot, Video videoWord,
                                 const ColorSet& colors, int maxX, int maxY) {
  FilePlotValues v;
  v.PlotStyle = slot.SymbolType;
  // Sizes beyond any screen are cut so the symbol arithmetic stays in range.
  const double size = std::clamp(TextValue(slot.SymbolSize), -9999.0, 9999.0);
  v.SymbolHalfWidth = int16_t(nint(size));
  v.SymbolHalfHeight = int16_t(nint(double(v.SymbolHalfWidth) * maxY / 480));
  v.OutputSymbolSize =
      v.PlotStyle == kStylePoint ? 2 : int16_t(nint(double(v.SymbolHalfWidth) / maxX * 3080));
  v.DrawColor = slot.Color;
  const int white = colors.TextColorTable[1], green = colors.TextColorTable[2],
            magenta = colors.TextColorTable[5];
  if (videoWord == Video::Ega64) {
    v.DrawColor = (slot.Color == white || slot.Color == 1) ? 1 : 2;
  } else if ((videoWord == Video::Cga || videoWord == Video::Hgc || videoWord == Video::Mcga) &&
             slot.Color == magenta) {
    v.DrawColor = int16_t(green);
  }
  return v;
}

}  // namespace klux
