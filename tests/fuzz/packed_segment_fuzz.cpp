// Packed segment files (PKD, PKV, GRV) in any window, with any selection.
#include "boundary_checks.h"
#include "mapdata/packed_segment_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const klux::MapWindow window = klux::fuzz::WindowFrom(in);
  klux::PackedCodeSelection selected{};
  // Each input byte gives eight selection flags, lowest bit first; once the input runs out, Byte
  // returns 0 and the remaining flags stay clear.
  for (size_t i = 0; i < selected.size(); i += 8) {
    const uint8_t bits = in.Byte();
    for (size_t b = 0; b < 8; ++b) selected[i + b] = bits >> b & 1;
  }
  klux::fuzz::CheckingSink sink;
  // A value from 0 to 15, taken modulo 16 of one byte.
  sink.stopAfterPoints = in.Byte() % 16;
  const std::span<const uint8_t> bytes = in.Rest();
  const klux::BoundaryReadResult r = klux::ReadPackedSegments(bytes, window, selected, sink);
  sink.CheckEnd(r);
  // Whatever the bytes hold, the packed reader must end neither past the end of its data nor on
  // malformed input.
  KLUX_FUZZ_CHECK(r.End != klux::BoundaryReadEnd::PastEnd && r.End != klux::BoundaryReadEnd::Malformed);
  return 0;
}
