#include "core/projection_choice.h"

#include "core/program.h"
#include "graticule/convert_limits.h"
#include "projection/projection_setup.h"

namespace klux {

const ProjectionInfo* ProjectionAtMenuItem(int item) {
  // Items 3, 7, 14 and 17 are separators; 18 is "Exit".
  static const int kPositions[] = {0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 0, 12, 13};
  if (item < 1 || item > 16 || kPositions[item] == 0) return nullptr;
  return ProjectionAtMenuPosition(kPositions[item]);
}

std::string ApplyFirstChoiceDefaults(MapDesign& d) {
  SetDefaultParamTexts(d);
  switch (d.Projection) {
    case 1:
      d.ParamText[1] = "80";
      d.ParamText[5] = "80";
      d.ParamText[9] = "020";
      break;
    case 7:
      d.ParamText[5] = "60";
      break;
    case 26:
      d.ParamText[31] = "060";
      break;
    case 27:
    case 28:
    case 29:
      d.ParamText[31] = "090";
      break;
    default:
      break;
  }
  std::string code = ConvertLimits(d);
  if (UsesStandardParallels(d.Projection)) DefaultStandardParallels(d);
  if (code == kGridOk && !SetUpProjection(d)) code = std::string(kSetUpFailed);
  return code;
}

void ChooseProjection(Program& p, const ProjectionInfo& info) {
  p.Design.ProjectionTitle = std::string(info.Title);
  p.Design.Projection = info.Code;
  p.ModeWord = "GRID VALUES";
  int16_t& seen = p.ProjectionSeen[size_t(info.Code)];
  if (!seen) {
    seen = -1;
    ApplyFirstChoiceDefaults(p.Design);
  }
}

}  // namespace klux
