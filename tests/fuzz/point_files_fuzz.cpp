// The simple point files: BIN, MPS, MP1 and PRN.
#include "boundary_checks.h"
#include "mapdata/simple_point_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  // The first byte, modulo 4, picks one of the four readers; 3 goes to the default case, the PRN
  // text reader.
  const int reader = in.Byte() % 4;
  klux::fuzz::CheckingSink sink;
  sink.stopAfterPoints = in.Byte() % 16;
  const std::span<const uint8_t> bytes = in.Rest();
  klux::BoundaryReadResult r;
  switch (reader) {
    case 0:
      r = klux::ReadBinPoints(bytes, sink);
      // Each BIN point takes at least 6 bytes, so 13 bytes allow at most 2 points.
      KLUX_FUZZ_CHECK(sink.points <= bytes.size() / 6);
      break;
    case 1:
      r = klux::ReadMpsPoints(bytes, sink);
      // Each MPS point takes at least 8 bytes.
      KLUX_FUZZ_CHECK(sink.points <= bytes.size() / 8);
      break;
    case 2: r = klux::ReadMp1Points(bytes, sink); break;
    default: r = klux::ReadPenPointText(bytes, sink); break;
  }
  sink.CheckEnd(r);
  return 0;
}
