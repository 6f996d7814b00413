// What a projection is to the program: the record each projection's own file fills in
// (formula, set-up, menu entry, PROJ operation), so the rest never switches on a code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/map_design.h"

namespace klux {

// The menu groups, in the order the Projection menu shows them.
enum class ProjectionGroup { Cylindrical, Conic, Azimuthal, World };

enum class ProjectionOutcome {
  Projected,     // X, Y hold the point
  Hidden,        // on the far side of the globe; X, Y not computed
  OutsideRange,  // X, Y computed but beyond the range circle
  FarPole,       // the conformal conic's pole at infinity; nothing changes
  Undefined,     // a formula has no finite value here (a Mercator pole, a
                 // negative Albers radicand); X, Y not computed
};

struct ProjectionResult {
  ProjectionOutcome Outcome = ProjectionOutcome::Projected;
  double X = 0.0;
  double Y = 0.0;
};

class AngleCache;

// What a forward formula may take from the run instead of computing it again
// for every point. Filled once before the points of a run are projected.
struct ForwardConstants {
  double SinCenterLat = 0.0;
  double CosCenterLat = 1.0;
  // The parts of the formula that depend on the latitude alone, and on the
  // longitude alone, kept per distinct value; nullptr when the formula
  // computes them every time.
  AngleCache* Latitudes = nullptr;
  AngleCache* Longitudes = nullptr;
};

// Ratios of map length to true length at a point: along the meridian (H),
// along the parallel (K) and of area, each relative to the projection's point
// or line of true scale. A ratio that grows without bound there (a pole drawn
// as a line) is +infinity.
struct ScaleFactors {
  double H = 0.0;
  double K = 0.0;
  double Area = 0.0;
};

// The subdivision counts: steps per latitude interval along a meridian and
// per longitude interval along a parallel.
struct Subdivision {
  int Lat = 1, Lon = 1;
};

// The code of a projection as its record gives it, checked when the record
// is compiled against the codes a design file can store for it: positive,
// and none of the old numbers a design file reads as another projection's
// (NormalizeProjectionCode). That it is no other projection's code too is
// checked by the tests, which loop over the list.
template <int Code>
consteval int16_t DesignProjectionCode() {
  static_assert(Code > 0 && Code <= INT16_MAX, "a design file stores a projection code as a positive 16-bit number");
  static_assert(NormalizeProjectionCode(int16_t(Code)) == Code,
                "a design file reads this code as another projection's: choose another");
  return int16_t(Code);
}

// Everything the program knows about one projection. Each projection's file
// defines one; projection_list.cpp lists them in menu order.
struct ProjectionRecord {
  int16_t Code;                // stored in design files: DesignProjectionCode<n>(), one per projection of the list
  std::string_view MenuItem;   // the Projection menu's item text
  int MenuHotLetter;           // 1-based position of the item's hot letter
  std::string_view Title;      // ProjectionTitle
  ProjectionGroup Group;
  bool TakesStandardParallels = false;
  // One standard parallel and its mirror in the other hemisphere: only the
  // northern one is asked for, and the southern follows it.
  bool MirroredStandardParallels = false;
  // The code of the error a standard parallel at a pole is ("" when one may
  // lie there).
  std::string_view StdParallelAtPoleError;

  // Forward formula on the unit sphere: lat in degrees, lonRel in degrees
  // east of the map's western limit.
  ProjectionResult (*Forward)(const MapDesign& design, const ForwardConstants& run, double lat,
                              double lonRel);
  // Derived constants and the extent; false when the parameters give no
  // usable map. Works on a copy the caller commits.
  bool (*SetUp)(MapDesign& design);
  // The parameter texts the projection proposes when first chosen, over the
  // common defaults; nullptr for none.
  void (*FirstChoiceTexts)(MapDesign& design);
  // The code of the limits the projection cannot show ("" when it can).
  std::string_view (*LimitsError)(const MapDesign& design);

  // Scale ratios at latitude phi, longitude lam (degrees), with c and s the
  // cosine and sine of the latitude.
  ScaleFactors (*ScaleRatios)(const MapDesign& design, double phi, double lam, double c, double s);
  // Where the scale is true, in the report's two sentences.
  std::string_view ScaleSentence1;
  std::string_view ScaleSentence2;
  // Constants the report's scale figures take afresh from the standard
  // parallels as they stand; nullptr for none.
  void (*ReportConstants)(MapDesign& design) = nullptr;

  // Steps between the graticule intersections (before the lower bound of 1).
  Subdivision (*GraticuleSteps)(const MapDesign& design);

  // Azimuthal maps: the map circle can be a whole hemisphere at finite size
  // (not the gnomonic, whose hemisphere is infinite, nor the vertical
  // perspective, which sees less); the range may reach past 90 degrees to
  // the whole sphere; the range is the horizon the set-up computes from the
  // height of the view, which the user gives instead of a range.
  // The angular distance from the centre (radians) whose projected radius
  // is r, for a design that stores its extent but not its range; it may set
  // the constants that go with it. False when no distance has that radius.
  bool (*DistanceAtRadius)(MapDesign& design, double r, double& distance) = nullptr;
  bool ShowsHemisphere = false;
  bool ShowsWholeSphere = false;
  bool HorizonRange = false;
  // The farthest the formula shows from the centre (degrees), where that is
  // less than the whole sphere whatever the range (the gnomonic's 90, the
  // vertical perspective's horizon); nullptr for none.
  double (*HorizonDegrees)(const MapDesign& design) = nullptr;

  // The Projector keeps the formula's terms of latitude alone and of
  // longitude alone per distinct value for the points of a run (AngleCache),
  // where that is worth it: a matter of speed, no property of the map.
  bool CachesAngleTerms = false;

  // The same map as PROJ's operation, before the sphere and the units are
  // added ("+proj=merc +lon_0=... +x_0=..."; a false easting is in metres on
  // the sphere of kEarthRadiusMetres): see DesignProjString.
  std::string (*ProjOperation)(const MapDesign& design) = nullptr;
  // The largest distance, in earth radii, between this formula and PROJ's
  // inside the map (0 where they agree to rounding).
  double ProjDifference = 0.0;
};

}  // namespace klux
