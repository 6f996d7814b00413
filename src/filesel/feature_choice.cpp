// Opening the feature list of a newly named file through its reader record, and GIS layer rows.
#include "filesel/feature_choice.h"

#include <string>
#include <vector>

#include "filesel/dos_file_names.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/feature_selection.h"
#include "mapdata/gis_file_reader.h"
#include "platform/keys.h"
#include "platform/kit/window_kit.h"
#include "platform/text_cells.h"
#include "ui/program.h"

namespace klux {

const FeatureListRecord* FeatureListFor(std::string_view fileName) {
  const std::string name = WithoutTrailingBlanks(fileName);
  const BoundaryReaderRecord& reader = ReaderFor(name);
  return reader.FeatureListOf ? reader.FeatureListOf(name) : nullptr;
}

bool OpensLayerList(std::string_view fileName) { return ReaderFor(WithoutTrailingBlanks(fileName)).ListsLayers; }

std::string LayerListStatus(std::string_view fileName) {
  const size_t cut = fileName.find_last_of("\\:");
  std::string text = "Opening " + std::string(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
  text.resize(kLayerListStatusWidth, ' ');
  return text;
}

std::string GisLayerDetail(const GisLayerInfo& layer) {
  std::string detail = layer.Geometry;
  if (layer.Features >= 0) detail += " " + std::to_string(layer.Features);
  return detail;
}

namespace {

constexpr int kStatusWidth = kLayerListStatusWidth;

// While GDAL lists the layers of a newly named file, the right end of the
// top line says so and Esc abandons the list; what the line showed before
// comes back after.
class LayerListWait : public GisWait {
 public:
  LayerListWait(Program& p, std::string_view fileName) : p_(p), text_(LayerListStatus(fileName)) {}
  ~LayerListWait() override {
    if (saved_.empty()) return;
    WindowKit::DrawScope hidden(*p_.Kit);
    for (size_t k = 0; k < saved_.size(); ++k)
      p_.Text().PutCell(Left() + int(k), 0, saved_[k].ch, saved_[k].attr);
  }
  bool KeepWaiting() override {
    if (saved_.empty()) {
      WindowKit::DrawScope hidden(*p_.Kit);
      for (int k = 0; k < kStatusWidth; ++k) saved_.push_back(p_.Text().GetCell(Left() + k, 0));
      p_.Text().PutText(Left(), 0, text_, p_.Colors.StatusLine());
    }
    return p_.Kit->PollKey() != key::Esc;
  }

 private:
  int Left() const { return p_.Text().Cols() - kStatusWidth; }
  Program& p_;
  std::string text_;
  std::vector<Cell> saved_;
};

void SelectLayersOfGisFile(Program& p, int slot, std::string_view fileName) {
  if (slot < 1 || slot > kInputSlotCount) return;
  const ResolvedPath path = p.Dos.ResolvePath(std::string(fileName));
  GisLayerList list;
  if (!path.error && path.exists) {
    LayerListWait wait(p, fileName);
    list = ListGisLayers(path.hostPath, wait);
  }
  // Abandoned, the slot keeps the marks it had, as Esc in the list keeps them.
  if (list.Abandoned) return;
  if (list.Layers.size() > 1) {
    std::vector<std::string> names, details;
    for (const GisLayerInfo& layer : list.Layers) {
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
  if (OpensLayerList(fileName)) {
    SelectLayersOfGisFile(p, slot, fileName);
    return;
  }
  // Layer marks belong to the GIS file they were made for.
  if (slot >= 1 && slot <= kInputSlotCount) p.Design.InputFiles[size_t(slot)].HiddenLayers.clear();
  if (const FeatureListRecord* list = FeatureListFor(fileName)) SelectCodedFeatures(p, *list, slot);
}

}  // namespace klux
