/*
 * Draws each boundary file slot of the design onto a map sink, one slot after another. For every
 * slot, Page90 works out its plot values, redraws the status line, starts a layer on the sink and
 * has ReadSlot pick a reader by the file name. Each reader's points pass through an adapter into
 * the shared BoundaryPointHandler, which calls SinkTarget::Project, and that projects each point
 * and sends a move, draw or symbol to the sink. SinkTarget::CounterTick shows the record counter
 * and polls for Esc, and any stop or error ends the loop. FinishMap runs only when every slot was
 * read to its end.
 */
#include "mapdata/page90.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "core/dialogs.h"
#include "core/program.h"
#include "mapdata/class_coded_reader.h"
#include "mapdata/file_error_message.h"
#include "mapdata/file_plot_values.h"
#include "mapdata/fixed_record_reader.h"
#include "mapdata/gis_boundary_reading.h"
#include "mapdata/packed_segment_reader.h"
#include "mapdata/point_handler.h"
#include "mapdata/reader_choice.h"
#include "mapdata/simple_point_readers.h"
#include "output/run_outputs.h"
#include "output/screen_sink.h"
#include "platform/changing_text.h"
#include "platform/dos/dos_errors.h"
#include "platform/keys.h"
#include "projection/point_plotter.h"
#include "projection/project_point.h"

namespace klux {
namespace {

// Projects the boundary points of one run and hands them to the sinks.
class SinkTarget : public BoundaryTarget {
 public:
  // The counter sits on row 0 at the given column, in text colour 5, which is where the status
  // line leaves room for it.
  SinkTarget(Program& p, int statusColumn, MapSink& sink)
      : p_(p), sink_(sink), projector_(p.Design), counter_(p.Text(), statusColumn, 0, p.Colors.T[5]) {}

  // Before the status line of the file is drawn afresh.
  void SetStyle(int16_t plotStyle) {
    // The counter is forgotten so that it is drawn in full again over the freshly written status
    // line.
    plotStyle_ = plotStyle;
    counter_.Forget();
  }

  void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) override {
    // penState is passed in and out: the projector may change the pen, and the caller keeps
    // whatever it set.
    PointState point;
    point.PointLat = latDeg;
    point.PointLonRel = lonRelDeg;
    point.PenState = int16_t(penState);
    const bool draw = projector_.ProjectPoint(point);
    penState = point.PenState;
    if (!draw) return;
    const MapPoint at{point.ProjX, point.ProjY};
    // Any style other than a line draws a symbol at every visible point, whatever the pen state.
    if (plotStyle_ != kStyleLine) {
      sink_.Symbol(at);
    } else if (point.PenState == kPenMove || restartLine == kRestartLine) {
      // The restart is used up by this move, so the points after it draw again.
      restartLine = 0;
      sink_.Move(at);
    } else {
      sink_.Draw(at);
    }
  }

  void EndOutputLine() override { sink_.EndLine(); }

  // A failed output stops the reading as Esc does; Page90 then reports it.
  bool CounterTick(int32_t counter) override {
    // A sink that already has an error returns true (stop) at once, without drawing or polling.
    if (sink_.Error()) return true;
    {
      WindowKit::DrawScope hidden(*p_.Kit);
      counter_.Show(" " + std::to_string(counter));
    }
    // Returns true to stop the reading; the adapters invert it, because their KeepReading means go
    // on.
    return p_.Kit->PollKey() == key::Esc;
  }

 private:
  Program& p_;
  MapSink& sink_;
  const Projector projector_;
  ChangingText counter_;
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
int LoadBoundaryFile(const Program& p, const std::string& name, bool asText, std::vector<uint8_t>& bytes) {
  int error = 0;
  std::unique_ptr<DosFile> file = p.Dos.OpenFile(name, asText ? FileMode::Input : FileMode::BinaryRead, error);
  // When the open fails without an error number, 75 is returned instead, so the caller never sees
  // 0 for a failure.
  if (!file) return error ? error : 75;
  uint8_t block[1 << 16];
  for (;;) {
    size_t got = 0;
    error = file->Read(block, sizeof block, got);
    if (error) return error;
    bytes.insert(bytes.end(), block, block + got);
    // A short read ends the loading. A file whose size is an exact multiple of the block size ends
    // on one more read that gets nothing.
    if (got < sizeof block) return 0;
  }
}

BoundaryReadResult ReadBoundaryFile(BoundaryReader reader, const InputFileSlot& slot,
                                    std::span<const uint8_t> bytes, const MapWindow& window,
                                    BoundaryPointSink& sink) {
  switch (reader) {
    case BoundaryReader::PackedSegments: {
      // A name with no packed extension is read as PKV.
      const PackedKind kind = PackedKindOf(slot.Name).value_or(PackedKind::Pkv);
      return ReadPackedSegments(bytes, window,
                                SelectedPackedCodes(kind, slot.Name, slot.WdbFeatures, slot.DlgFeatures), sink);
    }
    case BoundaryReader::FixedRecords:
      // A name with no fixed-record extension is read as DAT.
      return ReadFixedRecords(bytes, FixedRecordKindOf(slot.Name).value_or(FixedRecordKind::Dat),
                              slot.DlgFeatures, window, sink);
    case BoundaryReader::BinPoints: return ReadBinPoints(bytes, sink);
    case BoundaryReader::MpsPoints: return ReadMpsPoints(bytes, sink);
    case BoundaryReader::Mp1Points: return ReadMp1Points(bytes, sink);
    case BoundaryReader::ClassCoded:
    case BoundaryReader::Gis:
    case BoundaryReader::PenPointText: break;
  }
  // Pen point text is the fallback. ReadSlot sends GIS and class-coded slots elsewhere before it
  // gets here.
  return ReadPenPointText(bytes, sink);
}

// How the reading of one slot ended: at the file's end, stopped by Esc (or by
// a failed output), or by a file error already reported.
enum class SlotEnd { Done, Stopped, Failed };

// GIS files go to GDAL by their host path, at full precision.
SlotEnd ReadGisSlot(Program& p, const InputFileSlot& slot, BoundaryPointHandler& handler, SinkTarget& target) {
  const ResolvedPath path = p.Dos.ResolvePath(slot.Name);
  if (path.error || !path.exists || path.isDirectory) {
    // The error number is path.error when there is one, 75 for a directory, and otherwise
    // file-not-found.
    ReportFileError(p, path.error ? path.error : path.isDirectory ? 75 : dos_error::FileNotFound, " in Page90!");
    return SlotEnd::Failed;
  }
  // The counter callback negates CounterTick, so Esc or a failed output stops the GIS reading.
  const GisReadResult r = ReadGisIntoHandler(path.hostPath, slot.HiddenLayers, handler,
                                             [&target](int32_t counter) { return !target.CounterTick(counter); });
  switch (r.End) {
    case GisReadEnd::Completed: return SlotEnd::Done;
    case GisReadEnd::Stopped: return SlotEnd::Stopped;
    case GisReadEnd::OpenFailed:
    case GisReadEnd::LayerFailed: break;
  }
  // Every end other than Completed or Stopped reaches this point and shows the GIS message with
  // ShowMessage 4.
  p.Messages = GisFileErrorMessage(slot.Name, r.Message);
  ShowMessage(p, 4);
  return SlotEnd::Failed;
}

SlotEnd ReadSlot(Program& p, InputFileSlot& slot, const MapWindow& window, BoundaryPointHandler& handler,
                 SinkTarget& target) {
  const BoundaryReader reader = BoundaryReaderFor(slot.Name);
  if (reader == BoundaryReader::Gis) return ReadGisSlot(p, slot, handler, target);
  if (reader == BoundaryReader::ClassCoded) {
    // Class-coded files are read only when they exist; a missing one is
    // passed over without a word.
    const auto kind = ClassCodedKindOf(slot.Name);
    ResolvedPath path = p.Dos.ResolvePath(slot.Name);
    if (path.error || !path.exists || path.isDirectory) return SlotEnd::Done;
    std::ifstream in(path.hostPath, std::ios::binary);
    if (!in) {
      ReportFileError(p, 75, " in Page90!");
      return SlotEnd::Failed;
    }
    // The slot is a reference into the design, so a PNT file leaves its mask set to all classes
    // after the run.
    if (*kind == ClassCodedKind::Pnt) slot.MwdbMask = AllClassesMask;
    ClassCodedAdapter adapter(handler, target);
    ClassCodedResult r = ReadClassCoded(in, ReadingClassMask(*kind, slot.MwdbMask), adapter);
    // Every class-coded end other than Stopped counts as done.
    return r.End == ClassCodedEnd::Stopped ? SlotEnd::Stopped : SlotEnd::Done;
  }

  std::vector<uint8_t> bytes;
  const bool asText = OpensAsText(reader);
  if (int error = LoadBoundaryFile(p, slot.Name, asText, bytes)) {
    // A missing byte file gives no points; a missing text file is an error.
    if (!asText && error == dos_error::FileNotFound) return SlotEnd::Done;
    ReportFileError(p, error, " in Page90!");
    return SlotEnd::Failed;
  }
  BoundaryAdapter adapter(handler, target);
  const BoundaryReadResult r = ReadBoundaryFile(reader, slot, bytes, window, adapter);
  // Only PastEnd and Malformed are reported. Any other end, Truncated included, keeps the points
  // already drawn and counts as done unless it was Stopped.
  if (r.End == BoundaryReadEnd::PastEnd || r.End == BoundaryReadEnd::Malformed) {
    ReportFileError(p, r.End == BoundaryReadEnd::PastEnd ? dos_error::InputPastEnd : dos_error::BadRecordNumber,
                    " in Page90!");
    return SlotEnd::Failed;
  }
  return r.End == BoundaryReadEnd::Stopped ? SlotEnd::Stopped : SlotEnd::Done;
}

std::string BaseName(const std::string& path) {
  // Cuts after the last backslash or colon, so "C:\MAPS\WORLD.PKV" gives "WORLD.PKV" and "A:X"
  // gives "X".
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string BoundaryStatusLine(const std::string& fileName, int textCols) {
  std::string name = BaseName(fileName);
  // The name is padded or cut to 19 characters, so the rest of the line never moves.
  name.resize(19, ' ');
  // On 80 columns the line is 80 characters long and "Reading record:" ends at column 68. Wider
  // text pushes it right by cols - 80, so it still ends at cols - 12, where the counter is drawn.
  return " Esc: goto menu       Input file: " + name + std::string(size_t(std::max(0, textCols - 80)), ' ') +
         "Reading record:            ";
}

bool Page90(Program& p, MapSink& sink) {
  MapDesign& d = p.Design;
  p.ModeWord = "MAP BOUNDARY FILES";
  const int cols = p.Text().Cols();
  SinkTarget target(p, cols - 12, sink);
  const MapWindow window = MapWindowOf(d);
  BoundaryPointHandler handler(window, target);
  bool completed = true;
  // The output's name is recorded before the report, so the report can name the failed output.
  auto fail = [&](int error) {
    p.CurrentOutputName = sink.FileName();
    ReportFileError(p, error, " in Page90!");
    completed = false;
  };

  // The loop ends at the first failure or stop, and at most kInputSlotCount slots are read.
  for (int i = 1; i <= std::min<int>(d.InputFileCount, kInputSlotCount) && completed; ++i) {
    InputFileSlot& slot = d.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    const FilePlotValues v =
        FilePlotValuesFor(slot, p.VideoWord, p.Colors, p.Geometry.MaxX, p.Geometry.MaxY);
    target.SetStyle(v.PlotStyle);
    {
      WindowKit::DrawScope hidden(*p.Kit);
      p.Text().PutText(0, 0, BoundaryStatusLine(slot.Name, cols), p.Colors.T[5]);
    }
    handler.StartFile(v.PlotStyle);
    sink.StartFile(BoundaryLayer(i, slot, v, p.Colors));
    p.CurrentOutputName = sink.FileName();
    // An output that failed to start is closed and reported, and no slot after it is read.
    if (int error = sink.Error()) {
      sink.EndFile();
      fail(error);
      break;
    }

    const SlotEnd end = ReadSlot(p, slot, window, handler, target);
    // An output file cut short by Esc or an error is not kept.
    if (end == SlotEnd::Done) {
      sink.EndFile();
    } else {
      sink.Stop();
    }
    const int outputError = sink.Error();
    // A read failure has already been reported, so it only ends the run. An output error is
    // reported next, and Esc ends the run with no message.
    if (end == SlotEnd::Failed) {
      completed = false;
    } else if (outputError) {
      fail(outputError);
    } else if (end == SlotEnd::Stopped) {
      completed = false;
    }
  }
  if (completed) {
    // The map is finished only when every slot was read to its end; an error from FinishMap is
    // reported like any other.
    if (int error = FinishMap(d, p.Geometry, p.Runs, sink)) fail(error);
  }
  // The output name is cleared once the run is over, whether it completed or not.
  p.CurrentOutputName.clear();
  return completed;
}

bool Page90(Program& p) {
  // The screen sink takes the EGAMONO video mode as a flag, along with text colour 1.
  ScreenSink screen(p.GetScreen(), p.Design, p.VideoWord == "EGAMONO", p.Colors.TextColorTable[1]);
  RunFileSinks files(p.Dos, p.Design, p.Runs);
  MapSinkFanOut sinks;
  sinks.Add(screen);
  // The screen is added first, then the run's output files, so each point reaches the screen
  // before the files.
  files.AddTo(sinks);
  return Page90(p, sinks);
}

MapLayer BoundaryLayer(int slotNumber, const InputFileSlot& slot, const FilePlotValues& v, const ColorSet& colors) {
  MapLayer layer;
  layer.LayerKind = MapLayer::Kind::Boundary;
  layer.Slot = slotNumber;
  layer.PlotStyle = v.PlotStyle;
  layer.DeviceColor = slot.Color;
  layer.ScreenColor = v.DrawColor;
  // The RGB comes from the slot's device colour looked up in the text colour table, while the
  // screen colour comes from the plot values.
  layer.Rgb = DeviceColorRgb(colors.TextColorTable, slot.Color);
  layer.SymbolHalfWidth = v.SymbolHalfWidth;
  layer.SymbolHalfHeight = v.SymbolHalfHeight;
  layer.OutputSymbolSize = v.OutputSymbolSize;
  return layer;
}

}  // namespace klux
