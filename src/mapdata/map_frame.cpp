// A frame of a map turned by hand, and the plan of how much of each file fits in it.
#include "mapdata/map_frame.h"

#include <algorithm>
#include <vector>

#include "mapdata/boundary_readers.h"
#include "mapdata/feature_rows.h"
#include "mapdata/class_coded_reader.h"
#include "platform/work_clock.h"

namespace klux {
namespace {

// Coastlines and islands: the outline of the land.
constexpr int16_t kOutlineClasses = ClassMaskTable[1] | ClassMaskTable[5];

size_t DetailIndex(FrameDetail detail) { return detail == FrameDetail::Outlines ? 1 : 0; }

int SlotsInUse(const MapDesign& d) { return std::clamp<int>(d.InputFileCount, 0, kInputSlotCount); }

// Times the graticule and each file as the map goes by; says nothing of
// what goes wrong.
class FrameEvents : public MapDrawEvents {
 public:
  FrameEvents(FramePlan& plan, const MapDesign& design, std::vector<std::pair<int, FrameDetail>> files)
      : plan_(plan), design_(design), files_(std::move(files)), start_(WorkMillis()) {}

  void BoundaryFilesStarting() override {
    const double now = WorkMillis();
    plan_.GraticuleCost(now - start_);
    start_ = now;
  }
  void FileStarted(const std::string&) override {
    EndFile();
    ++current_;
  }
  void FileError(int, const std::string&) override {}
  void FileMissing(const std::string&) override {}
  void FileUnreadable(const std::string&, const std::string&) override {}
  void FileUndrawable(const std::string&, const std::string&) override {}
  bool Coarse() const override { return true; }

  // The file being read when the frame ended has cost what it has.
  void EndFile() {
    const double now = WorkMillis();
    if (current_ >= 0 && size_t(current_) < files_.size()) {
      const auto [slot, detail] = files_[size_t(current_)];
      plan_.FileCost(slot, design_.InputFiles[size_t(slot)], detail, now - start_);
    }
    start_ = now;
  }

 private:
  FramePlan& plan_;
  const MapDesign& design_;                         // as it is, not as the frame thins it
  std::vector<std::pair<int, FrameDetail>> files_;  // in the order they are read
  int current_ = -1;
  double start_;
};

}  // namespace

bool HasOutlines(const InputFileSlot& slot) {
  if (slot.Name.empty()) return false;
  const BoundaryReaderRecord& reader = ReaderFor(slot.Name);
  if (!reader.FeatureListOf || reader.FeatureListOf(slot.Name) != &kMwdbFeatureList) return false;
  return (slot.MwdbMask & kOutlineClasses) != 0 && (slot.MwdbMask & ~kOutlineClasses) != 0;
}

FramePlan::SlotCosts& FramePlan::Costs(int slot, const InputFileSlot& file) {
  SlotCosts& c = slots_[size_t(slot)];
  if (c.Name != file.Name || c.Mask != file.MwdbMask) c = SlotCosts{file.Name, file.MwdbMask, {-1.0, -1.0}};
  return c;
}

FramePlan::Details FramePlan::Plan(const MapDesign& design) {
  Details details;
  details.fill(FrameDetail::Dropped);
  double left = budget_ - graticule_;
  auto fits = [&left](double cost) { return cost < 0.0 || cost <= left; };
  for (int i = 1; i <= SlotsInUse(design); ++i) {
    const InputFileSlot& file = design.InputFiles[size_t(i)];
    if (file.Name.empty()) continue;
    const SlotCosts& c = Costs(i, file);
    FrameDetail detail = FrameDetail::Dropped;
    if (fits(c.Millis[0])) detail = FrameDetail::Whole;
    else if (HasOutlines(file) && fits(c.Millis[1])) detail = FrameDetail::Outlines;
    if (detail != FrameDetail::Dropped) left -= std::max(0.0, c.Millis[DetailIndex(detail)]);
    details[size_t(i)] = detail;
  }
  return details;
}

void FramePlan::StartDrag() {
  for (SlotCosts& c : slots_)
    for (double& millis : c.Millis)
      if (millis > budget_ && millis <= budget_ * 1.5) millis = -1.0;
}

void FramePlan::FileCost(int slot, const InputFileSlot& file, FrameDetail detail, double millis) {
  if (slot < 1 || slot > kInputSlotCount || detail == FrameDetail::Dropped) return;
  double& cost = Costs(slot, file).Millis[DetailIndex(detail)];
  millis = std::max(0.0, millis);
  // A frame that took less shows what the file costs; one that took more
  // may have been held up by something else (another program, the page's
  // housekeeping), so it counts for a tenth: a file is thinned or left out
  // for costing more frame after frame, not once.
  cost = cost < 0.0 || millis <= cost ? millis : cost + (millis - cost) / 10.0;
}

FramePlan::Details DrawMapFrame(MapDesign& design, const DosSystem& dos, const MapDisplay& display, MapSink& sinks,
                                FramePlan& plan) {
  const FramePlan::Details details = plan.Plan(design);
  // The frame's own copy of the design: the files it leaves out have no
  // name, those it thins have their outlines selected.
  MapDesign frame = design;
  std::vector<std::pair<int, FrameDetail>> files;
  for (int i = 1; i <= SlotsInUse(frame); ++i) {
    InputFileSlot& file = frame.InputFiles[size_t(i)];
    if (file.Name.empty()) continue;
    if (details[size_t(i)] == FrameDetail::Dropped) {
      file.Name.clear();
      file.HostName.clear();
      continue;
    }
    if (details[size_t(i)] == FrameDetail::Outlines) file.MwdbMask &= kOutlineClasses;
    files.emplace_back(i, details[size_t(i)]);
  }
  RunRequests noFiles;
  FrameEvents events(plan, design, std::move(files));
  const MapProgress drawn = DrawMap(frame, ResolveProjection(frame), dos, display, noFiles, sinks, events);
  if (drawn != MapProgress::None) events.EndFile();
  return details;
}

}  // namespace klux
