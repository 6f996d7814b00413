// What a render is asked for: the format, size, paper and file, as options and Ctrl+S give it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/map_design.h"
#include "model/map_rgb.h"
#include "platform/host_options.h"
#include "sphere/distortion_map.h"

namespace klux {

enum class RenderFormat {
  Png, Svg, Pdf,
  Tif,      // the PNG's picture as a GeoTIFF
  Gpkg,     // the map's features in a GeoPackage, in the design's coordinates
  GeoJson,  // the same features in longitude/latitude
};

// Where a render format says the map lies on Earth.
enum class RenderPlace {
  None,      // nowhere: a page
  Sidecars,  // in a world file and a reference system beside it, unless --no-georef
  InFile,    // in the file itself
};

// One render format: the extensions that name it (any case; the first is
// the one the messages give, a DOS name among the others), the name
// Ctrl+S's question gives, whether it is drawn as pixels (--width counts
// pixels) or is no picture but the map's features, and where it is placed.
// What draws it is the Cairo canvas's (render/cairo/render_canvas.cpp) or
// a writer of the GDAL module (geo/).
struct RenderFormatRecord {
  RenderFormat Format;
  std::array<std::string_view, 2> Extensions;
  std::string_view DosName;
  bool Pixels = false;
  bool Features = false;
  RenderPlace Place = RenderPlace::None;
};

// Every render format, in the order the texts name them.
inline constexpr RenderFormatRecord kRenderFormats[] = {
    {RenderFormat::Png, {"png"}, "PNG", true, false, RenderPlace::Sidecars},
    {RenderFormat::Svg, {"svg"}, "SVG"},
    {RenderFormat::Pdf, {"pdf"}, "PDF"},
    {RenderFormat::Tif, {"tif", "tiff"}, "TIF", true, false, RenderPlace::InFile},
    {RenderFormat::Gpkg, {"gpkg", "gpk"}, "GPK", false, true, RenderPlace::InFile},
    {RenderFormat::GeoJson, {"geojson", "geo"}, "GEO", false, true, RenderPlace::InFile},
};
const RenderFormatRecord& RecordOf(RenderFormat format);

// The formats drawn as pixels, whose --width counts pixels.
bool IsPixelFormat(RenderFormat format);
// The formats that are no picture but the map's features.
bool IsFeatureFormat(RenderFormat format);
// The formats' names joined for a text: ".png, .svg, ... or .geojson" from
// their first extensions, "PNG, SVG, ... OR GEO" from their DOS names.
std::string RenderExtensionList();
std::string RenderDosNameList();
enum class PaperScheme {
  Screen,  // the screen's colours on its blue paper
  White,   // print: white paper, white lines black, light colours darkened
};

inline constexpr int kRenderMinWidth = 16;
inline constexpr int kRenderMaxWidth = 20000;
inline constexpr int kDefaultPngWidth = 2000;  // pixels
inline constexpr int kDefaultPageWidth = 800;  // points, for SVG and PDF

// What a batch render is asked to make.
struct RenderRequest {
  std::string DesignFile;  // a host path
  std::string OutputFile;  // a host path
  RenderFormat Format = RenderFormat::Png;
  int Width = kDefaultPngWidth;  // pixels for PNG, points for SVG and PDF
  PaperScheme Paper = PaperScheme::Screen;
  // A PNG gets its world file and reference system beside it.
  bool Georef = true;
  // Fills asked for on the command line, over the design's own.
  std::optional<MapRgb> Land, Water;
  bool FillAreas = false;
  // The boundary files that cannot be opened are left out, each with a
  // warning, instead of stopping the render.
  bool SkipMissing = false;
  // The parts around the map asked for on the command line: each one asked
  // for is added to the design's own, and a title replaces its title.
  PageParts Parts;
  // Tissot's indicatrices over the map; a distortion map under its lines.
  bool Tissot = false;
  std::optional<DistortionMeasure> Distortion;
};


// The format named by a file's extension (any case), the DOS names TIF, GPK
// and GEO among them; false for another.
bool RenderFormatOf(std::string_view fileName, RenderFormat& format);

// Checks the words of --render, --output, --width, --paper, --no-georef, --skip-missing and the page parts'
// (--labels, --scale-bar, --legend, --title). Returns "" and
// fills `request`, or the one-line error to show.
std::string MakeRenderRequest(const HostOptions::RenderWords& words, RenderRequest& request);

// The design's parts with those of the request added.
PageParts RequestedParts(const PageParts& design, const PageParts& request);

}  // namespace klux
