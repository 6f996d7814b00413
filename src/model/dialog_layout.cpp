// The arithmetic that places the message and question windows' frames, lines and buttons.
#include "model/dialog_layout.h"

#include "model/numeric.h"

namespace klux {

// Half the room left over after the text, less one, rounded by nint: left 10, right 50 and length
// 20 give (40 - 20) / 2 - 1 = 9.
int CentredColumn(int left, int right, int length) {
  return nint(double(right - left - length) / 2 - 1);
}

MessageLayout LayoutMessage(const MessageList& list, int topRow, int textCols, int screenTopRow,
                            int charHeight) {
  MessageLayout m;
  const int c = textCols, t = int(list[0].size()), a = int(list[1].size());
  // The width follows list[0] plus 9 unless list[1] is at least 6 longer; with 80 columns and t =
  // 21 the left is (80 - 21 - 9) / 2 - 1 = 24 and the right 54.
  if (a < t + 6) {
    m.Left = nint(double(c - t - 9) / 2 - 1);
    m.Right = m.Left + t + 9;
  } else {
    m.Left = nint(double(c - a) / 2 - 1);
    m.Right = m.Left + a + 2;
  }
  while (m.LineCount < 4 && !list[size_t(m.LineCount) + 1].empty()) ++m.LineCount;
  m.Top = topRow + screenTopRow;
  m.Bottom = topRow + m.LineCount + 4 + screenTopRow;
  m.MouseX = 312;
  m.MouseY = nint((m.Bottom - 1.5) * charHeight);
  m.LineColumn = CentredColumn(m.Left, m.Right, a);
  m.ButtonRow = m.LineCount + 2;
  m.CaptionColumn = CentredColumn(m.Left, m.Right, int(list[5].size()));
  return m;
}

QuestionLayout LayoutQuestion(const MessageList& list, int topRow, int textCols, int screenTopRow) {
  QuestionLayout q;
  const int c = textCols, t = int(list[0].size()), a = int(list[3].size());
  // Unlike the message window, list[3] decides the width as soon as it is at least as long as
  // list[0], and no column is taken off the left.
  if (a < t) {
    q.Left = nint(double(c - t - 9) / 2);
    q.Right = q.Left + t + 9;
  } else {
    q.Left = nint(double(c - a - 4) / 2);
    q.Right = q.Left + a + 2;
  }
  q.Top = topRow + screenTopRow;
  q.Bottom = topRow + 6 + screenTopRow;
  q.Help1Column = CentredColumn(q.Left, q.Right, int(list[4].size()));
  q.Help2Column = CentredColumn(q.Left, q.Right, int(list[5].size()));
  q.ButtonLineColumn = CentredColumn(q.Left, q.Right, a);
  return q;
}

void QuestionButtonMouse(const QuestionLayout& q, int buttonColumn, int buttonRow,
                         int captionLength, int charHeight, int& x, int& y) {
  x = 8 * (q.Left + buttonColumn + captionLength / 2);
  y = nint((q.Top + buttonRow + 0.5) * charHeight);
}

std::string CutInMiddle(std::string_view name, size_t width) {
  if (name.size() <= width) return std::string(name);
  if (width <= 3) return std::string(name.substr(0, width));
  // The dots take three of the width and the head gets the odd character: width 10 of a 16-letter
  // name keeps 4 in front and 3 behind.
  const size_t head = (width - 3 + 1) / 2, tail = width - 3 - head;
  return std::string(name.substr(0, head)) + "..." + std::string(name.substr(name.size() - tail));
}

}  // namespace klux
