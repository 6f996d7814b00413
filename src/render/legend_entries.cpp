// The legend's entries from the design's slots, their files' host names and GIS layers, and fills.
#include "render/legend_entries.h"

#include <algorithm>

#include "mapdata/boundary_readers.h"
#include "mapdata/file_plot_values.h"

namespace klux {

std::vector<LegendEntry> LegendEntriesOf(const MapDesign& d, const DosSystem& dos, const RenderDisplay& display,
                                         GisWait& wait) {
  std::vector<LegendEntry> entries;
  // Slots are numbered from 1, and InputFiles is indexed by that number, capped at
  // kInputSlotCount.
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    const InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    // A slot's host name, when it has one, is resolved as a long path; otherwise its DOS name is.
    const ResolvedPath r = slot.HostName.empty() ? dos.ResolvePath(slot.Name) : dos.ResolveLongPath(slot.HostName);
    // A file that cannot be resolved, does not exist or is a folder gives no entry.
    if (r.error != 0 || !r.exists || r.isDirectory) continue;
    const FilePlotValues v =
        FilePlotValuesFor(slot, display.VideoWord, display.Colors, display.Geometry.MaxX, display.Geometry.MaxY);
    LegendEntry entry;
    entry.PlotStyle = v.PlotStyle;
    entry.ScreenColor = v.DrawColor;
    entry.SymbolSize = v.OutputSymbolSize;
    entry.Kind = v.PlotStyle == kStyleLine ? LegendEntry::Swatch::Line : LegendEntry::Swatch::Symbol;
    // A GIS file's entry turns into an area swatch when the design fills GIS areas, keeping its
    // ink and symbol.
    const bool gis = ReaderFor(slot.Name).Input == ReaderInput::Path;
    if (gis && d.Fills.GisAreas) entry.Kind = LegendEntry::Swatch::Area;
    std::vector<std::string> names;
    if (gis) {
      const GisLayerList layers = ListGisLayers(r.hostPath, wait);
      for (const GisLayerInfo& layer : layers.Layers)
        if (std::find(slot.HiddenLayers.begin(), slot.HiddenLayers.end(), layer.Name) == slot.HiddenLayers.end())
          names.push_back(layer.Name);
    }
    // With no layer left to list, the file's name after its last slash stands alone; with no
    // slash, rfind's npos + 1 wraps to 0 and the whole path is kept.
    if (names.empty()) names.push_back(r.hostPath.substr(r.hostPath.rfind('/') + 1));
    // Every name of a file shares the same swatch.
    for (const std::string& name : names) {
      entry.Utf8 = name;
      entries.push_back(entry);
    }
  }
  // Land, then water, follow the files, each only when its colour is set.
  for (auto [color, name] : {std::pair{d.Fills.Land, "Land"}, std::pair{d.Fills.Water, "Water"}}) {
    if (!color) continue;
    LegendEntry entry;
    entry.Utf8 = name;
    entry.Kind = LegendEntry::Swatch::Area;
    entry.Rgb = color;
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace klux
