// The land, lakes and GIS polygons of the boundary files gathered into areas on the sphere,
// and the renderer's fill of them through the stage.
#include "mapdata/area_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mapdata/boundary_readers.h"
#include "mapdata/class_coded_reader.h"

namespace klux {

MapDesign AreaFillDesign(MapDesign design, const MapFills& fills) {
  for (int i = 1; i <= std::min<int>(design.InputFileCount, kInputSlotCount); ++i) {
    InputFileSlot& slot = design.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    const bool worldMap = ClassCodedKindOf(slot.Name) == ClassCodedKind::Map;
    const bool gis = ReaderFor(slot.Name).Input == ReaderInput::Path;
    if (fills.Land && worldMap) {
      slot.MwdbMask = int16_t(ClassBit(1) | ClassBit(5) | ClassBit(6));
      slot.SymbolType = kStyleLine;
    } else if (!(fills.GisAreas && gis)) {
      slot.Name.clear();
      slot.HostName.clear();
    }
  }
  return design;
}

bool AreaRingSink::StartFile(const MapLayer& layer) {
  EndFile();
  // The ink the layer's lines are drawn in, on the picture's paper.
  layerColor_ = AreaColor{std::nullopt, layer.ScreenColor, AreaKind::FileAreas, layer.Slot};
  return true;
}

void AreaRingSink::SourcePoints(std::span<const SourcePoint> points) {
  for (const SourcePoint& p : points) {
    if (p.Kind != PathPoint::Step::Draw || ring_.empty()) {
      FinishRing();
      ringClass_ = p.FeatureClass;
      ringIsArea_ = p.Ring;
      ringFeature_ = p.Feature;
    }
    if (p.Kind != PathPoint::Step::Symbol) ring_.push_back({p.Lon, p.Lat});
  }
}

void AreaRingSink::FinishRing() {
  if (ring_.size() >= 3) {
    if (ringIsArea_ && fills_.GisAreas) {
      if (ringFeature_ != featureNumber_) FinishFeature();
      featureNumber_ = ringFeature_;
      feature_.push_back(std::move(ring_));
    } else if (!ringIsArea_ && fills_.Land && (ringClass_ == 1 || ringClass_ == 5)) {
      land_.push_back(std::move(ring_));
    } else if (!ringIsArea_ && fills_.Land && ringClass_ == 6) {
      lakes_.push_back(std::move(ring_));
    }
  }
  ring_.clear();
}

void AreaRingSink::FinishFeature() {
  if (!feature_.empty()) TakeArea(SphereArea{SphereArea::Kind::Feature, std::move(feature_), layerColor_});
  feature_.clear();
  featureNumber_ = -1;
}

void AreaRingSink::EndFile() {
  FinishRing();
  FinishFeature();
  FinishWorldLand();
}

namespace {

// A ring's extent in longitude (continuous) and latitude, to find the rings
// a point may lie in without testing each on the sphere.
struct RingExtent {
  double West = 0, East = 0, South = 0, North = 0;
  bool Everywhere = false;  // round a pole (or as wide as the globe)
  int Pole = 0;             // the pole a ring round one holds: 1 north, -1 south
  bool Holds(LonLat p) const {
    if (Pole > 0) return p.Lat >= South;
    if (Pole < 0) return p.Lat <= North;
    if (Everywhere) return true;
    if (p.Lat < South || p.Lat > North) return false;
    for (double s : {-360.0, 0.0, 360.0})
      if (p.Lon + s >= West && p.Lon + s <= East) return true;
    return false;
  }
};

// A lake's first point, at the turn of the globe one land ring is on.
struct LakeAt {
  double Lon = 0, Lat = 0;
  size_t Lake = 0;
};

// Which of the points lie inside a ring that goes round no pole, drawn flat
// in longitude and latitude (its edges are straight there, so this is
// exact), the longitudes made continuous and each point taken at the turn
// the ring is on. One pass over the ring for all its points: the largest
// continents hold most of the lakes, and a pass each cost most of the fill.
// The points come sorted by latitude, so an edge finds the few whose
// parallel it crosses by a binary search.
void FlatContains(const std::vector<LonLat>& ring, std::span<const LakeAt> at, std::vector<char>& inside) {
  inside.assign(at.size(), 0);
  // Going round no pole, the ring's last point joins its first without a
  // turn: its continuous longitudes close as they stand.
  double x = ring[0].Lon;
  double ax = x, ay = ring[0].Lat;
  const auto byLat = [](const LakeAt& a, double lat) { return a.Lat < lat; };
  for (size_t i = 1; i <= ring.size(); ++i) {
    const LonLat& b = ring[i % ring.size()];
    const double bx = i < ring.size() ? (x += LonStep(ring[i - 1].Lon, b.Lon)) : ring[0].Lon;
    // The edge crosses the parallels from the lower latitude (included)
    // to the higher (not included).
    const double lo = std::min(ay, b.Lat), hi = std::max(ay, b.Lat);
    if (lo < hi) {
      const auto first = std::lower_bound(at.begin(), at.end(), lo, byLat);
      for (auto p = first; p != at.end() && p->Lat < hi; ++p)
        if (p->Lon < ax + (p->Lat - ay) * (bx - ax) / (b.Lat - ay)) inside[size_t(p - at.begin())] ^= 1;
    }
    ax = bx;
    ay = b.Lat;
  }
}

RingExtent ExtentOf(const std::vector<LonLat>& ring, int turns) {
  RingExtent e{ring[0].Lon, ring[0].Lon, ring[0].Lat, ring[0].Lat};
  double lon = ring[0].Lon;
  for (size_t i = 1; i < ring.size(); ++i) {
    lon += LonStep(ring[i - 1].Lon, ring[i].Lon);
    e.West = std::min(e.West, lon), e.East = std::max(e.East, lon);
    e.South = std::min(e.South, ring[i].Lat), e.North = std::max(e.North, ring[i].Lat);
  }
  e.Everywhere = turns != 0 || e.East - e.West >= 360;
  // The ring's smaller side is on its left: eastward round the north pole.
  e.Pole = turns > 0 ? 1 : turns < 0 ? -1 : 0;
  return e;
}

}  // namespace

std::vector<std::vector<size_t>> LakesOfLand(std::vector<std::vector<LonLat>>& land,
                                             const std::vector<std::vector<LonLat>>& lakes) {
  std::vector<RingExtent> extents;
  std::vector<double> areas;
  for (std::vector<LonLat>& ring : land) {
    // The smaller side on the left: the ring's inside.
    RingMeasure measure = MeasureRing(ring);
    if (measure.LeftArea > 2 * std::numbers::pi) {
      std::reverse(ring.begin(), ring.end());
      measure = MeasureRing(ring);
    }
    extents.push_back(ExtentOf(ring, measure.PoleTurns));
    areas.push_back(measure.LeftArea);
  }
  // Each lake goes to the smallest land ring round its first point.
  constexpr size_t kNone = size_t(-1);
  std::vector<size_t> owner(lakes.size(), kNone);
  const auto take = [&](size_t lake, size_t ring) {
    if (owner[lake] == kNone || areas[ring] < areas[owner[lake]]) owner[lake] = ring;
  };
  // The lakes' first points by latitude: a ring looks only at those within
  // its band of latitudes, and hands them on in that order.
  std::vector<LakeAt> byLat;
  byLat.reserve(lakes.size());
  for (size_t l = 0; l < lakes.size(); ++l) byLat.push_back({lakes[l][0].Lon, lakes[l][0].Lat, l});
  std::sort(byLat.begin(), byLat.end(),
            [](const LakeAt& a, const LakeAt& b) { return a.Lat < b.Lat || (a.Lat == b.Lat && a.Lake < b.Lake); });
  const auto latBelow = [](const LakeAt& a, double lat) { return a.Lat < lat; };
  const auto latAbove = [](double lat, const LakeAt& a) { return lat < a.Lat; };
  std::vector<LakeAt> candidates;
  std::vector<char> inside;
  for (size_t i = 0; i < land.size(); ++i) {
    const RingExtent& e = extents[i];
    auto from = byLat.begin(), to = byLat.end();
    if (e.Pole >= 0) from = std::lower_bound(byLat.begin(), byLat.end(), e.South, latBelow);
    if (e.Pole <= 0) to = std::upper_bound(from, byLat.end(), e.North, latAbove);
    if (e.Everywhere && e.Pole == 0) from = byLat.begin(), to = byLat.end();
    candidates.clear();
    for (auto c = from; c < to; ++c) {
      const LonLat at{c->Lon, c->Lat};
      if (!e.Holds(at)) continue;
      // A ring round no pole bounds its smaller side in the flat drawing
      // too (Eurasia's is the largest, far from half the sphere); one
      // round a pole is asked on the sphere.
      if (e.Everywhere) {
        if (LeftContains(land[i], at)) take(c->Lake, i);
        continue;
      }
      double lon = at.Lon;
      for (double shift : {-360.0, 0.0, 360.0})
        if (at.Lon + shift >= e.West && at.Lon + shift <= e.East) lon = at.Lon + shift;
      candidates.push_back({lon, at.Lat, c->Lake});
    }
    if (candidates.empty()) continue;
    FlatContains(land[i], candidates, inside);
    for (size_t c = 0; c < candidates.size(); ++c)
      if (inside[c]) take(candidates[c].Lake, i);
  }
  std::vector<std::vector<size_t>> holes(land.size());
  for (size_t l = 0; l < lakes.size(); ++l)
    if (owner[l] != kNone) holes[owner[l]].push_back(l);
  return holes;
}

// Each land ring with the lakes whose smallest surrounding land it is: one
// area each, so a vector picture holds every island as one path with its
// lakes.
void AreaRingSink::FinishWorldLand() {
  if (land_.empty()) {
    lakes_.clear();
    return;
  }
  const std::vector<std::vector<size_t>> holes = LakesOfLand(land_, lakes_);
  for (size_t i = 0; i < land_.size(); ++i) {
    SphereArea area{SphereArea::Kind::Land, {}, AreaColor{fills_.Land, 15, AreaKind::Land}};
    area.Rings.reserve(holes[i].size() + 1);
    area.Rings.push_back(std::move(land_[i]));
    for (size_t l : holes[i]) area.Rings.push_back(lakes_[l]);
    TakeArea(std::move(area));
  }
  land_.clear();
  lakes_.clear();
}

AreaFillSink::AreaFillSink(AreaPainter& painter, const MapDesign& design, const MapProjection& projection,
                           const SphereStage::Options& options, const MapFills& fills, SphereOutput output)
    : AreaRingSink(fills), painter_(painter), stage_(design, projection, options), output_(output) {}

std::vector<PlanePath> AreaFillSink::Rings(const std::vector<ViewPath>& rings) const {
  if (output_ == SphereOutput::Plane) return stage_.ProjectRings(rings);
  std::vector<PlanePath> out;
  for (const std::vector<LonLat>& ring : stage_.GeographicRings(rings, output_ == SphereOutput::LonLat)) {
    PlanePath& path = out.emplace_back();
    path.reserve(ring.size());
    for (const LonLat& p : ring) path.push_back({p.Lon, p.Lat});
  }
  return out;
}

void AreaFillSink::FillWater() {
  if (!Fills().Water) return;
  // A GIS file's water is what the land leaves of the view; a picture
  // paints the land over it.
  if (output_ != SphereOutput::Plane && Fills().Land) {
    waterWaits_ = true;
    return;
  }
  const std::vector<PlanePath> outline = Rings({stage_.Outline()});
  if (!outline.empty()) painter_.FillArea(outline, AreaColor{Fills().Water, 15, AreaKind::Water});
}

void AreaFillSink::FinishAreas() {
  EndFile();
  if (waterWaits_) {
    waterWaits_ = false;
    const std::vector<PlanePath> water = Rings({stage_.Outline()});
    if (!water.empty()) painter_.FillArea(water, AreaColor{Fills().Water, 15, AreaKind::Water});
  }
  painter_.AreasDone();
}

void AreaFillSink::TakeArea(SphereArea&& area) {
  const bool land = area.AreaKind == SphereArea::Kind::Land;
  const auto roles = land ? SphereStage::RingRoles::OuterThenHoles : SphereStage::RingRoles::EvenOdd;
  const std::vector<PlanePath> planes = Rings(stage_.VisibleArea(area.Rings, roles));
  if (!planes.empty()) painter_.FillArea(planes, area.Color);
}

}  // namespace klux
