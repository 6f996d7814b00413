// Opening and closing windows with what lay under them, the text cursor and the pointer.
#include "platform/kit/window_kit.h"

#include <algorithm>
#include <cstring>

#include "platform/keys.h"

namespace klux {

WindowKit::WindowKit(TextLayer& text, Terminal& terminal)
    : text_(text), terminal_(terminal), pointer_(text.GetScreen()) {}

// Scopes nest through a counter. The pointer is taken off on entry, so drawing and pixel saves
// never see or capture the arrow, and only the end of the outermost scope puts it back.
WindowKit::DrawScope::DrawScope(WindowKit& kit) : kit_(kit) {
  ++kit_.drawDepth_;
  kit_.pointer_.Erase();
}

WindowKit::DrawScope::~DrawScope() {
  if (--kit_.drawDepth_ == 0) kit_.SyncPointer();
}

// The arrow is erased while a scope is open, while the pointer is hidden or when there is no
// mouse. Otherwise it is drawn at the terminal's mouse position, and Draw erases any old arrow
// first.
void WindowKit::SyncPointer() {
  const MouseState m = terminal_.Mouse();
  if (!pointerShown_ || drawDepth_ > 0 || !m.present) {
    pointer_.Erase();
    return;
  }
  pointer_.Draw(m.x, m.y);
}

// Pushed keys come first, as key events, and leave the pointer alone. The pointer is synced before
// blocking, so it shows during the wait, and again after any event that is not a key, since such
// an event may have moved the mouse.
InputEvent WindowKit::NextEvent() {
  if (!pushed_.empty()) {
    InputEvent e;
    e.key = pushed_.front();
    pushed_.pop_front();
    return e;
  }
  SyncPointer();
  InputEvent e = terminal_.WaitEvent();
  if (e.kind != InputEvent::Kind::Key) SyncPointer();
  return e;
}

// Every event that is not a key is dropped.
int WindowKit::WaitKey() {
  for (;;) {
    InputEvent e = NextEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
}

// Pushed keys come first; otherwise the terminal's answer is returned. The pointer is not synced
// here.
int WindowKit::PollKey() {
  if (!pushed_.empty()) {
    const int k = pushed_.front();
    pushed_.pop_front();
    return k;
  }
  return terminal_.PollKey();
}

// A pushed key is offered to `wanted` first. If it is refused, nothing is taken and the terminal
// is not asked, so that key stays at the front.
std::optional<InputEvent> WindowKit::TakeWaitingEvent(EventWanted wanted) {
  if (!pushed_.empty()) {
    InputEvent e;
    e.key = pushed_.front();
    if (!wanted(e)) return std::nullopt;
    pushed_.pop_front();
    return e;
  }
  std::optional<InputEvent> e = terminal_.TakeWaitingEvent(wanted);
  if (e && e->kind != InputEvent::Kind::Key) SyncPointer();
  return e;
}

void WindowKit::ShowPointer() {
  pointerShown_ = true;
  SyncPointer();
}

void WindowKit::HidePointer() {
  pointerShown_ = false;
  SyncPointer();
}

void WindowKit::PlacePointer(int x, int y) {
  terminal_.SetMousePosition(x, y);
  SyncPointer();
}

void WindowKit::WaitMouseRelease() {
  if (!MousePresent()) return;
  terminal_.WaitMouseRelease();
}

void WindowKit::Beep() { terminal_.PlayTones({{1000, 80}, {700, 80}}); }

void WindowKit::ErrorBeep() { terminal_.PlayTones({{440, 60}, {440, 60}}); }

// The rectangle is 1-based and inclusive; it is clipped to the screen and turned 0-based. A
// rectangle wholly off the screen gives an empty save with 0 columns and rows, which RestoreCells
// skips. Both the cell records and their pixels are saved, 8 pixels per column and CharHeight per
// row. For example, 80 by 25 cells at height 16 saves 2000 records and 640 × 400 = 256000 pixels.
SavedCells WindowKit::SaveCells(const TextRect& rect) {
  // The pointer is erased first, so the saved pixels never contain the arrow.
  DrawScope scope(*this);
  SavedCells s;
  const int c0 = std::max(rect.left - 1, 0), r0 = std::max(rect.top - 1, 0);
  const int c1 = std::min(rect.right - 1, Cols() - 1), r1 = std::min(rect.bottom - 1, Rows() - 1);
  if (c1 < c0 || r1 < r0) return s;
  s.col = c0;
  s.row = r0;
  s.cols = c1 - c0 + 1;
  s.rows = r1 - r0 + 1;
  const int h = CharHeight();
  const Screen& screen = text_.GetScreen();
  s.cells.reserve(size_t(s.cols) * size_t(s.rows));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) s.cells.push_back(text_.GetCell(c, r));
  // Whole pixel rows at once: a full-screen window saves a quarter of a
  // million pixels, and the start-up opens several.
  const size_t span = size_t(s.cols) * 8;
  s.pixels.resize(span * size_t(s.rows) * size_t(h));
  uint8_t* out = s.pixels.data();
  // Each text row is CharHeight pixel rows. Each copy takes span bytes, one per pixel, from pixel
  // column c0 * 8 of the screen row.
  for (int y = r0 * h; y < (r1 + 1) * h; ++y, out += span)
    std::memcpy(out, screen.Pixels().data() + size_t(y) * size_t(screen.Width()) + size_t(c0) * 8, span);
  return s;
}

// The cell records are put back first, then the pixels that show them. A pixel buffer smaller than
// the save's size needs is not copied, so only the records return.
void WindowKit::RestoreCells(const SavedCells& s) {
  if (s.cols <= 0 || s.rows <= 0) return;
  DrawScope scope(*this);
  const int h = CharHeight();
  Screen& screen = text_.GetScreen();
  size_t i = 0;
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c) text_.SetCellRecord(s.col + c, s.row + r, s.cells[i++]);
  const size_t span = size_t(s.cols) * 8;
  if (s.pixels.size() < span * size_t(s.rows) * size_t(h)) return;
  const uint8_t* in = s.pixels.data();
  for (int y = s.row * h; y < (s.row + s.rows) * h; ++y, in += span) std::memcpy(&screen.At(s.col * 8, y), in, span);
}

// The area, shadow included, is saved before anything is drawn, so Close restores the shadow as
// well. A reversed rectangle is saved, then nothing is drawn: the frame is dropped and the
// rectangle shrinks to zero width and height, so InnerCols and InnerRows give 0 and Print draws
// nothing.
Window::Window(WindowKit& kit, TextRect rect, int frameStyle, uint8_t attr, std::string_view title,
               bool shadow)
    : kit_(kit), rect_(rect), frame_(FrameStyleOf(frameStyle)), attr_(attr) {
  WindowKit::DrawScope scope(kit_);
  // The shadow is 2 columns wide when the kit asks for a wide shadow, 1 otherwise, and 0 without
  // one.
  const ShadowShape shape{shadow ? (kit_.WideShadow() ? 2 : 1) : 0};
  saved_ = kit_.SaveCells(shape.Bounds(rect_));
  if (rect_.right < rect_.left || rect_.bottom < rect_.top) {
    // Nothing to show, and nothing may be drawn outside what was saved.
    frame_ = FrameStyle::None;
    rect_.right = rect_.left - 1;
    rect_.bottom = rect_.top - 1;
    return;
  }
  DrawShadow(shape);
  TextLayer& text = kit_.Text();
  // Only the part on the screen is touched, so a window of any size opens at
  // once.
  const int r1 = std::min(rect_.bottom, kit_.Rows()), c1 = std::min(rect_.right, kit_.Cols());
  // The 1-based rectangle maps to 0-based cells: columns left - 1 up to min(right, Cols) - 1, and
  // rows likewise.
  for (int r = std::max(rect_.top - 1, 0); r < r1; ++r)
    for (int c = std::max(rect_.left - 1, 0); c < c1; ++c) text.PutCell(c, r, ' ', attr_);
  DrawFrame(title);
}

// Only the first call restores anything. The save is then emptied, which frees its pixels.
void Window::Close() {
  if (!open_) return;
  open_ = false;
  kit_.RestoreCells(saved_);
  saved_ = {};
}

// A frame takes one cell from each side; for example, a framed rectangle 10 columns wide has 8
// inner columns.
int Window::InnerCols() const { return std::max(0, rect_.Width() - (Framed() ? 2 : 0)); }
int Window::InnerRows() const { return std::max(0, rect_.Height() - (Framed() ? 2 : 0)); }

// The edges are clipped to the screen. The title is padded with one blank on each side; when it
// does not fit in the width minus the two corners, the bare title, cut to that room, is shown
// instead. The title is centred on the top edge.
void Window::DrawFrame(std::string_view title) {
  if (!Framed()) return;
  const BoxChars b = BoxCharsOf(frame_);
  TextLayer& text = kit_.Text();
  const int l = rect_.left - 1, t = rect_.top - 1, r = rect_.right - 1, bo = rect_.bottom - 1;
  for (int c = std::max(l + 1, 0), cEnd = std::min(r, text.Cols()); c < cEnd; ++c) {
    text.PutCell(c, t, b.top, attr_);
    text.PutCell(c, bo, b.bottom, attr_);
  }
  for (int row = std::max(t + 1, 0), rowEnd = std::min(bo, text.Rows()); row < rowEnd; ++row) {
    text.PutCell(l, row, b.side, attr_);
    text.PutCell(r, row, b.side, attr_);
  }
  text.PutCell(l, t, b.topLeft, attr_);
  text.PutCell(r, t, b.topRight, attr_);
  text.PutCell(l, bo, b.bottomLeft, attr_);
  text.PutCell(r, bo, b.bottomRight, attr_);
  if (title.empty()) return;
  std::string shown = " " + std::string(title) + " ";
  const int room = rect_.Width() - 2;
  if (int(shown.size()) > room) shown = std::string(title.substr(0, size_t(std::max(0, room))));
  text.PutText(l + 1 + CenteredColumn(room, int(shown.size())), t, shown, attr_);
}

// For each cell the shadow covers, pixels equal to the cell's background colour take the shadow's
// background and every other pixel takes its foreground, so glyphs and map detail stay visible.
// The record keeps its character but takes the shadow attribute, so later reads see the shadowed
// cell. The loop bounds are 1-based, and starting at 1 clips cells above or left of the screen.
void Window::DrawShadow(const ShadowShape& shape) {
  if (shape.width <= 0) return;
  TextLayer& text = kit_.Text();
  Screen& screen = text.GetScreen();
  const uint8_t shadowAttr = kit_.ShadowAttr();
  const CellColors dark = AttributeColors(screen.Mode(), shadowAttr);
  const TextRect bounds = shape.Bounds(rect_);
  const int h = kit_.CharHeight();
  for (int row = std::max(bounds.top, 1), rowEnd = std::min(bounds.bottom, text.Rows()); row <= rowEnd; ++row) {
    for (int col = std::max(bounds.left, 1), colEnd = std::min(bounds.right, text.Cols()); col <= colEnd; ++col) {
      if (!shape.Covers(rect_, col, row)) continue;
      const int c = col - 1, r = row - 1;
      if (c < 0 || r < 0 || c >= text.Cols() || r >= text.Rows()) continue;
      // Whatever lies under the shadow, text or map, stays visible in its
      // dark colour: the cell's background goes dark, the rest dims.
      const Cell under = text.GetCell(c, r);
      const uint8_t bg = AttributeColors(screen.Mode(), under.attr).bg;
      for (int y = r * h; y < (r + 1) * h; ++y)
        for (int x = c * 8; x < (c + 1) * 8; ++x)
          screen.At(x, y) = screen.At(x, y) == bg ? dark.bg : dark.fg;
      text.SetCellRecord(c, r, {under.ch, shadowAttr});
    }
  }
}

// Only the inner cells on the screen are blanked, in the window's attribute.
void Window::Clear() {
  WindowKit::DrawScope scope(kit_);
  const int r1 = std::min(InnerRows(), kit_.Rows() - ScreenRow(0));
  const int c1 = std::min(InnerCols(), kit_.Cols() - ScreenCol(0));
  for (int r = std::max(0, -ScreenRow(0)); r < r1; ++r)
    for (int c = std::max(0, -ScreenCol(0)); c < c1; ++c)
      kit_.Text().PutCell(ScreenCol(c), ScreenRow(r), ' ', attr_);
}

void Window::Print(std::span<const PlacedText> texts, uint8_t attr) {
  for (const PlacedText& t : texts) Print(t.Col, t.Row, t.Text, attr);
}

// A row outside the inner area drops the whole text. Columns before 0 are skipped but still
// counted, and output stops at the inner width. For example, "abcdef" printed at column -2 shows
// "cdef" from column 0.
void Window::Print(int col, int row, std::string_view text, uint8_t attr) {
  if (row < 0 || row >= InnerRows()) return;
  WindowKit::DrawScope scope(kit_);
  for (unsigned char ch : text) {
    if (col >= InnerCols()) break;
    if (col >= 0) kit_.Text().PutCell(ScreenCol(col), ScreenRow(row), ch, attr);
    ++col;
  }
}

void Window::PrintCentered(int row, std::string_view text, uint8_t attr) {
  Print(CenteredColumn(InnerCols(), int(text.size())), row, text, attr);
}

// The pixel is turned into a 0-based cell, and that cell into a 1-based one for LocateCell against
// the window's rectangle. Negative cells are always outside.
MouseWhere Window::WhereIsPixel(int x, int y) const {
  const int col = CellColumnOfPixel(x), row = CellRowOfPixel(y, kit_.CharHeight());
  if (col < 0 || row < 0) return MouseWhere::Outside;
  return LocateCell(rect_, Framed(), col + 1, row + 1);
}

// The output values are written only when the pixel is inside. They are 0-based inner coordinates.
bool Window::InnerCellOfPixel(int x, int y, int& col, int& row) const {
  if (WhereIsPixel(x, y) != MouseWhere::Inside) return false;
  col = CellColumnOfPixel(x) - ScreenCol(0);
  row = CellRowOfPixel(y, kit_.CharHeight()) - ScreenRow(0);
  return true;
}

}  // namespace klux
