// Until the boundary pass can be shared without the program, this file
// walks the slots as Run's own pass does.
#include "render/boundary_drawing.h"

#include <fstream>
#include <memory>
#include <span>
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

PagePoint PageOf(const MapDesign& d, double projX, double projY) {
  return {(projX - d.XMin) * d.PageScale + d.PageX0, (projY - d.YMin) * d.PageScale + d.PageY0};
}

class DrawingTarget : public BoundaryTarget {
 public:
  DrawingTarget(const MapDesign& d, CairoMapDrawing& drawing, RenderReport& report)
      : d_(d), projector_(d), drawing_(drawing), report_(report) {}
  void SetFile(const std::string& name) { name_ = name; }
  void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    const bool draw = projector_.ProjectPoint(point);
    penState = point.PenState;
    if (!draw) return;
    const bool starts = penState == 1 || restartLine == kRestartLine;
    restartLine = 0;
    drawing_.StylePoint(PageOf(d_, point.ProjX, point.ProjY), starts);
  }
  bool CounterTick(int32_t counter) override {
    report_.Reading(name_, counter);
    return report_.StopRequested();
  }

 private:
  const MapDesign& d_;
  const Projector projector_;
  CairoMapDrawing& drawing_;
  RenderReport& report_;
  std::string name_;
};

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

int LoadFile(const DosSystem& dos, const std::string& name, bool asText, std::vector<uint8_t>& bytes) {
  int error = 0;
  std::unique_ptr<DosFile> file = dos.OpenFile(name, asText ? FileMode::Input : FileMode::BinaryRead, error);
  if (!file) return error ? error : dos_error::PathFileAccessError;
  uint8_t block[1 << 16];
  for (;;) {
    size_t got = 0;
    if (int e = file->Read(block, sizeof block, got)) return e;
    bytes.insert(bytes.end(), block, block + got);
    if (got < sizeof block) return 0;
  }
}

}  // namespace

BoundaryDrawingResult DrawBoundaryFiles(MapDesign& d, const DosSystem& dos, const RenderDisplay& display,
                                        CairoMapDrawing& drawing, RenderReport& report) {
  BoundaryDrawingResult result;
  DrawingTarget target(d, drawing, report);
  const MapWindow window = MapWindowOf(d);
  BoundaryPointHandler handler(window, target);
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    const FilePlotValues v = FilePlotValuesFor(slot, display.VideoWord, display.Colors, display.Geometry.MaxX,
                                               display.Geometry.MaxY);
    drawing.SetStyle(v.PlotStyle, v.DrawColor, v.OutputSymbolSize);
    target.SetFile(slot.Name);
    report.Reading(slot.Name, 0);
    handler.StartFile(v.PlotStyle);
    // Every format through its reader record, as the boundary pass reads it.
    const BoundaryReaderRecord& reader = ReaderFor(slot.Name);
    ReaderContext context{slot, window};
    PointAdapter adapter(handler, target);
    BoundaryReadResult r;
    if (reader.Input == ReaderInput::Bytes) {
      std::vector<uint8_t> bytes;
      if (int error = LoadFile(dos, slot.Name, reader.Missing == MissingFile::Error, bytes)) {
        if (reader.Missing != MissingFile::Error && error == dos_error::FileNotFound) continue;
        result.Error = slot.Name + ": " + DosErrorText(error);
        break;
      }
      r = reader.ReadBytes(bytes, context, adapter);
    } else {
      const ResolvedPath path = dos.ResolvePath(slot.Name);
      if (path.error || !path.exists || path.isDirectory) {
        const int error = path.error ? path.error : path.isDirectory ? dos_error::PathFileAccessError
                                                                     : dos_error::FileNotFound;
        if (reader.Missing == MissingFile::PassOver ||
            (reader.Missing == MissingFile::NoPoints && error == dos_error::FileNotFound)) {
          report.Warning(slot.Name + ": " + DosErrorText(error) + "; passed over as Run passes over it");
          continue;
        }
        result.Error = slot.Name + ": " + DosErrorText(error);
        break;
      }
      if (reader.Input == ReaderInput::Stream) {
        std::ifstream in(path.hostPath, std::ios::binary);
        if (!in) {
          result.Error = slot.Name + ": " + DosErrorText(dos_error::PathFileAccessError);
          break;
        }
        r = reader.ReadStream(in, context, adapter);
      } else {
        r = reader.ReadPath(path.hostPath, context, adapter);
      }
    }
    if (r.End == BoundaryReadEnd::PastEnd) {
      result.Error = slot.Name + ": " + DosErrorText(dos_error::InputPastEnd);
      break;
    }
    if (r.End == BoundaryReadEnd::Unreadable) {
      result.Error = slot.Name + ": " + r.Reason;
      break;
    }
    const bool stopped = r.End == BoundaryReadEnd::Stopped;
    drawing.EndLine();
    if (stopped) {
      result.Stopped = true;
      break;
    }
  }
  drawing.EndLine();
  return result;
}

}  // namespace klux
