#include "app/run_map.h"

#include "mapdata/draw_run_map.h"
#include "projection/screen_mapping.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {

MapProgress RunMap(Program& p) {
  MapDesign& d = p.Design;
  WindowKit& kit = *p.Kit;
  d.MapScale = 1 / (d.XMax - d.XMin);
  p.Menus->SetOn(false);
  {
    WindowKit::DrawScope hidden(kit);
    Screen& s = p.GetScreen();
    // Everything under the bar is cleared as the full-screen window under it
    // clears: blank cells in the normal text colour, whose background
    // (blue on the colour displays) becomes the paper of the map.
    const uint8_t paper = MapBackgroundColor(p);
    s.ResetViewport();
    for (int y = p.Geometry.CharHeight; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.At(x, y) = paper;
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

  p.ModeWord = Mode::GridValues;
  p.RunStartTime = ClockSeconds();
  MapProgress drawn;
  {
    WindowKit::DrawScope hidden(kit);
    drawn = DrawRunMap(p);
  }
  // Esc or a file error in the boundary files still ends the run as a run:
  // its requests are used up and the beep sounds.
  const bool graticuleDone = drawn != MapProgress::None;
  p.SetResultText("");
  p.ModeWord = Mode::None;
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

}  // namespace klux
