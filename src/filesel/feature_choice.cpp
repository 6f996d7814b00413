#include "filesel/feature_choice.h"

#include <string>

#include "core/program.h"
#include "filesel/file_spec.h"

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
  (void)p;
  (void)slot;
  // The three feature lists are not part of the program yet; until they
  // are, a newly named file is read with the selection its slot already
  // holds. Their calls belong here, by FeatureListFor(fileName).
  (void)FeatureListFor(fileName);
}

}  // namespace klux
