// Until the boundary pass can be shared without the program, this file
// walks the slots as Run's own pass does.
#include "render/boundary_drawing.h"

#include <fstream>
#include <memory>
#include <span>
#include <vector>

#include "mapdata/class_coded_reader.h"
#include "mapdata/file_plot_values.h"
#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "mapdata/point_handler.h"
#include "mapdata/reader_choice.h"
#include "mapdata/simple_point_readers.h"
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
      : d_(d), drawing_(drawing), report_(report) {}
  void SetFile(const std::string& name) { name_ = name; }
  void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    const bool draw = ProjectPoint(d_, point);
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
  CairoMapDrawing& drawing_;
  RenderReport& report_;
  std::string name_;
};

class ClassCodedAdapter : public ClassCodedSink {
 public:
  ClassCodedAdapter(BoundaryPointHandler& handler, DrawingTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const ClassCodedPoint& pt) override { handler_.LineStart(pt.Lat, pt.Lon); }
  bool Point(const ClassCodedPoint& pt) override { return handler_.HandlePoint(pt.Lat, pt.Lon, pt.StartsLine, false); }
  bool KeepReading(int32_t counter) override { return !target_.CounterTick(counter); }

 private:
  BoundaryPointHandler& handler_;
  DrawingTarget& target_;
};

class PointAdapter : public BoundaryPointSink {
 public:
  PointAdapter(BoundaryPointHandler& handler, DrawingTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const BoundaryPoint& pt) override { handler_.LineStart(pt.Lat, pt.Lon); }
  bool Point(const BoundaryPoint& pt) override { return handler_.HandlePoint(pt.Lat, pt.Lon, pt.StartsLine, false); }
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

BoundaryReadResult ReadBytes(BoundaryReader reader, const InputFileSlot& slot, std::span<const uint8_t> bytes,
                             const MapWindow& window, BoundaryPointSink& sink) {
  switch (reader) {
    case BoundaryReader::PackedSegments: {
      const PackedKind kind = PackedKindOf(slot.Name).value_or(PackedKind::Pkv);
      return ReadPackedSegments(bytes, window,
                                SelectedPackedCodes(kind, slot.Name, slot.WdbFeatures, slot.DlgFeatures), sink);
    }
    case BoundaryReader::FixedRecords:
      return ReadFixedRecords(bytes, FixedRecordKindOf(slot.Name).value_or(FixedRecordKind::Dat),
                              slot.DlgFeatures, window, sink);
    case BoundaryReader::BinPoints: return ReadBinPoints(bytes, sink);
    case BoundaryReader::MpsPoints: return ReadMpsPoints(bytes, sink);
    case BoundaryReader::Mp1Points: return ReadMp1Points(bytes, sink);
    case BoundaryReader::ClassCoded:
    case BoundaryReader::PenPointText: break;
  }
  return ReadPenPointText(bytes, sink);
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
    const BoundaryReader reader = BoundaryReaderFor(slot.Name);
    bool stopped = false;
    if (reader == BoundaryReader::ClassCoded) {
      const auto kind = ClassCodedKindOf(slot.Name);
      const ResolvedPath path = dos.ResolvePath(slot.Name);
      if (path.error || !path.exists || path.isDirectory) {
        report.Warning(slot.Name + ": " + DosErrorText(path.error ? path.error : dos_error::FileNotFound) +
                       "; passed over as Run passes over it");
        continue;
      }
      std::ifstream in(path.hostPath, std::ios::binary);
      if (!in) {
        result.Error = slot.Name + ": " + DosErrorText(dos_error::PathFileAccessError);
        break;
      }
      if (*kind == ClassCodedKind::Pnt) slot.MwdbMask = AllClassesMask;
      ClassCodedAdapter adapter(handler, target);
      stopped = ReadClassCoded(in, ReadingClassMask(*kind, slot.MwdbMask), adapter).End == ClassCodedEnd::Stopped;
    } else {
      std::vector<uint8_t> bytes;
      if (int error = LoadFile(dos, slot.Name, OpensAsText(reader), bytes)) {
        result.Error = slot.Name + ": " + DosErrorText(error);
        break;
      }
      PointAdapter adapter(handler, target);
      const BoundaryReadResult r = ReadBytes(reader, slot, bytes, window, adapter);
      if (r.End == BoundaryReadEnd::PastEnd) {
        result.Error = slot.Name + ": " + DosErrorText(dos_error::InputPastEnd);
        break;
      }
      stopped = r.End == BoundaryReadEnd::Stopped;
    }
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
