// Font libraries: the resource walk, the glyph data and every glyph lookup.
#include "annotation/font_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const klux::FontLibraryScan scan = klux::ScanFontLibrary(file);
  size_t fonts = 0;
  for (const klux::FontResource& font : scan.Fonts) {
    KLUX_FUZZ_CHECK(font.Position + klux::kFontHeaderSize <= size);
    KLUX_FUZZ_CHECK(font.FaceName.size() <= 32);
    if (++fonts > 16) break;
    const klux::FontDataRead read = klux::ReadFontData(file, font);
    if (read.Error) continue;
    for (int code = 0; code < 256; ++code) {
      const klux::GlyphBitmap g = klux::LookUpGlyph(font.Header, read.Data, uint8_t(code));
      KLUX_FUZZ_CHECK(g.Width >= 0 && g.Height >= 0);
      // The glyph's strips lie inside the data it points into.
      KLUX_FUZZ_CHECK(g.Strips.size() >= size_t((g.Width + 7) / 8) * size_t(g.Height));
      if (!g.Strips.empty()) {
        KLUX_FUZZ_CHECK(g.Strips.data() >= read.Data.data());
        KLUX_FUZZ_CHECK(g.Strips.data() + g.Strips.size() <= read.Data.data() + read.Data.size());
      }
      // Corners and just outside them.
      for (int c : {-1, 0, g.Width - 1, g.Width})
        for (int r : {-1, 0, g.Height - 1, g.Height}) (void)g.Pixel(c, r);
    }
  }
  return 0;
}
