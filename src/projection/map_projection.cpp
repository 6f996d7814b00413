// The design's projection resolved once: the thirteen through their records, a catalogue
// projection through PROJ's module and the turn of the globe to its aspect.
#include "projection/map_projection.h"

#include <algorithm>
#include <cmath>

#include "projection/catalogue.h"
#include "projection/design_crs.h"
#include "projection/projection_list.h"

namespace klux {

MapProjection::MapProjection(std::shared_ptr<const CatalogueProjection> catalogue, double centralMeridian,
                             double centreLatitude)
    : catalogue_(std::move(catalogue)), frame_(centralMeridian, centreLatitude), centreLatitude_(centreLatitude) {}

ProjectionResult MapProjection::CatalogueForward(const MapDesign& d, double lat, double lonRel) const {
  if (!catalogue_) return {ProjectionOutcome::Undefined, 0.0, 0.0};
  double lon = d.West + lonRel;
  frame_.ToFrame(lon, lat);
  return ForwardInView(d, ForwardConstants{}, std::remainder(lon, 360.0), lat);
}

ProjectionResult MapProjection::ForwardInView(const MapDesign& d, const ForwardConstants& run, double viewLon,
                                              double lat) const {
  if (record_) {
    double lonRel = viewLon + d.CentralMeridianRel;
    // An azimuthal formula takes any turn of the longitude; kept where its
    // angle cache looks.
    if (Azimuthal()) lonRel -= 360.0 * std::floor(lonRel / 360.0);
    return record_->Forward(d, run, lat, lonRel);
  }
  double x = 0, y = 0;
  if (!catalogue_ || !catalogue_->Forward(viewLon, lat, x, y) || !std::isfinite(x) || !std::isfinite(y))
    return {ProjectionOutcome::Undefined, 0.0, 0.0};
  return {ProjectionOutcome::Projected, x, y};
}

Subdivision MapProjection::GraticuleSteps(const MapDesign& d) const {
  return record_ ? record_->GraticuleSteps(d) : Subdivision{};
}

SphereView MapProjection::View(const MapDesign& d) const {
  SphereView v;
  if (catalogue_) {
    const CatalogueEntry& entry = catalogue_->Entry();
    v.CentralMeridian = frame_.CentralMeridian();
    v.CentreLatitude = centreLatitude_;
    v.Outlined = true;
    v.GraticuleAllRound = true;
    if (entry.Shape == CatalogueShape::Cap) {
      v.Circle = true;
      v.RadiusDegrees = entry.CapRadius;
    } else {
      v.WholeGlobe = true;
      v.Interruptions = entry.Interruptions;
    }
    return v;
  }
  v.CentralMeridian = CentralMeridianDegrees(d);
  if (Azimuthal()) {
    double radius = d.RangeSec / 3600.0;
    if (record_->HorizonDegrees) radius = std::min(radius, record_->HorizonDegrees(d));
    v.Circle = true;
    v.CentreLon = std::remainder(d.CenterLon - v.CentralMeridian, 360.0);
    v.CentreLat = d.CenterLat;
    v.RadiusDegrees = radius;
    return v;
  }
  // The limits as the window test takes them: longitudes from the western
  // limit east by EastRel, latitudes South..North, about the central
  // meridian.
  const double half = std::min(d.EastRel, 360.0) / 2;
  v.West = -half;
  v.East = half;
  v.South = d.South;
  v.North = d.North;
  v.WholeGlobe = d.EastRel >= 360.0;
  return v;
}

std::string MapProjection::ProjString(const MapDesign& d) const {
  std::string operation;
  if (record_ && record_->ProjOperation) operation = record_->ProjOperation(d);
  if (catalogue_) {
    // The oblique aspect is PROJ's general oblique transformation of the
    // same projection: the pole of the turned globe where the geographic
    // pole lies in the map's frame, on its central meridian.
    const std::string& parameters = catalogue_->Parameters();
    std::string further = parameters.empty() ? "" : " " + parameters;
    // The defaults PROJ's reference system would take otherwise, unless
    // given.
    const std::string& defaults = catalogue_->Entry().CrsDefaults;
    for (size_t at = 0; at < defaults.size();) {
      size_t end = defaults.find(' ', at);
      if (end == std::string::npos) end = defaults.size();
      const std::string word = defaults.substr(at, end - at);
      const std::string key = word.substr(0, word.find('=') + 1);
      if (!word.empty() && (" " + parameters).find(" " + key) == std::string::npos) further += " " + word;
      at = end + 1;
    }
    const std::string lon0 = " +lon_0=" + ProjNumber(frame_.CentralMeridian());
    if (centreLatitude_ == 0) operation = "+proj=" + catalogue_->Entry().Name + lon0 + further;
    else
      operation = "+proj=ob_tran +o_proj=" + catalogue_->Entry().Name +
                  " +o_lat_p=" + ProjNumber(90 - centreLatitude_) + " +o_lon_p=0" + lon0 + further;
  }
  if (operation.empty()) return {};
  return operation + " +R=" + ProjNumber(kEarthRadiusMetres) + " +units=m +no_defs";
}

double MapProjection::ProjDifference() const { return record_ ? record_->ProjDifference : 0.0; }

MapProjection ResolveProjection(const MapDesign& design, std::string* error) {
  if (error) error->clear();
  const CatalogueChoice& choice = design.Catalogue;
  if (!choice.Chosen()) return MapProjection(FindProjection(design.Projection));
  std::shared_ptr<const CatalogueProjection> catalogue;
  if (std::string e = OpenCatalogueProjection(choice.Name, choice.Parameters, catalogue); !e.empty()) {
    if (error) *error = e;
    return {};
  }
  return MapProjection(std::move(catalogue), choice.CentralMeridian, choice.CentreLatitude);
}

}  // namespace klux
