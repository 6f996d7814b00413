// The Projection menu as the list of projection records gives it, and what choosing one does.
#pragma once
#include <string>
#include <vector>

#include "projection/projection_record.h"

namespace klux {

struct Program;

// The Projection menu's items in the coded form the menu bar takes (hot
// letter position, then the text): the projections of the list in order, a
// separator wherever the group changes and before "Exit".
std::vector<std::string> ProjectionMenuItems();
// The item number of "Exit", the last.
int ProjectionMenuExitItem();

// The projection behind an item of the Projection menu (separators and
// "Exit" have none).
const ProjectionRecord* ProjectionAtMenuItem(int item);

// Makes the projection current and opens its limits dialog, followed by the
// standard parallels dialog for the projections that have them.
void ChooseProjection(Program& p, const ProjectionRecord& projection);

// "Map Boundaries": the limits dialog of the current projection, then its
// standard parallels where it has them.
void EditMapBoundaries(Program& p);

// "Standard Parallels": their dialog, or the notice that the projection has
// none.
void EditStandardParallels(Program& p);

}  // namespace klux
