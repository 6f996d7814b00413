#pragma once
// The three feature lists in which the user chooses which features of a
// boundary file are drawn. Each writes its slot's selection only when the
// user confirms with Proceed; Esc leaves the slot as it was.

#include <string>
#include <vector>

#include "mapdata/boundary_readers.h"

namespace klux {

struct Program;

void SelectMwdbFeatures(Program& p, int slot);  // class-coded world map files
void SelectWdbFeatures(Program& p, int slot);   // World Data Bank II files
void SelectDlgFeatures(Program& p, int slot);   // USGS Digital Line Graph files
// The list of feature codes `list` names, for the slot: one of the three
// above. False, with nothing shown, for a list that is not one of codes
// (None, GisLayers).
bool SelectCodedFeatures(Program& p, FeatureList list, int slot);

// The layers of a GIS file with more than one: the unchecked ones are kept
// as the slot's HiddenLayers.
void SelectGisLayers(Program& p, int slot, const std::vector<std::string>& layerNames,
                     const std::vector<std::string>& details = {});

}  // namespace klux
