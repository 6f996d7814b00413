#pragma once
// The sphere stage: the map's lines and areas in longitude and latitude,
// turned to the design's aspect, cut along its antimeridian or clipped to
// its circle on the sphere, resampled and projected. The renderer and the
// GIS exports draw through it; the screen and the DOS files do not.
#include <span>
#include <vector>

#include "model/map_design.h"
#include "projection/oblique_frame.h"
#include "projection/project_point.h"
#include "sphere/sphere_clip.h"

namespace klux {

// A point of the map's plane: the projection's coordinates on the unit
// sphere, as MapPoint holds them.
struct PlaneXY {
  double X = 0, Y = 0;
};
using PlanePath = std::vector<PlaneXY>;

// What the lines and areas go out as: projected map coordinates; longitude and
// latitude cut at +-180 degrees (GeoJSON, RFC 7946); or longitude and
// latitude resampled for the design's projection, for a sink that projects
// them with PROJ (the GeoPackage), continuous across +-180.
enum class SphereOutput { Plane, LonLat, ProjLonLat };

// The design's view of the sphere, for one output.
class SphereStage {
 public:
  struct Options {
    // The largest distance (map units) that a drawn edge may stray from the
    // curve it stands for: half a pixel at the output's size.
    double Tolerance = 1e-3;
    // How far (degrees) the cut stays inside the antimeridian, so that no
    // projected point lies exactly on the map's rim, where an inverse
    // projection may refuse it.
    double RimMargin = 0;
    // How far (degrees) the cut and clipped lines keep from the poles, for
    // the same reason: PROJ's inverse Hammer refuses a pole, and where the
    // design's formula differs from PROJ's (Robinson's table) a line at a
    // pole lies beyond PROJ's map.
    double PoleMargin = 0;
    // A line's point closer than this (degrees, in longitude and latitude)
    // to the point before it adds nothing at the output's size and is left
    // out (a line's last point never is); 0 keeps every point.
    double MinStep = 0;
  };
  const Options& StageOptions() const { return options_; }
  SphereStage(const MapDesign& design, const MapProjection& projection, const Options& options);

  // The view's clip region, in the view's frame (longitude east of the
  // central meridian, the globe turned to an oblique aspect's centre).
  const ClipRegion& Region() const { return region_; }
  // The central meridian, degrees east.
  double CentralMeridian() const { return centralMeridian_; }
  // The globe is turned: the view's frame is no shift of the geographic one.
  bool Turned() const { return frame_.Turned(); }
  // The map's edge is the view's outline (a circle, a catalogue
  // projection's globe), which the graticule's frame draws; else the
  // graticule's lines at the limits are its frame.
  bool Outlined() const { return outlined_; }
  // The graticule is laid out all round the globe at its spacing, from 0
  // (a catalogue projection's map), not from the limits.
  bool GraticuleAllRound() const { return allRound_; }
  // From geographic degrees to the view's frame and back.
  LonLat ToView(LonLat geographic) const {
    frame_.ToFrame(geographic.Lon, geographic.Lat);
    return geographic;
  }
  LonLat ToGeographic(const ViewPoint& p) const {
    LonLat g{p.Lon, p.Lat};
    frame_.ToGeographic(g.Lon, g.Lat);
    return g;
  }

  // The visible pieces of a line in geographic degrees, in the view's frame.
  std::vector<ViewPath> VisibleLine(std::span<const LonLat> line) const;
  // The visible part of an area bounded by rings (outer rings and holes, in
  // geographic degrees): closed rings in the view's frame, filled even-odd,
  // that neither cross nor touch where the area's own rings do not. Filled
  // even-odd, a ring inside an odd number of the others is a hole; with
  // OuterThenHoles the first ring is the outside and the others its holes
  // (a land and its lakes).
  enum class RingRoles { EvenOdd, OuterThenHoles };
  std::vector<ViewPath> VisibleArea(std::span<const std::vector<LonLat>> rings,
                                    RingRoles roles = RingRoles::EvenOdd) const;
  // The view's whole sphere within the limits, as one closed ring.
  ViewPath Outline() const { return RegionOutline(region_); }
  bool Visible(LonLat geographic) const { return RegionContains(region_, ToView(geographic)); }

  // A path of the view's frame projected and resampled, so that no edge
  // strays more than the tolerance from the curve it stands for; a closed
  // path's last point joins its first. Points no formula can place are
  // left out.
  PlanePath Project(const ViewPath& path, bool closed) const;
  // The same points appended to `out`.
  void ProjectOnto(const ViewPath& path, bool closed, PlanePath& out) const;
  // The same points in the view's frame, before they are projected: for an
  // output that projects them itself (with PROJ), resampled as the design's
  // formula draws them.
  std::vector<LonLat> Resample(const ViewPath& path, bool closed) const;
  // One point; false when it has no place on the map.
  bool ProjectPoint(LonLat geographic, PlaneXY& at) const;
  // A point of the view's frame through the design's formula, without the
  // clip: a longitude past the cut continues the map beyond its edge, as
  // the derivatives at the edge need. False where the formula has no value.
  bool ProjectView(LonLat view, PlaneXY& at) const { return Place(view.Lon, view.Lat, at); }
  const MapDesign& Design() const { return design_; }
  // How far (map units) a drawn edge may stray from its curve.
  double Tolerance() const { return options_.Tolerance; }

  // The area, projected: VisibleArea then Project.
  std::vector<PlanePath> ProjectArea(std::span<const std::vector<LonLat>> rings,
                                     RingRoles roles = RingRoles::EvenOdd) const;

  // Closed rings of the view's frame (VisibleArea's, the outline) projected,
  // each with at least three points.
  std::vector<PlanePath> ProjectRings(const std::vector<ViewPath>& rings) const;
  // The same for an output that places the points itself: resampled as
  // Project resamples them, in geographic degrees, the longitudes
  // continuous along each ring. Drawn flat (`flat`), a ring that goes round
  // a pole is closed through the pole the map fills inside it, so that the
  // rings filled even-odd in the plane of longitude and latitude bound what
  // they bound on the map.
  std::vector<std::vector<LonLat>> GeographicRings(const std::vector<ViewPath>& rings, bool flat) const;

 private:
  bool Place(double viewLon, double lat, PlaneXY& at) const;
  ViewPoint Midpoint(const ViewPoint& a, const ViewPoint& b) const;
  template <class Emit>
  void Walk(const ViewPath& path, bool closed, Emit&& emit) const;
  template <class Emit>
  void Subdivide(const ViewPoint& a, const PlaneXY& pa, const ViewPoint& b, const PlaneXY& pb, int depth,
                 Emit& emit) const;

  // A line or ring in the view's frame: turned, its edges first split so
  // that they stay short (the clipping takes them straight in the frame).
  void Viewed(std::span<const LonLat> line, bool closed, std::vector<LonLat>& view) const;

  MapDesign design_;
  Projector projector_;
  Options options_;
  ClipRegion region_;
  ObliqueFrame frame_;
  double centralMeridian_ = 0;
  bool circle_ = false;
  bool outlined_ = false;
  bool allRound_ = false;
};

// The multiples of `spacing` from `from` to `to` (degrees): where the lines
// of a graticule all round the globe lie; none for a spacing of nothing or
// one finer than any screen shows.
std::vector<double> GlobeGraticuleValues(double spacing, double from, double to);
// The meridians of such a graticule, each once: from 180 W up to, not
// including, 180 E.
std::vector<double> GlobeMeridianValues(double spacing);

}  // namespace klux
