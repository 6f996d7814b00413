// The map design's defaults: its parameter texts, graticule titles and the default world map.
#include "model/map_design.h"

namespace klux {

namespace {

// The titles of graticule types 1 to 5 in order; GraticuleTitleOf reads type n from entry n-1, so
// this order must follow the type numbers.
constexpr std::array<std::string_view, 5> kGraticuleTitles = {
    "OUTSIDE BOUNDARY CONNECTED BY LINES, INTERIOR GRID POINTS SHOWN",
    "OUTSIDE BOUNDARY CONNECTED BY LINES, NO INTERIOR GRID POINTS SHOWN",
    "ALL GRID POINTS CONNECTED BY LINES",
    "GRID POINTS ONLY, NO LINES CONNECTING GRID POINTS",
    "NO GRID (THE MAP WILL HAVE NO LATITUDE OR LONGITUDE MARKINGS)",
};

}  // namespace

std::string_view GraticuleTitleOf(int16_t type) {
  // Any other type, including 0 and negatives, gives an empty view instead of reading outside the
  // table.
  if (type < 1 || type > 5) return {};
  return kGraticuleTitles[size_t(type - 1)];
}

std::string DefaultWorldMapPath(std::string_view currentDirectory) {
  std::string path(currentDirectory);
  // A backslash is added only when missing: "C:\" gives "C:\KLUX4.MAP" and "C:\MAPS" gives
  // "C:\MAPS\KLUX4.MAP".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "KLUX4.MAP";
}

void SetDefaultParamTexts(MapDesign& d) {
  // Entry 0 is the unused place, so kParams[n] lands in ParamText[n]; the loop copies all 35
  // entries, entry 0 included.
  static constexpr std::array<std::string_view, kParamTextCount + 1> kParams = {
      "",                               // unused
      "90", "00", "00", "N",            // 1-4 northern limit
      "90", "00", "00", "S",            // 5-8 southern limit
      "030", "00", "00",                // 9-11 latitude spacing
      "180", "00", "00", "W",           // 12-15 western limit
      "180", "00", "00", "E",           // 16-19 eastern limit
      "045", "00", "00",                // 20-22 longitude spacing
      "40", "00", "00", "N",            // 23-26 central latitude
      "000", "00", "00", "W",           // 27-30 central longitude
      "180", "00", "00",                // 31-33 range
      "035840",                         // 34 distance above the surface, km
  };
  for (size_t i = 0; i < kParams.size(); ++i) d.ParamText[i] = std::string(kParams[i]);
  // The same layout for the eight standard-parallel texts: two groups of three zero texts and an
  // "N".
  static constexpr std::array<std::string_view, kStdParallelTextCount + 1> kStd = {
      "", "00", "00", "00", "N", "00", "00", "00", "N"};
  for (size_t i = 0; i < kStd.size(); ++i) d.StdParallelText[i] = std::string(kStd[i]);
}

void ApplySlotDrawingDefaults(MapDesign& d, int16_t fileColor) {
  // Only slots 1 to 9 are set; slot 0 is never touched.
  for (int slot = 1; slot <= kInputSlotCount; ++slot) {
    InputFileSlot& f = d.InputFiles[size_t(slot)];
    f.Color = fileColor;
    f.SymbolSize = "03";
    f.SymbolType = slot == 1 ? 1 : 0;
  }
}

void SetDefaults(MapDesign& d, std::string_view currentDirectory, int16_t fileColor) {
  // Starting from a fresh MapDesign also resets the fields this function never sets, such as
  // Fills, Parts, Catalogue and the derived constants.
  d = MapDesign{};
  d.ProjectionTitle = "NORMAL MERCATOR";
  d.Projection = 1;
  d.GraticuleType = 1;
  // The title is taken from type 1 so that it always matches GraticuleType.
  d.GraticuleTitle = std::string(GraticuleTitleOf(1));
  d.SizeFactor = 1.0;
  d.AsciiOutputKind = 1;
  d.FontFace = 1;
  d.MapScale = 0.0;
  SetDefaultParamTexts(d);

  d.XMin = 0.0;
  d.XMax = 1.0;
  d.YMin = 0.0;
  d.YMax = 1.0;

  d.InputFileCount = 1;
  for (auto& slot : d.InputFiles) slot = InputFileSlot{};
  InputFileSlot& world = d.InputFiles[1];
  world.Name = DefaultWorldMapPath(currentDirectory);
  world.MwdbMask = 510;  // bits 1 to 8
  // Only the listed entries get -1; every other feature entry stays 0 from the slot reset above.
  for (int i : {1, 9, 24, 28, 37, 38, 40, 41}) world.WdbFeatures[size_t(i)] = -1;
  for (int i : {1, 5, 6, 19, 22, 24, 26, 28, 29, 57, 58, 60}) world.DlgFeatures[size_t(i)] = -1;
  // This must come after the slot reset, which would otherwise wipe the colour, symbol size and
  // style it sets.
  ApplySlotDrawingDefaults(d, fileColor);

  d.PrinterType = 1;
  d.PrinterPort = 1;
  for (auto& t : d.Texts) t = MapText{};
  // 0 in every menu means that no item has been chosen yet.
  d.MenuChoices.fill(0);
}

}  // namespace klux
