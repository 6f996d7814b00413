// GIS boundary files: GeoJSON and KML bytes handed to GDAL as in-memory
// files (/vsimem/) and read by the GIS reader record into the boundary point
// sink. Every point that arrives is a place on the earth, whatever the
// bytes hold.
#include <cmath>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const bool kml = in.Byte() % 2;
  EarthSink sink;
  sink.stopAfterPoints = in.Byte() % 16;
  const std::span<const uint8_t> bytes = in.Rest();
  const std::string path = kml ? "/vsimem/fuzz.kml" : "/vsimem/fuzz.geojson";
  // GDAL reads the bytes where they are: no copy, nothing on the disk.
  static GByte nothing = 0;
  GByte* start = bytes.empty() ? &nothing : const_cast<GByte*>(bytes.data());
  VSILFILE* file = VSIFileFromMemBuffer(path.c_str(), start, vsi_l_offset(bytes.size()), FALSE);
  KLUX_FUZZ_CHECK(file != nullptr);
  VSIFCloseL(file);
  klux::InputFileSlot slot;
  slot.Name = kml ? "C:\\FUZZ.KML" : "C:\\FUZZ~1.GEO";
  klux::MapWindow window;
  window.NorthSec = 90 * 3600, window.SouthSec = -90 * 3600, window.WestSec = -180 * 3600;
  window.EastRelSec = 360 * 3600;
  klux::ReaderContext context{slot, window};
  const klux::BoundaryReaderRecord& reader = klux::ReaderFor(slot.Name);
  KLUX_FUZZ_CHECK(reader.Input == klux::ReaderInput::Path);
  const klux::BoundaryReadResult r = reader.ReadPath(path, context, sink);
  sink.CheckEnd(r);
  VSIUnlink(path.c_str());
  return 0;
}
