// Where the message and question windows put their texts and buttons.
#include "model/dialog_layout.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

TEST(DialogLayout, MessageWithTwoLines) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[1] = " The DEGREES OF LATITUDE BETWEEN GRID MARKS ";
  m[2] = "must be greater than zero.";
  m[5] = " EDIT VALUES ";
  ASSERT_EQ(m[1].size(), 44u);
  MessageLayout l = LayoutMessage(m, 3, 80, 0, 14);
  EXPECT_EQ(l.Left, 17);
  EXPECT_EQ(l.Right, 63);
  EXPECT_EQ(l.LineCount, 2);
  EXPECT_EQ(l.LineColumn, 0);
  EXPECT_EQ(l.CaptionColumn, 16);  // "<" at 15, ">" at 16 + 13 = 29
  EXPECT_EQ(l.ButtonRow, 4);
  EXPECT_EQ(l.Bottom - l.Top, 6);
  EXPECT_EQ(l.MouseX, 312);
  EXPECT_EQ(l.MouseY, 105);  // nint((9 - 1.5) * 14)
}

TEST(DialogLayout, MessageLineCounts) {
  MessageList m;
  m[0] = "NOTICE";
  m[5] = " OK ";
  MessageLayout empty = LayoutMessage(m, 5, 80, 4, 14);
  EXPECT_EQ(empty.LineCount, 0);
  EXPECT_EQ(empty.ButtonRow, 2);
  EXPECT_EQ(empty.Bottom - empty.Top, 4);  // five rows high with the frames
  EXPECT_EQ(empty.Top, 9);
  EXPECT_EQ(empty.Right - empty.Left, 6 + 9);  // the width follows the title
  m[1] = "one";
  m[2] = "two";
  m[4] = "four";
  EXPECT_EQ(LayoutMessage(m, 5, 80, 0, 14).LineCount, 2);
  // Centred on 90 columns; the pointer still goes to pixel column 312.
  MessageLayout wide = LayoutMessage(m, 5, 90, 9, 8);
  EXPECT_EQ(wide.Left, 36);  // nint((90 - 6 - 9) / 2 - 1) = nint(36.5)
  EXPECT_EQ(wide.MouseX, 312);
}

TEST(DialogLayout, Questions) {
  MessageList printer;
  printer[0] = "PLEASE TURN ON YOUR PRINTER!";
  printer[1] = " ok ";
  printer[2] = " cancel ";
  printer[3] = "< ok >  < cancel >";
  QuestionLayout p = LayoutQuestion(printer, 5, 80, 0);
  EXPECT_EQ(p.Left, 22);
  EXPECT_EQ(p.Right, 59);
  EXPECT_EQ(p.ButtonLineColumn, 8);
  EXPECT_EQ(p.Bottom - p.Top, 6);
  int x, y;
  QuestionButtonMouse(p, 9, 4, 4, 14, x, y);
  EXPECT_EQ(x, 8 * (22 + 9 + 2));
  EXPECT_EQ(y, 133);  // nint((5 + 4 + 0.5) * 14)

  MessageList exists;
  exists[0] = "FILENAME ALREADY EXISTS!";
  exists[3] = " < edit filename >  < write over file >";
  QuestionLayout e = LayoutQuestion(exists, 5, 80, 0);
  EXPECT_EQ(e.Left, 18);
  EXPECT_EQ(e.Right, 59);
  EXPECT_EQ(e.ButtonLineColumn, 0);
}

}  // namespace
}  // namespace klux
