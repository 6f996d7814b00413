// Thinning a line's points to a tolerance before it is drawn.
#pragma once
#include <vector>

#include "render/render_canvas.h"

namespace klux {

// Leaves out the points of a line that lie within `tolerance` of the line
// drawn through the points kept (Douglas and Peucker): a coastline keeps its
// shape to that distance with a fraction of its points. The first and last
// points always stay.
void SimplifyLine(std::vector<PagePoint>& line, double tolerance);

}  // namespace klux
