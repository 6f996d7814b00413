#pragma once
// The views that break map drawing most often elsewhere, and every
// projection in its polar, oblique and Pacific aspects: the designs the
// sphere stage, the render's fills and the GIS exports are tested on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "model/map_design.h"
#include "projection/map_projection.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"

namespace klux::test {

// A parameter text the view sets (entry of ParamText, as the dialog numbers
// them: 1-4 north, 5-8 south, 9 latitude spacing, 12-15 west, 16-19 east,
// 20 longitude spacing, 23-26 centre latitude, 27-30 centre longitude, 31
// range, 34 the height of the view in km).
struct ViewText {
  int Entry;
  const char* Text;
};

struct SphereView {
  std::string Name;
  ProjectionKind Kind;
  std::vector<ViewText> Texts;
  double StdNorth = NAN, StdSouth = NAN;
  // A projection of PROJ's catalogue in its aspect, instead of Kind and
  // Texts.
  CatalogueChoice Catalogue = {};
};

inline std::string ViewName(const SphereView& v) { return v.Name; }

// The design of a view, set up and mapped as a Run would; Projection is 0
// when the parameters give no map.
inline MapDesign ViewDesign(const SphereView& v) {
  MapDesign d;
  SetDefaults(d);
  if (v.Catalogue.Chosen()) {
    d.Catalogue = v.Catalogue;
    // The graticule of the catalogue's own tests: lines every 30 degrees.
    d.GraticuleType = 3;
    d.LatSpacing = d.LonSpacing = 30;
    d.LatSpacingSec = d.LonSpacingSec = 30 * 3600;
    if (!SetUpCatalogueDesign(d, ResolveProjection(d)) || !ApplyScreenMapping(d, MapAreaGeometry{})) d.Projection = 0;
    d.MapScale = 1 / (d.XMax - d.XMin);
    return d;
  }
  d.Projection = int16_t(v.Kind);
  d.ProjectionTitle = std::string(ProjectionTitleOf(d.Projection));
  std::string status = ApplyFirstChoiceDefaults(d);
  for (const ViewText& t : v.Texts) d.ParamText[size_t(t.Entry)] = t.Text;
  status = ConvertLimits(d);
  if (UsesStandardParallels(d.Projection)) DefaultStandardParallels(d);
  if (!std::isnan(v.StdNorth)) {
    d.StdNorth = v.StdNorth;
    d.StdSouth = v.StdSouth;
  }
  if (status != kGridOk || !SetUpProjection(d) || !ApplyScreenMapping(d, MapAreaGeometry{})) d.Projection = 0;
  d.MapScale = 1 / (d.XMax - d.XMin);
  return d;
}

// Centres and limits in the dialog's texts.
inline std::vector<ViewText> Centre(const char* lat, const char* ns, const char* lon, const char* ew,
                                    const char* range) {
  return {{23, lat}, {24, "00"}, {25, "00"}, {26, ns}, {27, lon}, {28, "00"}, {29, "00"}, {30, ew}, {31, range}};
}
inline std::vector<ViewText> Limits(const char* north, const char* ns, const char* south, const char* ss,
                                    const char* west, const char* we, const char* east, const char* ee,
                                    const char* latStep = "010", const char* lonStep = "010") {
  return {{1, north}, {2, "00"}, {3, "00"}, {4, ns}, {5, south}, {6, "00"}, {7, "00"}, {8, ss}, {9, latStep},
          {12, west}, {13, "00"}, {14, "00"}, {15, we}, {16, east}, {17, "00"}, {18, "00"}, {19, ee}, {20, lonStep}};
}

// The views of the complaint threads, then each projection in its aspects.
inline std::vector<SphereView> SphereViews() {
  using K = ProjectionKind;
  std::vector<SphereView> v = {
      {"OrthographicIceland", K::Orthographic, Centre("64", "N", "019", "W", "090")},
      {"Orthographic75S", K::Orthographic, Centre("75", "S", "000", "E", "090")},
      {"PerspectiveAt10000km", K::VerticalPerspective, [] {
         auto t = Centre("40", "N", "010", "E", "090");
         t.push_back({34, "010000"});
         return t;
       }()},
      {"Robinson150E", K::Robinson, Limits("90", "N", "90", "S", "030", "W", "030", "W", "030", "030")},
      {"Hammer150E", K::HammerEqualArea, Limits("90", "N", "90", "S", "030", "W", "030", "W", "030", "030")},
      {"Mercator100Eto100W", K::Mercator, Limits("80", "N", "80", "S", "100", "E", "100", "W", "020", "020")},
      {"ConformalConicBering", K::ConformalConic, Limits("80", "N", "40", "N", "150", "E", "150", "W", "010", "010"),
       70.0, 50.0},
      {"NorthPolarEqualArea180", K::AzimuthalEqualArea, Centre("90", "N", "000", "E", "180")},
  };
  const K cut[] = {K::Mercator, K::Equirectangular, K::EquidistantConic, K::ConformalConic, K::AlbersEqualArea,
                   K::HammerEqualArea, K::Robinson};
  const K circle[] = {K::Gnomonic, K::Stereographic, K::Orthographic, K::VerticalPerspective,
                      K::AzimuthalEquidistant, K::AzimuthalEqualArea};
  for (K k : cut) {
    const std::string name(ProjectionTitleOf(int16_t(k)));
    std::string id;
    for (char c : name)
      if (std::isalnum(static_cast<unsigned char>(c))) id += c;
    v.push_back({id + "Proposed", k, {}});
    const bool conic = k == K::EquidistantConic || k == K::ConformalConic || k == K::AlbersEqualArea;
    if (conic) {
      v.push_back({id + "AcrossTheDateLine", k, Limits("70", "N", "20", "N", "120", "E", "120", "W")});
    } else {
      v.push_back({id + "Pacific", k, Limits(k == K::Mercator ? "80" : "90", "N", k == K::Mercator ? "80" : "90", "S",
                                             "020", "W", "020", "W", "020", "020")});
      v.push_back({id + "Band", k, Limits("70", "N", "10", "S", "170", "E", "050", "W")});
    }
  }
  for (K k : circle) {
    const std::string name(ProjectionTitleOf(int16_t(k)));
    std::string id;
    for (char c : name)
      if (std::isalnum(static_cast<unsigned char>(c))) id += c;
    const bool wide = k == K::AzimuthalEquidistant || k == K::AzimuthalEqualArea;
    const char* range = k == K::Gnomonic ? "060" : wide ? "150" : "090";
    v.push_back({id + "NorthPole", k, Centre("90", "N", "000", "E", range)});
    v.push_back({id + "SouthPole", k, Centre("90", "S", "000", "E", range)});
    v.push_back({id + "Oblique", k, Centre("35", "N", "170", "E", range)});
    v.push_back({id + "Equator", k, Centre("00", "N", "180", "E", k == K::Gnomonic ? "045" : "070")});
  }
  return v;
}

// Projections of PROJ's catalogue in their aspects: the usual world maps,
// turned, moved across 180 degrees, interrupted, and a cap.
inline std::vector<SphereView> CatalogueViews() {
  auto view = [](const char* name, const char* proj, double lon, double lat) {
    SphereView v{name, ProjectionKind{}, {}};
    v.Catalogue = {proj, "", lon, lat};
    return v;
  };
  return {
      view("WinkelTripel", "wintri", 0, 0),           view("EqualEarth150E", "eqearth", 150, 0),
      view("MollweideOblique45N30E", "moll", 30, 45), view("GoodeHomolosine", "igh", 0, 0),
      view("GoodeHomolosine150E", "igh", 150, 0),     view("NaturalEarth90W", "natearth", -90, 0),
      view("AitoffOblique45N30E", "aitoff", 30, 45),  view("OrthographicCap", "ortho", 30, 45),
  };
}

// The view of that name in the table; the first, with a failure, for a
// name it lacks.
inline const SphereView& ViewNamed(const std::string& name) {
  static const std::vector<SphereView> views = [] {
    std::vector<SphereView> all = SphereViews();
    for (SphereView& v : CatalogueViews()) all.push_back(std::move(v));
    return all;
  }();
  for (const SphereView& v : views)
    if (v.Name == name) return v;
  ADD_FAILURE() << "no view " << name;
  return views[0];
}

}  // namespace klux::test
