#include "filesel/feature_choice.h"

#include <string>

#include "core/program.h"
#include "filesel/dos_file_names.h"
#include "mapdata/feature_selection.h"

namespace klux {

FeatureList FeatureListFor(std::string_view fileName) {
  const std::string name = WithoutTrailingBlanks(fileName);
  if (name.size() < 3) return FeatureList::None;
  std::string last = name.substr(name.size() - 3);
  for (char& c : last)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (last == "MAP" || last == "ALL" || last == "CCI") return FeatureList::Mwdb;
  if (last == "PKD" || last == "PKV") return FeatureList::Wdb;
  if (last == "GRF" || last == "GRV") return FeatureList::Dlg;
  return FeatureList::None;
}

void SelectFeaturesForFile(Program& p, int slot, std::string_view fileName) {
  switch (FeatureListFor(fileName)) {
    case FeatureList::Mwdb: SelectMwdbFeatures(p, slot); break;
    case FeatureList::Wdb: SelectWdbFeatures(p, slot); break;
    case FeatureList::Dlg: SelectDlgFeatures(p, slot); break;
    case FeatureList::None: break;
  }
}

}  // namespace klux
