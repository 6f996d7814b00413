// The reader record of the GIS formats: GDAL opens the file by its host
// path, and every point keeps its degrees unrounded.
#include <cmath>
#include <cstdint>
#include <string>

#include "mapdata/boundary_readers.h"
#include "mapdata/gis_file_reader.h"

namespace klux {
namespace {

constexpr double kSecondsPerDegree = 3600.0;

// The nearest whole arc-second, for what still wants one (a wild value of a
// damaged file stays inside the integer).
ArcSecond NearestSecond(double degrees) {
  const double seconds = std::nearbyint(degrees * kSecondsPerDegree);
  if (!(seconds > double(INT32_MIN))) return INT32_MIN;
  if (!(seconds < double(INT32_MAX))) return INT32_MAX;
  return ArcSecond(seconds);
}

class ToBoundaryPoints : public GisPointSink {
 public:
  explicit ToBoundaryPoints(BoundaryPointSink& sink) : sink_(sink) {}
  void StartLine(const GisPoint& p) override { sink_.StartLine(Converted(p)); }
  bool Point(const GisPoint& p) override { return sink_.Point(Converted(p)); }
  bool KeepReading(int32_t counter) override { return sink_.KeepReading(counter); }
  bool KeepWaiting() override { return sink_.KeepWaiting(); }

 private:
  static BoundaryPoint Converted(const GisPoint& p) {
    BoundaryPoint b;
    b.Lat = NearestSecond(p.LatDeg);
    b.Lon = NearestSecond(p.LonDeg);
    b.StartsLine = p.StartsLine;
    b.RecordNumber = p.FeatureNumber;
    b.AreaRing = p.Ring;
    b.HasDegrees = true;
    b.LatDegrees = p.LatDeg;
    b.LonDegrees = p.LonDeg;
    return b;
  }

  BoundaryPointSink& sink_;
};

// GDAL names the files it misses by their host paths; the window names the
// file by its DOS name, and its neighbours (a missing .shx) by their own.
std::string WithoutHostDirectory(std::string message, const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return message;
  const std::string directory = hostPath.substr(0, slash + 1);
  for (size_t at; (at = message.find(directory)) != std::string::npos;) message.erase(at, directory.size());
  return message;
}

BoundaryReadResult ReadGisPath(const std::string& hostPath, ReaderContext& context, BoundaryPointSink& sink) {
  ToBoundaryPoints points(sink);
  const GisReadResult r = ReadGisFile(hostPath, context.Slot.HiddenLayers, points);
  BoundaryReadResult result;
  result.Records = r.Features;
  switch (r.End) {
    case GisReadEnd::Completed:
      result.End = BoundaryReadEnd::EndOfFile;
      result.Notice = GisFileNotice(r);
      break;
    case GisReadEnd::Stopped: result.End = BoundaryReadEnd::Stopped; break;
    case GisReadEnd::OpenFailed:
    case GisReadEnd::LayerFailed:
      result.End = BoundaryReadEnd::Unreadable;
      result.Reason = WithoutHostDirectory(r.Message, hostPath);
      break;
    case GisReadEnd::NotDegrees:
      result.End = BoundaryReadEnd::Undrawable;
      result.Reason = r.Message;
      break;
  }
  return result;
}

}  // namespace

// The record counter counts features; every layer not left unchecked in the
// slot's layer list is read. The extensions are those of GDAL's vector
// drivers.
const BoundaryReaderRecord kGisReader{.Name = "GIS (GDAL/OGR)",
                                      .Input = ReaderInput::Path,
                                      .Missing = MissingFile::Error,
                                      .ReadPath = ReadGisPath,
                                      .LibraryExtensions = GisFileExtensions,
                                      .ListsLayers = true};

}  // namespace klux
