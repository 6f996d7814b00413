// Until the boundary pass can be shared without the program, this file
// walks the slots as Run's own pass does.
#include "render/boundary_drawing.h"

#include <memory>
#include <vector>

#include "mapdata/boundary_readers.h"
#include "mapdata/file_plot_values.h"
#include "mapdata/point_handler.h"
#include "platform/dos/dos_errors.h"
#include "projection/point_plotter.h"
#include "projection/project_point.h"
#include "render/batch_render.h"

namespace klux {
namespace {

// Subtracts the design's minimum, scales by PageScale and adds the page origin on each axis; for
// example, projX = XMin + 0.5 with PageScale 1000 and PageX0 100 gives page X 600.
PagePoint PageOf(const MapDesign& d, double projX, double projY) {
  return {(projX - d.XMin) * d.PageScale + d.PageX0, (projY - d.YMin) * d.PageScale + d.PageY0};
}

// Takes each point the boundary handler passes on, projects it and hands it to the drawing,
// deciding whether it starts a new stroke. It also turns the reader's record counter into progress
// lines and stop checks.
class DrawingTarget : public BoundaryTarget {
 public:
  DrawingTarget(const MapDesign& d, CairoMapDrawing& drawing, RenderReport& report)
      : d_(d), drawing_(drawing), report_(report) {}
  void SetFile(const std::string& name) { name_ = name; }
  // The pen state goes into ProjectPoint and comes back out, so that state carries over to the
  // next point. A point ProjectPoint rejects is not drawn and leaves restartLine as it was, so the
  // next point that is drawn still starts a line.
  void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    const bool draw = ProjectPoint(d_, point);
    penState = point.PenState;
    if (!draw) return;
    // A point starts a stroke when the pen state is 1 or a restart was asked for; the restart flag
    // is cleared only once a point has actually been drawn.
    const bool starts = penState == 1 || restartLine == kRestartLine;
    restartLine = 0;
    drawing_.StylePoint(PageOf(d_, point.ProjX, point.ProjY), starts);
  }
  // Returns true when the report asks to stop, which is the opposite sense of the sink's
  // KeepReading.
  bool CounterTick(int32_t counter) override {
    report_.Reading(name_, counter);
    return report_.StopRequested();
  }

 private:
  const MapDesign& d_;
  CairoMapDrawing& drawing_;
  RenderReport& report_;
  std::string name_;
};

// Forwards the reader's points to the handler and flips CounterTick's stop answer into the
// keep-reading answer the reader expects.
class PointAdapter : public BoundaryPointSink {
 public:
  PointAdapter(BoundaryPointHandler& handler, DrawingTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const BoundaryPoint& pt) override { handler_.LineStart(pt); }
  bool Point(const BoundaryPoint& pt) override { return handler_.HandlePoint(pt); }
  bool KeepReading(int32_t counter) override { return !target_.CounterTick(counter); }

 private:
  BoundaryPointHandler& handler_;
  DrawingTarget& target_;
};

}  // namespace

BoundaryDrawingResult DrawBoundaryFiles(MapDesign& d, const DosSystem& dos, const RenderDisplay& display,
                                        CairoMapDrawing& drawing, RenderReport& report) {
  BoundaryDrawingResult result;
  DrawingTarget target(d, drawing, report);
  const MapWindow window = MapWindowOf(d);
  BoundaryPointHandler handler(window, target);
  // Slots are numbered from 1 and capped at kInputSlotCount even if InputFileCount is larger;
  // slots with no name are skipped.
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    const FilePlotValues v = FilePlotValuesFor(slot, display.VideoWord, display.Colors, display.Geometry.MaxX,
                                               display.Geometry.MaxY);
    // SetStyle ends the previous file's pending line first, so that line keeps its own colour and
    // style.
    drawing.SetStyle(v.PlotStyle, v.DrawColor, v.OutputSymbolSize);
    target.SetFile(slot.Name);
    report.Reading(slot.Name, 0);
    handler.StartFile(v.PlotStyle);
    const BoundaryReaderRecord& reader = ReaderFor(slot.Name);
    ReaderContext context{slot, window};
    PointAdapter adapter(handler, target);
    BoundaryReadResult r;
    // The path is resolved for every pass-over reader, stream readers included, so a missing file
    // is warned of and skipped before any open is tried. A reader that fails on a missing file and
    // reads by path stops the whole pass with the error instead.
    if (reader.Missing == MissingFile::PassOver || reader.Input == ReaderInput::Path) {
      const ResolvedPath path = dos.ResolvePath(slot.Name);
      if (path.error || !path.exists || path.isDirectory) {
        // The resolver's own error wins; otherwise a directory gives the access error and an
        // absent file gives file-not-found.
        const int error = path.error ? path.error : path.isDirectory ? dos_error::PathFileAccessError
                                                                     : dos_error::FileNotFound;
        if (reader.Missing == MissingFile::PassOver) {
          report.Warning(slot.Name + ": " + DosErrorText(error) + "; passed over as Run passes over it");
          continue;
        }
        result.Error = slot.Name + ": " + DosErrorText(error);
        break;
      }
      if (reader.Input == ReaderInput::Path) r = reader.ReadPath(path.hostPath, context, adapter);
    }
    if (reader.Input == ReaderInput::Stream) {
      int error = 0;
      std::unique_ptr<DosFile> file =
          dos.OpenFile(slot.Name, reader.Missing == MissingFile::Error ? FileMode::Input : FileMode::BinaryRead, error);
      if (!file) {
        const bool passedOver = reader.Missing == MissingFile::PassOver;
        // When a pass-over reader fails to open its file, or the open gave no error number, the
        // access error is reported.
        result.Error = slot.Name + ": " + DosErrorText(passedOver || !error ? dos_error::PathFileAccessError : error);
        break;
      }
      DosFileSource source(*file);
      r = reader.ReadStream(source, context, adapter);
      // A source error is ignored when the reader stopped on request.
      if (source.Error() && r.End != BoundaryReadEnd::Stopped) {
        result.Error = slot.Name + ": " + DosErrorText(source.Error());
        break;
      }
    }
    if (r.End == BoundaryReadEnd::PastEnd) {
      result.Error = slot.Name + ": " + DosErrorText(dos_error::InputPastEnd);
      break;
    }
    if (r.End == BoundaryReadEnd::Unreadable) {
      result.Error = slot.Name + ": " + r.Message;
      break;
    }
    const bool stopped = r.End == BoundaryReadEnd::Stopped;
    // Flushes the file's last stroke before the next file starts or the pass stops.
    drawing.EndLine();
    if (stopped) {
      result.Stopped = true;
      break;
    }
  }
  // The break paths skip the EndLine above, so this call flushes whatever a failed or stopped file
  // left pending.
  drawing.EndLine();
  return result;
}

}  // namespace klux
