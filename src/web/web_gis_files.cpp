// GIS boundary files in the browser: the page reads them through GDAL built
// for WebAssembly (page/gis_loader.js, page/klux_gis.js), loaded the first
// time one is used, and hands over their points as the desktop's GIS reader
// finds them; here they reach the boundary pass as they do there.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "mapdata/gis_file_reader.h"

namespace klux {

namespace {

constexpr int32_t kCounterStep = 100;
constexpr char kNameEnd = '\x1f', kRecordEnd = '\x1e';

// Text the page allocated with malloc, freed here.
struct PageText {
  char* text = nullptr;
  ~PageText() { std::free(text); }
  std::string Str() const { return text ? text : ""; }
};

}  // namespace

// The layers of a file, as records "name \x1f geometry \x1f count \x1e"; or
// null with `error` set.
EM_ASYNC_JS(char*, klux_page_gis_layers, (const char* path, char** error), {
  const answer = await Module.kluxPage.gisLayers(UTF8ToString(path));
  const text = (s) => { const n = lengthBytesUTF8(s) + 1, p = _malloc(n); stringToUTF8(s, p, n); return p; };
  if (!answer.layers) {
    HEAP32[error >> 2] = text(answer.message || 'the file cannot be opened');
    return 0;
  }
  // (Separators by number: the text of these functions may hold no escapes.)
  const unit = String.fromCharCode(31), record = String.fromCharCode(30);
  return text(answer.layers.map((l) => l.name + unit + l.geometry + unit + l.features + record).join(''));
});

// Reads the file, the layers named in `skipped` (each ended by \x1f) left
// out: its points as records of three doubles (see klux_gis.js), how the
// reading ended (0 completed, 1 open failed, 2 layer failed, 3 not degrees)
// and why.
EM_ASYNC_JS(double*, klux_page_gis_read,
            (const char* path, const char* skipped, int* records, int* end, char** message), {
  const names = UTF8ToString(skipped).split(String.fromCharCode(31));
  names.pop();
  const answer = await Module.kluxPage.gisRead(UTF8ToString(path), names);
  const ends = { completed: 0, openFailed: 1, layerFailed: 2, notDegrees: 3 };
  const text = (s) => { const n = lengthBytesUTF8(s) + 1, p = _malloc(n); stringToUTF8(s, p, n); return p; };
  HEAP32[end >> 2] = answer.end in ends ? ends[answer.end] : 1;
  HEAP32[message >> 2] = text(answer.message || '');
  const points = answer.points || new Float64Array(0);
  HEAP32[records >> 2] = points.length / 3;
  if (!points.length) return 0;
  const p = _malloc(points.length * 8);
  HEAPF64.set(points, p >> 3);
  return p;
});

// The page's GDAL answers as a whole, awaited: there is no open to abandon
// here, so the wait is never asked.
GisLayerList ListGisLayers(const std::string& hostPath, GisWait&) {
  GisLayerList list;
  PageText why, records;
  records.text = klux_page_gis_layers(hostPath.c_str(), &why.text);
  if (!records.text) {
    list.Error = why.Str();
    return list;
  }
  const std::string all = records.Str();
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find(kRecordEnd, at);
    if (end == std::string::npos) break;
    const std::string record = all.substr(at, end - at);
    at = end + 1;
    const size_t a = record.find(kNameEnd), b = record.find(kNameEnd, a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    GisLayerInfo info;
    info.Name = record.substr(0, a);
    info.Geometry = record.substr(a + 1, b - a - 1);
    info.Features = std::strtoll(record.c_str() + b + 1, nullptr, 10);
    list.Layers.push_back(std::move(info));
  }
  return list;
}

// The page's list (page/gis_loader.js), in capitals, each ended by ","
// (malloc'd).
EM_JS(char*, klux_page_gis_extensions, (), {
  const text = KluxGisFiles.extensions.map((e) => e.toUpperCase() + ',').join('');
  const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});

// The extensions of the desktop's list that the page's GDAL reads too
// (page/gis_loader.js), so that the file name dialogs take them.
const std::vector<std::string>& GisFileExtensions() {
  static const std::vector<std::string> extensions = [] {
    PageText list;
    list.text = klux_page_gis_extensions();
    std::vector<std::string> found;
    const std::string all = list.Str();
    for (size_t at = 0, end; (end = all.find(',', at)) != std::string::npos; at = end + 1)
      if (end > at) found.push_back(all.substr(at, end - at));
    if (found.empty()) found = FallbackGisExtensions();
    return found;
  }();
  return extensions;
}

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  std::string skipped;
  for (const std::string& name : skippedLayers) skipped += name + kNameEnd;
  int records = 0, end = 1;
  PageText message;
  std::unique_ptr<double, decltype(&std::free)> points(
      klux_page_gis_read(hostPath.c_str(), skipped.c_str(), &records, &end, &message.text), &std::free);
  GisReadResult result;
  // The records as the desktop's reader delivers a file's lines: a point
  // that is no place on the earth is counted and breaks its line.
  bool starts = true;
  for (int i = 0; i < records; ++i) {
    const double* r = points.get() + size_t(i) * 3;
    if (r[0] == 0) {
      ++result.Features;
      if (result.Features % kCounterStep == 0 && !sink.KeepReading(result.Features)) {
        result.End = GisReadEnd::Stopped;
        return result;
      }
      continue;
    }
    if (r[0] == 1) starts = true;
    GisPoint point;
    if (!PlaceOnEarth(r[1], r[2], point.LonDeg, point.LatDeg)) {
      ++result.InvalidPoints;
      starts = true;
      continue;
    }
    ++result.Points;
    point.StartsLine = starts;
    point.FeatureNumber = result.Features;
    if (starts) sink.StartLine(point);
    starts = false;
    if (!sink.Point(point)) {
      result.End = GisReadEnd::Stopped;
      return result;
    }
  }
  switch (end) {
    case 0: result.End = GisReadEnd::Completed; break;
    case 2: result.End = GisReadEnd::LayerFailed; break;
    case 3: result.End = GisReadEnd::NotDegrees; break;
    default: result.End = GisReadEnd::OpenFailed; break;
  }
  if (result.End != GisReadEnd::Completed) result.Message = message.Str();
  return result;
}

}  // namespace klux
