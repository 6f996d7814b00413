// How a slot's symbol size and colour become a file's plot values.
#include <gtest/gtest.h>

#include "mapdata/file_plot_values.h"

namespace klux {
namespace {

// Half height is the size scaled by the screen's last row over 480 and rounded to nearest, so size
// 3 gives 3 on the VGA's 479 rows but 1 on the CGA's 199; the colour passes through each device's
// colour set.
TEST(FilePlotValues, SizesAndAdaptedColours) {
  InputFileSlot slot;
  slot.SymbolType = 4;
  slot.SymbolSize = "03";
  slot.Color = 13;  // magenta on the EGA and VGA
  FilePlotValues vga = FilePlotValuesFor(slot, "VGA", ColorSetFor("VGA"), 639, 479);
  EXPECT_EQ(vga.SymbolHalfWidth, 3);
  EXPECT_EQ(vga.SymbolHalfHeight, 3);  // 3 * 479 / 480 = 2.99
  EXPECT_EQ(vga.OutputSymbolSize, 14);  // 3 / 639 * 3080 = 14.46
  EXPECT_EQ(vga.DrawColor, 13);
  FilePlotValues cga = FilePlotValuesFor(slot, "CGA", ColorSetFor("CGA"), 639, 199);
  EXPECT_EQ(cga.SymbolHalfHeight, 1);  // 3 * 199 / 480 = 1.24
  EXPECT_EQ(cga.DrawColor, 10);  // magenta shows as green
  EXPECT_EQ(FilePlotValuesFor(slot, "EGA64", ColorSetFor("EGA64"), 639, 349).DrawColor, 2);
  slot.Color = 3;  // white's device colour on the EGA64
  EXPECT_EQ(FilePlotValuesFor(slot, "EGA64", ColorSetFor("EGA64"), 639, 349).DrawColor, 1);
  // An unreadable size gives symbol type 2 a half width of 0 but still an output size of 2.
  slot.SymbolType = 2;
  slot.SymbolSize = "x";
  FilePlotValues point = FilePlotValuesFor(slot, "VGA", ColorSetFor("VGA"), 639, 479);
  EXPECT_EQ(point.OutputSymbolSize, 2);
  EXPECT_EQ(point.SymbolHalfWidth, 0);
}

// Halves round to even (2.5 gives 2, 3.5 gives 4), trailing text is ignored, hex, infinities, NaN
// and empty text give 0, and a negative size stays negative.
TEST(FilePlotValues, SymbolSizeIsReadAsATypedNumber) {
  struct Case {
    const char* text;
    int16_t halfWidth;
  } cases[] = {{"03", 3}, {" 4", 4}, {"2.5", 2}, {"3.5", 4}, {"5x", 5},
               {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"", 0}, {"-2", -2}};
  for (const Case& c : cases) {
    InputFileSlot slot;
    slot.SymbolType = 3;
    slot.SymbolSize = c.text;
    EXPECT_EQ(FilePlotValuesFor(slot, "VGA", ColorSetFor("VGA"), 639, 479).SymbolHalfWidth, c.halfWidth)
        << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace klux
