#include "mapdata/gis_boundary_reading.h"

namespace klux {
namespace {

constexpr double kSecondsPerDegree = 3600.0;
constexpr size_t kReasonWidth = 50;

class HandlerSink : public GisPointSink {
 public:
  HandlerSink(BoundaryPointHandler& handler, const std::function<bool(int32_t)>& keepReading)
      : handler_(handler), keepReading_(keepReading) {}
  void StartLine(const GisPoint& p) override {
    handler_.LineStartExact(p.LatDeg * kSecondsPerDegree, p.LonDeg * kSecondsPerDegree);
  }
  bool Point(const GisPoint& p) override {
    return handler_.HandlePointExact(p.LatDeg * kSecondsPerDegree, p.LonDeg * kSecondsPerDegree, p.StartsLine,
                                     false);
  }
  bool KeepReading(int32_t counter) override { return keepReading_(counter); }

 private:
  BoundaryPointHandler& handler_;
  const std::function<bool(int32_t)>& keepReading_;
};

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// GDAL's text on lines of at most kReasonWidth characters, broken at blanks
// where it can be; control characters become blanks.
std::vector<std::string> WrappedReason(std::string text, size_t maxLines) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size() && lines.size() < maxLines) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    size_t take = std::min(kReasonWidth, text.size() - at);
    if (at + take < text.size()) {
      const size_t blank = text.rfind(' ', at + take);
      if (blank != std::string::npos && blank > at) take = blank - at;
    }
    lines.push_back(text.substr(at, take));
    at += take;
  }
  if (at < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    if (last.size() > kReasonWidth - 3) last.resize(kReasonWidth - 3);
    last += "...";
  }
  return lines;
}

}  // namespace

GisReadResult ReadGisIntoHandler(const std::string& hostPath, const std::vector<std::string>& hiddenLayers,
                                 BoundaryPointHandler& handler,
                                 const std::function<bool(int32_t)>& keepReading) {
  HandlerSink sink(handler, keepReading);
  return ReadGisFile(hostPath, hiddenLayers, sink);
}

MessageList GisFileErrorMessage(const std::string& dosName, const std::string& reason) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[1] = " GDAL CANNOT READ " + BaseName(dosName) + "!";
  // The first line sets the window's width: wide enough for the reason.
  m[1].resize(kReasonWidth + 2, ' ');
  const std::vector<std::string> lines = WrappedReason(reason, 3);
  for (size_t i = 0; i < lines.size(); ++i) m[i + 2] = lines[i];
  m[5] = " OK ";
  return m;
}

}  // namespace klux
