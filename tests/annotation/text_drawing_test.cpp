// Glyphs and texts drawn in the four directions, checked pixel by pixel.
#include <gtest/gtest.h>

#include <set>

#include "annotation/text_drawing.h"
#include "font_fixture.h"
#include "platform/screen.h"

namespace klux::testing {
namespace {

// The members are built in declaration order, each from the ones before: first the bytes, then the
// first scanned font, then its data. Face() holds a pointer to this object's header, so a face is
// valid only while the sample lives.
struct LoadedSample {
  Bytes file = FontLibraryBytes({SampleFont()});
  FontResource font = ScanFontLibrary(file).Fonts.at(0);
  std::vector<uint8_t> data = ReadFontData(file, font).Data;
  FontFace Face() const { return {&font.Header, data}; }
};

// Collects every nonzero pixel on the whole screen as (x, y) pairs, so a set comparison catches
// stray ink anywhere.
std::set<std::pair<int, int>> SetPixels(const Screen& s) {
  std::set<std::pair<int, int>> set;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.GetPixel(x, y)) set.insert({x, y});
  return set;
}

// Glyph "A" is the diagonal (0,0) (1,1) (2,2): column c, row r lands at
// (x + c*ax + r*dx, y + c*ay + r*dy).
TEST(TextDrawing, GlyphInEachDirection) {
  struct Case {
    int direction;
    std::set<std::pair<int, int>> pixels;
  } cases[] = {
      {0, {{50, 60}, {51, 61}, {52, 62}}},
      {1, {{50, 60}, {51, 59}, {52, 58}}},
      {2, {{50, 60}, {49, 59}, {48, 58}}},
      {3, {{50, 60}, {49, 61}, {48, 62}}},
      {7, {{50, 60}, {51, 61}, {52, 62}}},  // unknown direction: 0
  };
  LoadedSample sample;
  for (const auto& c : cases) {
    // Each pass gets a new screen, so one direction's pixels never mix with another's.
    Screen screen(*ModeForWord("VGA"));
    const GlyphBitmap a = LookUpGlyph(sample.font.Header, sample.data, 'A');
    // Colour 12 lands on the origin pixel in every direction, because column 0, row 0 always sits
    // at (x, y).
    EXPECT_EQ(DrawGlyph(screen, a, 50, 60, StepsForDirection(c.direction), 12), 3);
    EXPECT_EQ(SetPixels(screen), c.pixels) << c.direction;
    EXPECT_EQ(screen.GetPixel(50, 60), 12);
  }
}

// Glyph 'B' is 9 columns wide. Its set pixels are (0, 0), (8, 0) and all of row 2 from column 0 to
// 7, so the pixel at (8, 0) comes from the ninth column.
TEST(TextDrawing, NineColumnGlyphUsesItsSecondStrip) {
  LoadedSample sample;
  Screen screen(*ModeForWord("VGA"));
  DrawGlyph(screen, LookUpGlyph(sample.font.Header, sample.data, 'B'), 0, 0, StepsForDirection(0), 15);
  std::set<std::pair<int, int>> expected = {{0, 0}, {8, 0}};
  for (int x = 0; x < 8; ++x) expected.insert({x, 2});
  EXPECT_EQ(SetPixels(screen), expected);
}

// Only set bits are written, so the colour-4 background stays beside and below the first pixel.
TEST(TextDrawing, ZeroBitsLeaveTheBackground) {
  LoadedSample sample;
  Screen screen(*ModeForWord("VGA"));
  screen.FillRectangle(0, 0, 20, 20, 4);
  DrawGlyph(screen, LookUpGlyph(sample.font.Header, sample.data, 'A'), 5, 5, StepsForDirection(0), 14);
  EXPECT_EQ(screen.GetPixel(5, 5), 14);
  EXPECT_EQ(screen.GetPixel(6, 5), 4);
  EXPECT_EQ(screen.GetPixel(5, 6), 4);
}

// "ABC" is 3 + 9 + 1 = 13 wide and 3 high; the text runs from its origin
// along the direction and the origin moves past its end.
TEST(TextDrawing, TextBoxAndEndPointInEachDirection) {
  struct Case {
    int direction;
    int endX, endY;
    int left, top, right, bottom;  // bounding box of the ink
  } cases[] = {
      {0, 113, 200, 100, 200, 112, 202},
      {1, 100, 187, 100, 188, 102, 200},
      {2, 87, 200, 88, 198, 100, 200},
      {3, 100, 213, 98, 200, 100, 212},
  };
  LoadedSample sample;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    Screen screen(*ModeForWord("VGA"));
    int x = 100, y = 200;
    EXPECT_EQ(DrawText(screen, sample.Face(), x, y, "ABC", c.direction, 9), 13);
    EXPECT_EQ(x, c.endX);
    EXPECT_EQ(y, c.endY);
    const auto pixels = SetPixels(screen);
    ASSERT_FALSE(pixels.empty());
    int left = 9999, top = 9999, right = -1, bottom = -1;
    for (auto [px, py] : pixels) {
      left = std::min(left, px), right = std::max(right, px);
      top = std::min(top, py), bottom = std::max(bottom, py);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(bottom, c.bottom);
  }
}

// A text at 90 degrees from (x, y) occupies x .. x + H - 1 and y - W + 1 .. y.
TEST(TextDrawing, UpwardTextOccupiesItsColumnAboveTheOrigin) {
  // Three 'A's make a text 9 wide and 3 high, so the ink stays within x 300 to 302 and y 242 to
  // 250. (302, 242) is the last pixel of the third glyph's diagonal.
  LoadedSample sample;
  Screen screen(*ModeForWord("VGA"));
  int x = 300, y = 250;
  DrawText(screen, sample.Face(), x, y, "AAA", 1, 15);
  for (auto [px, py] : SetPixels(screen)) {
    EXPECT_GE(px, 300);
    EXPECT_LE(px, 302);
    EXPECT_GE(py, 250 - 9 + 1);
    EXPECT_LE(py, 250);
  }
  EXPECT_EQ(screen.GetPixel(300, 250), 15);
  EXPECT_EQ(screen.GetPixel(302, 242), 15);
}

// "Za" measures 3 + 3 because each character outside the range measures as 'A'. A face with no
// header measures 0.
TEST(TextDrawing, MeasureUsesTheDefaultGlyphOutsideTheRange) {
  LoadedSample sample;
  EXPECT_EQ(MeasureText(sample.Face(), ""), 0);
  EXPECT_EQ(MeasureText(sample.Face(), "ABC"), 13);
  // 'Z' and 'a' are outside A..C: the default character (entry 0, "A").
  EXPECT_EQ(MeasureText(sample.Face(), "Za"), 6);
  EXPECT_EQ(MeasureText(FontFace{}, "ABC"), 0);
}

// Text that starts above and left of the screen, or runs past its right and bottom edges, is
// clipped rather than refused, and (639, 199) stays blank.
TEST(TextDrawing, DrawingClipsAtTheViewport) {
  LoadedSample sample;
  Screen screen(*ModeForWord("CGA"));
  int x = -2, y = -1;
  DrawText(screen, sample.Face(), x, y, "BBBBBBBBBB", 0, 1);
  int x2 = 630, y2 = 198;
  DrawText(screen, sample.Face(), x2, y2, "BBBB", 0, 1);
  EXPECT_EQ(screen.GetPixel(0, 1), 1);  // row 2 of the first "B", column 2
  EXPECT_EQ(screen.GetPixel(639, 199), 0);
}

// Bytes below 0x80 pass through unchanged, and higher bytes are looked up in a table. Several
// bytes can share a result: 0xF9 and 0xFA both give 0xB7, and 0xB0, 0xC4, 0xDB and 0xE0 all give
// '_'.
TEST(TextDrawing, HighCharactersMapToTheAnsiSet) {
  struct Case {
    uint8_t from, to;
  } cases[] = {
      {'A', 'A'},  {0, 0},       {127, 127},  {0x80, 0xC7}, {0x81, 0xFC}, {0x9B, 0xA2},
      {0x9E, 'p'}, {0x9F, 'f'},  {0xF8, 0xB0}, {0xFC, 'n'},  {0xB3, 0xA6}, {0xE3, 0xB6},
      {0xED, 0xD8}, {0xF9, 0xB7}, {0xFA, 0xB7}, {0xE1, 0xDF}, {0xE6, 0xB5}, {0xF1, 0xB1},
      {0xFD, 0xB2}, {0xFF, 0xA0}, {0xC4, '_'}, {0xDB, '_'},  {0xE0, '_'},  {0xB0, '_'},
  };
  for (const auto& c : cases) EXPECT_EQ(FontMapHighChar(c.from), c.to) << int(c.from);
}

}  // namespace
}  // namespace klux::testing
