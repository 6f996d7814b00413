// The text layer's cells and glyphs, its UTF-8 dumps and colours that stay visible.
#include "platform/text_cells.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace klux {
namespace {

TEST(TextLayer, GridSizePerMode) {
  struct Case {
    const char* word;
    int charHeight, cols, rows;
  } cases[] = {{"VGA", 14, 80, 34}, {"EGA", 14, 80, 25}, {"CGA", 8, 80, 25}, {"HGC", 8, 90, 43}};
  for (const auto& c : cases) {
    Screen s(*ModeForWord(c.word));
    TextLayer t(s, GlyphSet(c.charHeight));
    EXPECT_EQ(t.Cols(), c.cols) << c.word;
    EXPECT_EQ(t.Rows(), c.rows) << c.word;
  }
}

TEST(TextLayer, CellDrawsGlyphAndRecordsIt) {
  Screen s(*ModeForWord("VGA"));
  TextLayer t(s, GlyphSet(14));
  t.PutCell(2, 3, 219, 0x1E);  // full block, yellow on blue
  for (int y = 3 * 14; y < 4 * 14; ++y)
    for (int x = 16; x < 24; ++x) ASSERT_EQ(s.At(x, y), 14);
  t.PutCell(3, 3, ' ', 0x1E);
  EXPECT_EQ(s.At(24, 3 * 14), 1);
  EXPECT_EQ(t.GetCell(2, 3), (Cell{219, 0x1E}));
  t.PutCell(80, 0, 'X', 7);  // outside the grid: ignored
  t.PutCell(-1, 0, 'X', 7);
  EXPECT_EQ(t.GetCell(80, 0), Cell{});
}

TEST(TextLayer, DumpIsUtf8) {
  Screen s(*ModeForWord("CGA"));
  TextLayer t(s, GlyphSet(8));
  t.PutText(0, 0, std::string("\xC9\xCD\xBB 45\xF8 \xFB"), 7);
  std::string first = t.DumpUtf8().substr(0, t.DumpUtf8().find('\n'));
  EXPECT_EQ(first.substr(0, 18), "╔═╗ 45° √");
  EXPECT_EQ(Cp437ToUtf8("\x18\x19"), "↑↓");
}

// Names from outside (GIS layers, host files) in the code page: what it
// has is itself, what has a Latin form is transliterated, the rest and
// control characters are "?"; a byte that is no UTF-8 stands for itself, as
// Utf8ToUnicode reads it.
TEST(TextLayer, Utf8TextInTheCodePage) {
  const std::pair<std::string, std::string> cases[] = {
      {"roads", "roads"},
      {"Stra\xC3\x9F" "en, Wege", "Stra\xE1" "en, Wege"},
      {"caf\xC3\xA9 \xC2\xB0", "caf\x82 \xF8"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},
      {"tab\there\x7F", "tab?here?"},
      {"\xE9t\xE9", "\x82t\x82"},
      // "Łódź województwo": Ł and ź have Latin forms, ó and ó are the code page's.
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA wojew\xC3\xB3" "dztwo", "L\xA2" "dz wojew\xA2" "dztwo"},
      {"\xC5\x93uvre \xE6\x9D\xB1\xE4\xBA\xAC", "oeuvre ??"},
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
}

TEST(TextLayer, AttributeColoursStayVisible) {
  auto vga = *ModeForWord("VGA"), cga = *ModeForWord("CGA");
  EXPECT_EQ(AttributeColors(vga, 0x71).fg, 1);
  EXPECT_EQ(AttributeColors(vga, 0x71).bg, 7);
  // Every attribute shows its text on the two-colour and four-colour screens.
  for (int a = 0; a < 256; ++a) {
    for (const char* w : {"CGA", "HGC", "EGA64", "EGAMONO"}) {
      auto c = AttributeColors(*ModeForWord(w), uint8_t(a));
      EXPECT_NE(c.fg, c.bg) << w << " " << a;
    }
  }
  // White on blue stays white on black; black on grey turns inverse.
  EXPECT_EQ(AttributeColors(cga, 23).fg, 1);
  EXPECT_EQ(AttributeColors(cga, 23).bg, 0);
  EXPECT_EQ(AttributeColors(cga, 112).fg, 0);
  EXPECT_EQ(AttributeColors(cga, 112).bg, 1);
  // On the four-colour screen attribute colours 0 to 3 are the palette entries.
  auto ega64 = *ModeForWord("EGA64");
  EXPECT_EQ(AttributeColors(ega64, 0x03).fg, 3);
  EXPECT_EQ(AttributeColors(ega64, 0x03).bg, 0);
  EXPECT_EQ(AttributeColors(ega64, 0x3C).bg, 3);
  EXPECT_EQ(AttributeColors(ega64, 0x21).fg, 1);
  EXPECT_EQ(AttributeColors(ega64, 0x21).bg, 2);
}

TEST(GlyphSet, EveryCharacterHasAShape) {
  for (int height : {8, 14}) {
    GlyphSet g(height);
    for (int c = 1; c < 255; ++c) {
      if (c == ' ') continue;
      bool lit = false;
      for (int r = 0; r < height; ++r) lit |= g.Rows(uint8_t(c))[r] != 0;
      EXPECT_TRUE(lit) << "code " << c << " in the 8 x " << height << " set";
    }
  }
}

TEST(GlyphSet, ReplacesSingleShapes) {
  GlyphSet g(8);
  EXPECT_NE(g.Rows('A')[2], 0);
  g.SetGlyph(224, {0xFF, 0x81});
  EXPECT_EQ(g.Rows(224)[0], 0xFF);
  EXPECT_EQ(g.Rows(224)[1], 0x81);
  EXPECT_EQ(g.Rows(224)[7], 0);
  // Double box lines are drawn double.
  GlyphSet g14(14);
  int rowsLit = 0;
  for (int r = 0; r < 14; ++r) rowsLit += g14.Rows(205)[r] == 0xFF;
  EXPECT_EQ(rowsLit, 2);
}

}  // namespace
}  // namespace klux
