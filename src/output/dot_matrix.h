// The Epson bit-image print of the screen's map area.
#pragma once
#include "output/page_placement.h"
#include "output/screen_raster.h"

namespace klux {

// The Epson bit-image print of the screen's map area, band by band: a 9-pin
// band is one byte per column with its pins three vertical dots apart, a
// 24-pin band three bytes per column. The box is in printer dots; a width or
// height under 2 dots cannot be sampled and sends nothing (TooSmall).
// Stopping completes the graphics command in progress with zero bytes, so
// the printer is not left waiting for columns.
PrintOutcome SendDotMatrixPrint(PrinterKind kind, const PrintBox& box, const ScreenRaster& screen, PrintSink& sink);

// Progress checks come when the point count is a multiple of this.
inline constexpr int32_t kDotMatrixCheckPoints = 512;

}  // namespace klux
