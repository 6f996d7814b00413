// "Run" on a running program: the screen cleared, the map drawn, the beep and the time taken.
#include "app/run_map.h"

#include <algorithm>

#include "app/screen_indicatrices.h"
#include "mapdata/draw_run_map.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {

void ClearMapPixels(Program& p) {
  Screen& s = p.GetScreen();
  // Everything under the bar is cleared as the full-screen window under it
  // clears: blank cells in the normal text colour, whose background
  // (blue on the colour displays) becomes the paper of the map.
  const uint8_t paper = MapBackgroundColor(p);
  s.ResetViewport();
  // The rows below the bar lie one after the other: filled at once, not a
  // pixel at a time (each pixel's store would make the compiler read the
  // screen's size again).
  const int firstRow = std::max(0, p.Geometry.CharHeight);
  if (firstRow < s.Height() && s.Width() > 0)
    std::fill_n(&s.At(0, firstRow), size_t(s.Height() - firstRow) * size_t(s.Width()), paper);
}

namespace {

// A catalogue projection is set up afresh before each map: the limits
// dialog may have set up one of the thirteen since. False, after a window
// that says why, when PROJ cannot draw it.
bool CatalogueReady(Program& p) {
  const std::string problem = SetUpCatalogueChoice(p.Design);
  if (problem.empty()) return true;
  p.Messages = ReasonMessage(" " + AsciiUpper(p.Design.Catalogue.Name) + " CANNOT BE DRAWN!", Utf8ToCp437(problem));
  ShowMessage(p, 4);
  return false;
}

// Steps 1 to 4 of Run: the scale, the bar off, the screen cleared with the
// top line, and the map fitted to the screen.
void PrepareMapScreen(Program& p) {
  MapDesign& d = p.Design;
  WindowKit& kit = *p.Kit;
  d.MapScale = 1 / (d.XMax - d.XMin);
  p.Menus->SetOn(false);
  {
    WindowKit::DrawScope hidden(kit);
    ClearMapPixels(p);
    for (int row = 1; row < p.Text().Rows(); ++row)
      for (int col = 0; col < p.Text().Cols(); ++col) p.Text().SetCellRecord(col, row, Cell{' ', p.Colors.Screen()});
    std::string top = " Esc: goto menu";
    top.resize(80, ' ');
    top.resize(size_t(std::max(80, p.Text().Cols())), ' ');
    p.Text().PutText(0, 0, top, p.Colors.StatusLine());
    SetMapViewport(p);
  }
  const MapAreaGeometry area{p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight};
  ApplyScreenMapping(d, area);
}

}  // namespace

MapProgress RunMap(Program& p) {
  WindowKit& kit = *p.Kit;
  if (!CatalogueReady(p)) return MapProgress::None;
  PrepareMapScreen(p);
  p.RunStartTime = ClockSeconds();
  MapProgress drawn;
  {
    WindowKit::DrawScope hidden(kit);
    drawn = DrawRunMap(p);
    if (drawn != MapProgress::None) DrawShownIndicatrices(p);
  }
  // Esc or a file error in the boundary files still ends the run as a run:
  // its requests are used up and the beep sounds.
  const bool graticuleDone = drawn != MapProgress::None;
  p.SetResultText("");
  if (graticuleDone) {
    p.RunEndTime = ClockSeconds();
    p.Runs.Clear();
  }
  // After Esc in the graticule the bar comes back too: without it the
  // program would have no menus left.
  p.Menus->SetOn(true);
  if (graticuleDone) kit.Beep();
  return drawn;
}

MapProgress RedrawMap(Program& p) {
  if (!CatalogueReady(p)) return MapProgress::None;
  PrepareMapScreen(p);
  MapProgress drawn;
  {
    WindowKit::DrawScope hidden(*p.Kit);
    RunRequests noFiles;
    drawn = DrawRunMap(p, noFiles);
    if (drawn != MapProgress::None) DrawShownIndicatrices(p);
  }
  p.SetResultText("");
  p.Menus->SetOn(true);
  return drawn;
}

}  // namespace klux
