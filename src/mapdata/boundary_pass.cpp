// The boundary pass: each input slot's file opened, read by its reader, its points taken through
// the window and projection to the map's sinks, its errors and counter reported.
#include "mapdata/boundary_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "mapdata/boundary_readers.h"
#include "mapdata/file_plot_values.h"
#include "mapdata/point_handler.h"
#include "model/bit_cast.h"
#include "platform/ascii.h"
#include "platform/dos/dos_errors.h"
#include "projection/project_point.h"

namespace klux {
namespace {

// Projects the boundary points and hands them to the sink; the counter ticks
// go to the events.
class SinkTarget : public BoundaryTarget {
 public:
  SinkTarget(const MapDesign& design, const MapProjection& projection, MapSink& sink, BoundaryPassEvents& events)
      : sink_(&sink), events_(&events), projector_(design, projection) {}

  void SetStyle(int16_t plotStyle) { plotStyle_ = plotStyle; }
  // The class of the points that follow, for the sinks that keep it.
  void SetFeatureClass(int featureClass) { featureClass_ = featureClass; }
  // After the sink took the layer: whether it wants a point repeated.
  void StartLayer() {
    repeatsTaken_ = sink_->TakesRepeatedPoints();
    lineAtLast_ = false;
  }

  KLUX_PAIRS_AS_SCALARS void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    // A detailed file repeats many points: the last projection serves again
    // for the very same numbers (bit for bit, so -0 is not taken for 0).
    const auto lat = BitCast<uint64_t>(latDeg), lon = BitCast<uint64_t>(lonRelDeg);
    ProjectionResult r;
    if (!projected_ || lat != lastLat_ || lon != lastLonRel_) {
      r = projector_.Project(latDeg, lonRelDeg);
      // Field by field: the result as a whole, read back at once from where
      // the projection wrote it, stalls every point.
      lastOutcome_ = r.Outcome;
      lastX_ = r.X;
      lastY_ = r.Y;
      lastLat_ = lat;
      lastLonRel_ = lon;
      projected_ = true;
      lineAtLast_ = false;
    } else if (lineAtLast_ && penState == kPenDraw && restartLine != kRestartLine && !repeatsTaken_) {
      // A line drawn on to the point it is at: no sink of the layer needs it.
      return;
    } else {
      r.Outcome = lastOutcome_;
      r.X = lastX_;
      r.Y = lastY_;
    }
    const bool draw = PlacePoint(r, point);
    penState = point.PenState;
    if (!draw) return;
    const MapPoint at{point.ProjX, point.ProjY, featureClass_};
    PathPoint::Step step = PathPoint::Step::Draw;
    if (plotStyle_ != kStyleLine) {
      step = PathPoint::Step::Symbol;
    } else if (point.PenState == kPenMove || restartLine == kRestartLine) {
      restartLine = 0;
      step = PathPoint::Step::Move;
    }
    lineAtLast_ = step != PathPoint::Step::Symbol;
    pending_[pendingCount_++] = {at, step};
    if (pendingCount_ == pending_.size()) Flush();
  }

  void EndOutputLine() override {
    Flush();
    sink_->EndLine();
    lineAtLast_ = false;
  }

  // A repeat of the last point is left out above only while the last point
  // went to the sink as a line point and no sink of the layer lists repeats.
  bool RepeatDrawsNothing() const override { return lineAtLast_ && !repeatsTaken_; }

  // A failed output stops the reading as Esc does; the pass then reports it.
  bool CounterTick(int32_t counter) override {
    Flush();
    return sink_->Error() || !events_->KeepReading(counter);
  }
  // Nothing is drawn while a file opens.
  bool KeepWaiting() { return !sink_->Error() && events_->KeepWaiting(); }

  // Hands the points held back to the sink. The sinks see every call in the
  // order it was made; only the points come to them in runs.
  void Flush() {
    if (pendingCount_ == 0) return;
    sink_->Points(std::span<const PathPoint>(pending_.data(), pendingCount_));
    pendingCount_ = 0;
  }

 private:
  MapSink* sink_;
  BoundaryPassEvents* events_;
  // The projection is the run's, set up once for the whole pass.
  const Projector projector_;
  int16_t plotStyle_ = kStyleLine;
  int featureClass_ = 0;
  // The last point projected and where it went.
  bool projected_ = false;
  uint64_t lastLat_ = 0, lastLonRel_ = 0;
  ProjectionOutcome lastOutcome_ = ProjectionOutcome::Projected;
  double lastX_ = 0, lastY_ = 0;
  // The last point went to the sink as a line point, in this layer and line.
  bool lineAtLast_ = false;
  bool repeatsTaken_ = true;
  // Points not yet handed to the sink (at most the 100 between counter
  // ticks, and never past a line's end).
  std::array<PathPoint, 128> pending_;
  size_t pendingCount_ = 0;
};

// Hands a reader's points to the shared per-point step.
class BoundaryAdapter : public BoundaryPointSink {
 public:
  BoundaryAdapter(BoundaryPointHandler& handler, SinkTarget& target) : handler_(handler), target_(target) {}
  void StartLine(const BoundaryPoint& pt) override {
    target_.SetFeatureClass(pt.FeatureClass);
    handler_.LineStart(pt);
  }
  bool RepeatChangesNothing() const override { return handler_.RepeatChangesNothing(); }
  bool Point(const BoundaryPoint& pt) override {
    target_.SetFeatureClass(pt.FeatureClass);
    return handler_.HandlePoint(pt);
  }
  bool KeepReading(int32_t counter) override { return !target_.CounterTick(counter); }
  bool KeepWaiting() override { return target_.KeepWaiting(); }

 private:
  BoundaryPointHandler& handler_;
  SinkTarget& target_;
};

// Hands a reader's points, as the file gives them, to a sink that cuts,
// clips and projects on the sphere itself: no window test, line rule or
// projection here. The counter ticks go to the events as the target's do.
class SourceAdapter : public BoundaryPointSink {
 public:
  SourceAdapter(MapSink& sink, BoundaryPassEvents& events, int16_t plotStyle)
      : sink_(sink), events_(events), plotStyle_(plotStyle) {}
  ~SourceAdapter() override { Flush(); }

  bool Point(const BoundaryPoint& pt) override {
    SourcePoint& p = pending_[count_++];
    p.Lon = pt.HasDegrees ? pt.LonDegrees : pt.Lon / 3600.0;
    p.Lat = pt.HasDegrees ? pt.LatDegrees : pt.Lat / 3600.0;
    p.FeatureClass = pt.FeatureClass;
    p.Feature = pt.RecordNumber;
    p.Ring = pt.AreaRing;
    p.Kind = plotStyle_ != kStyleLine ? PathPoint::Step::Symbol
             : pt.StartsLine          ? PathPoint::Step::Move
                                      : PathPoint::Step::Draw;
    if (count_ == pending_.size()) Flush();
    return true;
  }
  bool KeepReading(int32_t counter) override {
    Flush();
    return !sink_.Error() && events_.KeepReading(counter);
  }
  void Flush() {
    if (count_ == 0) return;
    sink_.SourcePoints(std::span<const SourcePoint>(pending_.data(), count_));
    count_ = 0;
  }

 private:
  MapSink& sink_;
  BoundaryPassEvents& events_;
  int16_t plotStyle_;
  std::array<SourcePoint, 128> pending_;
  size_t count_ = 0;
};

// How the reading of one slot ended: at the file's end, stopped by Esc (or by
// a failed output), or by a file error already reported.
enum class SlotEnd { Done, Stopped, Failed };

// Reads one slot's file; a file error is reported through the events.
class SlotReader {
 public:
  SlotReader(const DosSystem& dos, MapSink& sink, BoundaryPassEvents& events)
      : dos_(dos), sink_(sink), events_(events) {}

  // `tap`, when set, takes the points as the file gives them in place of
  // the window test and the projection.
  SlotEnd Read(InputFileSlot& slot, const MapWindow& window, BoundaryPointHandler& handler, SinkTarget& target,
               SourceAdapter* tap = nullptr) {
    std::string dosName = slot.Name;
    if (const std::optional<SlotEnd> gone = FindByHostName(slot, dosName)) return *gone;
    TellHostName(slot, dosName);
    const BoundaryReaderRecord& reader = ReaderFor(dosName);
    ReaderContext context{slot, window};
    BoundaryAdapter projecting(handler, target);
    BoundaryPointSink& adapter = tap ? static_cast<BoundaryPointSink&>(*tap) : projecting;
    // Whatever way the reading ended, the points read go to the sink.
    auto flush = [&] {
      target.Flush();
      if (tap) tap->Flush();
    };

    std::string hostPath;
    if (reader.Input == ReaderInput::Path || reader.Missing == MissingFile::PassOver)
      if (const std::optional<SlotEnd> absent = FindHostPath(reader, dosName, hostPath)) return *absent;

    BoundaryReadResult r;
    if (reader.Input == ReaderInput::Path) {
      r = reader.ReadPath(hostPath, context, adapter);
      flush();
    } else {
      // The text formats are opened as text files.
      const FileMode mode = reader.Missing == MissingFile::Error ? FileMode::Input : FileMode::BinaryRead;
      int error = 0;
      std::unique_ptr<DosFile> file = dos_.OpenFile(dosName, mode, error);
      if (!file) {
        if (reader.Missing == MissingFile::PassOver || !error) return Failed(dos_error::PathFileAccessError);
        if (reader.Missing == MissingFile::NoPoints && error == dos_error::FileNotFound) return SlotEnd::Done;
        return Failed(error);
      }
      DosFileSource source(*file);
      r = reader.ReadStream(source, context, adapter);
      flush();
      if (source.Error() && r.End != BoundaryReadEnd::Stopped) return Failed(source.Error());
    }
    return EndOf(dosName, r);
  }

 private:
  // A file the design knows by its host name is that file, whatever its
  // alias is today (dosName becomes it); when it has gone, no other file of
  // its old alias is read in its place, and the slot ends here.
  std::optional<SlotEnd> FindByHostName(const InputFileSlot& slot, std::string& dosName) {
    if (slot.HostName.empty()) return std::nullopt;
    const ResolvedPath byHost = dos_.ResolveLongPath(slot.HostName);
    if (byHost.error || !byHost.exists || byHost.isDirectory) {
      if (ReaderFor(slot.Name).Missing != MissingFile::Error) return SlotEnd::Done;
      events_.FileMissing(slot.HostName);
      return SlotEnd::Failed;
    }
    dosName = byHost.dosPath;
    return std::nullopt;
  }

  // The host path of a file a library opens, or of one whose absence the
  // record passes over; the slot ends here when there is no such file.
  std::optional<SlotEnd> FindHostPath(const BoundaryReaderRecord& reader, const std::string& dosName,
                                      std::string& hostPath) {
    const ResolvedPath path = dos_.ResolvePath(dosName);
    if (path.error || !path.exists || path.isDirectory) {
      if (reader.Missing == MissingFile::PassOver) return SlotEnd::Done;
      const int error = path.error ? path.error : path.isDirectory ? dos_error::PathFileAccessError
                                                                   : dos_error::FileNotFound;
      return error == dos_error::FileNotFound && reader.Missing == MissingFile::NoPoints ? SlotEnd::Done
                                                                                         : Failed(error);
    }
    hostPath = path.hostPath;
    return std::nullopt;
  }

  // How a reading that got to its end, or was stopped, ends the slot; a
  // file's fault is reported here.
  SlotEnd EndOf(const std::string& dosName, const BoundaryReadResult& r) {
    // A text record read past the end of the file is the program's error 62.
    if (r.End == BoundaryReadEnd::PastEnd) return Failed(dos_error::InputPastEnd);
    // A record the layout cannot hold (a negative GRF count) ends the file.
    if (r.End == BoundaryReadEnd::Malformed) return Failed(dos_error::BadRecordNumber);
    if (r.End == BoundaryReadEnd::Unreadable) {
      events_.FileUnreadable(dosName, r.Reason);
      return SlotEnd::Failed;
    }
    if (r.End == BoundaryReadEnd::Undrawable) {
      events_.FileUndrawable(dosName, r.Reason);
      return SlotEnd::Failed;
    }
    if (r.End != BoundaryReadEnd::Stopped && !r.Notice.empty()) events_.FileNotice(dosName, r.Notice);
    if (r.End != BoundaryReadEnd::Stopped && !r.CutShort.empty()) events_.FileCutShort(dosName, r.CutShort);
    return r.End == BoundaryReadEnd::Stopped ? SlotEnd::Stopped : SlotEnd::Done;
  }

  // The events learn the name the user knows the file by, where it is not
  // its DOS name: the design's host name, or the host's spelling of the
  // alias.
  void TellHostName(const InputFileSlot& slot, const std::string& dosName) {
    std::string hostName = slot.HostName;
    if (hostName.empty()) {
      const ResolvedPath r = dos_.ResolvePath(dosName);
      if (!r.error && r.exists) hostName = r.longPath;
    }
    if (!hostName.empty() && AsciiUpper(hostName) != AsciiUpper(dosName)) events_.FileKnownAs(hostName);
  }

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

bool DrawBoundaryFiles(MapDesign& d, const MapProjection& projection, const DosSystem& dos,
                       const BoundaryPassDisplay& display, MapSink& sink, BoundaryPassEvents& events) {
  SinkTarget target(d, projection, sink, events);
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
    target.StartLayer();
    if (int error = sink.Error()) {
      sink.EndFile();
      events.FileError(error, sink.FileName());
      return false;
    }

    // A sink that works on the sphere takes the file's points as they are.
    std::optional<SourceAdapter> source;
    if (sink.TakesSourcePoints()) source.emplace(sink, events, v.PlotStyle);
    const SlotEnd end = reader.Read(slot, window, handler, target, source ? &*source : nullptr);
    source.reset();
    // Stopped by Esc or by the input file, the outputs end where the map
    // did and are kept; after a failed output nothing unfinished is kept.
    if (end == SlotEnd::Done) {
      sink.EndFile();
    } else if (sink.Error()) {
      sink.Abandon();
    } else {
      sink.Stop();
    }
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
