// Render formats from file names, and a render request made from the command's words.
#include "render/render_request.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <tuple>

#include "platform/cp437.h"

namespace klux {

// The search stops at the last dot or slash, so a dot in a directory name is not taken as an
// extension: "maps.v2/out" fails. The extension is lowercased and compared with each record's
// non-empty extensions, so "MAP.TIFF" gives Tif, and an empty second slot never matches an empty
// extension such as that of "MAP.".
bool RenderFormatOf(std::string_view fileName, RenderFormat& format) {
  const size_t dot = fileName.find_last_of("./");
  if (dot == std::string_view::npos || fileName[dot] != '.') return false;
  std::string ext;
  for (char c : fileName.substr(dot + 1)) ext += char(std::tolower(static_cast<unsigned char>(c)));
  for (const RenderFormatRecord& record : kRenderFormats)
    for (std::string_view known : record.Extensions)
      if (!known.empty() && ext == known) {
        format = record.Format;
        return true;
      }
  return false;
}

const RenderFormatRecord& RecordOf(RenderFormat format) {
  for (const RenderFormatRecord& record : kRenderFormats)
    if (record.Format == format) return record;
  // A format with no record falls back to the first record, Png.
  return kRenderFormats[0];
}

bool IsPixelFormat(RenderFormat format) { return RecordOf(format).Pixels; }

bool IsFeatureFormat(RenderFormat format) { return RecordOf(format).Features; }

namespace {

// Joins one word per format: ", " between words, and `lastJoin` before the last, so the six first
// extensions give ".png, .svg, .pdf, .tif, .gpkg or .geojson".
std::string JoinedList(std::string_view prefix, std::string_view lastJoin,
                       std::string_view (*word)(const RenderFormatRecord&)) {
  std::string list;
  const size_t count = std::size(kRenderFormats);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? lastJoin : std::string_view(", ");
    list += prefix;
    list += word(kRenderFormats[i]);
  }
  return list;
}

}  // namespace

std::string RenderExtensionList() {
  return JoinedList(".", " or ", [](const RenderFormatRecord& r) { return r.Extensions[0]; });
}

std::string RenderDosNameList() {
  return JoinedList("", " OR ", [](const RenderFormatRecord& r) { return r.DosName; });
}

// Everything is built in a local request and copied to `request` only when no check fails, so on
// any error `request` is left as it was.
std::string MakeRenderRequest(const HostOptions::RenderWords& words, RenderRequest& request) {
  if (words.design.empty()) return "--output, --width, --paper and --fill-areas belong to --render DESIGN.CNF";
  if (words.output.empty()) return "--render needs --output MAP" + RenderExtensionList();
  RenderRequest r;
  r.DesignFile = words.design;
  r.OutputFile = words.output;
  if (!RenderFormatOf(words.output, r.Format))
    return "--output " + words.output + ": unknown extension; use " + RenderExtensionList();
  // The format's default width is set first, so that an explicit --width then replaces it.
  r.Width = IsPixelFormat(r.Format) ? kDefaultPngWidth : kDefaultPageWidth;
  r.Georef = !words.noGeoref;
  r.SkipMissing = words.skipMissing;
  if (!words.width.empty()) {
    int width = 0;
    const char* first = words.width.data();
    const char* last = first + words.width.size();
    // The whole word must be consumed: "12px" stops early and is rejected, as is any value outside
    // 16 to 20000.
    const auto [end, ec] = std::from_chars(first, last, width);
    if (ec != std::errc() || end != last || width < kRenderMinWidth || width > kRenderMaxWidth)
      return "--width " + words.width + ": must be a whole number from " + std::to_string(kRenderMinWidth) +
             " to " + std::to_string(kRenderMaxWidth);
    r.Width = width;
  }
  // No --paper means the screen's scheme.
  if (words.paper.empty() || words.paper == "screen") r.Paper = PaperScheme::Screen;
  else if (words.paper == "white") r.Paper = PaperScheme::White;
  else return "--paper " + words.paper + ": use screen or white";
  // One loop checks both fills and returns at the first colour that does not parse.
  for (auto [word, name, color] :
       {std::tuple{&words.land, "--land", &r.Land}, std::tuple{&words.water, "--water", &r.Water}}) {
    if (word->empty()) continue;
    *color = ParseHexColor(*word);
    if (!*color) return std::string(name) + " " + *word + ": give the colour as #rrggbb";
  }
  r.FillAreas = words.fillAreas;
  r.Parts.Labels = words.labels;
  r.Parts.Legend = words.legend;
  if (words.scaleBar) {
    const std::string& unit = *words.scaleBar;
    if (unit.empty() || unit == "km") r.Parts.ScaleBar = ScaleBarUnit::Kilometres;
    else if (unit == "mi") r.Parts.ScaleBar = ScaleBarUnit::Miles;
    else return "--scale-bar " + unit + ": use km or mi";
  }
  // The title is one of the map's texts, in code page 437.
  r.Parts.Title = Utf8ToCp437(words.title);
  r.Tissot = words.tissot;
  if (!words.distortion.empty()) {
    r.Distortion = DistortionMeasureOf(words.distortion);
    if (!r.Distortion) return "--distortion " + words.distortion + ": use area, angle or scale";
    // A distortion map only colours pictures, so feature formats are refused, and the message
    // lists the first extensions of the non-feature formats: ".png, .svg, .pdf, .tif".
    if (IsFeatureFormat(r.Format)) {
      std::string pictures;
      for (const RenderFormatRecord& f : kRenderFormats)
        if (!f.Features) pictures += std::string(pictures.empty() ? "." : ", .") + std::string(f.Extensions[0]);
      return "--distortion colours a picture: use " + pictures;
    }
  }
  request = r;
  return {};
}

// Labels and legend are on if either side asks; the scale bar and title from the request replace
// the design's only when set.
PageParts RequestedParts(const PageParts& design, const PageParts& request) {
  PageParts parts = design;
  parts.Labels = parts.Labels || request.Labels;
  parts.Legend = parts.Legend || request.Legend;
  if (request.ScaleBar != ScaleBarUnit::None) parts.ScaleBar = request.ScaleBar;
  if (!request.Title.empty()) parts.Title = request.Title;
  return parts;
}

}  // namespace klux
