// The Projector: one design's record and constants set up once, then point after point.
#include "projection/project_point.h"

#include <cmath>

#include "model/numeric.h"
#include "projection/angle_cache.h"

namespace klux {

namespace {

// Only the centre latitude's sine and cosine are computed here. The angle caches stay unset, and
// CacheAngleTerms fills them in later.
ForwardConstants ConstantsOf(const MapDesign& design) {
  ForwardConstants k;
  const double phi1 = design.CenterLat * DEG;
  k.SinCenterLat = std::sin(phi1);
  k.CosCenterLat = std::cos(phi1);
  return k;
}

}  // namespace

Projector::Projector(const MapDesign& design, const MapProjection& projection)
    : design_(design), projection_(projection), constants_(ConstantsOf(design)) {
  // This call must follow the building of constants_, because it writes the cache pointers into
  // it.
  CacheAngleTerms();
}

Projector::Projector(const MapDesign& design)
    : design_(design), projection_(ResolveProjection(design)), constants_(ConstantsOf(design)) {
  CacheAngleTerms();
}

// The Projector owns the caches, and constants_ only points at them. Copying is deleted so that no
// copy could keep pointers to caches it does not own.
void Projector::CacheAngleTerms() {
  if (projection_.CachesAngleTerms()) {
    latitudes_ = std::make_unique<AngleCache>(-90, 90);
    longitudes_ = std::make_unique<AngleCache>(0, 360);
    constants_.Latitudes = latitudes_.get();
    constants_.Longitudes = longitudes_.get();
  }
}

// The destructor is defined here, where angle_cache.h is included, so the unique_ptr deletes a
// complete AngleCache.
Projector::~Projector() = default;

// The projection is resolved on every call, with no caches, so this suits a lone point.
ProjectionResult Project(const MapDesign& design, double lat, double lonRel) {
  const MapProjection projection = ResolveProjection(design);
  if (!projection.Known() || !std::isfinite(lat) || !std::isfinite(lonRel))
    return {ProjectionOutcome::Undefined, 0.0, 0.0};
  return projection.Forward(design, ConstantsOf(design), lat, lonRel);
}

bool ProjectPoint(const MapDesign& design, PointState& point) {
  return PlacePoint(Project(design, point.PointLat, point.PointLonRel), point);
}

}  // namespace klux
