// The design's projection resolved once for a map: one of the thirteen's records, or a
// projection of PROJ's catalogue in the design's aspect. Every stage of a map takes this value.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "projection/oblique_frame.h"
#include "projection/projection_record.h"

namespace klux {

class CatalogueProjection;  // projection/catalogue.h

// One interruption of an interrupted map: a half-meridian of the view's
// frame from the equator to a pole, along which the map is cut.
struct Interruption {
  double Lon = 0;     // degrees east of the view's central meridian
  bool North = true;  // from the equator to the north pole, else to the south pole
  bool operator==(const Interruption&) const = default;
};

// What a map shows of the sphere, in the frame of its view: the globe
// shifted so that the central meridian is longitude 0 or, for a catalogue
// projection's oblique aspect, turned so that the map's centre lies at
// longitude 0 on the equator with north up.
struct SphereView {
  double CentralMeridian = 0;  // degrees east
  // The latitude the turned globe's centre had: 0 for a shift alone.
  double CentreLatitude = 0;
  bool Turned() const { return CentreLatitude != 0; }
  // Either a circle about Centre (in the frame) of RadiusDegrees, or the box
  // West..East, South..North (degrees in the frame), cut along the
  // interruptions.
  bool Circle = false;
  double CentreLon = 0, CentreLat = 0;
  double RadiusDegrees = 0;
  double West = -180, East = 180, South = -90, North = 90;
  // The box is the whole globe: its edges are the antimeridian, which the
  // outputs keep a hair inside.
  bool WholeGlobe = false;
  // The map's edge is the view's outline, drawn as the graticule's frame
  // (as a circle's is); else the graticule's lines at the limits frame it.
  bool Outlined = false;
  // The graticule goes all round the globe at its spacing, counted from 0,
  // not from the limits.
  bool GraticuleAllRound = false;
  std::vector<Interruption> Interruptions;
};

class MapProjection {
 public:
  // No projection: what a design of an unknown code resolves to.
  MapProjection() = default;
  // One of the thirteen.
  explicit MapProjection(const ProjectionRecord* record) : record_(record) {}
  // A catalogue projection, the globe turned so that (centralMeridian,
  // centreLatitude) is the map's centre.
  MapProjection(std::shared_ptr<const CatalogueProjection> catalogue, double centralMeridian, double centreLatitude);

  bool Known() const { return record_ || catalogue_; }
  // The record of one of the thirteen; null for a catalogue projection.
  const ProjectionRecord* Record() const { return record_; }
  // The catalogue projection; null for one of the thirteen.
  const CatalogueProjection* Catalogue() const { return catalogue_.get(); }
  const std::shared_ptr<const CatalogueProjection>& SharedCatalogue() const { return catalogue_; }

  // A map only the sphere stage draws (cut, clipped and resampled on the
  // sphere): a catalogue projection's. The thirteen have their own way to
  // the screen and the DOS files.
  bool DrawnOnTheSphere() const { return catalogue_ != nullptr; }

  // The thirteen's azimuthal group: the graticule walk draws them inside
  // their range circle.
  bool Azimuthal() const { return record_ && record_->Group == ProjectionGroup::Azimuthal; }
  // The map circle may be a whole hemisphere at finite size, or reach the
  // whole sphere; the range is a horizon the height of the view gives.
  bool ShowsHemisphere() const { return record_ && record_->ShowsHemisphere; }
  bool ShowsWholeSphere() const { return record_ && record_->ShowsWholeSphere; }
  bool HorizonRange() const { return record_ && record_->HorizonRange; }
  // The formula's parts of latitude alone and longitude alone are worth
  // keeping per distinct value.
  bool CachesAngleTerms() const { return record_ && record_->CachesAngleTerms; }

  // The point at a latitude and a longitude east of the map's western limit
  // (degrees), on the unit sphere; `run` holds what the formula keeps from
  // point to point.
  ProjectionResult Forward(const MapDesign& design, const ForwardConstants& run, double lat, double lonRel) const {
    if (record_) return record_->Forward(design, run, lat, lonRel);
    return CatalogueForward(design, lat, lonRel);
  }
  // The same for a point of the view's frame (View), as the sphere stage
  // gives it: degrees east of the central meridian in that frame.
  ProjectionResult ForwardInView(const MapDesign& design, const ForwardConstants& run, double viewLon,
                                 double lat) const;

  // The steps between the graticule's intersections (before the lower
  // bound of 1).
  Subdivision GraticuleSteps(const MapDesign& design) const;

  // What the map shows of the sphere.
  SphereView View(const MapDesign& design) const;

  // The map as PROJ's operation on the Earth sphere in metres (see
  // DesignProjString), "" when there is none; and how far the drawing may
  // stand from it, in earth radii.
  std::string ProjString(const MapDesign& design) const;
  double ProjDifference() const;

 private:
  ProjectionResult CatalogueForward(const MapDesign& design, double lat, double lonRel) const;

  const ProjectionRecord* record_ = nullptr;
  std::shared_ptr<const CatalogueProjection> catalogue_;
  // A catalogue projection's aspect.
  ObliqueFrame frame_;
  double centreLatitude_ = 0;
};

// The design's projection: the record of its code, or its catalogue choice.
// A catalogue projection loads PROJ's module; `error` says why it could not
// be had (and the result is then no projection).
MapProjection ResolveProjection(const MapDesign& design, std::string* error = nullptr);

}  // namespace klux
