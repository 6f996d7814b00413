#pragma once
#include "core/map_design.h"

namespace klux {

struct Program;

// The projection behind an item of the Projection menu (separators and
// "Exit" have none).
const ProjectionInfo* ProjectionAtMenuItem(int item);

// The first time a projection is chosen its parameter texts start again from
// the defaults with the projection's own proposals, and the map is set up
// from them. Returns the conversion's code ("GRID OK" when it passed).
std::string ApplyFirstChoiceDefaults(MapDesign& design);

// Makes the projection current. Until the parameter dialogs take over, the
// first choice of each projection applies its defaults silently.
void ChooseProjection(Program& p, const ProjectionInfo& info);

}  // namespace klux
