#pragma once
#include <string>
#include <string_view>

#include "mapdata/gis_file_reader.h"

namespace klux {

struct Program;

// Which feature list belongs to a boundary file, by its extension (the last
// three characters of the name).
enum class FeatureList {
  None,  // the file has no feature codes to choose from
  Mwdb,  // MAP, ALL, CCI: the Micro World Data Bank II list
  Wdb,   // PKD, PKV: the World Data Bank II list
  Dlg,   // GRF, GRV: the Digital Line Graph list
  GisLayers,  // SHP, GEO, JSO, GPK, KML, GML: the layer list, for files of more than one layer
};
FeatureList FeatureListFor(std::string_view fileName);

// What a GIS layer's row shows after its name: "multipolygon 177", or
// the geometry alone when the count is not known cheaply.
std::string GisLayerDetail(const GisLayerInfo& layer);

// Opens the feature list of a newly named boundary file for its slot, right
// after its symbol was chosen. The lists write the slot's selection
// directly, so a later Esc in the file name dialog keeps it. A GIS file of
// one layer (or one GDAL cannot open: Run reports it) has no list, and
// every layer of it is drawn. A file of another format drops the layer marks
// the slot had.
void SelectFeaturesForFile(Program& p, int slot, std::string_view fileName);

}  // namespace klux
