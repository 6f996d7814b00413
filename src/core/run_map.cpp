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
  ProjectPoint(d, point);
  return {point.ProjX, point.ProjY, point.PenState};
}

}  // namespace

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
    // Everything under the bar goes: pixels and the cells written there.
    s.ResetViewport();
    s.FillRectangle(0, p.Geometry.CharHeight, s.Width() - 1, s.Height() - 1, 0);
    for (int row = 1; row < p.Text().Rows(); ++row)
      for (int col = 0; col < p.Text().Cols(); ++col) p.Text().SetCellRecord(col, row, Cell{});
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
  bool finished;
  {
    WindowKit::DrawScope hidden(kit);
    p.CurrentOutputName.clear();
    finished = PrintGridHeader(p);
    if (finished) {
      ScreenGraticule sink(p);
      GraticuleResult r = DrawGraticule(
          d, [&](double lat, double lon, int pen) { return ProjectGraticulePoint(d, lat, lon, pen); }, sink);
      sink.Finish(r == GraticuleResult::Escaped);
      finished = r == GraticuleResult::Completed;
    }
    if (finished) finished = Page90(p);
  }
  p.ResultText.clear();
  if (finished) {
    p.RunEndTime = ClockSeconds();
    p.Runs.Clear();
  }
  p.ModeWord.clear();
  p.Menus->SetOn(true);
  if (finished) kit.Beep();
}

}  // namespace klux
