// The plain parts of the map texts: boxes and origins in the four angles,
// the first anchor and the limits of placing, centres, character widths,
// colours, the placement point's moves, and the records as the dialog
// loads and stores them.
#include "annotation/map_texts.h"

#include <gtest/gtest.h>

#include "annotation/font_selection.h"
#include "platform/keys.h"

namespace klux {
namespace {

// With L 80 and H 16, angles 0 and 180 give a box 80 wide and 16 high whose bottom is the anchor's
// y, so its top is 300 - 16 = 284. Angles 90 and 270 give a box 16 wide and 80 high, with its top
// at 220. The right edge is left + L, not left + L - 1. The origin moves round the corners:
// top-left at 0, bottom-left at 90, bottom-right at 180 and top-right at 270.
TEST(TextBox, EachAngleFromTheBottomLeftAnchor) {
  struct Case {
    int angle;
    TextBox box;
  } cases[] = {
      // x 100, y 300, L 80, H 16: left, top, right, bottom, origin.
      {kAngle0, {100, 284, 180, 300, 100, 284}},
      {kAngle90, {100, 220, 116, 300, 100, 300}},
      {kAngle180, {100, 284, 180, 300, 180, 300}},
      {kAngle270, {100, 220, 116, 300, 116, 220}},
      {0, {100, 284, 180, 300, 100, 284}},  // an angle the drawing does not know is 0 degrees
      {7, {100, 284, 180, 300, 100, 284}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    const TextBox b = ComputeTextBox(100, 300, c.angle, 80, 16);
    EXPECT_EQ(b.Left, c.box.Left);
    EXPECT_EQ(b.Top, c.box.Top);
    EXPECT_EQ(b.Right, c.box.Right);
    EXPECT_EQ(b.Bottom, c.box.Bottom);
    EXPECT_EQ(b.OriginX, c.box.OriginX);
    EXPECT_EQ(b.OriginY, c.box.OriginY);
  }
}

// For each angle, FirstAnchor picks the anchor whose box starts at (0, 0); at angle 0 that anchor
// is (0, 16).
TEST(TextBox, FirstAnchorPutsTheBoxAtTheTopLeftCorner) {
  for (int angle = kAngle0; angle <= kAngle270; ++angle) {
    SCOPED_TRACE(angle);
    const TextAnchor a = FirstAnchor(angle, 80, 16);
    const TextBox b = ComputeTextBox(a.X, a.Y, angle, 80, 16);
    EXPECT_EQ(b.Left, 0);
    EXPECT_EQ(b.Top, 0);
  }
}

// Lengths must be strictly below the limit: 638 passes against 639 and 639 fails, and turned texts
// are held the same way against 461. A box fits when its right edge is at most the given width and
// its top is not above 0.
TEST(TextBox, TooLongAndFitLimits) {
  // Upright texts are held against the width, turned ones against the map's height.
  EXPECT_FALSE(TextTooLong(kAngle0, 638, 639, 461));
  EXPECT_TRUE(TextTooLong(kAngle0, 639, 639, 461));
  EXPECT_TRUE(TextTooLong(kAngle180, 700, 639, 461));
  EXPECT_FALSE(TextTooLong(kAngle90, 460, 639, 461));
  EXPECT_TRUE(TextTooLong(kAngle90, 461, 639, 461));
  EXPECT_TRUE(TextTooLong(kAngle270, 500, 639, 461));

  EXPECT_TRUE(BoxFitsScreen(TextBox{0, 0, 639, 20}, 639));
  EXPECT_FALSE(BoxFitsScreen(TextBox{0, 0, 640, 20}, 639));
  EXPECT_FALSE(BoxFitsScreen(TextBox{0, -1, 100, 20}, 639));
}

// Angles 0 and 180 put the centre half the length right and half the height up from the anchor.
// Angles 90 and 270 swap the two halves, giving 100 + 8 and 300 - 40.
TEST(TextBox, CentreUsesIntegerHalves) {
  struct Case {
    int angle;
    TextAnchor centre;
  } cases[] = {
      {kAngle0, {100 + 40, 300 - 8}},
      {kAngle180, {100 + 40, 300 - 8}},
      {kAngle90, {100 + 8, 300 - 40}},
      {kAngle270, {100 + 8, 300 - 40}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextCenter({100, 300}, c.angle, 80, 16), c.centre) << c.angle;
  EXPECT_EQ(TextCenter({10, 50}, kAngle0, 81, 17), (TextAnchor{50, 42}));  // 81 \ 2 = 40, 17 \ 2 = 8
}

// TextCharWidth(fixed, total, count) returns fixed when it is nonzero; otherwise it returns total
// / count rounded half to even, so 20 / 3 gives 7.
TEST(TextMeasures, CharacterWidth) {
  EXPECT_EQ(TextCharWidth(9, 45, 5), 9);     // a fixed font keeps its own width
  EXPECT_EQ(TextCharWidth(0, 45, 5), 9);     // proportional: the average
  EXPECT_EQ(TextCharWidth(0, 45, 2), 22);    // 22.5 rounds to even
  EXPECT_EQ(TextCharWidth(0, 47, 2), 24);    // 23.5 rounds to even
  EXPECT_EQ(TextCharWidth(0, 20, 3), 7);
  EXPECT_EQ(TextCharWidth(0, 0, 0), 0);      // no characters, no division
}

// The adapter word decides the result, not the colour set passed in. With the same VGA set,
// colours 1 to 6 give 15 and 10 to 14 on "VGA", colour 6 gives 2 on "EGA64", and "EGAMONO" gives
// 0. Colours 0, 7 and -3 fall outside the range and take the last argument.
TEST(TextMeasures, InkColourPerAdapter) {
  const ColorSet vga = ColorSetFor("VGA");
  struct Case {
    const char* video;
    int color;
    int ink;
  } cases[] = {
      {"VGA", 1, 15}, {"VGA", 2, 10},    {"VGA", 3, 11},     {"VGA", 4, 12},     {"VGA", 5, 13},
      {"VGA", 6, 14}, {"EGA64", 1, 1},   {"EGA64", 2, 2},    {"EGA64", 6, 2},    {"EGAMONO", 1, 0},
      {"EGAMONO", 4, 0}, {"VGA", 0, 7},  {"VGA", 7, 7},      {"EGA64", -3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.video) + " " + std::to_string(c.color));
    // Out of range the corner pixel's colour (7 here) is used.
    EXPECT_EQ(TextInkColor(c.color, c.video, vga, 7), c.ink);
  }
  const ColorSet ega = ColorSetFor("EGA");
  EXPECT_EQ(TextInkColor(4, "EGA", ega, 0), ega.TextColorTable[4]);
}

// Only '1', '2' and '3' choose a step, and any other key returns 0. StepNote pads its text to
// seven characters, as in "Move 1 ".
TEST(PlacementPoint, StepKeysAndNotes) {
  EXPECT_EQ(StepForKey('1'), 1);
  EXPECT_EQ(StepForKey('2'), 10);
  EXPECT_EQ(StepForKey('3'), 50);
  EXPECT_EQ(StepForKey('4'), 0);
  EXPECT_EQ(StepForKey(key::Enter), 0);
  EXPECT_EQ(StepNote(1), "Move 1 ");
  EXPECT_EQ(StepNote(10), "Move 10");
  EXPECT_EQ(StepNote(50), "Move 50");
}

// The point stays 5 inside the map, so with 639 and 461, x runs from 5 to 634 and y from 5 to 456.
// A step that would cross the edge is refused whole rather than cut short: 406 + 50 = 456 moves,
// but 407 + 50 = 457 stays. Keys other than the arrows return false.
TEST(PlacementPoint, MovesStayFiveInside) {
  struct Case {
    int x, y, step, key;
    bool moved;
    int toX, toY;
  } cases[] = {
      {5, 5, 10, key::Right, true, 15, 5},     {5, 5, 10, key::Down, true, 5, 15},
      {5, 5, 1, key::Left, false, 5, 5},       {5, 5, 1, key::Up, false, 5, 5},
      {6, 6, 1, key::Left, true, 5, 6},        {634, 10, 1, key::Right, false, 634, 10},
      {633, 10, 1, key::Right, true, 634, 10}, {10, 456, 1, key::Down, false, 10, 456},
      {10, 406, 50, key::Down, true, 10, 456}, {10, 407, 50, key::Down, false, 10, 407},
      {10, 10, 10, 'x', false, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " key " + std::to_string(c.key));
    PlacementPoint point{c.x, c.y, c.step};
    EXPECT_EQ(MovePlacementPoint(point, c.key, 639, 461), c.moved);
    EXPECT_EQ(point.X, c.toX);
    EXPECT_EQ(point.Y, c.toY);
  }
}

// Each coordinate is right-aligned in three places, counting a minus sign.
TEST(PlacementPoint, PositionText) {
  EXPECT_EQ(PointerPositionText(5, 5), "  5,  5");
  EXPECT_EQ(PointerPositionText(634, 456), "634,456");
  EXPECT_EQ(PointerPositionText(-3, 12), " -3, 12");
}

// Numbers 1 to 100 stand as given, and any other number opens the dialog at 1.
TEST(TextRecords, NumberTheDialogOpensAt) {
  EXPECT_EQ(ValidTextNumber(1), 1);
  EXPECT_EQ(ValidTextNumber(57), 57);
  EXPECT_EQ(ValidTextNumber(100), 100);
  EXPECT_EQ(ValidTextNumber(0), 1);
  EXPECT_EQ(ValidTextNumber(101), 1);  // there is no 101st text
  EXPECT_EQ(ValidTextNumber(-4), 1);
}

// The second argument is the face's size count: size 5 is kept when it is 6 and replaced by 1 when
// it is 3. The text is padded or cut to 56 characters, which is 5 + 51 for "Paris".
TEST(TextRecords, ChoicesOfARecord) {
  MapText r;
  r.Text = "Paris";
  r.Size = 5, r.Color = 4, r.Angle = 3, r.PicFont = 2;
  const TextChoices helvetica = ChoicesOfRecord(r, 6);
  EXPECT_EQ(helvetica.Size, 5);
  EXPECT_EQ(helvetica.Color, 4);
  EXPECT_EQ(helvetica.Angle, 3);
  EXPECT_EQ(helvetica.PicFont, 2);
  EXPECT_EQ(helvetica.Text, "Paris" + std::string(51, ' '));
  // Courier has three sizes: a larger one shows as the first.
  EXPECT_EQ(ChoicesOfRecord(r, 3).Size, 1);

  MapText wild;
  wild.Text = std::string(70, 'x');
  // Size 0, colour 9, angle -1 and picture font 3 each lie outside their lists, and each becomes
  // 1.
  wild.Size = 0, wild.Color = 9, wild.Angle = -1, wild.PicFont = 3;
  const TextChoices c = ChoicesOfRecord(wild, 6);
  EXPECT_EQ(c.Size, 1);
  EXPECT_EQ(c.Color, 1);
  EXPECT_EQ(c.Angle, 1);
  EXPECT_EQ(c.PicFont, 1);
  EXPECT_EQ(c.Text, std::string(56, 'x'));
}

TEST(TextRecords, StoringChoices) {
  MapText r;
  r.Text = "Old";
  r.Size = 2;
  // The fields of TextChoices run size, colour, angle, picture font, text, as the call at the end
  // of this test shows.
  EXPECT_FALSE(StoreChoices(r, TextChoices{3, 3, 3, 2, "      "}));
  EXPECT_FALSE(StoreChoices(r, TextChoices{3, 3, 3, 2, ""}));
  EXPECT_EQ(r.Text, "Old");  // a blank text changes nothing
  EXPECT_EQ(r.Size, 2);
  // A text with something in it is stored trimmed, and only then are the other four fields copied;
  // the call returns true.
  EXPECT_TRUE(StoreChoices(r, TextChoices{3, 4, 2, 2, "  New York  "}));
  EXPECT_EQ(r.Text, "New York");
  EXPECT_EQ(r.Size, 3);
  EXPECT_EQ(r.Color, 4);
  EXPECT_EQ(r.Angle, 2);
  EXPECT_EQ(r.PicFont, 2);
  EXPECT_EQ(TrimmedText("  a b  "), "a b");
}

// The record keeps the anchor as Left and Bottom, and the centre that TextCenter gives for angle
// 90: (100 + 8, 300 - 40).
TEST(TextRecords, StoringAPlacement) {
  MapText r;
  r.Angle = kAngle90;
  StorePlacement(r, {100, 300}, 80, 16);
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Bottom, 300);
  EXPECT_EQ(r.CenterX, 108);
  EXPECT_EQ(r.CenterY, 260);
}

// Slots are numbered 1 to 100, and only those holding text are listed, in ascending order.
TEST(TextRecords, UsedNumbers) {
  MapDesign d;
  EXPECT_TRUE(UsedTextNumbers(d).empty());
  d.Texts[1].Text = "a";
  d.Texts[57].Text = "b";
  d.Texts[100].Text = "c";
  EXPECT_EQ(UsedTextNumbers(d), (std::vector<int>{1, 57, 100}));
}

// Every number row starts with two spaces, so the rows have no fixed width: "  1" but "  100".
// Sizes take four places before " pt".
TEST(DialogRows, ListTexts) {
  const auto numbers = TextNumberRows();
  ASSERT_EQ(numbers.size(), 100u);
  EXPECT_EQ(numbers.front(), "  1");
  EXPECT_EQ(numbers.back(), "  100");
  EXPECT_EQ(SizeRows(SizeCountForFace(kCourierFace)),
            (std::vector<std::string>{"   8 pt", "  10 pt", "  12 pt"}));
  EXPECT_EQ(SizeRows(SizeCountForFace(kHelveticaFace)),
            (std::vector<std::string>{"   8 pt", "  10 pt", "  12 pt", "  14 pt", "  18 pt", "  24 pt"}));
  EXPECT_EQ(AngleRows(), (std::vector<std::string>{"    0\xF8", "   90\xF8", "  180\xF8", "  270\xF8"}));
  EXPECT_EQ(PicFontRows(), (std::vector<std::string>{"  1", "  2"}));
}

}  // namespace
}  // namespace klux
