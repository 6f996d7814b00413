// Which feature list a boundary file gets after its symbol is chosen.
#pragma once
#include <string>
#include <string_view>

#include "mapdata/boundary_readers.h"
#include "mapdata/gis_file_reader.h"

namespace klux {

struct Program;

// Which feature list of codes belongs to a boundary file: the one its
// reader's record gives for its name (trailing blanks aside); nullptr for
// none.
const FeatureListRecord* FeatureListFor(std::string_view fileName);
// True when a boundary file gets the list of its layers instead (GIS files).
bool OpensLayerList(std::string_view fileName);

// What a GIS layer's row shows after its name: "multipolygon 177", or
// the geometry alone when the count is not known cheaply.
std::string GisLayerDetail(const GisLayerInfo& layer);

// What the right end of the top line says while GDAL lists the layers of a
// newly named GIS file (Esc abandons the list): "Opening " and the file's
// name, kLayerListStatusWidth characters in all.
inline constexpr int kLayerListStatusWidth = 22;
std::string LayerListStatus(std::string_view fileName);

// Opens the feature list of a newly named boundary file for its slot, right
// after its symbol was chosen. The lists write the slot's selection
// directly, so a later Esc in the file name dialog keeps it. A GIS file of
// one layer (or one GDAL cannot open: Run reports it) has no list, and
// every layer of it is drawn. A file of another format drops the layer marks
// the slot had. GDAL lists the layers while the top line says so and Esc
// abandons the list (LayerListStatus); the slot then keeps its marks.
void SelectFeaturesForFile(Program& p, int slot, std::string_view fileName);

}  // namespace klux
