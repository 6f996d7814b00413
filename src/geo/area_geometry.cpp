// Even-odd rings to valid polygons, and the cut at the antimeridian with the snap to GeoJSON's grid.
#include "geo/area_geometry.h"

#include <geos_c.h>
#include <ogr_api.h>

#include <cmath>
#include <string>

namespace klux {
namespace {

// Every polygon of a geometry, into `out`: MakeValid and the overlays may
// leave lines and points beside them.
void CollectPolygons(const OGRGeometry& g, OGRMultiPolygon& out) {
  switch (wkbFlatten(g.getGeometryType())) {
    case wkbPolygon:
      if (!g.IsEmpty()) out.addGeometry(&g);
      break;
    case wkbMultiPolygon:
    case wkbGeometryCollection:
      for (const OGRGeometry* part : *g.toGeometryCollection()) CollectPolygons(*part, out);
      break;
    default: break;
  }
}

GeometryPtr PolygonsOf(const OGRGeometry* g) {
  if (!g) return nullptr;
  auto multi = std::make_unique<OGRMultiPolygon>();
  CollectPolygons(*g, *multi);
  if (multi->IsEmpty()) return nullptr;
  return multi;
}

// Valid, as GEOS makes it, when it is not: MakeValid, and should that
// still not be, the union of the polygons with themselves.
GeometryPtr MadeValid(GeometryPtr g, std::string& error) {
  if (!g || g->IsValid()) return g;
  // GEOS's structure method: the union of the shells less the union of the
  // holes, by overlay. (Its linework method polygonizes the whole, which
  // for the water's thousands of rings cost most of a GeoPackage.)
  const char* structure[] = {"METHOD=STRUCTURE", nullptr};
  GeometryPtr fixed = PolygonsOf(GeometryPtr(g->MakeValid(structure)).get());
  if (fixed && !fixed->IsValid()) fixed = PolygonsOf(GeometryPtr(fixed->Buffer(0)).get());
  if (!fixed || !fixed->IsValid()) {
    error = "GEOS cannot make an area of the map a valid polygon";
    return nullptr;
  }
  return fixed;
}

void ShiftX(OGRMultiPolygon& polygons, double dx) {
  for (OGRPolygon* polygon : polygons)
    for (OGRLinearRing* ring : *polygon)
      for (int i = 0; i < ring->getNumPoints(); ++i) ring->setPoint(i, ring->getX(i) + dx, ring->getY(i));
}

// GEOS's precision reduction: every vertex on the grid, the result valid.
// It takes only a valid area (it refuses one that crosses itself); should
// it fail on one, the union snapped to the grid does the same work.
GeometryPtr OnGrid(const OGRGeometry& g, double grid, std::string& error) {
  GEOSContextHandle_t context = OGRGeometry::createGEOSContext();
  GeometryPtr result;
  if (GEOSGeometry* in = g.exportToGEOS(context)) {
    GEOSGeometry* snapped = GEOSGeom_setPrecision_r(context, in, grid, 0);
    if (!snapped) snapped = GEOSUnaryUnionPrec_r(context, in, grid);
    if (snapped) {
      result.reset(OGRGeometryFactory::createFromGEOS(context, snapped));
      GEOSGeom_destroy_r(context, snapped);
      if (!result) error = "GEOS cannot put an area of the map on the file's grid";
    } else {
      error = "GEOS cannot put an area of the map on the file's grid";
    }
    GEOSGeom_destroy_r(context, in);
  } else {
    error = "GEOS cannot take an area of the map";
  }
  OGRGeometry::freeGEOSContext(context);
  return PolygonsOf(result.get());
}

// A ring drawn flat in longitude and latitude that runs along a pole for
// a whole turn: a ring round the pole closed over it, or a box's edge at a
// pole. Two of them share that line, which OGR's nesting of rings cannot
// see past.
bool AlongAPole(const std::vector<OGRRawPoint>& ring) {
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const OGRRawPoint& a = ring[i];
    const OGRRawPoint& b = ring[(i + 1) % n];
    if (std::fabs(a.y) == 90.0 && a.y == b.y && std::fabs(b.x - a.x) >= 360.0 - 1e-9) return true;
  }
  return false;
}

// One ring as a valid polygon: itself, or where it crosses or touches
// itself (the world map has a few such), what GEOS's linework method makes
// of it, which keeps its even-odd inside, as the picture fills it. Null
// when it bounds nothing.
GeometryPtr RingArea(const std::vector<OGRRawPoint>& points) {
  if (points.size() < 3) return nullptr;
  auto ring = std::make_unique<OGRLinearRing>();
  ring->setPoints(int(points.size()), points.data());
  ring->closeRings();
  if (ring->getNumPoints() < 4 || ring->get_Area() == 0) return nullptr;
  auto polygon = std::make_unique<OGRPolygon>();
  polygon->addRingDirectly(ring.release());
  if (polygon->IsValid()) return polygon;
  return PolygonsOf(GeometryPtr(polygon->MakeValid()).get());
}

// Rings nested by OGR (a ring inside an odd number of others is a hole)
// into polygons, made valid where rings cross each other.
// `untouched` is set false when GEOS made new points (a ring made valid,
// rings made valid together).
GeometryPtr OrganizedArea(const std::vector<std::vector<OGRRawPoint>>& rings, std::string& error,
                          bool* untouched = nullptr) {
  std::vector<OGRGeometry*> polygons;
  for (const std::vector<OGRRawPoint>& points : rings) {
    GeometryPtr alone = RingArea(points);
    if (!alone) continue;
    // A ring alone that was valid as it stood: the area, as it is.
    if (rings.size() == 1 && wkbFlatten(alone->getGeometryType()) == wkbPolygon) return PolygonsOf(alone.get());
    if (untouched && wkbFlatten(alone->getGeometryType()) != wkbPolygon) *untouched = false;
    if (wkbFlatten(alone->getGeometryType()) == wkbPolygon) {
      polygons.push_back(alone.release());
      continue;
    }
    // A ring made several: each of their rings nested with the others.
    for (const OGRPolygon* polygon : *alone->toMultiPolygon()) {
      for (const OGRLinearRing* part : *polygon) {
        auto* single = new OGRPolygon;
        single->addRingDirectly(part->clone());
        polygons.push_back(single);
      }
    }
  }
  if (polygons.empty()) return nullptr;
  int nested = 0;
  const char* options[] = {"METHOD=DEFAULT", nullptr};
  GeometryPtr area(OGRGeometryFactory::organizePolygons(polygons.data(), int(polygons.size()), &nested, options));
  if (area && !area->IsValid()) {
    if (untouched) *untouched = false;
    area = MadeValid(std::move(area), error);
  }
  return PolygonsOf(area.get());
}

GeometryPtr SymmetricDifference(GeometryPtr a, GeometryPtr b, std::string& error) {
  if (!a) return b;
  if (!b) return a;
  return MadeValid(PolygonsOf(GeometryPtr(a->SymDifference(b.get())).get()), error);
}

// A polygonal area of longitude (of any turn) and latitude brought within
// -180..180: cut along the meridians of +-180, each turn's part shifted
// into it, and parts that meet along the cut joined again.
GeometryPtr IntoOneTurn(const OGRGeometry& area) {
  OGREnvelope extent;
  area.getEnvelope(&extent);
  if (!std::isfinite(extent.MinX) || !std::isfinite(extent.MaxX)) return nullptr;
  // The turns of the globe the area lies on: [-180, 180] is turn 0.
  const int first = int(std::floor((extent.MinX + 180.0) / 360.0));
  const int last = std::max(first, int(std::ceil((extent.MaxX - 180.0) / 360.0)));
  OGRMultiPolygon parts;
  for (int turn = first; turn <= last && turn - first < 8; ++turn) {
    const double west = -180.0 + 360.0 * turn, east = west + 360.0;
    GeometryPtr part;
    if (extent.MinX >= west && extent.MaxX <= east) {
      part = PolygonsOf(&area);
    } else {
      OGRLinearRing edge;
      edge.addPoint(west, -90.0);
      edge.addPoint(east, -90.0);
      edge.addPoint(east, 90.0);
      edge.addPoint(west, 90.0);
      edge.closeRings();
      OGRPolygon box;
      box.addRing(&edge);
      part = PolygonsOf(GeometryPtr(area.Intersection(&box)).get());
    }
    if (!part) continue;
    ShiftX(*part->toMultiPolygon(), -360.0 * turn);
    for (OGRPolygon* polygon : *part->toMultiPolygon()) parts.addGeometry(polygon);
  }
  if (parts.IsEmpty()) return nullptr;
  if (first == last) return GeometryPtr(parts.clone());
  return PolygonsOf(GeometryPtr(parts.UnionCascaded()).get());
}

}  // namespace

GeometryPtr EvenOddArea(const std::vector<std::vector<OGRRawPoint>>& rings, std::string& error) {
  return OrganizedArea(rings, error);
}

GeometryPtr EvenOddLonLatArea(const std::vector<std::vector<OGRRawPoint>>& rings, double grid, std::string& error) {
  // The rings of one area may lie on different turns of the globe: each is
  // brought into -180..180 before they are taken together. Most lie within
  // it whole (shifted by whole turns) and are nested by OGR; the few that
  // cross +-180 or run along a pole are cut into it one by one and taken
  // together by GEOS's symmetric difference, which sees past the edges
  // their pieces share along the cut and the pole.
  std::vector<std::vector<OGRRawPoint>> within;
  GeometryPtr across;
  // The points are put on the file's grid first: an area GEOS makes no new
  // points in is then on it as it stands.
  // (A point on the grid is a whole number of steps divided by the steps a
  // degree has: the double nearest the decimal the file holds, which reads
  // back as the same double.)
  // The ring is shifted by its whole turns before: a shift after would
  // take the points off the grid again.
  bool untouched = true;
  const double steps = std::round(1.0 / grid);
  for (std::vector<OGRRawPoint> ring : rings) {
    if (ring.empty()) continue;
    double west = ring[0].x;
    for (const OGRRawPoint& p : ring) west = std::min(west, p.x);
    if (!std::isfinite(west)) continue;
    const double shift = -360.0 * std::floor((west + 180.0) / 360.0);
    size_t kept = 0;
    for (const OGRRawPoint& p : ring) {
      const OGRRawPoint q{std::round((p.x + shift) * steps) / steps, std::round(p.y * steps) / steps};
      if (kept == 0 || q.x != ring[kept - 1].x || q.y != ring[kept - 1].y) ring[kept++] = q;
    }
    ring.resize(kept);
    double east = ring[0].x;
    for (const OGRRawPoint& p : ring) east = std::max(east, p.x);
    if (!std::isfinite(east)) continue;
    if (east <= 180.0 && !AlongAPole(ring)) {
      within.push_back(std::move(ring));
      continue;
    }
    untouched = false;
    GeometryPtr alone = RingArea(ring);
    if (alone) alone = IntoOneTurn(*alone);
    if (alone) across = SymmetricDifference(std::move(across), std::move(alone), error);
  }
  GeometryPtr area = SymmetricDifference(OrganizedArea(within, error, &untouched), std::move(across), error);
  if (!area || !error.empty()) return nullptr;
  return untouched ? std::move(area) : OnGrid(*area, grid, error);
}

GeometryPtr WaterWithout(const OGRGeometry& edgeWater, const std::vector<GeometryPtr>& land, double grid,
                         std::string& error) {
  OGRMultiPolygon all;
  for (const GeometryPtr& part : land)
    if (part) CollectPolygons(*part, all);
  GeometryPtr water;
  if (all.IsEmpty()) {
    water = PolygonsOf(&edgeWater);
  } else {
    // The land's polygons overlap here and there (an island a rounding
    // into its coast): their union.
    GeometryPtr united = PolygonsOf(GeometryPtr(all.UnionCascaded()).get());
    if (!united) {
      error = "GEOS cannot join the land of the map";
      return nullptr;
    }
    auto multi = std::make_unique<OGRMultiPolygon>();
    CollectPolygons(*GeometryPtr(edgeWater.Difference(united.get())), *multi);
    // Where a shore crosses itself (a fjord the coarse shore pinches shut),
    // the land made valid holds as a lake what the edge water has already.
    OGRPreparedGeometryH open = OGRCreatePreparedGeometry(OGRGeometry::ToHandle(multi.get()));
    // The lakes of the land that reaches the edge (the edge water holds
    // the rest of the land, lakes and all): its holes, less the islands in
    // them (the few land polygons within a lake's extent).
    OGRMultiPolygon lakes;
    const OGRMultiPolygon& parts = *united->toMultiPolygon();
    std::vector<OGREnvelope> extents(size_t(parts.getNumGeometries()));
    for (int i = 0; i < parts.getNumGeometries(); ++i) parts.getGeometryRef(i)->getEnvelope(&extents[size_t(i)]);
    OGRPreparedGeometryH edge = OGRCreatePreparedGeometry(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(&edgeWater)));
    for (const OGRPolygon* polygon : parts) {
      if (polygon->getNumInteriorRings() == 0) continue;
      // (OGRSurface::PointOnSurface leaves the point at 0, 0 in GDAL 3.6;
      // the C function gives GEOS's.)
      const GeometryPtr inside(
          OGRGeometry::FromHandle(OGR_G_PointOnSurface(OGRGeometry::ToHandle(const_cast<OGRPolygon*>(polygon)))));
      if (!inside || OGRPreparedGeometryContains(edge, OGRGeometry::ToHandle(inside.get()))) continue;
      for (int h = 0; h < polygon->getNumInteriorRings(); ++h) {
        OGRPolygon lake;
        lake.addRingDirectly(polygon->getInteriorRing(h)->clone());
        OGREnvelope extent;
        lake.getEnvelope(&extent);
        OGRMultiPolygon islands;
        for (int i = 0; i < parts.getNumGeometries(); ++i)
          if (parts.getGeometryRef(i) != polygon && extent.Contains(extents[size_t(i)]))
            islands.addGeometry(parts.getGeometryRef(i));
        const GeometryPtr lakePoint(OGRGeometry::FromHandle(OGR_G_PointOnSurface(OGRGeometry::ToHandle(&lake))));
        if (lakePoint && OGRPreparedGeometryContains(open, OGRGeometry::ToHandle(lakePoint.get()))) continue;
        if (islands.IsEmpty()) lakes.addGeometry(&lake);
        else CollectPolygons(*GeometryPtr(lake.Difference(&islands)), lakes);
      }
    }
    OGRDestroyPreparedGeometry(edge);
    OGRDestroyPreparedGeometry(open);
    for (const OGRPolygon* lake : lakes) multi->addGeometry(lake);
    water = std::move(multi);
    if (water->IsEmpty()) water.reset();
  }
  // Valid first: the grid's precision reduction takes nothing else.
  water = MadeValid(std::move(water), error);
  if (water && grid > 0) water = OnGrid(*water, grid, error);
  return water;
}

}  // namespace klux
