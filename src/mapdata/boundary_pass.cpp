#include "mapdata/boundary_pass.h"

#include <algorithm>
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

namespace klux {
namespace {

// Projects the boundary points and hands them to the sink; the counter ticks
// go to the events.
class SinkTarget : public BoundaryTarget {
 public:
  SinkTarget(const MapDesign& design, MapSink& sink, BoundaryPassEvents& events)
      : design_(design), sink_(sink), events_(events) {}

  void SetStyle(int16_t plotStyle) { plotStyle_ = plotStyle; }

  void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    const bool draw = ProjectPoint(design_, point);
    penState = point.PenState;
    if (!draw) return;
    const MapPoint at{point.ProjX, point.ProjY};
    if (plotStyle_ != kStyleLine) {
      sink_.Symbol(at);
    } else if (point.PenState == kPenMove || restartLine == kRestartLine) {
      restartLine = 0;
      sink_.Move(at);
    } else {
      sink_.Draw(at);
    }
  }

  void EndOutputLine() override { sink_.EndLine(); }

  // A failed output stops the reading as Esc does; the pass then reports it.
  bool CounterTick(int32_t counter) override { return sink_.Error() || !events_.KeepReading(counter); }

 private:
  const MapDesign& design_;
  MapSink& sink_;
  BoundaryPassEvents& events_;
  int16_t plotStyle_ = kStyleLine;
};

// Hands the class-coded reader's points to the shared per-point step.
class ClassCodedAdapter : public ClassCodedSink {
 public:
  ClassCodedAdapter(BoundaryPointHandler& handler, SinkTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const ClassCodedPoint& pt) override { handler_.LineStart(pt.Lat, pt.Lon); }
  bool Point(const ClassCodedPoint& pt) override {
    return handler_.HandlePoint(pt.Lat, pt.Lon, pt.StartsLine, false);
  }
  bool KeepReading(int32_t counter) override { return !target_.CounterTick(counter); }

 private:
  BoundaryPointHandler& handler_;
  SinkTarget& target_;
};

// Hands the points of the other readers to the shared per-point step.
class BoundaryAdapter : public BoundaryPointSink {
 public:
  BoundaryAdapter(BoundaryPointHandler& handler, SinkTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const BoundaryPoint& pt) override { handler_.LineStart(pt.Lat, pt.Lon); }
  bool Point(const BoundaryPoint& pt) override {
    return handler_.HandlePoint(pt.Lat, pt.Lon, pt.StartsLine, false);
  }
  bool KeepReading(int32_t counter) override { return !target_.CounterTick(counter); }

 private:
  BoundaryPointHandler& handler_;
  SinkTarget& target_;
};

// The whole content of a boundary file; 0 or the error number.
int LoadBoundaryFile(const DosSystem& dos, const std::string& name, bool asText, std::vector<uint8_t>& bytes) {
  int error = 0;
  std::unique_ptr<DosFile> file = dos.OpenFile(name, asText ? FileMode::Input : FileMode::BinaryRead, error);
  if (!file) return error ? error : 75;
  uint8_t block[1 << 16];
  for (;;) {
    size_t got = 0;
    error = file->Read(block, sizeof block, got);
    if (error) return error;
    bytes.insert(bytes.end(), block, block + got);
    if (got < sizeof block) return 0;
  }
}

BoundaryReadResult ReadBoundaryFile(BoundaryReader reader, const InputFileSlot& slot,
                                    std::span<const uint8_t> bytes, const MapWindow& window,
                                    BoundaryPointSink& sink) {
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

// How the reading of one slot ended: at the file's end, stopped by Esc (or by
// a failed output), or by a file error already reported.
enum class SlotEnd { Done, Stopped, Failed };

// Reads one slot's file; a file error is reported through the events.
class SlotReader {
 public:
  SlotReader(const DosSystem& dos, MapSink& sink, BoundaryPassEvents& events) : dos_(dos), sink_(sink), events_(events) {}

  SlotEnd Read(InputFileSlot& slot, const MapWindow& window, BoundaryPointHandler& handler, SinkTarget& target) {
    const BoundaryReader reader = BoundaryReaderFor(slot.Name);
    if (reader == BoundaryReader::ClassCoded) {
      // Class-coded files are read only when they exist; a missing one is
      // passed over without a word.
      const auto kind = ClassCodedKindOf(slot.Name);
      ResolvedPath path = dos_.ResolvePath(slot.Name);
      if (path.error || !path.exists || path.isDirectory) return SlotEnd::Done;
      std::ifstream in(path.hostPath, std::ios::binary);
      if (!in) return Failed(dos_error::PathFileAccessError);
      if (*kind == ClassCodedKind::Pnt) slot.MwdbMask = AllClassesMask;
      ClassCodedAdapter adapter(handler, target);
      ClassCodedResult r = ReadClassCoded(in, ReadingClassMask(*kind, slot.MwdbMask), adapter);
      return r.End == ClassCodedEnd::Stopped ? SlotEnd::Stopped : SlotEnd::Done;
    }

    std::vector<uint8_t> bytes;
    const bool asText = OpensAsText(reader);
    if (int error = LoadBoundaryFile(dos_, slot.Name, asText, bytes)) {
      // A missing byte file gives no points; a missing text file is an error.
      if (!asText && error == dos_error::FileNotFound) return SlotEnd::Done;
      return Failed(error);
    }
    BoundaryAdapter adapter(handler, target);
    const BoundaryReadResult r = ReadBoundaryFile(reader, slot, bytes, window, adapter);
    if (r.End == BoundaryReadEnd::PastEnd) return Failed(dos_error::InputPastEnd);
    return r.End == BoundaryReadEnd::Stopped ? SlotEnd::Stopped : SlotEnd::Done;
  }

 private:
  SlotEnd Failed(int error) {
    events_.FileError(error, sink_.FileName());
    return SlotEnd::Failed;
  }

  const DosSystem& dos_;
  MapSink& sink_;
  BoundaryPassEvents& events_;
};

}  // namespace

MapLayer BoundaryLayer(int slotNumber, const InputFileSlot& slot, const FilePlotValues& v, const ColorSet& colors) {
  MapLayer layer;
  layer.LayerKind = MapLayer::Kind::Boundary;
  layer.Slot = slotNumber;
  layer.PlotStyle = v.PlotStyle;
  layer.DeviceColor = slot.Color;
  layer.ScreenColor = v.DrawColor;
  layer.Rgb = DeviceColorRgb(colors.TextColorTable, slot.Color);
  layer.SymbolHalfWidth = v.SymbolHalfWidth;
  layer.SymbolHalfHeight = v.SymbolHalfHeight;
  layer.OutputSymbolSize = v.OutputSymbolSize;
  return layer;
}

bool DrawBoundaryFiles(MapDesign& d, const DosSystem& dos, const BoundaryPassDisplay& display, MapSink& sink,
                       BoundaryPassEvents& events) {
  SinkTarget target(d, sink, events);
  const MapWindow window = MapWindowOf(d);
  BoundaryPointHandler handler(window, target);
  SlotReader reader(dos, sink, events);

  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount); ++i) {
    InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    const FilePlotValues v = FilePlotValuesFor(slot, display.VideoWord, display.Colors, display.MaxX, display.MaxY);
    target.SetStyle(v.PlotStyle);
    events.FileStarted(slot.Name);
    handler.StartFile(v.PlotStyle);
    sink.StartFile(BoundaryLayer(i, slot, v, display.Colors));
    if (int error = sink.Error()) {
      sink.EndFile();
      events.FileError(error, sink.FileName());
      return false;
    }

    const SlotEnd end = reader.Read(slot, window, handler, target);
    sink.EndFile();
    if (end == SlotEnd::Failed) return false;
    if (int error = sink.Error()) {
      events.FileError(error, sink.FileName());
      return false;
    }
    if (end == SlotEnd::Stopped) return false;
  }
  return true;
}

}  // namespace klux
