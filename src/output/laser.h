// The PCL raster print of the screen's map area for laser printers.
#pragma once
#include "output/page_placement.h"
#include "output/screen_raster.h"

namespace klux {

// The PCL raster print of the screen's map area at 300 dots per inch, one
// raster row per dot row, placed at the box's left and top in dots. A width
// or height under 2 dots cannot be sampled and sends nothing (TooSmall).
// Stopping resets the printer, which ejects what it has.
PrintOutcome SendLaserPrint(const PrintBox& box, const ScreenRaster& screen, PrintSink& sink);

inline constexpr int32_t kLaserCheckPoints = 4096;

}  // namespace klux
