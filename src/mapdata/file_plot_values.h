// How one boundary file is drawn, worked out from its slot before the file is read.
#pragma once
#include <cstdint>
#include <string>

#include "model/display_setup.h"
#include "model/map_design.h"
#include "model/plot_style.h"

namespace klux {

// How one boundary file is drawn, worked out before it is read.
struct FilePlotValues {
  int16_t PlotStyle = kStyleLine;
  int16_t SymbolHalfWidth = 0;
  int16_t SymbolHalfHeight = 0;
  int16_t OutputSymbolSize = 0;
  int16_t DrawColor = 0;
};

FilePlotValues FilePlotValuesFor(const InputFileSlot& slot, Video videoWord,
                                 const ColorSet& colors, int maxX, int maxY);

// The numeric value of a typed number such as "03" or " 2.5"; 0 when the text
// starts with no number.
double TextValue(const std::string& text);

}  // namespace klux
