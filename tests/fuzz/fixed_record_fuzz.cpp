// DAT and GRF files, with any DLG selection and window.
#include <array>

#include "boundary_checks.h"
#include "mapdata/fixed_record_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const klux::FixedRecordKind kind = in.Bool() ? klux::FixedRecordKind::Grf : klux::FixedRecordKind::Dat;
  const klux::MapWindow window = klux::fuzz::WindowFrom(in);
  std::array<int16_t, 81> dlg{};
  for (size_t i = 0; i < dlg.size(); i += 8) {
    const uint8_t bits = in.Byte();
    for (size_t b = 0; b < 8 && i + b < dlg.size(); ++b) dlg[i + b] = (bits >> b & 1) ? -1 : 0;
  }
  klux::fuzz::CheckingSink sink;
  sink.stopAfterPoints = in.Byte() % 16;
  const std::span<const uint8_t> text = in.Rest();
  const klux::BoundaryReadResult r = klux::ReadFixedRecords(text, kind, dlg, window, sink);
  sink.CheckEnd(r);
  // One point a record at most, and a record is 20 characters; a point cut
  // short by the end is never made up.
  KLUX_FUZZ_CHECK(sink.points <= (text.size() + 19) / 20);
  return 0;
}
