// The menu bar's titles, pull-down menus, hot letters and the wait for a choice.
#include "platform/kit/menu_bar.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/ascii.h"
#include "platform/keys.h"
#include "platform/kit/window_kit.h"

namespace klux {

// The hot position is 1-based, and 0 or a position past the end gives 0, so text without a hot
// letter never matches a key. For example, HotLetter("Open", 1) gives 'O' and HotLetter("Open", 5)
// gives 0.
char HotLetter(std::string_view text, int hot) {
  if (hot < 1 || hot > int(text.size())) return 0;
  return AsciiUpper(text[size_t(hot - 1)]);
}

namespace {

// Walks the entries in order and returns the letter of the first entry whose letter was already
// seen. Letters index a 256-slot table through their unsigned byte value, so characters above 127
// land in range. Entries whose letter is 0 are skipped, so entries without a hot letter never
// count as repeats.
template <class Entries, class LetterOf>
char RepeatedLetter(const Entries& entries, LetterOf letterOf) {
  std::array<bool, 256> seen{};
  for (const auto& entry : entries) {
    const char letter = letterOf(entry);
    if (letter == 0) continue;
    if (seen[uint8_t(letter)]) return letter;
    seen[uint8_t(letter)] = true;
  }
  return 0;
}

}  // namespace

// Separators have empty text and are mapped to 0 here, so they never take part in the check.
char RepeatedHotLetter(const Menu& menu) {
  return RepeatedLetter(menu.items,
                        [](const MenuItem& i) { return i.IsSeparator() ? char(0) : HotLetter(i.text, i.hot); });
}

char RepeatedTitleHotLetter(const std::vector<Menu>& menus) {
  return RepeatedLetter(menus, [](const Menu& m) { return HotLetter(m.title, m.hot); });
}

// The first byte, read as an unsigned number, is the hot position, and the rest is the text. A
// string of fewer than two bytes gives a default item, which has empty text and is therefore a
// separator. For example, a first byte of value 2 followed by "Save" gives text "Save", hot 2 and
// hot letter 'A'.
MenuItem MenuItemFromCoded(std::string_view coded) {
  if (coded.size() < 2) return {};
  return {std::string(coded.substr(1)), uint8_t(coded[0]), false};
}

// With fewer than two code bytes the title stays empty, with hot 0 and column 0, but the items are
// still decoded.
Menu MenuFromCoded(std::string_view codedTitle, const std::vector<std::string>& codedItems) {
  Menu m;
  if (codedTitle.size() >= 2) {
    m.hot = uint8_t(codedTitle[0]);
    m.column = uint8_t(codedTitle[1]);
    m.title = std::string(codedTitle.substr(2));
  }
  for (const std::string& c : codedItems) m.items.push_back(MenuItemFromCoded(c));
  return m;
}

// Repeated hot letters are rejected only by these asserts, so the check runs only in builds that
// keep assert.
MenuBar::MenuBar(WindowKit& kit, std::vector<Menu> menus, MenuColors colors)
    : kit_(kit), menus_(std::move(menus)), colors_(colors) {
  assert(RepeatedTitleHotLetter(menus_) == 0);
  // The attribute keeps builds that compile assert away free of an unused-variable warning.
  for ([[maybe_unused]] const Menu& m : menus_) assert(RepeatedHotLetter(m) == 0);
}

MenuBar::~MenuBar() = default;

// Switching off does not erase the bar. It only makes Draw do nothing and makes Wait hand every
// key straight back.
void MenuBar::SetOn(bool on) {
  on_ = on;
  if (on_) Draw();
}

// Blanks the whole top text row first, so nothing of an earlier drawing remains, then draws every
// title with the active one highlighted. The scope keeps the pointer off the screen while cells
// change.
void MenuBar::Draw() {
  if (!on_) return;
  WindowKit::DrawScope scope(kit_);
  for (int c = 0; c < kit_.Cols(); ++c) kit_.Text().PutCell(c, 0, ' ', colors_.normal);
  for (int m = 1; m <= MenuCount(); ++m) DrawTitle(m, m == active_);
}

// The title is padded with one blank on each side, so the text starts at column + 1 and the hot
// letter sits at column + hot. For example, "File" at column 2 with hot 1 covers columns 2 to 7,
// and 'F' at column 3 is redrawn in the hot colour. The letter keeps its own case rather than the
// upper case that HotLetter returns.
void MenuBar::DrawTitle(int menu, bool highlighted) {
  const Menu& m = GetMenu(menu);
  const std::string shown = " " + m.title + " ";
  kit_.Text().PutText(m.column, 0, shown, highlighted ? colors_.highlight : colors_.normal);
  if (HotLetter(m.title, m.hot))
    kit_.Text().PutCell(m.column + m.hot, 0, uint8_t(m.title[size_t(m.hot - 1)]),
                        highlighted ? colors_.highlightHot : colors_.hot);
}

// A menu or item out of range is ignored. When the item's menu is open, its line is redrawn at
// once and keeps its highlight if it is the current item.
void MenuBar::SetCheck(int menu, int item, bool checked) {
  if (menu < 1 || menu > MenuCount()) return;
  auto& items = menus_[size_t(menu - 1)].items;
  if (item < 1 || item > int(items.size())) return;
  items[size_t(item - 1)].checked = checked;
  if (pullDown_ && active_ == menu) DrawPullDownItem(item, item == item_);
}

// The per-menu list grows to one slot per menu on first use. The item is stored unchecked, because
// OpenPullDown checks it before using it.
void MenuBar::SetLastChosen(int menu, int item) {
  if (menu < 1 || menu > MenuCount()) return;
  lastChosen_.resize(size_t(MenuCount()), 0);
  lastChosen_[size_t(menu - 1)] = item;
}

bool MenuBar::Checked(int menu, int item) const {
  if (menu < 1 || menu > MenuCount()) return false;
  const auto& items = GetMenu(menu).items;
  return item >= 1 && item <= int(items.size()) && items[size_t(item - 1)].checked;
}

// A title covers its text plus the two blanks DrawTitle adds, that is columns column to column +
// size + 1. Titles are tried in order, so where spans overlap the lower-numbered menu wins.
int MenuBar::TitleAt(int col) const {
  for (int m = 1; m <= MenuCount(); ++m) {
    const Menu& menu = GetMenu(m);
    if (col >= menu.column && col < menu.column + int(menu.title.size()) + 2) return m;
  }
  return 0;
}

// Both sides are compared in upper case, so 'f' and 'F' find the same menu. Letter 0 returns at
// once, so titles without a hot letter, which also give 0, are never matched.
int MenuBar::MenuOfLetter(char letter) const {
  if (!letter) return 0;
  for (int m = 1; m <= MenuCount(); ++m)
    if (HotLetter(GetMenu(m).title, GetMenu(m).hot) == AsciiUpper(letter)) return m;
  return 0;
}

// The callers pass only nonzero letters. The first non-separator item with that hot letter wins,
// and it is returned 1-based.
int MenuBar::ItemOfLetter(int menu, char letter) const {
  const auto& items = GetMenu(menu).items;
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].IsSeparator() && HotLetter(items[i].text, items[i].hot) == AsciiUpper(letter)) return int(i) + 1;
  return 0;
}

// Steps from `item` in `direction` with wrap-around, skipping separators. At most n steps are
// taken, so each item is tried once. The result is 0 only when every item is a separator or the
// menu is empty, and an empty menu also skips the modulo by zero. Passing item 0 with direction 1
// starts at the first item; passing item 1 with direction -1 starts at the last, which is how Home
// and End reach the ends.
int MenuBar::NextItem(int menu, int item, int direction) const {
  const auto& items = GetMenu(menu).items;
  const int n = int(items.size());
  for (int step = 1; step <= n; ++step) {
    // C++ % keeps the sign of a negative dividend, so n is added and the result taken modulo n
    // again. For example, with 4 items, item 1 and direction -1: ((0 - 1) % 4 + 4) % 4 = 3, which
    // is item 4.
    const int i = ((item - 1 + direction * step) % n + n) % n;
    if (!items[size_t(i)].IsSeparator()) return i + 1;
  }
  return 0;
}

// Any open pull-down is closed first, so its window is dropped before the title row is redrawn and
// before a new window saves what lies under it.
void MenuBar::OpenPullDown(int menu) {
  ClosePullDown();
  const int old = active_;
  active_ = menu;
  {
    WindowKit::DrawScope scope(kit_);
    // Only the previous and the new titles are redrawn, not the whole bar.
    if (old && old != menu) DrawTitle(old, false);
    DrawTitle(menu, true);
  }
  const Menu& m = GetMenu(menu);
  item_ = 0;
  // An empty menu only highlights its title and opens no window. Since pullDown_ stays empty,
  // later keys go to OnBarKey.
  if (m.items.empty()) return;
  int widest = 0;
  for (const MenuItem& it : m.items) widest = std::max(widest, int(it.text.size()));
  // For example, a widest item of "Save as" (7 characters) gives a width of 11, frame columns
  // included.
  const int width = widest + 4;  // frame, mark column, text, a blank, frame
  int left = m.column + 1;
  // The rectangle is 1-based, so left = column + 1 puts the frame under the title's first blank. A
  // menu that would pass the right edge is shifted left, but not past column 1. For example, with
  // 80 columns, column 74 and width 11: left 75 gives right 85, which is past 80, so left becomes
  // 70.
  if (left + width - 1 > kit_.Cols()) left = std::max(1, kit_.Cols() - width + 1);
  // Row 2 is just under the bar. There is one inner row per item, plus a frame row above and
  // below.
  const TextRect rect{left, 2, left + width - 1, 2 + int(m.items.size()) + 1};
  pullDown_ = std::make_unique<Window>(kit_, rect, 1, colors_.normal, std::string_view{}, true);
  // The list may be shorter than the menu count when SetLastChosen was never called for this menu.
  const int last = size_t(menu - 1) < lastChosen_.size() ? lastChosen_[size_t(menu - 1)] : 0;
  const bool lastUsable = last >= 1 && last <= int(m.items.size()) && !m.items[size_t(last - 1)].IsSeparator();
  item_ = lastUsable ? last : NextItem(menu, 0, 1);
  // All lines are drawn under one scope, so the pointer is put back only once, after the last
  // line.
  WindowKit::DrawScope scope(kit_);
  for (int i = 1; i <= int(m.items.size()); ++i) DrawPullDownItem(i, i == item_);
}

// Dropping the window and setting item_ to 0 together mark that no pull-down is open.
void MenuBar::ClosePullDown() {
  pullDown_.reset();
  item_ = 0;
}

// Needs an open pull-down that belongs to active_. A separator overwrites the frame sides with tee
// pieces joined by a horizontal line; the rectangle is 1-based, so left - 1 and right - 1 are the
// 0-based frame columns. Any other item is drawn as a mark column, then the text padded to the
// inner width so a highlight covers the whole line, then its hot letter in the hot colour.
void MenuBar::DrawPullDownItem(int item, bool highlighted) {
  const MenuItem& it = GetMenu(active_).items[size_t(item - 1)];
  Window& w = *pullDown_;
  TextLayer& text = kit_.Text();
  const int row = w.ScreenRow(item - 1);
  if (it.IsSeparator()) {
    const BoxChars b = BoxCharsOf(FrameStyle::Single);
    const int l = w.Rect().left - 1, r = w.Rect().right - 1;
    text.PutCell(l, row, b.teeLeft, colors_.normal);
    for (int c = l + 1; c < r; ++c) text.PutCell(c, row, b.top, colors_.normal);
    text.PutCell(r, row, b.teeRight, colors_.normal);
    return;
  }
  // The mark column pushes the text one column right, so the hot letter lands at inner column
  // `hot`.
  std::string line = std::string(1, it.checked ? char(251) : ' ') + it.text;
  line.resize(size_t(w.InnerCols()), ' ');
  w.Print(0, item - 1, line, highlighted ? colors_.highlight : colors_.normal);
  if (HotLetter(it.text, it.hot))
    w.Print(it.hot, item - 1, std::string(1, it.text[size_t(it.hot - 1)]),
            highlighted ? colors_.highlightHot : colors_.hot);
}

// The menus are closed and the bar redrawn idle before returning, so the caller gets the screen
// without menus. Key 0 and no mouse event mark the result as a choice.
MenuEvent MenuBar::Choose(int menu, int item) {
  ClosePullDown();
  active_ = 0;
  Draw();
  return {menu, item, 0};
}

void MenuBar::BackToIdle() {
  ClosePullDown();
  active_ = 0;
  Draw();
}

// An item of 0, which NextItem gives for a menu of separators only, leaves the highlight where it
// was. The old item is drawn plain before the new one is highlighted.
void MenuBar::MoveItem(int item) {
  if (!item || item == item_) return;
  WindowKit::DrawScope scope(kit_);
  const int old = item_;
  item_ = item;
  DrawPullDownItem(old, false);
  DrawPullDownItem(item_, true);
}

// With the bar switched off, every key goes straight back and WaitKey drops the mouse events.
// Otherwise the loop runs until a handler returns an event. A wheel turn is handed back only while
// the bar is idle and is dropped while a title is active. Events of other kinds keep the loop
// going.
MenuEvent MenuBar::Wait() {
  if (!on_) return {0, 0, kit_.WaitKey()};
  for (;;) {
    const InputEvent e = kit_.NextEvent();
    std::optional<MenuEvent> event;
    if (e.kind == InputEvent::Kind::MouseDown) event = OnPress(e);
    else if (e.kind == InputEvent::Kind::Wheel && active_ == 0) event = MenuEvent{0, 0, 0, e};
    else if (e.kind == InputEvent::Kind::Key) event = OnKey(e.key);
    if (event) return *event;
  }
}

// A press of any button on a title opens its menu, unless that menu is already open. A press
// inside the pull-down's inner area chooses the item there, and one on a separator does nothing. A
// press anywhere else is handed back while the bar is idle; while a title is active, it backs out
// to idle and is used up.
std::optional<MenuEvent> MenuBar::OnPress(const InputEvent& e) {
  const int col = CellColumnOfPixel(e.x), row = CellRowOfPixel(e.y, kit_.CharHeight());
  if (row == 0 && TitleAt(col)) {
    if (TitleAt(col) != active_ || !pullDown_) OpenPullDown(TitleAt(col));
    return std::nullopt;
  }
  int innerCol = 0, innerRow = 0;
  // The window has exactly one inner row per item, so inner row r is item r + 1.
  if (pullDown_ && pullDown_->InnerCellOfPixel(e.x, e.y, innerCol, innerRow)) {
    const int item = innerRow + 1;
    if (!GetMenu(active_).items[size_t(item - 1)].IsSeparator()) return Choose(active_, item);
    return std::nullopt;
  }
  if (!active_) return MenuEvent{0, 0, 0, e};
  BackToIdle();
  return std::nullopt;
}

// On an idle bar, Alt alone moves to the first title without opening it, Alt+letter opens that
// title's menu, and any other key is handed back. With a title active, Alt alone backs out,
// Alt+letter switches menus, and Left and Right move across the titles; everything else goes to
// the bar or the pull-down handler.
std::optional<MenuEvent> MenuBar::OnKey(int k) {
  if (active_ == 0) {
    if (k == key::AltAlone && MenuCount() > 0) {
      active_ = 1;
      Draw();
      return std::nullopt;
    }
    if (const int m = MenuOfLetter(key::LetterOfAltKey(k))) {
      OpenPullDown(m);
      return std::nullopt;
    }
    return MenuEvent{0, 0, k};
  }

  if (k == key::AltAlone) {
    BackToIdle();
  } else if (const int m = MenuOfLetter(key::LetterOfAltKey(k))) {
    OpenPullDown(m);
  } else if (k == key::Left || k == key::Right) {
    // Adding MenuCount keeps the operand of % non-negative. For example, with 5 menus, Right on
    // menu 5 gives (4 + 1 + 5) % 5 + 1 = 1, and Left on menu 1 gives (0 - 1 + 5) % 5 + 1 = 5. An
    // open pull-down moves along with the title; otherwise only the two titles are redrawn.
    const int next = (active_ - 1 + (k == key::Right ? 1 : -1) + MenuCount()) % MenuCount() + 1;
    if (pullDown_) {
      OpenPullDown(next);
    } else {
      const int old = active_;
      active_ = next;
      WindowKit::DrawScope scope(kit_);
      DrawTitle(old, false);
      DrawTitle(active_, true);
    }
  } else if (!pullDown_) {
    OnBarKey(k);
  } else {
    return OnPullDownKey(k);
  }
  return std::nullopt;
}

// Esc goes back to idle, Enter and Down open the active title's menu, and a plain letter opens the
// menu it names. Any other key is used up without effect, since nothing is handed back while a
// title is active.
void MenuBar::OnBarKey(int k) {
  if (k == key::Esc) {
    BackToIdle();
  } else if (k == key::Enter || k == key::Down) {
    OpenPullDown(active_);
  } else if (k > 0 && k < 256) {
    if (const int m = MenuOfLetter(char(k))) OpenPullDown(m);
  }
}

// Esc closes only the pull-down and leaves its title highlighted, one step back. Up and Down wrap
// around, Home goes to the first usable item and End to the last. A letter that matches no item is
// used up.
std::optional<MenuEvent> MenuBar::OnPullDownKey(int k) {
  if (k == key::Esc) {
    ClosePullDown();
    return std::nullopt;
  }
  if (item_ == 0) return std::nullopt;  // a menu of separators only
  if (k == key::Up || k == key::Down) {
    MoveItem(NextItem(active_, item_, k == key::Down ? 1 : -1));
  } else if (k == key::Home) {
    MoveItem(NextItem(active_, 0, 1));
  } else if (k == key::End) {
    MoveItem(NextItem(active_, 1, -1));
  } else if (k == key::Enter) {
    return Choose(active_, item_);
  } else if (k > 0 && k < 256) {
    if (const int item = ItemOfLetter(active_, char(k))) return Choose(active_, item);
  } else if (const char letter = key::LetterOfAltKey(k)) {
    // Alt still held from opening the menu: Alt+P+X chooses like P, X.
    if (const int item = ItemOfLetter(active_, letter)) return Choose(active_, item);
  }
  return std::nullopt;
}

}  // namespace klux
