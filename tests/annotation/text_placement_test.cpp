// Placing a text on a started VGA program with the keys or the mouse, and
// drawing the placed texts again: where the text lands, what stays on the
// screen afterwards, and what the record keeps.
#include "annotation/text_placement.h"

#include <algorithm>

#include "annotation/font_selection.h"
#include "support/started_program.h"
#include "ui/map_area.h"

namespace klux::testing {
namespace {

// Loads a face's font file the way a recalled design does, without a pick list.
void LoadFace(Program& p, const char* file) {
  p.Design.FontFileName = file;
  SelectFontFace(p, Mode::Cnf);
  ASSERT_NE(p.LoadedFace, kNoFace);
}

constexpr int kTop = 14;  // the map area starts below the VGA top line

// The pixels of the map area; the top line carries the placing notes.
std::vector<uint8_t> MapPixels(Program& p) {
  const auto& all = p.GetScreen().Pixels();
  return std::vector<uint8_t>(all.begin() + 640 * kTop, all.end());
}

// Screen pixels that differ between two pictures, outside and inside a box
// given in map coordinates.
struct Difference {
  int inside = 0, outside = 0;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const TextBox& box) {
  Difference d;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = int(i % 640), y = int(i / 640);
    (x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom ? d.inside : d.outside)++;
  }
  return d;
}

struct Placing {
  StartedProgram s;
  MapText record;
  std::vector<uint8_t> before;
  PlacementOutcome out;
  bool finished = false;

  Placing(const std::string& keys, const std::string& text, int angle = kAngle0, bool mouse = false)
      : s(keys, "VGA", mouse) {
    LoadFace(s.p, "COUR_VGA.FON");
    record.Text = text;
    record.Angle = int16_t(angle);
    record.Left = 30, record.Bottom = 40;  // where it stood before
    SetMapViewport(s.p);
    before = MapPixels(s.p);
    finished = s.Run([&](Program& p) { out = PlaceText(p, record); });
  }
  TextBox Box() const { return ComputeTextBox(out.Anchor.X, out.Anchor.Y, record.Angle, out.Length, out.Height); }
  Difference Changed() { return Compare(before, MapPixels(s.p), Box()); }
  int Tones() { return s.terminal.TonesPlayed(); }
};

TEST(PlaceText, ArrowKeysStepsAndEnterPutTheTextDown) {
  // Step 50 twice right, step 10 ten times down: from (5, 5) to (105, 105).
  Placing t("3<Right><Right>2<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter><Cells 1><Esc>",
            "Paris");
  ASSERT_TRUE(t.finished);
  EXPECT_FALSE(t.out.Refused);
  EXPECT_EQ(t.out.Anchor, (TextAnchor{105, 105}));
  EXPECT_GT(t.out.Length, 0);
  EXPECT_GT(t.out.Height, 0);
  EXPECT_EQ(t.record.PixelHeight, t.out.Height);
  EXPECT_EQ(t.record.CharWidth, t.out.Length / 5);  // Courier is fixed: every glyph alike
  // The text stands in its box and nothing else on the screen changed: the
  // marker and the first showing at the corner are gone.
  const Difference d = t.Changed();
  EXPECT_GT(d.inside, 10);
  EXPECT_EQ(d.outside, 0);
  // The notes on the top line while placing.
  const auto rows = t.s.Dump(1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(CellText(rows[0], 62, 7), "Move 10");
  EXPECT_EQ(CellText(rows[0], 72, 7), "105,105");
  // Put down in the text's colour, white.
  const TextBox box = t.Box();
  int white = 0;
  for (int y = box.Top; y <= box.Bottom; ++y)
    for (int x = box.Left; x <= box.Right; ++x) white += t.s.p.GetScreen().GetPixel(x, y) == 15;
  EXPECT_EQ(white, d.inside);
}

TEST(PlaceText, EndingWithoutPuttingDownLeavesScreenAndAnchor) {
  struct Case {
    const char* what;
    const char* keys;
    TextAnchor anchor;
  } cases[] = {
      {"Esc at once", "<Esc>", {30, 40}},
      {"moved, then Esc", "<Right><Down><Down><Down><Esc>", {30, 40}},
      // ENTER twice puts the text down and lifts it: the anchor is the last put-down box.
      {"put down and lifted", "<Down><Down><Down><Enter><Enter><Esc>", {5, 35}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Placing t(c.keys, "Lima");
    ASSERT_TRUE(t.finished);
    EXPECT_EQ(t.out.Anchor, c.anchor);
    EXPECT_EQ(MapPixels(t.s.p), t.before);
  }
}

TEST(PlaceText, RefusedMovesAndDropsBeep) {
  // At (5, 5) left and up are refused, and the box would stick out above the map.
  Placing t("<Left><Up><Enter><Cells 1><Esc>", "Oslo");
  ASSERT_TRUE(t.finished);
  EXPECT_EQ(t.Tones(), 6);  // three error beeps of two tones
  EXPECT_EQ(t.out.Anchor, (TextAnchor{30, 40}));
  EXPECT_EQ(MapPixels(t.s.p), t.before);
  EXPECT_EQ(CellText(t.s.Dump(1)[0], 72, 7), "  5,  5");
}

TEST(PlaceText, AKeyThatDoesNothingStillShowsThePoint) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "keys");
    Placing t("x<Cells 1><Esc>", "Oslo", kAngle0, mouse);
    ASSERT_TRUE(t.finished);
    EXPECT_EQ(CellText(t.s.Dump(1)[0], 72, 7), "  5,  5");
  }
}

TEST(PlaceText, TurnedTextsStayInTheirBoxes) {
  for (int angle : {kAngle90, kAngle180, kAngle270}) {
    SCOPED_TRACE(angle);
    // Far enough down for a turned box: (105, 205).
    Placing t("3<Right><Right><Down><Down><Down><Down><Enter><Esc>", "Rome", angle);
    ASSERT_TRUE(t.finished);
    EXPECT_EQ(t.out.Anchor, (TextAnchor{105, 205}));
    const Difference d = t.Changed();
    EXPECT_GT(d.inside, 10);
    EXPECT_EQ(d.outside, 0);
  }
}

TEST(PlaceText, TextTooLongShowsTheMessage) {
  Placing t("<Cells 1><Enter>", std::string(120, 'W'));
  ASSERT_TRUE(t.finished);
  EXPECT_TRUE(t.out.Refused);
  EXPECT_EQ(t.out.Anchor, (TextAnchor{30, 40}));
  const auto rows = t.s.Dump(1);
  bool title = false, line1 = false, line2 = false;
  for (const auto& row : rows) {
    title |= row.find(" ADD TEXT ERROR MESSAGE ") != std::string::npos;
    line1 |= row.find(" Text too long to fit on screen!") != std::string::npos;
    line2 |= row.find("     Please re-enter text.     ") != std::string::npos;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(line1);
  EXPECT_TRUE(line2);
  EXPECT_EQ(MapPixels(t.s.p), t.before);
}

TEST(PlaceText, TheMouseMovesAndClicksWhileKeysOtherThanEscAreIgnored) {
  // The point is the pointer less the top line: the click at (200, 114) puts
  // the text down at (200, 100); a click on the top line ends.
  Placing t("<Right>3<Down><Enter><Move 200 114><Click 200 114><Cells 1><Click 300 5>", "Bern", kAngle0, true);
  ASSERT_TRUE(t.finished);
  EXPECT_EQ(t.out.Anchor, (TextAnchor{200, 100}));
  EXPECT_EQ(CellText(t.s.Dump(1)[0], 72, 7), "200,100");
  const Difference d = t.Changed();
  EXPECT_GT(d.inside, 10);
  EXPECT_EQ(d.outside, 0);
}

TEST(DrawMapTexts, DrawsWhatWasPlacedAgain) {
  Placing t("3<Right><Right><Down><Down><Enter><Esc>", "Quito", kAngle90);
  ASSERT_TRUE(t.finished);
  Program& p = t.s.p;
  const std::vector<uint8_t> placed = MapPixels(p);
  p.Design.Texts[7] = t.record;
  StorePlacement(p.Design.Texts[7], t.out.Anchor, t.out.Length, t.out.Height);
  p.GetScreen().Clear();
  DrawMapTexts(p);
  EXPECT_EQ(MapPixels(p), placed);
  // Again on top of itself: the same picture.
  DrawMapTexts(p);
  EXPECT_EQ(MapPixels(p), placed);
}

TEST(ShowPointerPosition, WritesOnlyAChangedPoint) {
  StartedProgram s("");
  Program& p = s.p;
  ShownPosition shown;
  ShowPointerPosition(p, 15, 5, shown);
  EXPECT_EQ(p.Text().GetCell(72, 0).ch, ' ');
  EXPECT_EQ(p.Text().GetCell(73, 0).ch, '1');
  p.Text().PutText(72, 0, "xxxxxxx", p.Colors.T[5]);
  ShowPointerPosition(p, 15, 5, shown);  // the same point: the line is left alone
  EXPECT_EQ(p.Text().GetCell(73, 0).ch, 'x');
  ShowPointerPosition(p, 15, 6, shown);
  EXPECT_EQ(p.Text().GetCell(78, 0).ch, '6');
}

// Records come back from design files as they were written there: any size,
// angle, colour and anchor must draw without harm and only on the map.
TEST(DrawMapTexts, SurvivesWildRecords) {
  StartedProgram s("");
  Program& p = s.p;
  LoadFace(p, "HELV_VGA.FON");
  const std::vector<uint8_t> topLine(p.GetScreen().Pixels().begin(), p.GetScreen().Pixels().begin() + 640 * kTop);
  const std::string high = "\x80\x9E\xB3\xF8\xFF all";
  const MapText records[] = {
      {"Size", -5, 1, 1, 100, 0, 100, 0, 0, 0, 1},
      {"Size", 99, 3, 2, 100, 0, 300, 0, 0, 0, 1},
      {"Angle", 1, 2, 0, 200, 0, 200, 0, 0, 0, 1},
      {"Angle", 1, 2, 9, 200, 0, 250, 0, 0, 0, 1},
      {"Colour", 1, 77, 1, 300, 0, 200, 0, 0, 0, 1},
      {"Corner", 1, 1, 3, -32768, 0, 32767, 0, 0, 0, 1},
      {"Corner", 1, 1, 4, 32767, 0, -32768, 0, 0, 0, 1},
      {std::string(300, 'W'), 6, 6, 2, 0, 0, 460, 0, 0, 0, 1},
      {high, 2, 2, 1, 10, 0, 440, 0, 0, 0, 1},
  };
  for (size_t i = 0; i < std::size(records); ++i) p.Design.Texts[i + 1] = records[i];
  DrawMapTexts(p);
  const auto& pixels = p.GetScreen().Pixels();
  EXPECT_TRUE(std::equal(topLine.begin(), topLine.end(), pixels.begin()));
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](uint8_t c) { return c != 0; }), 300);
}

TEST(DrawMapTexts, NothingToDraw) {
  StartedProgram s("");
  Program& p = s.p;
  p.Design.Texts[3].Text = "Cairo";
  p.Design.Texts[3].Left = 50, p.Design.Texts[3].Bottom = 50;
  const std::vector<uint8_t> before = MapPixels(p);
  DrawMapTexts(p);  // no font loaded yet
  EXPECT_EQ(MapPixels(p), before);
  LoadFace(p, "HELV_VGA.FON");
  p.Design.Texts[3].Text.clear();
  DrawMapTexts(p);  // no record holds a text
  EXPECT_EQ(MapPixels(p), before);
}

}  // namespace
}  // namespace klux::testing
