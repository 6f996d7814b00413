// The screen's fills: the areas read once through the boundary pass, projected by the sphere
// stage in each map's mapping and filled in the screen's inks.
#include "mapdata/screen_fills.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text_cells.h"
#include "projection/map_projection.h"

namespace klux {
namespace {

// Reads quietly, passing on only what shows the reading and stops it.
class ReadingEvents : public BoundaryPassEvents {
 public:
  explicit ReadingEvents(BoundaryPassEvents* outer) : outer_(outer) {}
  void FileStarted(const std::string& fileName) override {
    if (outer_) outer_->FileStarted(fileName);
  }
  void FileKnownAs(const std::string& hostName) override {
    if (outer_) outer_->FileKnownAs(hostName);
  }
  bool KeepReading(int32_t counter) override { return !outer_ || outer_->KeepReading(counter); }
  bool KeepWaiting() override { return !outer_ || outer_->KeepWaiting(); }
  void FileError(int, const std::string&) override {}
  void FileMissing(const std::string&) override {}
  void FileUnreadable(const std::string&, const std::string&) override {}
  void FileUndrawable(const std::string&, const std::string&) override {}

 private:
  BoundaryPassEvents* outer_;
};

// Makes the areas the boundary pass gives ready for every view.
class CollectedAreas : public AreaRingSink {
 public:
  CollectedAreas(const MapFills& fills, std::vector<ScreenArea>& areas) : AreaRingSink(fills), areas_(areas) {}

 private:
  void TakeArea(SphereArea&& area) override {
    areas_.push_back({PrepareArea(area.Rings), area.AreaKind, area.Color.ScreenColor});
  }
  std::vector<ScreenArea>& areas_;
};

// What the areas of a design are read from: each file with what of it is
// read and its size and time, and what is filled.
std::string AreaSource(const MapDesign& fillDesign, const DosSystem& dos, const BoundaryPassDisplay& display) {
  std::string source = std::string(display.VideoWord.Text()) + (fillDesign.Fills.Land ? " land" : "") +
                       (fillDesign.Fills.GisAreas ? " areas" : "");
  for (int i = 1; i <= std::clamp<int>(fillDesign.InputFileCount, 0, kInputSlotCount); ++i) {
    const InputFileSlot& slot = fillDesign.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    source += "\n" + std::to_string(i) + " " + slot.Name + " " + slot.HostName + " " + std::to_string(slot.MwdbMask) +
              " " + std::to_string(slot.Color);
    for (const std::string& layer : slot.HiddenLayers) source += " -" + layer;
    const ResolvedPath r = slot.HostName.empty() ? dos.ResolvePath(slot.Name) : dos.ResolveLongPath(slot.HostName);
    std::error_code e1, e2;
    const auto size = std::filesystem::file_size(r.hostPath, e1);
    const auto time = std::filesystem::last_write_time(r.hostPath, e2);
    // The clock's count may be wider than any to_string takes (libc++'s is
    // 128 bits); ticks since the epoch fit in 64.
    source += " " + r.hostPath + " " + (e1 ? "-" : std::to_string(size)) + " " +
              (e2 ? "-" : std::to_string(static_cast<long long>(time.time_since_epoch().count())));
  }
  return source;
}

// The rings from the map's plane to the viewport's pixels, unrounded, as
// PixelOf maps, and filled.
void FillPlaneRings(Screen& screen, const MapDesign& d, const PlaneRings& planes, std::vector<PixelXY>& pixels,
                    const FillInk& ink) {
  pixels.clear();
  for (const PlaneXY& p : planes.Points)
    pixels.push_back({(p.X - d.XMin) * d.ScreenXScale + d.ScreenX0, d.ScreenY0 - (p.Y - d.YMin) * d.ScreenYScale});
  FillPixelRings(screen, pixels, planes.Ends, ink);
}

}  // namespace

void ScreenFillAreas::Forget() {
  source_.clear();
  areas_.clear();
}

bool ScreenFillAreas::Update(const MapDesign& design, const DosSystem& dos, const BoundaryPassDisplay& display,
                             BoundaryPassEvents& events) {
  const MapFills& fills = design.Fills;
  if (!fills.Land && !fills.GisAreas) {
    Forget();
    return true;
  }
  MapDesign fillDesign = AreaFillDesign(design, fills);
  std::string source = AreaSource(fillDesign, dos, display);
  if (!source_.empty() && source == source_) return true;
  Forget();
  std::vector<ScreenArea> areas;
  CollectedAreas collected(fills, areas);
  ReadingEvents reading(&events);
  if (!DrawBoundaryFiles(fillDesign, ResolveProjection(fillDesign), dos, display, collected, reading)) return false;
  areas_ = std::move(areas);
  source_ = std::move(source);
  return true;
}

void ScreenFillAreas::Paint(Screen& screen, const MapDesign& design, int paper, double pixels) {
  const MapFills& fills = design.Fills;
  if (!fills.Any()) return;
  // How far the stage's edges and the areas' thinning may stray, in the
  // map's units.
  const double units = pixels / std::max({std::fabs(design.ScreenXScale), std::fabs(design.ScreenYScale), 1e-12});
  SphereStage::Options options;
  options.Tolerance = units;
  const SphereStage stage(design, ResolveProjection(design), options);
  if (fills.Water) {
    planes_.Clear();
    stage.ProjectOnto(stage.Outline(), true, planes_.Points);
    planes_.Ends.push_back(planes_.Points.size());
    FillPlaneRings(screen, design, planes_, pixels_, FillInkFor(screen, paper, *fills.Water));
  }
  if (areas_.empty()) return;
  ViewScale scale(stage);
  // The land at once: its areas do not overlap (an island in a lake is an
  // area of its own inside the lake's hole), so together, even-odd, they
  // fill what each fills.
  if (fills.Land) {
    planes_.Clear();
    for (const ScreenArea& area : areas_)
      if (area.Kind == SphereArea::Kind::Land) ProjectPreparedArea(stage, scale, area.Rings, units, planes_, scratch_);
    FillPlaneRings(screen, design, planes_, pixels_, FillInkFor(screen, paper, *fills.Land));
  }
  // A GIS file's polygons each in its layer's colour: they may overlap.
  for (const ScreenArea& area : areas_) {
    if (area.Kind != SphereArea::Kind::Feature) continue;
    planes_.Clear();
    ProjectPreparedArea(stage, scale, area.Rings, units, planes_, scratch_);
    FillInk ink;
    ink.Ink = ink.Ground = area.ScreenColor;
    if (!planes_.Ends.empty()) FillPlaneRings(screen, design, planes_, pixels_, ink);
  }
}

void ScreenFillSink::StartMap() {
  if (!design_.Fills.Any()) return;
  const DisplayGeometry& g = display_.Geometry;
  ReadingEvents quiet(nullptr);
  // Areas that could not be read are not filled; the files' own pass tells
  // why.
  areas_.Update(design_, dos_, BoundaryPassDisplay{display_.VideoWord, display_.Colors, g.MaxX, g.MaxY},
                events_ ? *events_ : quiet);
  // The map's paper: the background of the screen's text, as Run clears it.
  areas_.Paint(screen_, design_, AttributeColors(screen_.Mode(), display_.Colors.Screen()).bg, pixels_);
}

}  // namespace klux
