// The catalogue decided from PROJ's own list by measuring: every entry PROJ lists is in it or out
// of it with a reason (listed in the test's output), the world maps cartographers ask for are in,
// what draws no world or cap is out for what it is; and a catalogue projection in an oblique
// aspect is the same map as PROJ's ob_tran that --crs names for it.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include "projection/catalogue.h"
#include "projection/design_crs.h"
#include "projection/map_projection.h"
#include "projection/project_point.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(CatalogueList, EveryEntryOfProjsListIsInOrOutWithAReason) {
  const ProjectionCatalogue& catalogue = ProjCatalogue();
  ASSERT_EQ(catalogue.Error, "");
  std::set<std::string> in, out;
  for (const CatalogueEntry& e : catalogue.Entries) {
    EXPECT_TRUE(in.insert(e.Name).second) << e.Name << " twice";
    EXPECT_FALSE(e.FullName.empty()) << e.Name;
    EXPECT_TRUE(e.XMax > e.XMin && e.YMax > e.YMin) << e.Name;
  }
  std::cout << "Left out of the catalogue:\n";
  for (const LeftOutProjection& p : catalogue.LeftOut) {
    EXPECT_TRUE(out.insert(p.Name).second) << p.Name << " twice";
    EXPECT_FALSE(p.Reason.empty()) << p.Name << " is left out for no reason";
    std::cout << "  " << p.Name << " (" << p.FullName << "): " << p.Reason << "\n";
  }
  for (const PJ_OPERATIONS* op = proj_list_operations(); op && op->id; ++op)
    EXPECT_NE(in.count(op->id), out.count(op->id)) << op->id << " is neither in nor out, or both";
  EXPECT_GE(catalogue.Entries.size(), 60u);
}

TEST(CatalogueList, OffersTheWorldMapsCartographersAskFor) {
  for (const char* name : {"eqearth", "wintri", "natearth", "moll", "eck4", "robin", "kav7", "wag1", "wag2", "wag3",
                           "wag4", "wag5", "wag6", "wag7", "aitoff", "hammer", "vandg", "patterson", "goode"}) {
    const CatalogueEntry* e = FindCatalogueEntry(name);
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->Shape, CatalogueShape::World) << name;
  }
  // Goode's and the interrupted Mollweide, land and ocean: cut along their
  // lobes' edges as PROJ defines them.
  const std::map<std::string, std::vector<Interruption>> interrupted = {
      {"igh", {{-40, true}, {-100, false}, {-20, false}, {80, false}}},
      {"imoll", {{-40, true}, {-100, false}, {-20, false}, {80, false}}},
      {"igh_o", {{-90, true}, {60, true}, {-60, false}, {90, false}}},
      {"imoll_o", {{-90, true}, {60, true}, {-60, false}, {90, false}}}};
  for (const auto& [name, cuts] : interrupted) {
    const CatalogueEntry* e = FindCatalogueEntry(name);
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->Shape, CatalogueShape::Interrupted) << name;
    EXPECT_EQ(e->Group, CatalogueGroup::Interrupted) << name;
    EXPECT_EQ(e->Interruptions, cuts) << name;
  }
  // Caps: the largest circle PROJ draws finite, bounded and whole.
  const std::map<std::string, double> caps = {{"ortho", 90}, {"gnom", 80}, {"laea", 179}, {"aeqd", 179}};
  for (const auto& [name, radius] : caps) {
    const CatalogueEntry* e = FindCatalogueEntry(name);
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->Shape, CatalogueShape::Cap) << name;
    EXPECT_EQ(e->CapRadius, radius) << name;
    EXPECT_EQ(e->Group, CatalogueGroup::AzimuthalAndOthers) << name;
  }
  EXPECT_EQ(FindCatalogueEntry("eck4")->Group, CatalogueGroup::Pseudocylindrical);
  EXPECT_EQ(FindCatalogueEntry("wintri")->Group, CatalogueGroup::OtherWorld);
}

TEST(CatalogueList, LeavesOutWhatDrawsNoWorldOrCapForWhatItIs) {
  std::map<std::string, std::string> reasons;
  for (const LeftOutProjection& p : ProjCatalogue().LeftOut) reasons[p.Name] = p.Reason;
  const std::map<std::string, std::string> expected = {{"merc", "at a pole"},
                                                       {"webmerc", "at a pole"},
                                                       {"tmerc", "from its centre"},
                                                       {"cass", "cut"},
                                                       {"utm", "further parameters"},
                                                       {"pipeline", "transformation"},
                                                       {"poly", "two places on one spot"},
                                                       {"gs48", "regional"},
                                                       {"healpix", "cut"},
                                                       {"lonlat", "no map projection"}};
  for (const auto& [name, words] : expected) {
    ASSERT_TRUE(reasons.count(name)) << name << " is in the catalogue";
    EXPECT_NE(reasons[name].find(words), std::string::npos) << name << ": " << reasons[name];
  }
}

TEST(CatalogueList, OpensAProjectionAsGivenOrSaysWhyNot) {
  std::shared_ptr<const CatalogueProjection> p;
  ASSERT_EQ(OpenCatalogueProjection("wintri", "+lat_1=60", p), "");
  EXPECT_EQ(p->Operation(), "+proj=wintri +lat_1=60");
  // The parameter changes the map: its own measure.
  std::shared_ptr<const CatalogueProjection> plain;
  ASSERT_EQ(OpenCatalogueProjection("wintri", "", plain), "");
  EXPECT_NE(p->Entry().XMax, plain->Entry().XMax);
  EXPECT_EQ(OpenCatalogueProjection("nosuch", "", p), "PROJ has no projection nosuch");
  EXPECT_NE(OpenCatalogueProjection("merc", "", p).find("Mercator (merc) is not in the catalogue: "),
            std::string::npos);
  EXPECT_EQ(OpenCatalogueProjection("aea", "+lat_1=10 +lat_2=-10", p),
            "PROJ refuses +proj=aea +lat_1=10 +lat_2=-10: Invalid value for an argument");
  // Many points at once are the points one by one.
  const double lon[] = {0, 10, -179.5, 120, 60}, lat[] = {0, 45, -60, 89.5, -89.9};
  double x[5], y[5];
  plain->ForwardMany(5, lon, lat, x, y);
  for (int i = 0; i < 5; ++i) {
    double xi, yi;
    ASSERT_TRUE(plain->Forward(lon[i], lat[i], xi, yi));
    EXPECT_EQ(x[i], xi) << i;
    EXPECT_EQ(y[i], yi) << i;
  }
}

// Every projection's reference system, as a GIS reads it, places the map
// where the program draws it: PROJ reads some of its own operations with
// other defaults as a reference system (Winkel tripel's standard parallel).
TEST(CatalogueList, EveryProjectionsReferenceSystemPlacesItsMap) {
  PJ_CONTEXT* context = proj_context_create();
  proj_log_level(context, PJ_LOG_NONE);
  for (const CatalogueEntry& e : ProjCatalogue().Entries) {
    MapDesign d;
    SetDefaults(d);
    d.Catalogue = {e.Name, "", 0, 0};
    const MapProjection projection = ResolveProjection(d);
    ASSERT_TRUE(projection.Known()) << e.Name;
    ASSERT_TRUE(SetUpCatalogueDesign(d, projection)) << e.Name;
    const std::string proj = projection.ProjString(d);
    PJ* pj = proj_create_crs_to_crs(context, "+proj=longlat +R=6371000 +no_defs +type=crs",
                                    (proj + " +type=crs").c_str(), nullptr);
    ASSERT_TRUE(pj) << proj;
    const Projector projector(d, projection);
    double worst = 0;
    for (double lat = -60; lat <= 60; lat += 30) {
      for (double lon = -150; lon <= 150; lon += 50) {
        const ProjectionResult ours = projector.Project(lat, lon + 180);
        const PJ_COORD theirs = proj_trans(pj, PJ_FWD, proj_coord(lon, lat, 0, 0));
        if (ours.Outcome != ProjectionOutcome::Projected || !std::isfinite(theirs.xy.x)) continue;
        worst = std::max(
            worst, std::hypot(ours.X * kEarthRadiusMetres - theirs.xy.x, ours.Y * kEarthRadiusMetres - theirs.xy.y));
      }
    }
    EXPECT_LT(worst, 1e-3) << e.Name << ": " << proj;
    proj_destroy(pj);
  }
  proj_context_destroy(context);
}

// The map in an aspect, as the program draws it, and as PROJ draws the
// design's PROJ string: the same points, for centres at both poles, on 180
// degrees and between.
TEST(CatalogueAspect, ObTranOfTheSameProjectionIsTheSameMap) {
  struct Centre {
    double Lon, Lat;
  };
  for (const char* name : {"wintri", "igh", "ortho", "moll", "natearth"}) {
    for (Centre c : {Centre{0, 0}, {150, 0}, {-90, 45}, {30, 45}, {0, 90}, {0, -90}, {180, 20}, {-180, -60}}) {
      MapDesign d;
      SetDefaults(d);
      d.Catalogue = {name, "", c.Lon, c.Lat};
      std::string error;
      const MapProjection projection = ResolveProjection(d, &error);
      ASSERT_EQ(error, "") << name;
      ASSERT_TRUE(SetUpCatalogueDesign(d, projection));
      const std::string proj = projection.ProjString(d);
      EXPECT_EQ(
          proj.find(c.Lat == 0 ? "+proj=" + std::string(name) + " " : "+proj=ob_tran +o_proj=" + std::string(name)), 0u)
          << proj;
      // As a GIS takes it: from longitude and latitude on the sphere to the
      // reference system.
      PJ_CONTEXT* context = proj_context_create();
      PJ* pj = proj_create_crs_to_crs(context, "+proj=longlat +R=6371000 +no_defs +type=crs",
                                      (proj + " +type=crs").c_str(), nullptr);
      ASSERT_TRUE(pj) << proj;
      const Projector projector(d, projection);
      int compared = 0;
      for (double lat = -85; lat <= 85; lat += 17) {
        for (double lon = -175; lon <= 175; lon += 25) {
          double lonRel = std::fmod(lon - d.West, 360.0);
          if (lonRel < 0) lonRel += 360;
          const ProjectionResult ours = projector.Project(lat, lonRel);
          PJ_COORD theirs = proj_trans(pj, PJ_FWD, proj_coord(lon, lat, 0, 0));
          if (ours.Outcome != ProjectionOutcome::Projected || !std::isfinite(theirs.xy.x)) continue;
          // Points a hair off a cut may lie on either side of it.
          const double off =
              std::hypot(ours.X * kEarthRadiusMetres - theirs.xy.x, ours.Y * kEarthRadiusMetres - theirs.xy.y);
          if (off > 1e3) {
            MapDesign probe = d;
            const ProjectionResult nudged = Projector(probe, projection).Project(lat + 1e-7, lonRel + 1e-7);
            if (std::hypot(nudged.X - ours.X, nudged.Y - ours.Y) > 1e-3) continue;
          }
          ++compared;
          EXPECT_LT(off, 1e-3) << name << " centred on " << c.Lon << ", " << c.Lat << " at " << lon << ", " << lat;
        }
      }
      EXPECT_GT(compared, 50) << name << " centred on " << c.Lon << ", " << c.Lat;
      proj_destroy(pj);
      proj_context_destroy(context);
    }
  }
}

}  // namespace
}  // namespace klux
