// The map design: every parameter of a map, its boundary file slots and texts, the one record
// the menus edit, the design file stores and each map pass reads.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/map_rgb.h"

namespace klux {

// Lists that the program numbers from 1 are std::arrays one entry longer than
// the list, with index 0 unused, so that entry n is [n] everywhere
// (ParamText[34], InputFiles[9], Texts[100], WdbFeatures[41], ...). The one
// exception is MwdbFeatures, which the program itself numbers 0 to 8.
//
// Texts are byte strings in code page 437.

// Projection codes: the values stored in design files and tested by the
// projection engine. They are not consecutive. These are the names of the
// thirteen; the codes the program knows are those of the projection list
// (projection/projection_list.cpp), so a projection added there needs no name
// here: its record gives its code.
enum class ProjectionKind : int16_t {
  Mercator = 1,
  Equirectangular = 2,
  EquidistantConic = 6,
  ConformalConic = 7,
  AlbersEqualArea = 8,
  HammerEqualArea = 12,
  Robinson = 16,
  Gnomonic = 26,
  Stereographic = 27,
  Orthographic = 28,
  VerticalPerspective = 29,
  AzimuthalEquidistant = 30,
  AzimuthalEqualArea = 31,
};

// The code a design file's number reads as: the legacy codes 3, 4, 5 stand for
// the gnomonic and 9, 10, 11 for the azimuthal equal-area; others unchanged.
constexpr int16_t NormalizeProjectionCode(int16_t code) {
  if (code >= 3 && code <= 5) return 26;
  if (code >= 9 && code <= 11) return 31;
  return code;
}

// GraticuleTitle of a graticule type 1..5 (upper case, as stored); "" outside.
std::string_view GraticuleTitleOf(int16_t type);

// One of the nine boundary file slots.
struct InputFileSlot {
  std::string Name;
  std::string SymbolSize = "03";  // two digits as typed
  int16_t SymbolType = 0;         // PlotStyle 1..9; 0 unset
  int16_t Color = 0;              // device colour
  int16_t MwdbMask = 0;
  std::array<int16_t, 9> MwdbFeatures{};  // entries 0..8
  std::array<int16_t, 42> WdbFeatures{};  // entries 1..41
  std::array<int16_t, 81> DlgFeatures{};  // entries 1..80
  std::string OutputName;
  // The layers of a multi-layer GIS file left unchecked in its layer list,
  // by name; every other layer is drawn.
  std::vector<std::string> HiddenLayers;
  // The file as the user knows it, every name in its host spelling
  // ("C:\naturalearth_countries.shp"), when that is not Name but for letter
  // case; "" otherwise. It finds the file again when its alias is not the
  // one Name holds.
  std::string HostName;
};

// One text placed on the map.
struct MapText {
  std::string Text;  // empty marks a free record
  int16_t Size = 1;
  int16_t Color = 1;
  int16_t Angle = 1;
  int16_t Left = 0;
  int16_t CenterX = 0;
  int16_t Bottom = 0;
  int16_t CenterY = 0;
  int16_t CharWidth = 0;
  int16_t PixelHeight = 0;
  int16_t PicFont = 1;
};

// One-shot output requests: a name confirmed in a file name dialog is kept
// here until the next operation of its kind uses it up. Never saved; the
// program keeps them beside the design.
struct RunRequests {
  std::string RunPicName;
  std::string RunCgmName;
  std::string RunPcxName;
  std::string RunConfigName;
  std::string RunGridName;
  std::string RunGridName2;
  std::array<std::string, 10> RunOutputName;  // per input slot, 1..9

  void Clear() { *this = RunRequests{}; }
};

// The item last chosen in each pull-down menu, indexed 1..4: Projection,
// Map Design, Input/Output, Run. 0 means no item.
using MenuChoice = std::array<int16_t, 5>;

inline constexpr int kParamTextCount = 34;
inline constexpr int kStdParallelTextCount = 8;
inline constexpr int kInputSlotCount = 9;
inline constexpr int kMapTextCount = 100;

// What the host pictures (the renderer and the window's Ctrl+S) and the
// screen fill: the land of the class-coded world maps, the water of the
// sphere within the limits, and the polygons of GIS files in their slot's
// colour. The screen shows each colour as the nearest its display has, or
// as its pattern; the DOS files draw lines only.
struct MapFills {
  std::optional<MapRgb> Land, Water;
  bool GisAreas = false;
  bool Any() const { return Land || Water || GisAreas; }
  bool operator==(const MapFills&) const = default;
};

// What the host pictures add around the map (the renderer and the window's
// Ctrl+S): the graticule's values where its lines meet the frame, a scale
// bar in kilometres or miles, a legend of the boundary files and fills, and
// a title above the map (code page 437, as the map texts). The screen and
// the DOS files show the map alone.
enum class ScaleBarUnit : int8_t { None, Kilometres, Miles };
struct PageParts {
  bool Labels = false;
  ScaleBarUnit ScaleBar = ScaleBarUnit::None;
  bool Legend = false;
  std::string Title;
  bool Any() const { return Labels || ScaleBar != ScaleBarUnit::None || Legend || !Title.empty(); }
  bool operator==(const PageParts&) const = default;
};

// A projection of PROJ's catalogue chosen instead of the thirteen: drawn
// through PROJ on the sphere, with the globe turned to its centre. Name is
// "" while one of the thirteen is the design's projection.
struct CatalogueChoice {
  std::string Name;            // PROJ's name of the projection: "wintri"
  std::string Parameters;      // PROJ's further parameters as given ("+lat_1=50"), "" for its defaults
  double CentralMeridian = 0;  // degrees east
  double CentreLatitude = 0;   // degrees north; other than 0, the oblique aspect
  bool Chosen() const { return !Name.empty(); }
  bool operator==(const CatalogueChoice&) const = default;
};

// Every setting of the map being designed.
struct MapDesign {
  // Projection and map-wide settings.
  std::string ProjectionTitle = "NORMAL MERCATOR";
  int16_t Projection = 1;
  std::string GraticuleTitle;
  int16_t GraticuleType = 1;
  double SizeFactor = 1.0;
  int16_t AsciiOutputKind = 1;
  int16_t FontFace = 1;
  double MapScale = 0.0;

  // Parameter texts as typed: 1..34 and 1..8.
  std::array<std::string, kParamTextCount + 1> ParamText;
  std::array<std::string, kStdParallelTextCount + 1> StdParallelText;

  // Display labels.
  std::string NorthLabel, SouthLabel, WestLabel, EastLabel;
  std::string LatSpacingLabel, LonSpacingLabel;
  std::string CenterLatLabel, CenterLonLabel;
  std::string StdNorthLabel, StdSouthLabel;

  // Numeric parameters (degrees unless named ...Sec, which are arc-seconds).
  double StdNorth = 0.0, StdSouth = 0.0;
  double StdCos = 0.0;
  double North = 0.0, South = 0.0;
  double LatSpacing = 0.0;
  int32_t LatIntervals = 0;
  double EastRel = 0.0;
  double WestRel = 0.0;
  double LonSpacing = 0.0;
  int32_t LonIntervals = 0;
  int32_t NorthSec = 0, SouthSec = 0, LatSpacingSec = 0;
  int32_t EastRelSec = 0, WestRelSec = 0, LonSpacingSec = 0;
  double CenterLat = 0.0;
  double CenterLon = 0.0;
  double CentralMeridianRel = 0.0;
  double East = 0.0, West = 0.0;
  int32_t EastSec = 0, WestSec = 0;
  int32_t RangeSec = 0;
  double RangeRadiusSq = 0.0;
  double AltitudeKm = 0.0;
  double PerspectiveP = 0.0;

  // Constants derived by the projection set-up.
  double ConeN = 0.0;
  double AlbersC = 0.0;
  double ConeRho0 = 0.0;
  double LambertF = 0.0;
  double EquidistantG = 0.0;

  // Extent in projected units and its mapping to the screen and the page.
  double XMin = 0.0, XMax = 0.0, YMin = 0.0, YMax = 0.0;
  double ScreenX0 = 0.0, ScreenXScale = 0.0, ScreenY0 = 0.0, ScreenYScale = 0.0;
  double ExtentAspect = 0.0;
  int32_t PageScale = 0;
  int16_t PageX0 = 0, PageY0 = 0;

  // Boundary files.
  int16_t InputFileCount = 1;
  std::array<InputFileSlot, kInputSlotCount + 1> InputFiles;

  // Output names and printer.
  std::string ConfigFileName;
  std::string CgmFileName;
  std::string PcxFileName;
  std::string PicFileName;
  std::string GridFileName, GridFileName2;
  int16_t PrinterType = 1;
  int16_t PrinterPort = 1;

  // Font and texts.
  std::string FontFileName;
  std::array<MapText, kMapTextCount + 1> Texts;

  MenuChoice MenuChoices{};

  // Kept under their own headings of the design file.
  MapFills Fills;
  PageParts Parts;

  // A catalogue projection in place of Projection, when chosen.
  CatalogueChoice Catalogue;
};

// The name of the default world map in a directory: "\" is put between them
// unless the directory already ends with one.
std::string DefaultWorldMapPath(std::string_view currentDirectory);

// Sets every field to its start-up default. currentDirectory is the DOS
// current directory (it locates the default world map); fileColor is entry 2
// of the display's TextColorTable, the colour of every file slot. The extent
// starts as 0..1 by 0..1 until the default parameters are computed.
void SetDefaults(MapDesign& design, std::string_view currentDirectory = "C:\\",
                 int16_t fileColor = 10);

// The per-slot drawing defaults the start-up analysis applies once the display
// is known: colour, symbol size "03", line style for slot 1 and none for the rest.
void ApplySlotDrawingDefaults(MapDesign& design, int16_t fileColor);

// Puts the parameter and standard-parallel texts back to their defaults.
void SetDefaultParamTexts(MapDesign& design);

}  // namespace klux
