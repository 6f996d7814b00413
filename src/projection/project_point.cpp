#include "projection/project_point.h"

#include <cmath>

#include "core/numeric.h"
#include "projection/latitude_cache.h"
#include "projection/projection_list.h"

namespace klux {

namespace {

ForwardConstants ConstantsOf(const MapDesign& design) {
  ForwardConstants k;
  const double phi1 = design.CenterLat * DEG;
  k.SinCenterLat = std::sin(phi1);
  k.CosCenterLat = std::cos(phi1);
  return k;
}

ProjectionResult Forward(const ProjectionRecord* record, const MapDesign& design,
                         const ForwardConstants& constants, double lat, double lonRel) {
  if (!record || !std::isfinite(lat) || !std::isfinite(lonRel))
    return {ProjectionOutcome::Undefined, 0.0, 0.0};
  return record->Forward(design, constants, lat, lonRel);
}

bool Place(const ProjectionResult& r, PointState& point) {
  switch (r.Outcome) {
    case ProjectionOutcome::Projected:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      return true;
    case ProjectionOutcome::OutsideRange:
      point.ProjX = r.X;
      point.ProjY = r.Y;
      point.PenState = kPenOutside;
      return false;
    case ProjectionOutcome::Hidden:
    case ProjectionOutcome::Undefined:
      point.PenState = kPenHidden;
      return false;
    case ProjectionOutcome::FarPole:
      return false;
  }
  return false;
}

}  // namespace

Projector::Projector(const MapDesign& design)
    : design_(design), record_(FindProjection(design.Projection)), constants_(ConstantsOf(design)) {
  if (record_ && record_->KeepsLatitudes) {
    latitudes_ = std::make_unique<LatitudeCache>();
    constants_.Latitudes = latitudes_.get();
  }
}

Projector::~Projector() = default;

ProjectionResult Projector::Project(double lat, double lonRel) const {
  return Forward(record_, design_, constants_, lat, lonRel);
}

bool Projector::ProjectPoint(PointState& point) const {
  return Place(Project(point.PointLat, point.PointLonRel), point);
}

ProjectionResult Project(const MapDesign& design, double lat, double lonRel) {
  return Forward(FindProjection(design.Projection), design, ConstantsOf(design), lat, lonRel);
}

bool ProjectPoint(const MapDesign& design, PointState& point) {
  return Place(Project(design, point.PointLat, point.PointLonRel), point);
}

}  // namespace klux
