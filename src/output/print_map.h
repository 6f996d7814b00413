// "Print Map", the page placement window and the print of the screen to the chosen printer.
#pragma once
#include "output/page_placement.h"

namespace klux {

struct Program;

// "Print Map": the screen map on the chosen printer. Without a printer the
// selection window opens first; the placement window then fixes the map's
// size and place on the page.
void PrintMap(Program& p);

// The MAP PLACEMENT ON PAGE IN INCHES window. OK stores the margins and the
// width typed, and the height that follows the width; Esc, a click outside
// or a cancelled printer question leave Result CancelPrintMap and the
// placement as it came.
void PlaceMapOnPage(Program& p, PagePlacement& placement);

// The screen's map area to the dot-matrix or laser printer of the design,
// with the point count on the status line and Esc to stop. The box is in
// the printer's dots.
void PrintDotMatrix(Program& p, const PrintBox& box);
void PrintLaser(Program& p, const PrintBox& box);

}  // namespace klux
