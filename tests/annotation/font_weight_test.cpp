// The Helvetica libraries are of the regular face at every size: no size's
// strokes are as heavy as the bold face's.
#include <gtest/gtest.h>

#include <algorithm>

#include "annotation/font_file.h"

namespace klux {
namespace {

// The widest run of set pixels in any row of a glyph: the width of the
// vertical stroke of an "l" or an "I".
int WidestRun(const GlyphBitmap& g) {
  int widest = 0;
  for (int r = 0; r < g.Height; ++r) {
    int run = 0;
    for (int c = 0; c < g.Width; ++c) {
      run = g.Pixel(c, r) ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  return widest;
}

TEST(FontWeight, EveryHelveticaSizeHasStrokesOfTheRegularFace) {
  for (const char* file : {"HELV_CGA.FON", "HELV_EGA.FON", "HELV_VGA.FON"}) {
    const FontFileBytes bytes = ReadFontFileBytes(std::string(KLUX_SOURCE_DIR) + "/data/" + file);
    ASSERT_EQ(bytes.Error, 0) << file;
    const FontLibraryScan scan = ScanFontLibrary(bytes.Bytes);
    ASSERT_EQ(scan.Error, 0) << file;
    ASSERT_EQ(scan.Fonts.size(), 6u) << file;
    for (const FontResource& font : scan.Fonts) {
      const FontDataRead data = ReadFontData(bytes.Bytes, font);
      ASSERT_EQ(data.Error, 0);
      // Adobe's regular Helvetica at 100 dpi: 1 pixel up to 12 points, 2 at 14
      // and 18, 3 at 24. The bold face is a pixel heavier at every size.
      const int regular = font.Header.Points <= 12 ? 1 : font.Header.Points <= 18 ? 2 : 3;
      for (uint8_t code : {uint8_t('l'), uint8_t('I')}) {
        const GlyphBitmap g = LookUpGlyph(font.Header, data.Data, code);
        EXPECT_EQ(WidestRun(g), regular) << file << " " << font.Header.Points << " pt, " << char(code);
      }
      EXPECT_EQ(font.FaceName, "Helvetica");
    }
  }
}

}  // namespace
}  // namespace klux
