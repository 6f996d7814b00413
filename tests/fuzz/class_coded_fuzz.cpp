// Class-coded boundary files: reading from memory and from a stream must give
// the same points, ticks and end.
#include <sstream>
#include <vector>

#include "fuzz_input.h"
#include "mapdata/class_coded_reader.h"

namespace {

// Flattens every callback into one sequence of integers, so the memory and stream reads can be
// compared with a single equality check.
struct Recorder : klux::BoundaryPointSink {
  std::vector<int64_t> seen;
  size_t stopAfter = 0;
  size_t points = 0;
  // A line start is recorded as -1 minus its record number; record 3 gives -4.
  void StartLine(const klux::BoundaryPoint& p) override { seen.push_back(-1 - p.RecordNumber); }
  bool Point(const klux::BoundaryPoint& p) override {
    KLUX_FUZZ_CHECK(p.FeatureClass >= 1 && p.FeatureClass <= 8);
    seen.insert(seen.end(), {p.Lat, p.Lon, p.StartsLine, p.FeatureClass, p.RecordNumber});
    // With stopAfter 3 the third point returns false and asks the reader to stop; stopAfter 0
    // never stops.
    return stopAfter == 0 || ++points < stopAfter;
  }
  bool KeepReading(int32_t counter) override {
    seen.push_back(1000000000 + int64_t(counter));
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  // The first two bytes form the class mask, high byte first; the third picks a stop count from 0
  // to 7.
  const int16_t mask = int16_t((in.Byte() << 8) | in.Byte());
  const size_t stopAfter = in.Byte() % 8;
  const std::span<const uint8_t> bytes = in.Rest();
  Recorder fromMemory, fromStream;
  fromMemory.stopAfter = fromStream.stopAfter = stopAfter;
  const klux::BoundaryReadResult a = klux::ReadClassCoded(bytes, mask, fromMemory);
  std::istringstream stream(std::string(in.RestText()));
  const klux::BoundaryReadResult b = klux::ReadClassCoded(stream, mask, fromStream);
  KLUX_FUZZ_CHECK(a.End == b.End);
  KLUX_FUZZ_CHECK(a.Records == b.Records);
  KLUX_FUZZ_CHECK(fromMemory.seen == fromStream.seen);
  // Each record must take at least six bytes, so 20 bytes allow at most 3 records.
  KLUX_FUZZ_CHECK(size_t(a.Records) <= bytes.size() / 6);
  return 0;
}
