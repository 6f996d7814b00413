// The menu bar's four menus and the loop that carries out each choice and key.
#include "app/main_menu.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "annotation/add_text_dialog.h"
#include "annotation/font_selection.h"
#include "annotation/text_placement.h"
#include "app/hand_turning.h"
#include "app/more_projections.h"
#include "app/projection_choice.h"
#include "app/run_map.h"
#include "app/screen_indicatrices.h"
#include "designfile/design_file_operations.h"
#include "filesel/disk_directory.h"
#include "filesel/file_name_dialog.h"
#include "graticule/parameter_report.h"
#include "mapdata/feature_selection.h"
#include "model/numeric.h"
#include "output/fills_window.h"
#include "output/print_map.h"
#include "output/printer_selection.h"
#include "output/save_pcx.h"
#include "platform/keys.h"
#include "render/save_picture.h"
#include "ui/dialogs.h"
#include "ui/main_menu_items.h"
#include "ui/program.h"

namespace klux {
namespace {

std::string Coded(int hot, const std::string& text) { return std::string(1, char(hot)) + text; }

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// Shows a line on the top row with the menu bar off until Esc or the given
// key; the time line also gives way to its key in lower case, the blank line
// only to its capital.
void HoldTopLine(Program& p, const std::string& line, uint8_t attr, char upper, bool eitherCase) {
  WindowKit& kit = *p.Kit;
  kit.HidePointer();
  p.Menus->SetOn(false);
  {
    WindowKit::DrawScope hidden(kit);
    p.Text().PutText(0, 0, Padded(line, size_t(p.Text().Cols())), attr);
  }
  for (;;) {
    const int k = kit.WaitKey();
    if (k == key::Esc || k == upper || (eitherCase && k == upper - 'A' + 'a')) break;
  }
  p.Menus->SetOn(true);
  kit.ShowPointer();
}

// Continue records the chosen item in MenuChoice; Unrecorded leaves
// MenuChoice as the operation left it.
enum class Outcome { Continue, Exit, Unrecorded };

// "Recall Map Design": a design file picked in the directory viewer.
// Cancelled, it changes nothing, not even the menu's check marks.
// The recalled design brings its own MenuChoice entries.
Outcome RecallFromMenu(Program& p) {
  p.SetResultText("");
  DiskDirectory(p, Mode::Cnf);
  RecallChosenDesign(p, p.ResultText);
  return Outcome::Unrecorded;
}

void RunAtSize(Program& p, double sizeFactor) {
  p.Design.SizeFactor = sizeFactor;
  RunMap(p);
}

Outcome Dispatch(Program& p, int menu, int item) {
  if (menu == int(MainMenu::Projection)) {
    if (item == ProjectionMenuExitItem()) return Outcome::Exit;
    if (const ProjectionRecord* projection = ProjectionAtMenuItem(item)) ChooseProjection(p, *projection);
    return Outcome::Continue;
  }
  switch (MainMenuItemAt(menu, item)) {
    case MainMenuItem::None:
      break;
    case MainMenuItem::MapBoundaries:
      EditMapBoundaries(p);
      break;
    case MainMenuItem::StandardParallels:
      EditStandardParallels(p);
      break;
    case MainMenuItem::GraticuleType:
      p.Design.GraticuleTitle = PickWindow(p, Mode::GridType);
      break;
    case MainMenuItem::GeographicFeatures:
      SelectMwdbFeatures(p, 1);  // the slot of the default world map
      break;
    case MainMenuItem::AddTextToMap:
      AddTextDialog(p);
      break;
    case MainMenuItem::SelectFont:
      SelectFontFace(p);
      break;
    case MainMenuItem::DisplayPreviousText:
      DrawMapTexts(p);
      break;
    case MainMenuItem::SaveMapDesign:
      MenuFileName(p, Mode::Cnf);
      SaveCNF(p);
      break;
    case MainMenuItem::RecallMapDesign:
      return RecallFromMenu(p);
    case MainMenuItem::MapInputFilenames:
      MenuFileName(p, Mode::FileIn);
      break;
    case MainMenuItem::ReportMapParameters:
      ReportMapParameters(p);
      break;
    case MainMenuItem::ViewDiskDirectory:
      DiskDirectory(p);
      break;
    case MainMenuItem::PrintMap:
      p.RunStartTime = ClockSeconds();
      PrintMap(p);
      p.RunEndTime = ClockSeconds();
      break;
    case MainMenuItem::SelectPrinter:
      SelectPrinter(p);
      break;
    case MainMenuItem::SaveAsPcx:
      // The beep sounds whether or not a file was written.
      MenuFileName(p, Mode::Pcx);
      SavePCX(p);
      p.Kit->Beep();
      break;
    case MainMenuItem::SaveAsPic:
      MenuFileName(p, Mode::Pic);
      break;
    case MainMenuItem::SaveAsCgm:
      MenuFileName(p, Mode::Cgm);
      break;
    case MainMenuItem::SaveAsAscii: {
      const std::string kind = PickWindow(p, Mode::AsciiOutput);  // "OUTPUT MAP  DATA ..." or "OUTPUT GRID DATA ..."
      const std::string word = kind.size() > 7 ? kind.substr(7) : std::string();
      if (word.compare(0, 3, "MAP") == 0) MenuFileName(p, Mode::FileOut);
      else if (word.compare(0, 4, "GRID") == 0) MenuFileName(p, Mode::GridOut);
      break;
    }
    case MainMenuItem::Size100:
      RunAtSize(p, 1.0);
      break;
    case MainMenuItem::Size70:
      RunAtSize(p, double(0.7f));
      break;
  }
  return Outcome::Continue;
}

}  // namespace

std::string MinutesText(double minutes) {
  double r = RoundHalfEven(minutes * 100) / 100;
  if (r == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
  if (s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
  return s;
}

std::string TimeLine(const Program& p) {
  return Padded(" Projection: " + p.Design.ProjectionTitle, 66) + "Time: " +
         MinutesText((double(p.RunEndTime) - double(p.RunStartTime)) / 60);
}

void DefineMenus(Program& p) {
  const std::vector<std::string> projection = ProjectionMenuItems();
  // A line's hot letter goes before its text, a separator stays empty.
  auto coded = [](MainMenu menu) {
    std::vector<std::string> items;
    for (const MainMenuLine& line : MainMenuLines(menu))
      items.push_back(line.text.empty() ? std::string() : Coded(line.hot, std::string(line.text)));
    return items;
  };
  auto title = [](int hot, int column, const std::string& text) {
    return std::string(1, char(hot)) + std::string(1, char(column)) + text;
  };
  std::vector<Menu> menus = {MenuFromCoded(title(1, 0, "Projection"), projection),
                             MenuFromCoded(title(1, 16, "Map Design"), coded(MainMenu::MapDesign)),
                             MenuFromCoded(title(1, 32, "Input/Output"), coded(MainMenu::InputOutput)),
                             MenuFromCoded(title(1, 50, "Run     "), coded(MainMenu::Run))};
  const ColorSet& c = p.Colors;
  MenuColors colors{c.MenuColors[0], c.MenuColors[1], c.MenuColors[2], c.MenuColors[3]};
  p.Menus = std::make_unique<MenuBar>(*p.Kit, std::move(menus), colors);
  for (int m = 1; m <= 4; ++m) {
    if (int item = p.Design.MenuChoices[size_t(m)]) p.Menus->SetCheck(m, item, true);
    p.Menus->SetLastChosen(m, p.Design.MenuChoices[size_t(m)]);
  }
  p.Menus->SetOn(true);
}

int MainLoop(Program& p) {
  HandTurning turning(p);
  for (;;) {
    const MenuEvent e = p.Menus->Wait();
    if (e.mouse) {
      if (e.mouse->kind == InputEvent::Kind::MouseDown) turning.Press(*e.mouse);
      if (e.mouse->kind == InputEvent::Kind::Wheel) turning.Wheel(e.mouse->steps);
    } else if (e.IsChoice()) {
      const int m = e.menu, i = e.item;
      // The menus are closed while the operation runs, so the check mark
      // can move once it is over; an operation that keeps the choices
      // unrecorded (a cancelled recall) then leaves every mark as it was.
      const Outcome outcome = Dispatch(p, m, i);
      if (outcome == Outcome::Exit) return 0;
      if (outcome == Outcome::Unrecorded) continue;
      int16_t& choice = p.Design.MenuChoices[size_t(m)];
      if (choice != i && choice != 0) p.Menus->SetCheck(m, choice, false);
      choice = int16_t(i);
      p.Menus->SetCheck(m, i, true);
      p.Menus->SetLastChosen(m, i);
    } else if (e.key == 'T' || e.key == 't') {
      HoldTopLine(p, TimeLine(p), p.Colors.StatusLine(), 'T', true);
    } else if (e.key == 'B' || e.key == 'b') {
      HoldTopLine(p, "", p.Colors.Screen(), 'B', false);
    } else if (e.key == kSavePictureKey) {
      SavePicture(p);
    } else if (e.key == kIndicatricesKey) {
      ToggleIndicatrices(p);
    } else if (e.key == kFillsKey) {
      // A drawn map shows the new fills at once.
      if (ChooseFills(p) && p.Design.MapScale != 0.0) RedrawMap(p);
    } else if (e.key == kMoreProjectionsKey) {
      ChooseMoreProjections(p);
    } else {
      turning.Key(e.key);
    }
  }
}

}  // namespace klux
