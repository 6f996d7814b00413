// "Add Text to Map" and "Display Previous Text" run whole and headless: a
// text typed in the dialog, placed with the arrow keys or the mouse, drawn
// on the map, and brought back after the next Run.
#include <gtest/gtest.h>

#include "designfile/design_file.h"
#include "model/map_design.h"
#include "platform/cp437.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kWidth = 640, kMapTop = 14;  // VGA, below the top text line

bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// Pixels that differ between two pictures of the map area, and the rectangle
// around them.
struct Changes {
  int count = 0;
  int left = kWidth, top = 1 << 20, right = -1, bottom = -1;
};
Changes Compare(const RgbImage& a, const RgbImage& b) {
  Changes c;
  for (int y = kMapTop; y < a.height && y < b.height; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
      if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) continue;
      ++c.count;
      c.left = std::min(c.left, x), c.right = std::max(c.right, x);
      c.top = std::min(c.top, y - kMapTop), c.bottom = std::max(c.bottom, y - kMapTop);
    }
  return c;
}

bool Same(const RgbImage& a, const RgbImage& b) { return a.Ok() && b.Ok() && a.rgb == b.rgb; }

const std::string kRun = "<Alt>R<Enter>";
const std::string kAddText = "<Alt>MT";
const std::string kShowTexts = "<Alt>MD";
const std::string kToTextField = "<Tab><Tab><Tab><Tab><Tab>";

// A map, a text put down at (105, 105) with the keys, the map drawn again,
// and the texts brought back.
TEST(TextsSession, PlacedWithTheKeysAndShownAgainAfterARun) {
  Session s;
  const std::string keys = kRun + "<Shot map.png>" + kAddText + "<Enter>" + kToTextField +
                           "Paris<Enter><Enter>3<Right><Right><Down><Down><Enter><Cells place.txt><Esc>"
                           "<Shot text.png><Cells after.txt>" +
                           kRun + "<Shot again.png>" + kShowTexts + "<Shot shown.png>";
  RunResult r = s.RunKeys(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage map = ReadPng(s.Path("map.png").string()), text = ReadPng(s.Path("text.png").string()),
                 again = ReadPng(s.Path("again.png").string()), shown = ReadPng(s.Path("shown.png").string());
  ASSERT_TRUE(map.Ok() && text.Ok() && again.Ok() && shown.Ok());

  // The text stands above and right of its anchor, and nothing else changed.
  const Changes placed = Compare(map, text);
  EXPECT_GT(placed.count, 20);
  EXPECT_GE(placed.left, 105);
  EXPECT_LT(placed.right, 105 + 60);
  EXPECT_GE(placed.top, 105 - 16);
  EXPECT_LE(placed.bottom, 105);
  // A Run draws the map without the texts; Display Previous Text puts them back.
  EXPECT_TRUE(Same(map, again));
  EXPECT_TRUE(Same(text, shown));

  // While placing: the help, the step and the point on the top line.
  const auto place = s.CellRows("place.txt");
  ASSERT_FALSE(place.empty());
  EXPECT_EQ(place[0].rfind(" Esc: goto menu", 0), 0u);
  EXPECT_EQ(place[0].find("Map Design"), std::string::npos);
  EXPECT_NE(place[0].find("Move 50"), std::string::npos);
  EXPECT_NE(place[0].find("105,105"), std::string::npos);
  // Afterwards the menu bar has its line back.
  const auto after = s.CellRows("after.txt");
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after[0].find("Map Design"), std::string::npos);
  EXPECT_EQ(after[0].find("105,105"), std::string::npos);
}

TEST(TextsSession, PlacedWithTheMouse) {
  Session s;
  // OK clicked (inner column 27, row 16 of the dialog: pixel 300, 343), the
  // text put down by a click at (200, 114), the placing ended on the top
  // line. The pointer waits in the same corner for both pictures.
  const std::string keys = kRun + "<Move 639 479><Shot map.png>" + kAddText + "<Enter>" + kToTextField +
                           "Bern<Enter><Click 300 343><Right><Move 200 114><Click 200 114><Click 300 5>"
                           "<Move 639 479><Shot text.png>";
  RunResult r = s.RunKeys(keys, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage map = ReadPng(s.Path("map.png").string()), text = ReadPng(s.Path("text.png").string());
  ASSERT_TRUE(map.Ok() && text.Ok());
  const Changes placed = Compare(map, text);
  EXPECT_GT(placed.count, 20);
  EXPECT_GE(placed.left, 200);
  EXPECT_LT(placed.right, 200 + 50);
  EXPECT_GE(placed.top, 100 - 16);
  EXPECT_LE(placed.bottom, 100);
}

TEST(TextsSession, DialogLayout) {
  Session s;
  RunResult r = s.RunKeys(kAddText + "<Enter><Cells d.txt><Esc><Cells e.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = s.CellRows("d.txt");
  ASSERT_GT(rows.size(), 26u);
  // The frame's top row is screen row 4 + 4 on VGA; inner rows start below it.
  const auto at = [&](int row, int) -> const std::string& { return rows[size_t(8 + row)]; };
  EXPECT_NE(rows[7].find(" ADD TEXT TO MAP "), std::string::npos);
  EXPECT_NE(at(1, 0).find(Cp437ToUtf8("TAB between boxes.  Move in box with \x18\x19, press ENTER to")),
            std::string::npos);
  EXPECT_NE(at(2, 0).find("select item.  Press OK when done."), std::string::npos);
  EXPECT_NE(at(7, 0).find("      Text #      Size        Color        Angle     PIC"), std::string::npos);
  EXPECT_NE(at(8, 0).find(Cp437ToUtf8("\xFB 1")), std::string::npos);
  EXPECT_NE(at(8, 0).find(Cp437ToUtf8("\xFB White")), std::string::npos);
  EXPECT_NE(at(8, 0).find(Cp437ToUtf8("\xFB   0\xF8")), std::string::npos);
  EXPECT_NE(at(16, 0).find("< ok >"), std::string::npos);
  // Esc gave the screen back.
  EXPECT_FALSE(AnyRowHas(s.CellRows("e.txt"), "ADD TEXT TO MAP"));
}

TEST(TextsSession, ColourNamesOfTwoColourDisplays) {
  Session s;
  RunResult r = s.Run({"--headless", "CGA", "--keys", kAddText + "<Enter><Tab><Tab><Cells d.txt>"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = s.CellRows("d.txt");
  EXPECT_TRUE(AnyRowHas(rows, "ADD TEXT TO MAP"));
  EXPECT_FALSE(AnyRowHas(rows, "Green"));
  EXPECT_TRUE(AnyRowHas(rows, "White"));
}

TEST(TextsSession, TheHundredthTextIsTheLast) {
  Session s;
  // End and Down go no further than 100; that record takes the text.
  RunResult r = s.RunKeys(kRun + kAddText + "<Enter><End><Down><Enter><Cells d.txt>" +
                          "<Tab><Tab><Tab><Tab>Lima<Enter><Enter><Esc>" + kAddText + "<Cells e.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowHas(s.CellRows("d.txt"), Cp437ToUtf8("\xFB 100")));
  EXPECT_FALSE(AnyRowHas(s.CellRows("d.txt"), "101"));
  // The dialog opens again at 100, showing its text.
  const auto again = s.CellRows("e.txt");
  EXPECT_TRUE(AnyRowHas(again, Cp437ToUtf8("\xFB 100")));
  EXPECT_TRUE(AnyRowHas(again, "Lima"));
}

// A double quote cannot be typed into a map text, so the design file that
// keeps the text between double quotes reads back whole.
TEST(TextsSession, AQuoteIsRefusedSoTheSavedDesignReadsBack) {
  Session s;
  RunResult r = s.RunKeys(kRun + kAddText + "<Enter>" + kToTextField +
                          "Say \"hi\", Bob<Enter><Enter>3<Right><Right><Down><Down><Enter><Esc>"
                          "<Alt>MVQUOTE.CNF<Enter><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string saved = s.ReadFile("QUOTE.CNF");
  EXPECT_NE(saved.find("\r\n\"Say hi, Bob\"\r\n"), std::string::npos);
  MapDesign design;
  SetDefaults(design);
  const DesignReadResult read = ReadDesignText(saved, design);
  EXPECT_TRUE(read.Ok()) << read.Error << " at line " << read.Line;
  EXPECT_EQ(design.Texts[1].Text, "Say hi, Bob");
}

}  // namespace
}  // namespace klux::testing
