#pragma once
#include "core/map_design.h"

namespace klux {

struct Program;

// The projection behind an item of the Projection menu (separators and
// "Exit" have none).
const ProjectionInfo* ProjectionAtMenuItem(int item);

// Makes the projection current and opens its limits dialog, followed by the
// standard parallels dialog for the projections that have them.
void ChooseProjection(Program& p, const ProjectionInfo& info);

// "Map Boundaries": the limits dialog of the current projection, then its
// standard parallels where it has them.
void EditMapBoundaries(Program& p);

// "Standard Parallels": their dialog, or the notice that the projection has
// none.
void EditStandardParallels(Program& p);

}  // namespace klux
