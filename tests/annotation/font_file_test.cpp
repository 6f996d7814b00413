// The font library reader on the shipped font files, on small hand-made
// libraries, and on every kind of broken file.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "annotation/font_file.h"
#include "annotation/text_drawing.h"
#include "font_fixture.h"
#include "platform/screen.h"

namespace klux::testing {
namespace {

// Reads everything a scan offers: data, every glyph, drawn in every
// direction. Broken files must get through this without harm.
void ExerciseWholly(const Bytes& file) {
  const FontLibraryScan scan = ScanFontLibrary(file);
  // The CGA screen is only a target for DrawText; what gets drawn is not checked, only that every
  // call completes.
  Screen screen(*ModeForWord("CGA"));
  for (const FontResource& font : scan.Fonts) {
    const FontDataRead data = ReadFontData(file, font);
    // Glyph lookups and drawing run only on data that ReadFontData accepted; unreadable fonts are
    // skipped.
    if (data.Error) continue;
    const FontFace face{&font.Header, data.Data};
    for (int code = 0; code < 256; ++code) {
      const GlyphBitmap g = LookUpGlyph(font.Header, data.Data, uint8_t(code));
      if (g.Width > 0) {
        // Glyphs are stored as strips 8 pixels wide with one byte per row, so width 9 and height 3
        // give 2 strips of 3 bytes, 6 in all.
        ASSERT_EQ(size_t((g.Width + 7) / 8) * size_t(g.Height), g.Strips.size());
      }
    }
    for (int direction = 0; direction < 4; ++direction) {
      // x and y are passed as plain ints that DrawText may move, so each direction starts again
      // from (100, 100).
      int x = 100, y = 100;
      DrawText(screen, face, x, y, "AZaz09\xF8", direction, 1);
    }
  }
}

TEST(FontFile, ShippedFilesHoldTheirFacesAndSizes) {
  struct Case {
    const char* file;
    const char* face;
    std::vector<int> points;
    int vertRes;
    bool fixed;
  } cases[] = {
      {"COUR_CGA.FON", "Courier", {8, 10, 12}, 48, true},
      {"COUR_EGA.FON", "Courier", {8, 10, 12}, 72, true},
      {"COUR_VGA.FON", "Courier", {8, 10, 12}, 96, true},
      {"HELV_CGA.FON", "Helvetica", {8, 10, 12, 14, 18, 24}, 48, false},
      {"HELV_EGA.FON", "Helvetica", {8, 10, 12, 14, 18, 24}, 72, false},
      {"HELV_VGA.FON", "Helvetica", {8, 10, 12, 14, 18, 24}, 96, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = ReadBytes(DataFile(c.file));
    const FontLibraryScan scan = ScanFontLibrary(file);
    EXPECT_EQ(scan.Error, 0);
    // One font resource per point size, listed in the order of the points column.
    ASSERT_EQ(scan.Fonts.size(), c.points.size());
    int lastHeight = 0;
    for (size_t i = 0; i < scan.Fonts.size(); ++i) {
      const FontResource& font = scan.Fonts[i];
      const FontHeader& h = font.Header;
      EXPECT_EQ(font.FaceName, c.face);
      EXPECT_EQ(h.Points, c.points[i]);
      EXPECT_EQ(h.VertRes, c.vertRes);
      EXPECT_EQ(h.HorizRes, 96);
      EXPECT_EQ(h.Type, 0);
      // A nonzero PixWidth marks a fixed-pitch face: Courier has one, Helvetica does not.
      EXPECT_EQ(h.PixWidth != 0, c.fixed);
      EXPECT_GE(int(h.PixHeight), lastHeight) << "sizes do not shrink";
      lastHeight = h.PixHeight;
      EXPECT_EQ(h.FirstChar, 32);
      EXPECT_EQ(h.LastChar, 255);
      EXPECT_LE(h.Ascent, h.PixHeight);
      const FontDataRead data = ReadFontData(file, font);
      ASSERT_EQ(data.Error, 0);
      // The data holds everything after the 118-byte header; the glyph table starts at offset 118
      // in the fixture's layout too.
      EXPECT_EQ(data.Data.size(), h.Size - 118u);
      // Every character of the set has a glyph whose bitmap lies in the data;
      // a letter has ink, the space has none.
      for (int code = 32; code < 256; ++code)
        EXPECT_GT(LookUpGlyph(h, data.Data, uint8_t(code)).Width, 0) << code;
      // Counts the set pixels of a glyph, so a blank glyph gives 0.
      auto ink = [&](uint8_t code) {
        const GlyphBitmap g = LookUpGlyph(h, data.Data, code);
        int n = 0;
        for (int r = 0; r < g.Height; ++r)
          for (int col = 0; col < g.Width; ++col) n += g.Pixel(col, r);
        return n;
      };
      EXPECT_GT(ink('A'), 3);
      EXPECT_GT(ink(0xB0), 0) << "degree sign";
      EXPECT_EQ(ink(' '), 0);
      if (c.fixed) {
        // In a fixed face every glyph, narrow or wide, is PixWidth pixels wide.
        EXPECT_EQ(LookUpGlyph(h, data.Data, 'i').Width, h.PixWidth);
        EXPECT_EQ(LookUpGlyph(h, data.Data, 'W').Width, h.PixWidth);
      } else {
        EXPECT_LT(LookUpGlyph(h, data.Data, 'i').Width, LookUpGlyph(h, data.Data, 'W').Width);
      }
    }
  }
}

TEST(FontFile, HandMadeLibraryGivesItsGlyphsBack) {
  FixtureFont f = SampleFont();
  f.face = "Sample";
  const Bytes file = FontLibraryBytes({f});
  const FontLibraryScan scan = ScanFontLibrary(file);
  ASSERT_EQ(scan.Error, 0);
  ASSERT_EQ(scan.Fonts.size(), 1u);
  const FontResource& font = scan.Fonts[0];
  EXPECT_EQ(font.FaceName, "Sample");
  // The fixture uses a shift of 4, so every resource starts on a 16-byte unit.
  EXPECT_EQ(font.Position % 16, 0u);
  const FontDataRead data = ReadFontData(file, font);
  ASSERT_EQ(data.Error, 0);
  const GlyphBitmap a = LookUpGlyph(font.Header, data.Data, 'A');
  ASSERT_EQ(a.Width, 3);
  ASSERT_EQ(a.Height, 3);
  // The fixture draws A as a diagonal, so a pixel is set only where the column equals the row.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a.Pixel(c, r), c == r) << c << "," << r;
  // Nine columns take a second strip, of which one bit is used.
  const GlyphBitmap b = LookUpGlyph(font.Header, data.Data, 'B');
  ASSERT_EQ(b.Width, 9);
  // (9 + 7) / 8 = 2 strips times height 3 gives 6 bytes; the second strip holds column 8 alone.
  EXPECT_EQ(b.Strips.size(), 6u);
  EXPECT_TRUE(b.Pixel(8, 0));
  EXPECT_FALSE(b.Pixel(8, 2));
  EXPECT_TRUE(b.Pixel(7, 2));
  // Column 9 lies past the width of 9 and reads as clear.
  EXPECT_FALSE(b.Pixel(9, 0));
}

TEST(FontFile, CodesOutsideTheRangeTakeTheDefaultGlyph) {
  FixtureFont f = SampleFont();
  // defaultChar counts from first, so 2 selects 'A' + 2; codes 0 and '@' lie below first, 'D' and
  // 255 above last, and all of them get the 1-wide glyph of C.
  f.defaultChar = 2;  // 'C'
  const Bytes file = FontLibraryBytes({f});
  const FontResource font = ScanFontLibrary(file).Fonts.at(0);
  const FontDataRead data = ReadFontData(file, font);
  for (uint8_t code : {uint8_t(0), uint8_t('@'), uint8_t('D'), uint8_t(255)}) {
    const GlyphBitmap g = LookUpGlyph(font.Header, data.Data, code);
    EXPECT_EQ(g.Width, 1) << int(code);
    EXPECT_TRUE(g.Pixel(0, 0));
  }
}

TEST(FontFile, VectorFontsAndOtherResourcesArePassedOver) {
  FixtureFont raster = SampleFont(), vector = SampleFont();
  raster.face = "Raster";
  // Type 1 is skipped like resources of type 0x8007 and 0x8010, so only the type 0 resource of
  // type 0x8008 is counted.
  vector.type = 1;
  const Bytes file = FontLibraryBytes(std::vector<FixtureResource>{
      {0x8007, Bytes(40, 7)}, {0x8008, FontResourceBytes(vector)}, {0x8008, FontResourceBytes(raster)},
      {0x8010, Bytes(20, 1)}});
  const FontLibraryScan scan = ScanFontLibrary(file);
  EXPECT_EQ(scan.Error, 0);
  ASSERT_EQ(scan.Fonts.size(), 1u);
  EXPECT_EQ(scan.Fonts[0].FaceName, "Raster");
}

TEST(FontFile, LibraryWithoutFontsScansEmpty) {
  // A library holding only a 0x8007 resource is a valid library with no fonts, not an error.
  const FontLibraryScan scan = ScanFontLibrary(FontLibraryBytes(std::vector<FixtureResource>{{0x8007, Bytes(8, 0)}}));
  EXPECT_EQ(scan.Error, 0);
  EXPECT_TRUE(scan.Fonts.empty());
}

TEST(FontFile, FaceNameStopsAtThirtyTwoCharacters) {
  FixtureFont f = SampleFont();
  f.face = std::string(40, 'F');
  EXPECT_EQ(ScanFontLibrary(FontLibraryBytes({f})).Fonts.at(0).FaceName, std::string(32, 'F'));
}

// Broken files: a table of ways to spoil a good one, and what the scan says.
TEST(FontFile, BrokenLibrariesAreRejected) {
  const Bytes good = FontLibraryBytes({SampleFont()});
  // In the fixture the NE header sits at 0x40 and the resource table directly after its 0x40
  // bytes, at 0x80.
  const size_t ne = 0x40, table = ne + 0x40;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
    int error;
  } cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }, kFontErrNotExecutable},
      {"DOS header without 0x40", [](Bytes& b) { b[0x18] = 0x1C; }, kFontErrNotExecutable},
      {"NE header beyond the end", [](Bytes& b) { Put16(b, 0x3C, 0xFFF0); }, kFontErrPastEnd},
      {"resource table beyond the end", [&](Bytes& b) { Put16(b, ne + 0x24, 0xFF00); }, kFontErrPastEnd},
      {"resource beyond the end", [&](Bytes& b) { Put16(b, table + 10, 0xFFFF); }, kFontErrPastEnd},
      {"huge alignment shift", [&](Bytes& b) { Put16(b, table, 0xFFFF); }, kFontErrPastEnd},
      {"shift that overflows 32 bits", [&](Bytes& b) { Put16(b, table, 40); }, kFontErrPastEnd},
      {"huge resource count", [&](Bytes& b) { Put16(b, table + 4, 0xFFFF); }, kFontErrPastEnd},
      {"no end of the table", [&](Bytes& b) { b.resize(table + 2 + 8 + 12); }, kFontErrPastEnd},
  };
  for (const auto& c : cases) {
    Bytes file = good;
    c.spoil(file);
    // Each spoiled file must give its own error code and still get through the full read, glyph
    // lookup and drawing.
    EXPECT_EQ(ScanFontLibrary(file).Error, c.error) << c.what;
    ExerciseWholly(file);
  }
}

TEST(FontFile, BadSizesAndGlyphOffsetsStayInsideTheData) {
  const Bytes good = FontLibraryBytes({SampleFont()});
  const FontResource font = ScanFontLibrary(good).Fonts.at(0);
  // Resource-relative offsets used below: Size at 2, pixel height at 88, first, last and default
  // characters at 95 to 97, face name offset at 105, glyph table at 118.
  const size_t res = size_t(font.Position);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"size past the end", [&](Bytes& b) { Put32(b, res + 2, 0xFFFFFFF0u); }},
      {"size below the header", [&](Bytes& b) { Put32(b, res + 2, 10); }},
      {"glyph offset inside the header", [&](Bytes& b) { Put16(b, res + 118 + 2, 5); }},
      {"glyph offset past the data", [&](Bytes& b) { Put16(b, res + 118 + 2, 0xFFFF); }},
      {"huge glyph width", [&](Bytes& b) { Put16(b, res + 118, 0xFFFF); }},
      {"huge pixel height", [&](Bytes& b) { Put16(b, res + 88, 0xFFFF); }},
      {"default character beyond the table", [&](Bytes& b) { b[res + 97] = 250, b[res + 96] = 'A'; }},
      {"last character below the first", [&](Bytes& b) { b[res + 95] = 'Z', b[res + 96] = 'A'; }},
      {"face name beyond the end", [&](Bytes& b) { Put32(b, res + 105, 0x7FFFFFFF); }},
  };
  for (const auto& c : cases) {
    Bytes file = good;
    c.spoil(file);
    SCOPED_TRACE(c.what);
    // These cases expect no particular error code; reading and drawing must simply stay inside the
    // data.
    ExerciseWholly(file);
  }
  // A resource that claims more than the file holds gives no data.
  Bytes file = good;
  // The resource starts at Position, past 0, so a Size equal to the whole file runs past its end.
  Put32(file, res + 2, uint32_t(file.size()));
  EXPECT_EQ(ReadFontData(file, ScanFontLibrary(file).Fonts.at(0)).Error, kFontErrPastEnd);
  // A glyph whose bitmap would run past the data is empty.
  file = good;
  // With a height of 0xFFFF, A's 3 bytes per strip become 0xFFFF bytes, far past the data, so the
  // glyph comes back with width 0.
  Put16(file, res + 88, 0xFFFF);
  const FontResource tall = ScanFontLibrary(file).Fonts.at(0);
  EXPECT_EQ(LookUpGlyph(tall.Header, ReadFontData(file, tall).Data, 'A').Width, 0);
}

TEST(FontFile, TruncatedAtEveryLength) {
  const Bytes good = FontLibraryBytes({SampleFont(), SampleFont()});
  const size_t fonts = ScanFontLibrary(good).Fonts.size();
  for (size_t n = 0; n < good.size(); ++n) {
    // Every prefix of the library, from 0 bytes up to one byte short of the whole.
    const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
    const FontLibraryScan scan = ScanFontLibrary(cut);
    EXPECT_LE(scan.Fonts.size(), fonts);
    // A partial font list may come only with an error; a clean scan of a cut file must still have
    // found both fonts.
    if (scan.Error == 0) {
      EXPECT_EQ(scan.Fonts.size(), fonts) << n;
    }
    ExerciseWholly(cut);
  }
}

TEST(FontFile, ShippedFileTruncatedAtEveryLength) {
  const Bytes good = ReadBytes(DataFile("COUR_CGA.FON"));
  ASSERT_FALSE(good.empty());
  // Every length up to 2048, where the headers and the table lie, then every 97th length.
  for (size_t n = 0; n < good.size(); n += (n < 2048 ? 1 : 97)) {
    const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
    const FontLibraryScan scan = ScanFontLibrary(cut);
    for (const FontResource& font : scan.Fonts) {
      const FontDataRead data = ReadFontData(cut, font);
      if (!data.Error) {
        // Any font whose data reads without error lies wholly within the first n bytes.
        EXPECT_LE(font.Position + font.Header.Size, n);
      }
    }
  }
}

TEST(FontFile, RandomBytesAndRandomDamage) {
  // The fixed seed makes every run use the same noise and the same damage.
  std::mt19937 random(20240517);
  for (int i = 0; i < 300; ++i) {
    Bytes noise(random() % 2000);
    for (auto& b : noise) b = uint8_t(random());
    // On odd rounds, bytes 0x18 and 0x3C are set as the fixture sets them, so the scan goes on to
    // read an NE header made of noise.
    if (noise.size() > 0x40 && i % 2) noise[0x18] = 0x40, Put16(noise, 0x3C, 0x40);
    ExerciseWholly(noise);
  }
  const Bytes good = FontLibraryBytes({SampleFont(), SampleFont()});
  for (int i = 0; i < 500; ++i) {
    Bytes file = good;
    // Four random bytes of a good two-font library are overwritten in each round.
    for (int k = 0; k < 4; ++k) file[random() % file.size()] = uint8_t(random());
    ExerciseWholly(file);
  }
}

TEST(FontFile, ReadingFilesFromDisk) {
  ScratchDir dir;
  const Bytes bytes = FontLibraryBytes({SampleFont()});
  // A file written to the scratch directory is read back byte for byte with no error.
  FontFileBytes read = ReadFontFileBytes(dir.File("F.FON", bytes));
  EXPECT_EQ(read.Error, 0);
  EXPECT_EQ(read.Bytes, bytes);
  // An empty file reads as zero bytes.
  EXPECT_EQ(ReadFontFileBytes(dir.File("E.FON", Bytes{})).Bytes.size(), 0u);
  // A path that cannot be opened gives kFontErrOpen.
  EXPECT_EQ(ReadFontFileBytes("/nonexistent/dir/F.FON").Error, kFontErrOpen);
}

}  // namespace
}  // namespace klux::testing
