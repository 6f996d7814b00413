// The menu bar and its pull-down menus.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace klux {

class WindowKit;
class Window;

// An item of a pull-down menu; an empty text is a separator line.
struct MenuItem {
  std::string text;
  int hot = 0;  // 1-based position of the hot letter in the text, 0 for none
  bool checked = false;
  bool IsSeparator() const { return text.empty(); }
};

// A title on the bar with its pull-down menu.
struct Menu {
  std::string title;
  int hot = 0;     // 1-based position of the hot letter in the title
  int column = 0;  // 0-based screen column where the title's highlight starts
  std::vector<MenuItem> items;
};

// Items and titles written the compact way: an item's first character is the
// code of its hot-letter position; a title's first two are the hot-letter
// position and the bar column. A text too short for its codes gives an item
// or title without a hot letter.
MenuItem MenuItemFromCoded(std::string_view coded);
Menu MenuFromCoded(std::string_view codedTitle, const std::vector<std::string>& codedItems);

// Hot letter of a text (upper case), or 0.
char HotLetter(std::string_view text, int hot);

// A hot letter that a later item of the menu shares with an earlier one, or
// 0. A letter chooses the first item that has it, so the later item could
// not be chosen by key; the bar takes no such menu, nor two titles with one
// letter (RepeatedTitleHotLetter).
char RepeatedHotLetter(const Menu& menu);
char RepeatedTitleHotLetter(const std::vector<Menu>& menus);

// The bar's four attributes.
struct MenuColors {
  uint8_t normal = 0x70;        // bar and menu text
  uint8_t highlight = 0x07;     // the title or item the user is on
  uint8_t highlightHot = 0x0F;  // its hot letter
  uint8_t hot = 0x7F;           // hot letters elsewhere
};

// What the menu event wait returns: a complete choice (menu and item, both
// 1-based), a key the menus did not use (menu 0), or, while the bar is idle,
// a press of a mouse button off the bar's titles or a turn of the wheel
// (`mouse`, key 0).
struct MenuEvent {
  int menu = 0;
  int item = 0;
  int key = 0;
  std::optional<InputEvent> mouse;
  bool IsChoice() const { return menu != 0; }
};

// The menu bar on the top text row with its pull-down menus.
//
// Alt pressed alone puts the user on the bar; Alt+letter, or a letter while
// on the bar, opens the menu of that hot letter; Left and Right move between
// titles and open menus, Up and Down within a menu; a letter, or an
// Alt+letter that names no menu, chooses the item of that hot letter, ENTER
// the current one; Esc backs out one step. A click on a title opens its menu,
// a click on an item chooses it, a click elsewhere closes the menus; with
// the bar idle, a press elsewhere and the wheel are handed back. A
// switched-off bar is not drawn and hands every key back.
class MenuBar {
 public:
  MenuBar(WindowKit& kit, std::vector<Menu> menus, MenuColors colors);
  ~MenuBar();

  void SetOn(bool on);  // switching on draws the bar
  void Draw();

  int MenuCount() const { return int(menus_.size()); }
  const Menu& GetMenu(int menu) const { return menus_.at(size_t(menu - 1)); }
  void SetCheck(int menu, int item, bool checked);
  bool Checked(int menu, int item) const;
  // The item a menu opens with highlighted: the one last chosen there. 0, a
  // separator or an item out of range opens on the first item.
  void SetLastChosen(int menu, int item);

  MenuEvent Wait();

 private:
  int TitleAt(int col) const;          // menu under a bar column, 0 for none
  int MenuOfLetter(char letter) const;  // 0 for none
  int ItemOfLetter(int menu, char letter) const;
  int NextItem(int menu, int item, int direction) const;
  void DrawTitle(int menu, bool highlighted);
  void OpenPullDown(int menu);
  void ClosePullDown();
  void DrawPullDownItem(int item, bool highlighted);
  MenuEvent Choose(int menu, int item);
  void BackToIdle();
  void MoveItem(int item);  // within the open pull-down; 0 stays
  // What Wait does with a press, and with a key: on the idle bar, on a
  // title with no menu open (OnBarKey), or in an open pull-down. A choice,
  // or an input handed back, ends the wait.
  std::optional<MenuEvent> OnPress(const InputEvent& e);
  std::optional<MenuEvent> OnKey(int k);
  void OnBarKey(int k);
  std::optional<MenuEvent> OnPullDownKey(int k);

  WindowKit& kit_;
  std::vector<Menu> menus_;
  MenuColors colors_;
  bool on_ = false;
  int active_ = 0;  // title the user is on, 0 when the bar is idle
  int item_ = 0;    // item of the open pull-down, 0 when none is open
  std::unique_ptr<Window> pullDown_;
  std::vector<int> lastChosen_;  // per menu, 0 for none
};

}  // namespace klux
