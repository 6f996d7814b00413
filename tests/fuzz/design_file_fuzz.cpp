// Design files: anything read saves as a file that reads back to the same
// design, so save, read and save again gives the same bytes.
#include "designfile/design_file.h"
#include "fuzz_input.h"
#include "model/map_design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  klux::MapDesign read;
  klux::SetDefaults(read);
  klux::ReadDesignText(text, read);
  const std::string saved = klux::WriteDesignText(read);
  klux::MapDesign again;
  klux::SetDefaults(again);
  const klux::DesignReadResult r = klux::ReadDesignText(saved, again);
  KLUX_FUZZ_CHECK(r.Ok());
  KLUX_FUZZ_CHECK(r.CurrentLayout);
  KLUX_FUZZ_CHECK(klux::WriteDesignText(again) == saved);
  return 0;
}
