#pragma once
// The host outputs' side of the map pipeline: the boundary files' points and
// the graticule, as they lie on the sphere, cut, clipped, resampled and
// projected by the sphere stage before they reach the picture or the GIS
// file. Its own file so that Cairo and OGR share it.
#include <vector>

#include "graticule/graticule.h"
#include "model/map_design.h"
#include "output/map_sink.h"
#include "sphere/sphere_stage.h"

namespace klux {

// How far (degrees) the projected outputs keep inside the antimeridian of a
// map of the whole globe: a point exactly on the rim of a Hammer or Robinson
// map is one PROJ's inverse may refuse.
inline constexpr double kRimMarginDegrees = 1e-6;
// The GeoPackage keeps further inside the rim and the poles (some 100 m):
// PROJ's inverse Hammer refuses points within about 1e-5 radians of a pole,
// and its inverse Robinson a point that its forward put on the rim.
inline constexpr double kGeoPackageMarginDegrees = 1e-3;

// Feeds another sink the map through the stage: each line of a boundary
// file, and the graticule, in pieces that stop at the antimeridian, the
// horizon and the limits; no piece of one point or of one place. What the
// map pipeline projected itself for the graticule is passed over: the
// graticule is drawn here from the design.
class SphereSink : public SourcePointSink {
 public:
  // `mapStarted`: the inner sink's map was started already (its fills are
  // on the paper), and StartMap is not passed on.
  SphereSink(MapSink& inner, const MapDesign& design, const MapProjection& projection,
             const SphereStage::Options& options, SphereOutput output, bool mapStarted = false);

  void StartMap() override {
    if (!mapStarted_) inner_.StartMap();
  }
  bool StartFile(const MapLayer& layer) override;
  void SourcePoints(std::span<const SourcePoint> points) override;
  void EndLine() override { FinishLine(); }
  void EndFile() override;
  void Text(const MapText& text, const TextPagePosition& pos) override { inner_.Text(text, pos); }
  void EndMap() override { inner_.EndMap(); }
  void Stop() override;
  void Abandon() override;
  int Error() const override { return inner_.Error(); }
  std::string FileName() const override { return inner_.FileName(); }

  // The stage the map was drawn through, for what is drawn over it in the same view.
  const SphereStage& Stage() const { return stage_; }

  // The pieces of one line as the output takes them.
  std::vector<std::vector<MapPoint>> Pieces(std::span<const LonLat> line) const;
  // A point's place in the output; false when the view does not show it.
  bool PlaceOf(LonLat p, MapPoint& at) const;

 private:
  void FinishLine();
  void DrawPieces(std::span<const LonLat> line, int featureClass);
  void DrawGraticulePass(const GraticulePass& pass);
  // A pass of a map whose graticule goes all round the globe, framed by
  // the view's outline.
  void DrawGlobePass(const GraticulePass& pass);
  // The view's outline, the map's edge: projected, or in longitude and
  // latitude as the output takes it.
  void DrawOutline();
  // Lines of longitude and latitude, as the output takes them.
  void EmitLonLat(std::span<const LonLat> line);

  MapSink& inner_;
  MapDesign design_;
  SphereStage stage_;
  SphereOutput output_;
  bool mapStarted_;
  std::vector<GraticulePass> passes_;
  size_t nextPass_ = 0;
  bool graticuleLayer_ = false;
  std::vector<LonLat> line_;
  int lineClass_ = 0;
  // The points left out as a hair from the one before: the last is the
  // line's end if no other follows.
  double minStep_ = 0;
  bool skipped_ = false;
  LonLat last_;
};

}  // namespace klux
