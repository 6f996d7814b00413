// GIS boundary files: GeoJSON, KML, GML, GeoPackage and Shapefile bytes
// handed to GDAL as in-memory files (/vsimem/) and read by the GIS reader
// record into the boundary point sink. Every point that arrives is a place
// on the earth, whatever the bytes hold.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <cpl_vsi.h>

#include "boundary_checks.h"
#include "mapdata/boundary_readers.h"

namespace {

struct EarthSink : klux::fuzz::CheckingSink {
  bool Point(const klux::BoundaryPoint& p) override {
    KLUX_FUZZ_CHECK(p.HasDegrees);
    KLUX_FUZZ_CHECK(std::isfinite(p.LonDegrees) && std::isfinite(p.LatDegrees));
    KLUX_FUZZ_CHECK(p.LonDegrees >= -180.0 && p.LonDegrees <= 180.0);
    KLUX_FUZZ_CHECK(p.LatDegrees >= -90.0 && p.LatDegrees <= 90.0);
    return CheckingSink::Point(p);
  }
};


// The formats by the input's first byte (modulo their count); the file
// each is read from, and the DOS name that picks its reader.
struct Format {
  const char* path;
  const char* dosName;
};
constexpr Format kFormats[] = {
    {"/vsimem/fuzz.geojson", "C:\\FUZZ~1.GEO"}, {"/vsimem/fuzz.kml", "C:\\FUZZ.KML"},
    {"/vsimem/fuzz.gml", "C:\\FUZZ.GML"},       {"/vsimem/fuzz.gpkg", "C:\\FUZZ.GPK"},
    {"/vsimem/fuzz.shp", "C:\\FUZZ.SHP"},
};
constexpr size_t kShapefile = 4;

// Bytes GDAL reads where they are: no copy, nothing on the disk.
void MemoryFile(const std::string& path, std::span<const uint8_t> bytes) {
  static GByte nothing = 0;
  GByte* start = bytes.empty() ? &nothing : const_cast<GByte*>(bytes.data());
  VSILFILE* file = VSIFileFromMemBuffer(path.c_str(), start, vsi_l_offset(bytes.size()), FALSE);
  KLUX_FUZZ_CHECK(file != nullptr);
  VSIFCloseL(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const size_t kind = in.Byte() % std::size(kFormats);
  const Format& format = kFormats[kind];
  EarthSink sink;
  sink.stopAfterPoints = in.Byte() % 16;
  std::span<const uint8_t> bytes = in.Rest();
  std::vector<std::string> files = {format.path};
  if (kind == kShapefile) {
    // A Shapefile is three files: the lengths of its index and its table,
    // 16 bits each, then the three, .shp first.
    const size_t shxLength = size_t(bytes.size() >= 2 ? bytes[0] << 8 | bytes[1] : 0);
    const size_t dbfLength = size_t(bytes.size() >= 4 ? bytes[2] << 8 | bytes[3] : 0);
    bytes = bytes.subspan(std::min<size_t>(4, bytes.size()));
    const size_t shx = std::min(shxLength, bytes.size()), dbf = std::min(dbfLength, bytes.size() - shx);
    const size_t shp = bytes.size() - shx - dbf;
    MemoryFile("/vsimem/fuzz.shx", bytes.subspan(shp, shx));
    MemoryFile("/vsimem/fuzz.dbf", bytes.subspan(shp + shx, dbf));
    files.push_back("/vsimem/fuzz.shx");
    files.push_back("/vsimem/fuzz.dbf");
    bytes = bytes.first(shp);
  }
  MemoryFile(format.path, bytes);
  klux::InputFileSlot slot;
  slot.Name = format.dosName;
  klux::MapWindow window;
  window.NorthSec = 90 * 3600, window.SouthSec = -90 * 3600, window.WestSec = -180 * 3600;
  window.EastRelSec = 360 * 3600;
  klux::ReaderContext context{slot, window};
  const klux::BoundaryReaderRecord& reader = klux::ReaderFor(slot.Name);
  KLUX_FUZZ_CHECK(reader.Input == klux::ReaderInput::Path);
  const klux::BoundaryReadResult r = reader.ReadPath(format.path, context, sink);
  sink.CheckEnd(r);
  for (const std::string& file : files) VSIUnlink(file.c_str());
  return 0;
}
