// Windows, the mouse pointer and the kit: frames, titles, shadows, clipping and exact restore.
#include <gtest/gtest.h>

#include "kit/kit_fixture.h"
#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {
namespace {

using kittest::Desk;

TEST(Window, FrameTitleAndInnerPositions) {
  Desk d;
  // Corners (11,4) and (30,9) with a single frame give 30 - 11 + 1 - 2 = 18 inner columns and 9 -
  // 4 + 1 - 2 = 4 inner rows.
  Window w(d.kit, {11, 4, 30, 9}, 1, 0x74, "HELLO");
  // Frame corners at 1-based (11,4) and (30,9), 0-based cells (10,3) and (29,8).
  EXPECT_EQ(d.text.GetCell(10, 3).ch, 218);
  EXPECT_EQ(d.text.GetCell(29, 3).ch, 191);
  EXPECT_EQ(d.text.GetCell(10, 8).ch, 192);
  EXPECT_EQ(d.text.GetCell(29, 8).ch, 217);
  EXPECT_EQ(d.text.GetCell(10, 5).ch, 179);
  // (18 - 7) / 2 = 5 lines before " HELLO ".
  EXPECT_EQ(d.Row(3, 10, 20), "\xDA\xC4\xC4\xC4\xC4\xC4 HELLO \xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(w.InnerCols(), 18);
  EXPECT_EQ(w.InnerRows(), 4);

  // Inner (0,0) is screen cell (11,4), just inside the top-left corner.
  w.Print(0, 0, "abc", 0x1F);
  EXPECT_EQ(d.Row(4, 11, 3), "abc");
  EXPECT_EQ(d.AttrAt(11, 4), 0x1F);
  EXPECT_EQ(d.AttrAt(14, 4), 0x74);  // the rest keeps the window's attribute
  EXPECT_EQ(d.text.GetCell(12, 4), (Cell{'b', 0x1F}));

  // Text is cut at the inner edge; rows outside are ignored.
  w.Print(15, 1, "overflow", 0x74);
  // Inner columns 15 to 17 take "ove"; the rest is cut and the frame at column 29 stays.
  EXPECT_EQ(d.Row(5, 26, 4), "ove\xB3");
  // Inner row 4 is past the last row, 3, so nothing is written and the bottom frame is untouched.
  w.Print(0, 4, "bottom frame", 0x74);
  EXPECT_EQ(d.text.GetCell(11, 8).ch, 196);
  // Starting two columns left of the inner area, only "z" lands, at inner column 0.
  w.Print(-2, 2, "xyz", 0x74);
  EXPECT_EQ(d.Row(6, 10, 2), "\xB3z");

  w.PrintCentered(3, "mid", 0x74);  // (18 - 3) / 2 = 7
  EXPECT_EQ(d.Row(7, 18, 3), "mid");

  // Clear blanks only the inner area; the frame stays.
  w.Clear();
  EXPECT_EQ(d.Row(4, 11, 18), std::string(18, ' '));
  EXPECT_EQ(d.text.GetCell(10, 4).ch, 179);
}

TEST(Window, FrameStyles) {
  struct Case {
    int style;
    uint8_t corner, side;
    int innerCols;
  } cases[] = {{1, 218, 179, 8}, {2, 201, 186, 8}, {0, ' ', ' ', 10}};
  // Styles 1 and 2 take one cell on each side; style 0 draws blanks, leaves all 10 columns inner,
  // and text starts at the corner cell.
  for (const Case& c : cases) {
    Desk d;
    Window w(d.kit, {1, 1, 10, 5}, c.style, 0x17);
    EXPECT_EQ(d.text.GetCell(0, 0).ch, c.corner) << c.style;
    EXPECT_EQ(d.text.GetCell(0, 2).ch, c.side) << c.style;
    EXPECT_EQ(w.InnerCols(), c.innerCols) << c.style;
    w.Print(0, 0, "X", 0x17);
    EXPECT_EQ(d.text.GetCell(c.style ? 1 : 0, c.style ? 1 : 0).ch, 'X') << c.style;
  }
}

TEST(Window, LongTitleIsCutToTheFrame) {
  Desk d;
  // Eight columns leave six inside the corners, so the title is cut to "A VERY" with no spaces
  // around it.
  Window w(d.kit, {1, 1, 8, 4}, 1, 0x17, "A VERY LONG TITLE");
  EXPECT_EQ(d.Row(0, 0, 8), "\xDA" "A VERY\xBF");
}

TEST(Window, ShadowDarkensRightAndBelow) {
  for (bool wide : {false, true}) {
    Desk d;
    d.text.PutText(0, 0, std::string(40, 'x'), 0x1F);
    for (int r = 1; r < 10; ++r) d.text.PutText(0, r, std::string(40, 'x'), 0x1F);
    d.kit.SetShadowAttr(0x08);
    d.kit.SetWideShadow(wide);
    Window w(d.kit, {3, 2, 10, 6}, 1, 0x70, "", true);
    // The window covers 0-based columns 2 to 9 and rows 1 to 5; the shadow is width columns to its
    // right on rows 2 to 6 plus row 6 from column 2 + width, and only the attribute there turns
    // 0x08, the characters stay.
    const int width = wide ? 2 : 1;
    // Right side from the second row down to one below the bottom.
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 14; ++c) {
        const bool side = c >= 10 && c < 10 + width && r >= 2 && r <= 6;
        const bool below = r == 6 && c >= 2 + width && c < 10 + width;
        const bool inWindow = c >= 2 && c <= 9 && r >= 1 && r <= 5;
        const uint8_t expect = inWindow ? 0x70 : (side || below) ? 0x08 : 0x1F;
        EXPECT_EQ(d.AttrAt(c, r), expect) << c << "," << r << " wide " << wide;
        if (side || below) {
          EXPECT_EQ(d.text.GetCell(c, r).ch, 'x');
        }
      }
    // The blue background went black, the white letters dark grey.
    bool sawGrey = false;
    // Text row 2, column 10 is a shadow cell in either width; these pixel bounds take cells as 8
    // wide and 14 high.
    for (int y = 2 * 14; y < 3 * 14; ++y)
      for (int x = 80; x < 88; ++x) {
        EXPECT_TRUE(d.screen.At(x, y) == 0 || d.screen.At(x, y) == 8);
        sawGrey |= d.screen.At(x, y) == 8;
      }
    EXPECT_TRUE(sawGrey);
  }
}

TEST(Window, CloseGivesBackPixelsAndCellsExactly) {
  Desk d;
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  const std::vector<Cell> cells = d.AllCells();
  // Set after the snapshot; it applies to the windows opened below.
  d.kit.SetWideShadow(true);
  {
    Window outer(d.kit, {5, 3, 60, 20}, 2, 0x17, "OUTER", true);
    outer.Print(1, 1, "some text", 0x1E);
    {
      Window inner(d.kit, {20, 8, 50, 15}, 1, 0x74, "INNER", true);
      const std::vector<uint8_t> withOuter = d.screen.Pixels();
      EXPECT_NE(withOuter, pixels);
      Window third(d.kit, {40, 12, 79, 30}, 1, 0x70, "", true);
      // Closing the topmost window restores what lay under it, the outer and inner windows
      // included.
      third.Close();
      EXPECT_EQ(d.screen.Pixels(), withOuter);
      third.Close();  // a second close does nothing
      EXPECT_EQ(d.screen.Pixels(), withOuter);
    }
  }
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.AllCells(), cells);
}

TEST(Window, WindowsAtTheScreenEdgeAreClipped) {
  // HGC: 90 columns, 43 rows of 8 pixels, 4 pixel rows below the grid.
  Desk d("", false, "HGC", 8);
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  const std::vector<Cell> cells = d.AllCells();
  {
    // The window runs past column 90 and row 43; 30 characters from inner column 0, screen column
    // 80, reach the last screen column, 89, and stop there.
    Window w(d.kit, {80, 38, 95, 50}, 1, 0x70, "EDGE", true);
    w.Print(0, 0, std::string(30, '#'), 0x70);
    EXPECT_EQ(d.text.GetCell(89, 38).ch, '#');
  }
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.AllCells(), cells);
}

TEST(Window, GraphicsViewportDoesNotLimitWindows) {
  Desk d;
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  // A small graphics viewport; the full-screen window below must still give back every pixel when
  // it closes.
  d.screen.SetViewport(100, 100, 200, 200);
  { Window w(d.kit, {1, 1, 80, 34}, 1, 0x17); }
  EXPECT_EQ(d.screen.Pixels(), pixels);
}

TEST(Window, MouseWhereRelativeToWindow) {
  Desk d("", true);
  Window w(d.kit, {11, 4, 30, 9}, 1, 0x70);
  struct Case {
    int col, row;  // 0-based cells
    MouseWhere where;
  } cases[] = {{10, 3, MouseWhere::OnFrame},  {29, 8, MouseWhere::OnFrame}, {15, 3, MouseWhere::OnFrame},
               {11, 4, MouseWhere::Inside},   {28, 7, MouseWhere::Inside},  {9, 5, MouseWhere::Outside},
               {30, 5, MouseWhere::Outside},  {15, 9, MouseWhere::Outside}, {0, 0, MouseWhere::Outside}};
  for (const Case& c : cases) {
    // The cases cover both corners, a top-edge cell, the first and last inner cells, and cells
    // just left, right and below the frame.
    EXPECT_EQ(w.WhereIsPixel(d.X(c.col), d.Y(c.row)), c.where) << c.col << "," << c.row;
  }
  int col = -1, row = -1;
  // Screen cell (12,5) is inner (1,1); the frame cell (10,5) gives false.
  EXPECT_TRUE(w.InnerCellOfPixel(d.X(12), d.Y(5), col, row));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
  EXPECT_FALSE(w.InnerCellOfPixel(d.X(10), d.Y(5), col, row));
  EXPECT_EQ(w.WhereIsPixel(-3, 10), MouseWhere::Outside);
}

TEST(MousePointer, DrawnOverThePictureAndKeptOutOfSavedPixels) {
  Desk d("k", true);
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  d.kit.PlacePointer(100, 60);
  EXPECT_EQ(d.screen.Pixels(), pixels);  // hidden until shown
  d.kit.ShowPointer();
  EXPECT_NE(d.screen.Pixels(), pixels);
  EXPECT_EQ(d.screen.At(100, 60), 0);   // the tip's outline
  EXPECT_EQ(d.screen.At(101, 62), 15);  // the fill
  // Snapshot with the pointer showing, to compare after the window closes.
  std::vector<uint8_t> withPointer = d.screen.Pixels();
  {
    // The pointer sits inside the window's area while it opens and closes.
    Window w(d.kit, {10, 3, 20, 8}, 1, 0x70, "", true);
    EXPECT_EQ(d.screen.At(100, 60), 0);  // redrawn over the window
  }
  // Closing gives back the picture with the pointer still drawn on it.
  EXPECT_EQ(d.screen.Pixels(), withPointer);
  d.kit.HidePointer();
  EXPECT_EQ(d.screen.Pixels(), pixels);
  // Moving it restores where it was.
  d.kit.ShowPointer();
  // Positions partly or wholly off the screen must leave no pixels behind once the pointer moves
  // on and is hidden.
  d.kit.PlacePointer(636, 476);  // partly off the screen
  d.kit.PlacePointer(-3, -5);
  d.kit.PlacePointer(300, 200);
  d.kit.HidePointer();
  EXPECT_EQ(d.screen.Pixels(), pixels);
}

TEST(MousePointer, WithoutAMouseNothingIsDrawn) {
  Desk d("", false);
  d.Paint();
  const std::vector<uint8_t> pixels = d.screen.Pixels();
  d.kit.ShowPointer();
  d.kit.PlacePointer(100, 60);
  EXPECT_EQ(d.screen.Pixels(), pixels);
  EXPECT_FALSE(d.kit.MousePresent());
}

TEST(WindowKit, PushedKeysComeFirstAndBeepsSound) {
  Desk d("ab");
  d.kit.PushKey(key::End);
  EXPECT_EQ(d.kit.WaitKey(), key::End);
  EXPECT_EQ(d.kit.WaitKey(), 'a');
  // A key pushed mid-script also comes before the script's remaining "b".
  d.kit.PushKey('z');
  EXPECT_EQ(d.kit.PollKey(), 'z');
  // PollKey gives 0 once the pushed key is taken, though "b" is still left for WaitKey.
  EXPECT_EQ(d.kit.PollKey(), 0);
  EXPECT_EQ(d.kit.WaitKey(), 'b');
  // The script is spent, so WaitKey throws SessionEnd.
  EXPECT_THROW(d.kit.WaitKey(), SessionEnd);
  d.kit.Beep();
  d.kit.ErrorBeep();
  // The two beeps together play four tones.
  EXPECT_EQ(d.term.TonesPlayed(), 4);
}

}  // namespace
}  // namespace klux
