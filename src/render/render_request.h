// What a render is asked for: the format, size, paper and file, as options and Ctrl+S give it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "model/map_rgb.h"
#include "platform/host_options.h"

namespace klux {

enum class RenderFormat {
  Png, Svg, Pdf,
  Tif,      // the PNG's picture as a GeoTIFF
  Gpkg,     // the map's features in a GeoPackage, in the design's coordinates
  GeoJson,  // the same features in longitude/latitude
};
// The formats drawn as pixels, whose --width counts pixels.
bool IsPixelFormat(RenderFormat format);
// The formats that are no picture but the map's features.
bool IsFeatureFormat(RenderFormat format);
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
};


// The format named by a file's extension (any case), the DOS names TIF, GPK
// and GEO among them; false for another.
bool RenderFormatOf(std::string_view fileName, RenderFormat& format);

// Checks the words of --render, --output, --width, --paper and --no-georef. Returns "" and
// fills `request`, or the one-line error to show.
std::string MakeRenderRequest(const HostOptions::RenderWords& words, RenderRequest& request);

}  // namespace klux
