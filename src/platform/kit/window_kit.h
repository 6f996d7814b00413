// The text windows over the graphics screen: the kit that opens them and the window itself.
#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit_layout.h"
#include "platform/kit/mouse_pointer.h"
#include "platform/terminal.h"
#include "platform/text_cells.h"

namespace klux {

// Cells of a rectangle of the grid and the pixels under them.
struct SavedCells {
  int col = 0, row = 0, cols = 0, rows = 0;  // 0-based, clipped to the grid
  std::vector<Cell> cells;
  std::vector<uint8_t> pixels;
};

// The text window kit's shared state: the text layer it draws on, the
// terminal it reads, the mouse pointer, the text cursor, the shadow look and
// keys the program put back for itself. Windows, menus and dialogs all work
// through one of these. Attributes come from the caller; the kit has no
// colours of its own beyond the pointer's.
class WindowKit {
 public:
  WindowKit(TextLayer& text, Terminal& terminal);
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  TextLayer& Text() { return text_; }
  Terminal& Term() { return terminal_; }
  int Cols() const { return text_.Cols(); }
  int Rows() const { return text_.Rows(); }
  int CharHeight() const { return text_.CharHeight(); }

  // Look of the shadows of windows opened from now on.
  void SetShadowAttr(uint8_t attr) { shadowAttr_ = attr; }
  uint8_t ShadowAttr() const { return shadowAttr_; }
  void SetWideShadow(bool wide) { wideShadow_ = wide; }
  bool WideShadow() const { return wideShadow_; }

  // Input. Keys put back with PushKey come first, oldest first. Mouse events
  // move the pointer. Throws SessionEnd like the terminal.
  InputEvent NextEvent();
  int WaitKey();  // passes over mouse events
  int PollKey();  // 0 when no key waits
  void PushKey(int key) { pushed_.push_back(key); }
  // The next event when it has come already and `wanted` takes it, keys
  // put back first (Terminal::TakeWaitingEvent); never waits.
  std::optional<InputEvent> TakeWaitingEvent(EventWanted wanted);

  // Mouse. Without a mouse the pointer calls do nothing.
  bool MousePresent() const { return terminal_.Mouse().present; }
  MouseState Mouse() const { return terminal_.Mouse(); }
  void ShowPointer();
  void HidePointer();
  void PlacePointer(int x, int y);  // pixels of the mode
  // Waits until no mouse button is held (at once without a mouse).
  void WaitMouseRelease();

  // The two-tone beep that marks finished work, and the error beep.
  void Beep();
  void ErrorBeep();

  // The text cursor: one for the whole screen, as on the PC. Fields show it
  // at their editing place while it is on.
  void SetCursor(int col, int row) { cursorCol_ = col, cursorRow_ = row; }
  int CursorCol() const { return cursorCol_; }
  int CursorRow() const { return cursorRow_; }
  void ShowCursor() { cursorShown_ = true; }
  void HideCursor() { cursorShown_ = false; }
  bool CursorShown() const { return cursorShown_; }

  // Copies and puts back the cells of a rectangle (1-based, clipped) with
  // their pixels, the pointer kept out of them.
  SavedCells SaveCells(const TextRect& rect);
  void RestoreCells(const SavedCells& saved);

  // Drawing through the kit takes the pointer off the picture for as long as
  // one of these lives.
  class DrawScope {
   public:
    explicit DrawScope(WindowKit& kit);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

   private:
    WindowKit& kit_;
  };

 private:
  void SyncPointer();

  TextLayer& text_;
  Terminal& terminal_;
  MousePointer pointer_;
  bool pointerShown_ = false;
  int drawDepth_ = 0;
  uint8_t shadowAttr_ = 0x08;
  bool wideShadow_ = false;
  int cursorCol_ = 0, cursorRow_ = 0;
  bool cursorShown_ = true;
  std::deque<int> pushed_;
};

// A fixed text at its place inside a window: a dialog's help and labels are
// kept as a table of these, as the error messages are.
struct PlacedText {
  int Col, Row;
  std::string_view Text;
};

// A framed text window. Opening saves the cells and pixels it covers
// (shadow included); closing, or destroying it, puts them back exactly.
// Windows must be closed in the reverse order of opening.
// Positions inside count from 0 at the first inner column and row.
class Window {
 public:
  Window(WindowKit& kit, TextRect rect, int frameStyle, uint8_t attr, std::string_view title = {},
         bool shadow = false);
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Close();
  bool IsOpen() const { return open_; }

  WindowKit& Kit() { return kit_; }
  const TextRect& Rect() const { return rect_; }
  bool Framed() const { return frame_ != FrameStyle::None; }
  int InnerCols() const;
  int InnerRows() const;
  // 0-based screen cell of an inner position.
  int ScreenCol(int col) const { return rect_.left - 1 + (Framed() ? 1 : 0) + col; }
  int ScreenRow(int row) const { return rect_.top - 1 + (Framed() ? 1 : 0) + row; }

  void Clear();
  // Text beyond the inner area is cut off.
  void Print(int col, int row, std::string_view text, uint8_t attr);
  void Print(std::span<const PlacedText> texts, uint8_t attr);
  void PrintCentered(int row, std::string_view text, uint8_t attr);

  // Where a pixel lies relative to the window.
  MouseWhere WhereIsPixel(int x, int y) const;
  // The inner cell under a pixel; false when the pixel is not inside.
  bool InnerCellOfPixel(int x, int y, int& col, int& row) const;

 private:
  void DrawFrame(std::string_view title);
  void DrawShadow(const ShadowShape& shape);

  WindowKit& kit_;
  TextRect rect_;
  FrameStyle frame_;
  uint8_t attr_;
  SavedCells saved_;
  bool open_ = true;
};

}  // namespace klux
