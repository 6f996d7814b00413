/*
 * Maps the numbered items of a fixed Projection menu to projections, and opens the limits and
 * standard-parallels dialogs when a projection is chosen.
 */
#include "core/projection_choice.h"

#include "core/program.h"
#include "graticule/parameter_dialog.h"

namespace klux {

const ProjectionInfo* ProjectionAtMenuItem(int item) {
  // Items 3, 7, 14 and 17 are separators; 18 is "Exit".
  static const int kPositions[] = {0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 0, 12, 13};
  if (item < 1 || item > 16 || kPositions[item] == 0) return nullptr;
  return ProjectionAtMenuPosition(kPositions[item]);
}

void EditMapBoundaries(Program& p) {
  // EditMapParameters takes no mode argument, so the word is set on the program before each call.
  p.ModeWord = "GRID VALUES";
  EditMapParameters(p);
  if (UsesStandardParallels(p.Design.Projection)) EditStandardParallels(p);
}

void EditStandardParallels(Program& p) {
  p.ModeWord = "STD PARALLELS";
  EditMapParameters(p);
}

void ChooseProjection(Program& p, const ProjectionInfo& info) {
  p.Design.ProjectionTitle = std::string(info.Title);
  p.Design.Projection = info.Code;
  EditMapBoundaries(p);
}

}  // namespace klux
