// Opening the feature list of a newly named file through its reader record, and GIS layer rows.
#include "filesel/feature_choice.h"

#include <string>

#include "filesel/dos_file_names.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/feature_selection.h"
#include "mapdata/gis_file_reader.h"
#include "ui/program.h"

namespace klux {

FeatureList FeatureListFor(std::string_view fileName) {
  const std::string name = WithoutTrailingBlanks(fileName);
  const BoundaryReaderRecord& reader = ReaderFor(name);
  return reader.FeatureListOf ? reader.FeatureListOf(name) : FeatureList::None;
}

std::string GisLayerDetail(const GisLayerInfo& layer) {
  std::string detail = layer.Geometry;
  if (layer.Features >= 0) detail += " " + std::to_string(layer.Features);
  return detail;
}

namespace {

void SelectLayersOfGisFile(Program& p, int slot, std::string_view fileName) {
  if (slot < 1 || slot > kInputSlotCount) return;
  const ResolvedPath path = p.Dos.ResolvePath(std::string(fileName));
  std::string error;
  const std::vector<GisLayerInfo> layers =
      path.error || !path.exists ? std::vector<GisLayerInfo>() : GisLayers(path.hostPath, error);
  if (layers.size() > 1) {
    std::vector<std::string> names, details;
    for (const GisLayerInfo& layer : layers) {
      names.push_back(layer.Name);
      details.push_back(GisLayerDetail(layer));
    }
    SelectGisLayers(p, slot, names, details);
  } else {
    p.Design.InputFiles[size_t(slot)].HiddenLayers.clear();
  }
}

}  // namespace

void SelectFeaturesForFile(Program& p, int slot, std::string_view fileName) {
  const FeatureList list = FeatureListFor(fileName);
  // Layer marks belong to the GIS file they were made for.
  if (list != FeatureList::GisLayers && slot >= 1 && slot <= kInputSlotCount)
    p.Design.InputFiles[size_t(slot)].HiddenLayers.clear();
  if (list == FeatureList::GisLayers) SelectLayersOfGisFile(p, slot, fileName);
  else SelectCodedFeatures(p, list, slot);
}

}  // namespace klux
