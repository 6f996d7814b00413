// The menu bar's four menus and the loop that carries out each choice and key.
#include "app/main_menu.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "annotation/add_text_dialog.h"
#include "annotation/font_selection.h"
#include "annotation/text_placement.h"
#include "app/hand_turning.h"
#include "app/projection_choice.h"
#include "app/run_map.h"
#include "designfile/design_file_operations.h"
#include "filesel/disk_directory.h"
#include "filesel/file_name_dialog.h"
#include "graticule/parameter_report.h"
#include "mapdata/feature_selection.h"
#include "model/numeric.h"
#include "output/print_map.h"
#include "output/printer_selection.h"
#include "output/save_pcx.h"
#include "platform/keys.h"
#include "render/save_picture.h"
#include "ui/dialogs.h"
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

Outcome Dispatch(Program& p, int menu, int item) {
  switch (menu) {
    case 1:
      if (item == ProjectionMenuExitItem()) return Outcome::Exit;
      if (const ProjectionRecord* projection = ProjectionAtMenuItem(item)) ChooseProjection(p, *projection);
      break;
    case 2:
      if (item == 1) EditMapBoundaries(p);
      if (item == 2) EditStandardParallels(p);
      if (item == 3) {
        std::string title = PickWindow(p, Mode::GridType);
        p.Design.GraticuleTitle = title;
      }
      if (item == 4) SelectMwdbFeatures(p, 1);  // the slot of the default world map
      if (item == 6) AddTextDialog(p);
      if (item == 7) SelectFontFace(p);
      if (item == 8) DrawMapTexts(p);
      if (item == 10) {
        MenuFileName(p, Mode::Cnf);
        SaveCNF(p);
      }
      if (item == 11) return RecallFromMenu(p);
      break;
    case 3:
      if (item == 2) ReportMapParameters(p);
      if (item == 3) DiskDirectory(p);
      if (item == 5) {
        p.RunStartTime = ClockSeconds();
        PrintMap(p);
        p.RunEndTime = ClockSeconds();
      }
      if (item == 6) SelectPrinter(p);
      if (item == 1) MenuFileName(p, Mode::FileIn);
      if (item == 8) {
        // The beep sounds whether or not a file was written.
        MenuFileName(p, Mode::Pcx);
        SavePCX(p);
        p.Kit->Beep();
      }
      if (item == 9) MenuFileName(p, Mode::Pic);
      if (item == 10) MenuFileName(p, Mode::Cgm);
      if (item == 11) {
        const std::string kind = PickWindow(p, Mode::AsciiOutput);  // "OUTPUT MAP  DATA ..." or "OUTPUT GRID DATA ..."
        const std::string word = kind.size() > 7 ? kind.substr(7) : std::string();
        if (word.compare(0, 3, "MAP") == 0) MenuFileName(p, Mode::FileOut);
        else if (word.compare(0, 4, "GRID") == 0) MenuFileName(p, Mode::GridOut);
      }
      break;
    case 4:
      if (item == 1 || item == 2) {
        p.Design.SizeFactor = item == 1 ? 1.0 : double(0.7f);
        RunMap(p);
      }
      break;
    default:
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
  const std::vector<std::string> design = {
      Coded(1, "Map Boundaries"), Coded(10, "Standard Parallels"), Coded(1, "Graticule Type"),
      Coded(12, "Geographic Features"), "", Coded(5, "Add Text to Map"), Coded(1, "Select Font"),
      Coded(1, "Display Previous Text"), "", Coded(3, "Save Map Design"), Coded(1, "Recall Map Design")};
  const std::vector<std::string> io = {
      Coded(5, "Map Input Filenames"), Coded(1, "Report Map Parameters"), Coded(11, "View Disk Directory"), "",
      Coded(1, "Print Map"), Coded(1, "Select Printer"), "", Coded(11, "Save as PCX"), Coded(11, "Save as PIC"),
      Coded(10, "Save as CGM"), Coded(9, "Save as ASCII")};
  const std::vector<std::string> run = {Coded(6, "Size 100%"), Coded(7, "Size  70%")};
  auto title = [](int hot, int column, const std::string& text) {
    return std::string(1, char(hot)) + std::string(1, char(column)) + text;
  };
  std::vector<Menu> menus = {MenuFromCoded(title(1, 0, "Projection"), projection),
                             MenuFromCoded(title(1, 16, "Map Design"), design),
                             MenuFromCoded(title(1, 32, "Input/Output"), io),
                             MenuFromCoded(title(1, 50, "Run     "), run)};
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
    } else {
      turning.Key(e.key);
    }
  }
}

}  // namespace klux
