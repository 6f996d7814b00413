#pragma once
// Areas on the sphere made ready once for many views: each ring measured and turned so that its
// smaller side lies on its left, its extent and the caps that hold it known, and thinned to a few
// levels of detail; then, for one view, only the rings it shows, each at the detail the view's
// scale needs where the ring lies, through the stage. The screen draws its fills from these in
// every frame of a drag.
#include <array>
#include <span>
#include <vector>

#include "sphere/sphere_stage.h"

namespace klux {

// The detail of each level (degrees of arc): no point left out lies
// farther than this from the ring that is kept. Level 0 keeps every point.
inline constexpr std::array<double, 8> kAreaDetailDegrees = {0, 0.01, 0.02, 0.04, 0.08, 0.16, 0.32, 0.64};

// A cap of the sphere: the points within Radius (radians) of Centre; the
// radius's cosine and sine too, to tell where the cap lies without an
// arc cosine.
struct SphereCap {
  Vec3 Centre;
  double Radius = 0;
  double Cos = -1, Sin = 0;
};

// One ring made ready, at every level of detail it has.
struct PreparedRing {
  // The points of each level, the smaller side on the left, longitudes
  // continuous, no repeats; level 0 every point. A ring thinner than a
  // level's detail has no such level, nor any coarser.
  std::vector<std::vector<LonLat>> Levels;
  int PoleTurns = 0;
  // The ring's inside reaches beyond its points (it goes round a pole, or
  // holds both): no extent or cap bounds it.
  bool Everywhere = false;
  // The extent of its points (continuous longitudes) and latitudes.
  double West = 0, East = 0, South = 0, North = 0;
  // Caps that hold the ring at every level, a run of its points each.
  std::vector<SphereCap> Caps;
  // A cap that holds its inside, when that is less than a hemisphere;
  // radius pi when none does.
  SphereCap Whole;
};

// An area: an outer ring and its holes, filled even-odd.
struct PreparedArea {
  std::vector<PreparedRing> Rings;
};

// Makes an area ready: rings in geographic degrees, as SphereStage::
// VisibleArea takes them. Rings of no area are left out, as the stage
// leaves them out.
PreparedArea PrepareArea(std::span<const std::vector<LonLat>> rings);

// How many map units a degree of arc covers in a view: the projection's
// scale at its most stretched, over a grid of the view's longitudes and
// latitudes (15 degrees apart, and the box's limits).
// Each point of the grid is measured when first asked for.
class ViewScale {
 public:
  explicit ViewScale(const SphereStage& stage) : stage_(stage) { scale_.fill(kUnknown); }
  // Anywhere in the view; 0 when no point of the grid could be placed.
  double Most();
  // Where a ring of this extent lies (the view's longitudes, of any turn):
  // the most at the grid's points around it, or anywhere when none of
  // them is in the view.
  double Within(double west, double east, double south, double north);

 private:
  static constexpr int kColumns = 25, kRows = 13;  // every kSpacing degrees
  static constexpr double kSpacing = 15;
  static constexpr double kUnknown = -2, kUnseen = -1;
  double At(int column, int row);

  const SphereStage& stage_;
  std::array<double, kColumns * kRows> scale_;
  double most_ = kUnknown;
};

// The coarsest level whose detail stays within `units` map units where the
// view's scale is `unitsPerDegree`.
size_t DetailLevelFor(double unitsPerDegree, double units);

// Closed rings of the map's plane, one after the other in one list: the
// many rings of a map's land without a list each.
struct PlaneRings {
  PlanePath Points;
  std::vector<size_t> Ends;  // where each ring's points end
  void Clear() {
    Points.clear();
    Ends.clear();
  }
};

// What ProjectPreparedArea works in, kept from call to call so that a
// frame asks for no memory.
struct AreaScratch {
  std::vector<ViewPath> Pieces;
  ViewPath Path;
  std::vector<LonLat> View;
};

// The area as the view shows it, each ring at the coarsest level whose
// detail stays within `units` map units where it lies (0 keeps every
// point): closed rings of the map's plane, filled even-odd, as SphereStage::
// ProjectArea gives them; appended to `out`. Rings the view does not reach
// cost a look at their extent or caps, and rings it shows whole are not
// cut.
void ProjectPreparedArea(const SphereStage& stage, ViewScale& scale, const PreparedArea& area, double units,
                         PlaneRings& out, AreaScratch& scratch);

}  // namespace klux
