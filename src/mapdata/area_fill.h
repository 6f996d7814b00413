#pragma once
// The areas under a map's lines, gathered on the sphere from a boundary pass: the world maps'
// land with its lakes and the GIS files' polygons. Its own file so that every output that fills
// them (the renderer's pictures, the screen) takes the same rings from the same files.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/map_design.h"
#include "model/map_rgb.h"
#include "output/map_sink.h"
#include "sphere/sphere_stage.h"

namespace klux {

// What an area is, for an output that keeps them apart (the GIS layers).
enum class AreaKind { Water, Land, FileAreas };

// The colour of an area: an RGB of its own (land, water), or the screen
// colour of its layer as the picture inks it; and what the area is (for
// FileAreas, the input slot of its file).
struct AreaColor {
  std::optional<MapRgb> Rgb;
  int ScreenColor = 15;
  AreaKind Kind = AreaKind::FileAreas;
  int Slot = 0;
};

// An area on the sphere: its rings (an outer ring and the holes in it, in
// geographic degrees, filled even-odd) and what it is.
struct SphereArea {
  enum class Kind : uint8_t { Land, Feature };
  Kind AreaKind = Kind::Land;
  std::vector<std::vector<LonLat>> Rings;
  AreaColor Color;
};

// The design with only the boundary files that have areas to fill: the
// class-coded world maps for the land (their shorelines and lakes read
// whatever classes the slot draws), the GIS files for their polygons.
MapDesign AreaFillDesign(MapDesign design, const MapFills& fills);

// Gathers the boundary files' rings, as the files give them, into areas:
// the world map's shorelines (classes 1 and 5) as land, once the file ends,
// each with the lakes (class 6) whose smallest surrounding land it is as its
// holes; the rings of a GIS file's polygon feature as one area in the
// layer's colour. What takes the areas is the subclass's.
class AreaRingSink : public SourcePointSink {
 public:
  explicit AreaRingSink(const MapFills& fills) : fills_(fills) {}

  bool StartFile(const MapLayer& layer) override;
  void SourcePoints(std::span<const SourcePoint> points) override;
  void EndLine() override { FinishRing(); }
  void EndFile() override;
  void Stop() override { EndFile(); }

 protected:
  const MapFills& Fills() const { return fills_; }
  // One area, in the order the files give them.
  virtual void TakeArea(SphereArea&& area) = 0;

 private:
  void FinishRing();
  void FinishFeature();
  void FinishWorldLand();

  MapFills fills_;
  AreaColor layerColor_;
  std::vector<LonLat> ring_;
  int ringClass_ = 0;
  bool ringIsArea_ = false;
  int32_t ringFeature_ = 0;
  // A GIS feature's rings, until the next feature.
  std::vector<std::vector<LonLat>> feature_;
  int32_t featureNumber_ = -1;
  // The world map's shorelines and lakes, until the file ends.
  std::vector<std::vector<LonLat>> land_, lakes_;
};

// Which lakes each land ring holds: for every ring of `land` (turned, where
// needed, so that its smaller side lies on its left), the lakes whose first
// point lies in it and in no smaller ring that holds it too.
std::vector<std::vector<size_t>> LakesOfLand(std::vector<std::vector<LonLat>>& land,
                                             const std::vector<std::vector<LonLat>>& lakes);

// What fills the areas.
class AreaPainter {
 public:
  virtual ~AreaPainter() = default;
  // One area: closed rings filled even-odd, in the coordinates of the
  // AreaFillSink's output (SphereOutput): map coordinates, or longitude (X)
  // and latitude (Y). The water of a GIS output that has land comes last,
  // as the whole view: the painter takes the land it was given away from it
  // (their shores are then the same points, so nothing is left between
  // them).
  virtual void FillArea(const std::vector<PlanePath>& rings, const AreaColor& color) = 0;
  // Every area has been given.
  virtual void AreasDone() {}
};

// The areas through the stage into the painter, filled before any line is
// drawn: where the render paints them. The areas go out as SphereSink's
// lines do: projected; in longitude and latitude drawn flat, each ring round
// a pole closed through it (LonLat, for GeoJSON, which cuts them at +-180
// itself); or resampled for PROJ (ProjLonLat).
class AreaFillSink : public AreaRingSink {
 public:
  AreaFillSink(AreaPainter& painter, const MapDesign& design, const MapProjection& projection,
               const SphereStage::Options& options, const MapFills& fills, SphereOutput output = SphereOutput::Plane);

  // The sphere within the limits, in the water's colour. For the GIS
  // outputs (longitude and latitude) with land, the water is the view less
  // the land, given by FinishAreas (see AreaPainter::FillArea).
  void FillWater();
  // After the boundary files: the water that waited for the land, and the
  // painter told that the areas are done.
  void FinishAreas();

 private:
  void TakeArea(SphereArea&& area) override;
  std::vector<PlanePath> Rings(const std::vector<ViewPath>& rings) const;

  AreaPainter& painter_;
  SphereStage stage_;
  SphereOutput output_;
  // The water of a GIS output waits for the land, which the painter takes
  // away from it.
  bool waterWaits_ = false;
};

}  // namespace klux
