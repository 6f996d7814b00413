#include "mapdata/file_plot_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/numeric.h"

namespace klux {

double TextValue(const std::string& text) {
  const char* s = text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (end == s || !std::isfinite(v)) return 0;
  return v;
}

FilePlotValues FilePlotValuesFor(const InputFileSlot& slot, const std::string& videoWord,
                                 const ColorSet& colors, int maxX, int maxY) {
  FilePlotValues v;
  v.PlotStyle = slot.SymbolType;
  // Sizes beyond any screen are cut so the symbol arithmetic stays in range.
  const double size = std::clamp(TextValue(slot.SymbolSize), -9999.0, 9999.0);
  v.SymbolHalfWidth = int16_t(nint(size));
  v.SymbolHalfHeight = int16_t(nint(double(v.SymbolHalfWidth) * maxY / 480));
  v.OutputSymbolSize =
      v.PlotStyle == 2 ? 2 : int16_t(nint(double(v.SymbolHalfWidth) / maxX * 3080));
  v.DrawColor = slot.Color;
  const int white = colors.TextColorTable[1], green = colors.TextColorTable[2],
            magenta = colors.TextColorTable[5];
  if (videoWord == "EGA64") {
    v.DrawColor = (slot.Color == white || slot.Color == 1) ? 1 : 2;
  } else if ((videoWord == "CGA" || videoWord == "HGC" || videoWord == "MCGA") &&
             slot.Color == magenta) {
    v.DrawColor = int16_t(green);
  }
  return v;
}

}  // namespace klux
