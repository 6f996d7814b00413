/*
 * Reads a GIS file through the GDAL module and delivers its points to the boundary sink as
 * arc-second boundary points that also keep their degrees. It maps the GIS reader's endings onto
 * boundary read endings, with the feature count as the record count. It also builds the error
 * window for a file GDAL cannot read, wrapping GDAL's reason onto at most three lines.
 */
#include "mapdata/gis_boundary_reading.h"

#include "mapdata/basic_numbers.h"
#include "mapdata/boundary_readers.h"

namespace klux {
namespace {

constexpr double kSecondsPerDegree = 3600.0;
// Each reason line's width; the window's first line is padded to this plus two.
constexpr size_t kReasonWidth = 50;

// GIS points as boundary points that carry their degrees.
class BoundarySinkAdapter : public GisPointSink {
 public:
  explicit BoundarySinkAdapter(BoundaryPointSink& sink) : sink_(sink) {}
  void StartLine(const GisPoint& p) override { sink_.StartLine(Convert(p)); }
  bool Point(const GisPoint& p) override { return sink_.Point(Convert(p)); }
  // KeepWaiting, inherited from GisPointSink, calls this with 0, so the waits while GDAL opens the
  // file reach the boundary sink too.
  bool KeepReading(int32_t counter) override { return sink_.KeepReading(counter); }

 private:
  // Degrees times 3600, rounded to whole arc seconds: 12.5° becomes 45000. The exact degrees
  // travel along for drawing at full precision. RecordNumber takes the feature counter, so the
  // counter shown counts features.
  static BoundaryPoint Convert(const GisPoint& p) {
    BoundaryPoint b;
    b.Lat = RoundArcSeconds(p.LatDeg * kSecondsPerDegree);
    b.Lon = RoundArcSeconds(p.LonDeg * kSecondsPerDegree);
    b.StartsLine = p.StartsLine;
    b.RecordNumber = p.FeatureNumber;
    b.HasDegrees = true;
    b.LatDegrees = p.LatDeg;
    b.LonDegrees = p.LonDeg;
    return b;
  }
  BoundaryPointSink& sink_;
};

BoundaryReadResult ReadGisPath(const std::string& hostPath, ReaderContext& c, BoundaryPointSink& sink) {
  // The slot's hidden layers are the layers the GIS reader skips.
  return ReadGisBoundaryFile(hostPath, c.Slot.HiddenLayers, sink);
}

std::string BaseName(const std::string& path) {
  // For example, "C:\MAPS\WORLD.SHP" gives "WORLD.SHP".
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// GDAL's text on lines of at most kReasonWidth characters, broken at blanks
// where it can be; control characters become blanks.
std::vector<std::string> WrappedReason(std::string text, size_t maxLines) {
  // GDAL's newlines and tabs become blanks, so each reason line stays one window line.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size() && lines.size() < maxLines) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    size_t take = std::min(kReasonWidth, text.size() - at);
    if (at + take < text.size()) {
      // rfind starts at at+take, so a blank just past the 50 characters still allows a full-width
      // line. A word of more than 50 characters has no blank after `at` and is cut at 50.
      const size_t blank = text.rfind(' ', at + take);
      if (blank != std::string::npos && blank > at) take = blank - at;
    }
    lines.push_back(text.substr(at, take));
    at += take;
  }
  // Text that did not fit in maxLines marks the last line with "...". That line is first shortened
  // to 47 characters so it stays within 50.
  if (at < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    if (last.size() > kReasonWidth - 3) last.resize(kReasonWidth - 3);
    last += "...";
  }
  return lines;
}

}  // namespace

BoundaryReadResult ReadGisBoundaryFile(const std::string& hostPath, const std::vector<std::string>& hiddenLayers,
                                       BoundaryPointSink& sink) {
  BoundarySinkAdapter adapter(sink);
  const GisReadResult r = ReadGisFile(hostPath, hiddenLayers, adapter);
  BoundaryReadResult result;
  // The boundary record count is the number of features read, empty ones included.
  result.Records = r.Features;
  switch (r.End) {
    case GisReadEnd::Completed: result.End = BoundaryReadEnd::EndOfFile; break;
    case GisReadEnd::Stopped: result.End = BoundaryReadEnd::Stopped; break;
    // Both open and layer failures become Unreadable, carrying GDAL's text, which
    // GisFileErrorMessage can show.
    case GisReadEnd::OpenFailed:
    case GisReadEnd::LayerFailed:
      result.End = BoundaryReadEnd::Unreadable;
      result.Message = r.Message;
      break;
  }
  return result;
}

// GIS files go to GDAL by their host path, at full precision; one that is
// not there is a file error as for the text formats.
const BoundaryReaderRecord kGisReader{.Name = "GIS files through GDAL",
                                      .Extensions = {"SHP", "GEO", "JSO", "GPK", "KML", "GML"},
                                      .TakesName = IsGisFileName,
                                      .Input = ReaderInput::Path,
                                      .Missing = MissingFile::Error,
                                      .ReadPath = ReadGisPath};

MessageList GisFileErrorMessage(const std::string& dosName, const std::string& reason) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[1] = " GDAL CANNOT READ " + BaseName(dosName) + "!";
  // The first line sets the window's width: wide enough for the reason.
  m[1].resize(kReasonWidth + 2, ' ');
  const std::vector<std::string> lines = WrappedReason(reason, 3);
  // Reason lines fill entries 2 to 4; entries left without a line stay empty.
  for (size_t i = 0; i < lines.size(); ++i) m[i + 2] = lines[i];
  m[5] = " OK ";
  return m;
}

}  // namespace klux
