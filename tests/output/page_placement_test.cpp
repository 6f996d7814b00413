// Where the map goes on the page and how the placement window shows and
// reads its lengths.
#include "output/page_placement.h"

#include <gtest/gtest.h>

#include "model/leading_number.h"

namespace klux {
namespace {

TEST(PagePlacement, DefaultsCentreASixInchMap) {
  struct Case {
    const char* video;
    int maxX, mapAreaHeight;
    PagePlacement expected;  // top, left, width, height
  } cases[] = {
      // 600 x 461 / 639 = 432.86 -> 433; (1100 - 433) / 2 = 333.5 goes to the even 334.
      {"VGA", 639, 461, {334, 125, 600, 433}},
      // 600 x 335 / 639 x 1.37143 = 431.39 -> 431; 669 / 2 = 334.5 -> 334.
      {"EGA", 639, 335, {334, 125, 600, 431}},
      // 600 x 191 / 639 x 2.4 = 430.42 -> 430; 335.
      {"CGA", 639, 191, {335, 125, 600, 430}},
      // 600 x 335 / 719 x 1.5517257 = 433.79 -> 434; 333.
      {"HGC", 719, 335, {333, 125, 600, 434}},
  };
  for (const Case& c : cases) {
    const PagePlacement pl = DefaultPlacement(c.maxX, c.mapAreaHeight, PixelAspect(c.video));
    EXPECT_EQ(pl.Top, c.expected.Top) << c.video;
    EXPECT_EQ(pl.Left, c.expected.Left) << c.video;
    EXPECT_EQ(pl.Width, c.expected.Width) << c.video;
    EXPECT_EQ(pl.Height, c.expected.Height) << c.video;
  }
}

TEST(PagePlacement, PixelAspectsAreTheSinglePrecisionConstants) {
  EXPECT_EQ(PixelAspect("CGA"), double(2.4f));
  EXPECT_EQ(PixelAspect("MCGA"), double(2.4f));
  EXPECT_EQ(PixelAspect("HGC"), double(1.5517257f));
  EXPECT_EQ(PixelAspect("EGA"), double(1.37143f));
  EXPECT_EQ(PixelAspect("EGAMONO"), double(1.37143f));
  EXPECT_EQ(PixelAspect("EGA64"), double(1.37143f));
  EXPECT_EQ(PixelAspect("VGA"), 1.0);
}

TEST(PagePlacement, DotsOfEachPrinter) {
  // The VGA placement as the window hands it on unchanged: 3.3 inches down.
  const PagePlacement pl{330, 125, 600, 433};
  struct Case {
    PrinterKind kind;
    PrintBox expected;  // left, top, height, width
  } cases[] = {
      {PrinterKind::Epson9Pin, {150, 713, 935, 720}},    // 1.2 across, 2.16 down: 712.8, 935.28
      {PrinterKind::Epson24Pin, {225, 594, 779, 1080}},  // 1.8: 779.4
      {PrinterKind::Laser, {375, 990, 1299, 1800}},
  };
  for (const Case& c : cases) {
    const PrintBox box = PlacementInDots(pl, c.kind);
    EXPECT_EQ(box.Left, c.expected.Left) << int(c.kind);
    EXPECT_EQ(box.Top, c.expected.Top) << int(c.kind);
    EXPECT_EQ(box.Height, c.expected.Height) << int(c.kind);
    EXPECT_EQ(box.Width, c.expected.Width) << int(c.kind);
  }
  // Each value is rounded on its own: a top of 0.05 inch is 10.8 dots, 11.
  EXPECT_EQ(PlacementInDots({5, 25, 2, 2}, PrinterKind::Epson9Pin).Top, 11);
}

TEST(PagePlacement, InchesShowAsFourCharacters) {
  struct Case {
    double inches;
    const char* text;
  } cases[] = {
      {1.25, "01.3"}, {6, "06.0"},   {3.34, "03.3"}, {4.33, "04.3"}, {2.165, "02.2"},
      {0, "00.0"},    {0.05, "00.1"}, {99.9, "99.9"}, {12, "12.0"},  {1.25 * 3, "03.8"},
      // Past the picture's width only the last four characters stay.
      {100, "00.0"},  {123.45, "23.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(InchesText(c.inches), c.text) << c.inches;
}

TEST(PagePlacement, FieldTextsReadAsNumbers) {
  struct Case {
    const char* typed;
    const char* settled;
    double value;
  } cases[] = {
      {"03.3", "03.3", 3.3}, {"0612", "06.2", 6.2}, {"12", "12", 12},     {"3", "3", 3},
      {"1.2.", "1...", 1},    {"....", "....", 0},    {"", "", 0},           {"9.99", "9..9", 9},
      {"30.0", "30.0", 30},  {".5", ".5", 0.5},      {"0.75", "0..5", 0},
  };
  for (const Case& c : cases) {
    const std::string settled = WithDecimalPoint(c.typed);
    EXPECT_EQ(settled, c.settled) << c.typed;
    EXPECT_DOUBLE_EQ(LeadingNumber(settled), c.value) << c.typed;
  }
  // The value goes back as hundredths exactly: 03.3 is 330, not 329.
  EXPECT_EQ(int(LeadingNumber("03.3") * 100 + 0.5), 330);
}

}  // namespace
}  // namespace klux
