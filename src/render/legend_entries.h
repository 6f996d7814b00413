// What a render's legend lists: the design's boundary files by their host names (a GIS file's
// layers by their own), each with the ink and symbol it is drawn in, then the land and water fills.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "mapdata/gis_file_reader.h"
#include "model/map_design.h"
#include "model/map_rgb.h"
#include "model/plot_style.h"
#include "platform/dos/dos_system.h"
#include "render/render_texts.h"

namespace klux {

struct LegendEntry {
  enum class Swatch { Line, Symbol, Area };
  std::string Utf8;
  Swatch Kind = Swatch::Line;
  int PlotStyle = kStyleLine;  // a symbol's style, 2..9
  int ScreenColor = 15;        // the ink, as the layer's lines
  std::optional<MapRgb> Rgb;   // an area's own colour (land, water)
  double SymbolSize = 0;       // half a symbol's size, page units
  bool operator==(const LegendEntry&) const = default;
};

// The entries of the design's legend. A file that is not there is passed
// over, as Run passes over it; a GIS file lists the layers it draws (its
// layers are listed through `wait`), or its name when they cannot be
// listed. Fonts are no part of it.
std::vector<LegendEntry> LegendEntriesOf(const MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                                         GisWait& wait);

}  // namespace klux
