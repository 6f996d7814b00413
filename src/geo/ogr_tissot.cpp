// Tissot's indicatrices through OGR: the ellipses in a GeoPackage's coordinates, and in GeoJSON their
// circles on the sphere, cut at 180 degrees, with h, k, the axes, the areal scale and the angular distortion.
#include "geo/ogr_tissot.h"

#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "projection/design_crs.h"
#include "projection/map_projection.h"
#include "sphere/distortion.h"
#include "sphere/sphere_clip.h"

namespace klux {
namespace {

// The number of points each circle on the sphere is drawn with, and the count handed to
// Indicatrices; around a circle the angle steps by 2π/72, five degrees.
constexpr int kPoints = 72;
constexpr const char* kLayer = "tissot";
// A field's name and how its value is read from a Distortion; kAttributes drives both MakeFields
// and the values set on each feature, so one entry there adds both the field and its value.
struct Attribute {
  const char* Name;
  double (*Of)(const Distortion&);
};
constexpr Attribute kAttributes[] = {
    {"h", [](const Distortion& d) { return d.H; }},
    {"k", [](const Distortion& d) { return d.K; }},
    {"a", [](const Distortion& d) { return d.A; }},
    {"b", [](const Distortion& d) { return d.B; }},
    {"areal_scale", [](const Distortion& d) { return d.Area; }},
    {"angular_distortion", [](const Distortion& d) { return d.AngleDegrees; }},
};

// Creates only fields the layer lacks, so a GeoJSON collection that already has them is reused as
// it is; "color" only for a GeoPackage; false at the first field that cannot be made.
bool MakeFields(OGRLayerH layer, bool withColor) {
  auto field = [&](const char* name, OGRFieldType type) {
    if (OGR_FD_GetFieldIndex(OGR_L_GetLayerDefn(layer), name) >= 0) return true;
    OGRFieldDefnH definition = OGR_Fld_Create(name, type);
    const bool ok = OGR_L_CreateField(layer, definition, TRUE) == OGRERR_NONE;
    OGR_Fld_Destroy(definition);
    return ok;
  };
  if (withColor && !field("color", OFTString)) return false;
  for (const Attribute& a : kAttributes)
    if (!field(a.Name, OFTReal)) return false;
  return true;
}

// The caller owns the ring; closeRings repeats the first point at the end when the last differs,
// as OGR's rings must close.
OGRLinearRing* Ring(const std::vector<OGRRawPoint>& points) {
  auto* ring = new OGRLinearRing;
  ring->setPoints(int(points.size()), points.data());
  ring->closeRings();
  return ring;
}

// The circle about the intersection, within the view and cut at 180
// degrees: closed rings of longitude and latitude.
std::vector<std::vector<OGRRawPoint>> CircleOnTheSphere(const SphereStage& stage, const Indicatrix& indicatrix,
                                                        double radius) {
  const CentredFrame frame(indicatrix.Geographic);
  std::vector<LonLat> circle;
  for (int i = 0; i < kPoints; ++i) circle.push_back(frame.At(radius, 2 * std::numbers::pi * i / kPoints));
  SmallerSideLeft(circle);
  ClipRegion world;  // -180..180 by -90..90: the cut of RFC 7946
  std::vector<std::vector<OGRRawPoint>> out;
  for (const ViewPath& visible : stage.VisibleArea(std::span(&circle, 1))) {
    std::vector<LonLat> geographic;
    for (const LonLat& p : stage.Resample(visible, true)) geographic.push_back(stage.ToGeographic({p.Lon, p.Lat}));
    // Fewer than three points bound no area, so such a piece gives no ring.
    if (geographic.size() < 3) continue;
    // A piece the view's own cut left within a turn of longitudes is cut
    // no more; cut again on an edge it lies along, it would cross itself.
    double west = geographic[0].Lon, east = west;
    for (const LonLat& p : geographic) west = std::min(west, p.Lon), east = std::max(east, p.Lon);
    // The shift moves the piece's middle longitude into -180..180 by whole turns: west 190, east
    // 220 gives round(410/720) = 1 and a shift of -360, so -170..-140, kept whole; west 170, east
    // 200 shifts to -190..-160 and so is cut by ClipRing.
    const double shift = -360.0 * std::round((west + east) / 720.0);
    std::vector<ViewPath> pieces;
    if (west + shift >= -180.0 && east + shift <= 180.0) {
      ViewPath& piece = pieces.emplace_back();
      for (const LonLat& p : geographic) piece.push_back({p.Lon + shift, p.Lat});
    } else {
      ClipRing(world, geographic, pieces);
    }
    for (const ViewPath& piece : pieces) {
      std::vector<OGRRawPoint>& ring = out.emplace_back();
      for (const ViewPoint& p : piece) ring.push_back({p.Lon, p.Lat});
    }
  }
  return out;
}

}  // namespace

std::string WriteTissotFeatures(const TissotTarget& t) {
  const MapDesign& d = *t.Design;
  const bool geoJson = t.Collection != nullptr;
  SphereStage::Options options;
  // The tolerance handed to the sphere stage is a 4000th of the design's width in its X units, so
  // a 4000-unit wide design gets a tolerance of 1.
  options.Tolerance = (d.XMax - d.XMin) / 4000.0;
  const SphereStage stage(d, ResolveProjection(d), options);
  OGRLayerH layer = t.Collection;
  if (!layer) {
    char** creation = CSLSetNameValue(nullptr, "SPATIAL_INDEX", "NO");
    layer = GDALDatasetCreateLayer(t.Dataset, kLayer, t.Srs, wkbMultiPolygon, creation);
    CSLDestroy(creation);
    if (!layer) return std::string("the layer ") + kLayer + " cannot be made";
  }
  if (!MakeFields(layer, !geoJson)) return "a field cannot be made";
  const double radius = IndicatrixRadius(d);
  // One feature per indicatrix, each a multipolygon that may hold several rings: the pieces of a
  // cut circle, or the ellipse's rings.
  for (const Indicatrix& indicatrix : Indicatrices(stage, kPoints)) {
    auto* shape = new OGRMultiPolygon;
    if (geoJson) {
      for (const std::vector<OGRRawPoint>& ring : CircleOnTheSphere(stage, indicatrix, radius)) {
        auto* polygon = new OGRPolygon;
        polygon->addRingDirectly(Ring(ring));
        shape->addGeometryDirectly(polygon);
      }
    } else {
      // The ellipse about the point where PROJ puts the intersection.
      double x = std::remainder(indicatrix.Geographic.Lon, 360.0), y = indicatrix.Geographic.Lat;
      int ok = 0;
      double dx = 0, dy = 0;
      // When there is no transformation, or it fails or gives no finite point, dx and dy stay 0
      // and the ellipse stays about the design's own centre of the indicatrix.
      if (t.LonLatToMap && OCTTransformEx(t.LonLatToMap, 1, &x, &y, nullptr, &ok) && ok && std::isfinite(x) &&
          std::isfinite(y)) {
        // The offset from the design's centre, in metres, to PROJ's point; every point of the
        // ellipse moves by it, so its shape is kept and only its place changes.
        dx = x - indicatrix.Centre.X * kEarthRadiusMetres;
        dy = y - indicatrix.Centre.Y * kEarthRadiusMetres;
      }
      for (const PlanePath& plane : indicatrix.Rings) {
        std::vector<OGRRawPoint> ring;
        for (const PlaneXY& p : plane) ring.push_back({p.X * kEarthRadiusMetres + dx, p.Y * kEarthRadiusMetres + dy});
        auto* polygon = new OGRPolygon;
        polygon->addRingDirectly(Ring(ring));
        shape->addGeometryDirectly(polygon);
      }
    }
    // A circle wholly out of view leaves an empty shape, and no feature is written for it.
    if (shape->IsEmpty()) {
      delete shape;
      continue;
    }
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    if (geoJson) OGR_F_SetFieldString(feature, OGR_F_GetFieldIndex(feature, "layer"), kLayer);
    OGR_F_SetFieldString(feature, OGR_F_GetFieldIndex(feature, "color"), t.Color.c_str());
    for (const Attribute& a : kAttributes)
      OGR_F_SetFieldDouble(feature, OGR_F_GetFieldIndex(feature, a.Name), a.Of(indicatrix.At));
    // The feature owns the geometry from here on, and OGR_F_Destroy frees both.
    OGR_F_SetGeometryDirectly(feature, OGRGeometry::ToHandle(shape));
    const OGRErr written = OGR_L_CreateFeature(layer, feature);
    OGR_F_Destroy(feature);
    // Stops at the first feature that cannot be written; the ones before it stay in the layer.
    if (written != OGRERR_NONE) return "a feature cannot be written";
  }
  return {};
}

}  // namespace klux
