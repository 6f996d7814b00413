#include "core/run_map.h"

#include "core/program.h"
#include "graticule/graticule.h"
#include "mapdata/page90.h"
#include "output/run_outputs.h"
#include "platform/keys.h"
#include "projection/point_plotter.h"
#include "projection/project_point.h"

namespace klux {
namespace {

// The graticule on the screen, in the graticule colour, and into the grid
// file or the picture of the Run.
class ScreenGraticule : public GraticuleSink {
 public:
  explicit ScreenGraticule(Program& p) : p_(p), output_(p) {}
  bool OpenPassOutput(const GraticulePass& pass) override { return output_.OpenPass(pass.GridFile, pass.PlotStyle); }
  void ClosePassOutput() override { output_.ClosePass(); }
  void Plot(double x, double y, int penState, int plotStyle) override {
    PlotGraticulePoint(p_.GetScreen(), int16_t(plotStyle), p_.Colors.GraticuleColor,
                       PixelOf(p_.Design, x, y), int16_t(penState), restart_, pen_);
  }
  void Write(double x, double y, int) override { output_.Write(x, y); }
  void EndOutputLine() override { output_.EndLine(); }
  bool Failed() const override { return output_.Failed(); }
  bool EscPressed() override { return p_.Kit->PollKey() == key::Esc; }
  void Finish(bool escaped) { output_.Finish(escaped); }

 private:
  Program& p_;
  GraticuleOutput output_;
  int16_t restart_ = 0;
  LinePen pen_;
};

GraticulePoint ProjectGraticulePoint(const MapDesign& d, double lat, double lonRel, int pen) {
  PointState point;
  point.PointLat = lat;
  point.PointLonRel = lonRel;
  point.PenState = int16_t(pen);
  // A point beyond the range circle keeps its position for the clipping.
  const bool placed = ProjectPoint(d, point) || point.PenState == kPenOutside;
  return {point.ProjX, point.ProjY, point.PenState, placed};
}

}  // namespace

uint8_t MapBackgroundColor(Program& p) {
  return AttributeColors(p.GetScreen().Mode(), p.Colors.T[1]).bg;
}

void SetMapViewport(Program& p) {
  const DisplayGeometry& g = p.Geometry;
  p.GetScreen().SetViewport(0, g.CharHeight, g.MaxX, g.MapAreaHeight + g.CharHeight);
}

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
      for (int col = 0; col < p.Text().Cols(); ++col) p.Text().SetCellRecord(col, row, Cell{' ', p.Colors.T[1]});
    std::string top = " Esc: goto menu";
    top.resize(80, ' ');
    top.resize(size_t(std::max(80, p.Text().Cols())), ' ');
    p.Text().PutText(0, 0, top, p.Colors.T[5]);
    SetMapViewport(p);
  }
  const MapAreaGeometry area{p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight};
  ApplyScreenMapping(d, area);

  p.ModeWord = "GRID VALUES";
  p.RunStartTime = ClockSeconds();
  bool graticuleDone;
  {
    WindowKit::DrawScope hidden(kit);
    p.CurrentOutputName.clear();
    graticuleDone = PrintGridHeader(p);
    if (graticuleDone) {
      ScreenGraticule sink(p);
      GraticuleResult r = DrawGraticule(
          d, [&](double lat, double lon, int pen) { return ProjectGraticulePoint(d, lat, lon, pen); }, sink);
      sink.Finish(r == GraticuleResult::Escaped);
      graticuleDone = r == GraticuleResult::Completed;
    }
    // Esc or a file error in the boundary files still ends the run as a
    // run: its requests are used up and the beep sounds.
    if (graticuleDone) Page90(p);
    // A picture the Run did not finish leaves an old file of its name as it was.
    p.Dos.DiscardHeldOutputs();
  }
  p.ResultText.clear();
  p.ModeWord.clear();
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
