#pragma once
// The dialog of the feature lists in which the user chooses which features
// of a boundary file are drawn. It writes its slot's selection only when the
// user confirms with Proceed; Esc leaves the slot as it was.

#include <string>
#include <vector>

#include "mapdata/feature_rows.h"

namespace klux {

struct Program;

void SelectMwdbFeatures(Program& p, int slot);  // class-coded world map files
// The list of feature codes the record is, for the slot.
void SelectCodedFeatures(Program& p, const FeatureListRecord& list, int slot);

// The layers of a GIS file with more than one: the unchecked ones are kept
// as the slot's HiddenLayers.
void SelectGisLayers(Program& p, int slot, const std::vector<std::string>& layerNames,
                     const std::vector<std::string>& details = {});

}  // namespace klux
