// Render formats from file names, and a render request made from the command's words.
#include "render/render_request.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <tuple>

namespace klux {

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
  return kRenderFormats[0];
}

bool IsPixelFormat(RenderFormat format) { return RecordOf(format).Pixels; }

bool IsFeatureFormat(RenderFormat format) { return RecordOf(format).Features; }

namespace {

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

std::string MakeRenderRequest(const HostOptions::RenderWords& words, RenderRequest& request) {
  if (words.design.empty()) return "--output, --width, --paper and --fill-areas belong to --render DESIGN.CNF";
  if (words.output.empty()) return "--render needs --output MAP" + RenderExtensionList();
  RenderRequest r;
  r.DesignFile = words.design;
  r.OutputFile = words.output;
  if (!RenderFormatOf(words.output, r.Format))
    return "--output " + words.output + ": unknown extension; use " + RenderExtensionList();
  r.Width = IsPixelFormat(r.Format) ? kDefaultPngWidth : kDefaultPageWidth;
  r.Georef = !words.noGeoref;
  r.SkipMissing = words.skipMissing;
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
