// Render formats from file names, and a render request made from the command's words.
#include "render/render_request.h"

#include <cctype>
#include <charconv>
#include <tuple>

namespace klux {

bool RenderFormatOf(std::string_view fileName, RenderFormat& format) {
  const size_t dot = fileName.find_last_of("./");
  if (dot == std::string_view::npos || fileName[dot] != '.') return false;
  std::string ext;
  for (char c : fileName.substr(dot + 1)) ext += char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") format = RenderFormat::Png;
  else if (ext == "svg") format = RenderFormat::Svg;
  else if (ext == "pdf") format = RenderFormat::Pdf;
  else if (ext == "tif" || ext == "tiff") format = RenderFormat::Tif;
  else if (ext == "gpkg" || ext == "gpk") format = RenderFormat::Gpkg;
  else if (ext == "geojson" || ext == "geo") format = RenderFormat::GeoJson;
  else return false;
  return true;
}

bool IsPixelFormat(RenderFormat format) { return format == RenderFormat::Png || format == RenderFormat::Tif; }

bool IsFeatureFormat(RenderFormat format) { return format == RenderFormat::Gpkg || format == RenderFormat::GeoJson; }

std::string MakeRenderRequest(const HostOptions::RenderWords& words, RenderRequest& request) {
  if (words.design.empty())
    return "--output, --width, --paper, --land, --water and --fill-areas belong to --render DESIGN.CNF";
  if (words.output.empty()) return "--render needs --output MAP.png, .svg, .pdf, .tif, .gpkg or .geojson";
  RenderRequest r;
  r.DesignFile = words.design;
  r.OutputFile = words.output;
  if (!RenderFormatOf(words.output, r.Format))
    return "--output " + words.output + ": unknown extension; use .png, .svg, .pdf, .tif, .gpkg or .geojson";
  r.Width = IsPixelFormat(r.Format) ? kDefaultPngWidth : kDefaultPageWidth;
  r.Georef = !words.noGeoref;
  if (!words.width.empty()) {
    int width = 0;
    const char* first = words.width.data();
    const char* last = first + words.width.size();
    const auto [end, ec] = std::from_chars(first, last, width);
    if (ec != std::errc() || end != last || width < kRenderMinWidth || width > kRenderMaxWidth)
      return "--width " + words.width + ": must be a whole number from " + std::to_string(kRenderMinWidth) +
             " to " + std::to_string(kRenderMaxWidth);
    r.Width = width;
  }
  if (words.paper.empty() || words.paper == "screen") r.Paper = PaperScheme::Screen;
  else if (words.paper == "white") r.Paper = PaperScheme::White;
  else return "--paper " + words.paper + ": use screen or white";
  for (auto [word, name, color] : {std::tuple{&words.land, "--land", &r.Land}, std::tuple{&words.water, "--water", &r.Water}}) {
    if (word->empty()) continue;
    *color = ParseHexColor(*word);
    if (!*color) return std::string(name) + " " + *word + ": give the colour as #rrggbb";
  }
  r.FillAreas = words.fillAreas;
  request = r;
  return {};
}

}  // namespace klux
