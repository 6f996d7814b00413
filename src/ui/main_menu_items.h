// The main menu's fixed items by name, in the table that gives their places and texts: its own
// file, below app/, since Recall Map Design (designfile/) puts its own check mark right.
#pragma once
#include <span>
#include <string_view>

namespace klux {

// The menus of the bar, numbered by their place on it as the menu bar
// reports them and as a design's MenuChoices keeps them.
enum class MainMenu { Projection = 1, MapDesign, InputOutput, Run };

// The items of the bar's fixed menus. The Projection menu is laid out from
// the projection list (app/projection_choice.h) and has no names here.
enum class MainMenuItem {
  None,  // a separator line, or a number no item has
  MapBoundaries,
  StandardParallels,
  GraticuleType,
  GeographicFeatures,
  AddTextToMap,
  SelectFont,
  DisplayPreviousText,
  SaveMapDesign,
  RecallMapDesign,
  MapInputFilenames,
  ReportMapParameters,
  ViewDiskDirectory,
  PrintMap,
  SelectPrinter,
  SaveAsPcx,
  SaveAsPic,
  SaveAsCgm,
  SaveAsAscii,
  Size100,
  Size70,  // the last: EachItemOnce below counts up to it
};

// One line of a fixed menu: its item, the place of its hot letter in the
// text (from 1) and the text; a separator has neither.
struct MainMenuLine {
  MainMenuItem item = MainMenuItem::None;
  int hot = 0;
  std::string_view text;
};

// The lines in their order: an item's number is its line's place from 1,
// so a line put in between moves the numbers of those after it (and the
// meaning of the numbers design files keep).
inline constexpr MainMenuLine kMapDesignLines[] = {
    {MainMenuItem::MapBoundaries, 1, "Map Boundaries"},
    {MainMenuItem::StandardParallels, 10, "Standard Parallels"},
    {MainMenuItem::GraticuleType, 1, "Graticule Type"},
    {MainMenuItem::GeographicFeatures, 12, "Geographic Features"},
    {},
    {MainMenuItem::AddTextToMap, 5, "Add Text to Map"},
    {MainMenuItem::SelectFont, 1, "Select Font"},
    {MainMenuItem::DisplayPreviousText, 1, "Display Previous Text"},
    {},
    {MainMenuItem::SaveMapDesign, 3, "Save Map Design"},
    {MainMenuItem::RecallMapDesign, 1, "Recall Map Design"},
};
inline constexpr MainMenuLine kInputOutputLines[] = {
    {MainMenuItem::MapInputFilenames, 5, "Map Input Filenames"},
    {MainMenuItem::ReportMapParameters, 1, "Report Map Parameters"},
    {MainMenuItem::ViewDiskDirectory, 11, "View Disk Directory"},
    {},
    {MainMenuItem::PrintMap, 1, "Print Map"},
    {MainMenuItem::SelectPrinter, 1, "Select Printer"},
    {},
    {MainMenuItem::SaveAsPcx, 11, "Save as PCX"},
    {MainMenuItem::SaveAsPic, 11, "Save as PIC"},
    {MainMenuItem::SaveAsCgm, 10, "Save as CGM"},
    {MainMenuItem::SaveAsAscii, 9, "Save as ASCII"},
};
inline constexpr MainMenuLine kRunLines[] = {
    {MainMenuItem::Size100, 6, "Size 100%"},
    {MainMenuItem::Size70, 7, "Size  70%"},
};

// The lines of a fixed menu; none for the Projection menu or a number no
// menu has.
constexpr std::span<const MainMenuLine> MainMenuLines(MainMenu menu) {
  switch (menu) {
    case MainMenu::MapDesign: return kMapDesignLines;
    case MainMenu::InputOutput: return kInputOutputLines;
    case MainMenu::Run: return kRunLines;
    default: return {};
  }
}

// The item the menu bar reports as menu and item number.
constexpr MainMenuItem MainMenuItemAt(int menu, int item) {
  const std::span<const MainMenuLine> lines = MainMenuLines(MainMenu(menu));
  return item >= 1 && item <= int(lines.size()) ? lines[size_t(item - 1)].item : MainMenuItem::None;
}

// Where an item stands: its menu's number and its own, as the menu bar
// takes them; {0, 0} for None.
struct MainMenuPlace {
  int menu = 0;
  int item = 0;
};
constexpr MainMenuPlace PlaceOf(MainMenuItem item) {
  if (item == MainMenuItem::None) return {};
  for (const MainMenu menu : {MainMenu::MapDesign, MainMenu::InputOutput, MainMenu::Run}) {
    const std::span<const MainMenuLine> lines = MainMenuLines(menu);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].item == item) return {int(menu), int(i) + 1};
  }
  return {};
}

namespace main_menu_detail {
// Every named item stands on exactly one line, and a line without a text
// names none: an item left out of the table could never be chosen, one
// listed twice would be carried out from two places.
constexpr bool EachItemOnce() {
  for (int named = int(MainMenuItem::None) + 1; named <= int(MainMenuItem::Size70); ++named) {
    int count = 0;
    for (const MainMenu menu : {MainMenu::MapDesign, MainMenu::InputOutput, MainMenu::Run})
      for (const MainMenuLine& line : MainMenuLines(menu)) count += int(line.item) == named;
    if (count != 1) return false;
  }
  for (const MainMenu menu : {MainMenu::MapDesign, MainMenu::InputOutput, MainMenu::Run})
    for (const MainMenuLine& line : MainMenuLines(menu))
      if (line.text.empty() != (line.item == MainMenuItem::None)) return false;
  return true;
}
static_assert(EachItemOnce(), "a main menu item is missing from its table, listed twice, or a separator has a name");
}  // namespace main_menu_detail

}  // namespace klux
