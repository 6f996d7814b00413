#include "app/run_map.h"

#include "graticule/graticule_feed.h"
#include "mapdata/page90.h"
#include "output/run_outputs.h"
#include "output/screen_sink.h"
#include "platform/keys.h"
#include "projection/project_point.h"
#include "ui/file_error_message.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {
namespace {

// Starts the requested picture before the graticule: creates it (an old file
// of the name goes) and writes its header. After a file error the error
// window has been shown, Result is GridDiskError and the result is false.
bool StartPicture(Program& p, MapSink& sink) {
  sink.StartMap();
  if (int error = sink.Error()) {
    p.Result = ResultCode::GridDiskError;
    p.CurrentOutputName = sink.FileName();
    ReportFileError(p, error, " in PrintGridHeader!");
    p.CurrentOutputName.clear();
    return false;
  }
  return true;
}

// The graticule on the screen, in the graticule colour, and into the grid
// file or the picture of the Run. After it the current output name is
// forgotten, and on a file error its window is shown and Result is
// GridDiskError. The grid requests are used up unless the user stopped
// it with Esc. True when it was drawn whole.
bool DrawRunGraticule(Program& p, MapSink& sink) {
  MapDesign& d = p.Design;
  GraticuleFeed feed(
      sink,
      [&](const GraticulePass& pass) { return GraticuleLayer(p.Runs, pass.GridFile, pass.PlotStyle, p.Colors); },
      [&] { return p.Kit->PollKey() == key::Esc; });
  const Projector projector(d);
  const GraticuleResult r = DrawGraticule(
      d, [&](double lat, double lon, int pen) { return ProjectGraticulePoint(projector, lat, lon, pen); }, feed);
  // Stopped by Esc, the files end with the last line drawn and are kept;
  // after a failed output nothing unfinished is kept.
  if (r == GraticuleResult::Escaped) sink.Stop();
  if (r == GraticuleResult::DiskError) sink.Abandon();
  const int error = sink.Error();
  if (error) {
    p.Result = ResultCode::GridDiskError;
    p.CurrentOutputName = sink.FileName();
    ReportFileError(p, error, " in PrintGridScreen!");
  }
  p.CurrentOutputName.clear();
  if (r != GraticuleResult::Escaped || error) {
    p.Runs.RunGridName.clear();
    p.Runs.RunGridName2.clear();
  }
  return r == GraticuleResult::Completed;
}

}  // namespace

void RunMap(Program& p) {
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
  bool graticuleDone;
  {
    WindowKit::DrawScope hidden(kit);
    p.CurrentOutputName.clear();
    ScreenSink screen(p.GetScreen(), d, p.VideoWord == Video::EgaMono, p.Colors.TextColorTable[1]);
    RunFileSinks files(p.Dos, d, p.Runs);
    MapSinkFanOut sinks;
    sinks.Add(screen);
    files.AddTo(sinks);
    graticuleDone = StartPicture(p, sinks) && DrawRunGraticule(p, sinks);
    // Esc or a file error in the boundary files still ends the run as a
    // run: its requests are used up and the beep sounds.
    if (graticuleDone) Page90(p, sinks);
    // A picture left unfinished by a failed output leaves an old file of its
    // name as it was.
    p.Dos.DiscardHeldOutputs();
  }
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
}

}  // namespace klux
