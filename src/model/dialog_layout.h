// Where the message and question windows put their texts and buttons: plain numbers from the
// screen grid, so the layout is tested without drawing.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace klux {

// The ten shared texts of the message and question windows.
using MessageList = std::array<std::string, 10>;

// Where the message window puts everything. Rectangles are 1-based screen
// columns and rows with the frame; columns and rows inside count from 0.
struct MessageLayout {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int LineCount = 0;     // lines shown, before the first empty one
  int LineColumn = 0;    // column of line 1; lines 2 to 4 stand one further right
  int ButtonRow = 0;     // the last inner row
  int CaptionColumn = 0; // "<" one left of it, ">" right after the caption
  int MouseX = 0, MouseY = 0;
};
MessageLayout LayoutMessage(const MessageList& list, int topRow, int textCols, int screenTopRow,
                            int charHeight);

struct QuestionLayout {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Help1Column = 0, Help2Column = 0, ButtonLineColumn = 0;
};
QuestionLayout LayoutQuestion(const MessageList& list, int topRow, int textCols, int screenTopRow);

// A name for a line of `width` characters: as it is when it fits, else its
// beginning and end with "..." between them.
std::string CutInMiddle(std::string_view name, size_t width);

// Column of a text centred in a window from left to right.
int CentredColumn(int left, int right, int length);

// Mouse pixel at the middle of a question's button (caption at column, row
// inside the window).
void QuestionButtonMouse(const QuestionLayout& q, int buttonColumn, int buttonRow,
                         int captionLength, int charHeight, int& x, int& y);

}  // namespace klux
