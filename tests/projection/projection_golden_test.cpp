// Checksums of everything the projections compute, for every projection and a
// spread of parameters: the set-up, the projected coordinates to the last
// bit, pixels and page positions, the scale table, the graticule subdivision
// and the graticule strokes. Rewrites of the projection code for structure or
// speed must leave every one of them as it is.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "graticule/graticule.h"
#include "graticule/scale_figures.h"
#include "model/map_design.h"
#include "output/screen_plotter.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

class Checksum {
 public:
  // Each call folds bytes into a running zlib CRC-32. Double and Int hash the value's bytes as
  // stored, so a checksum matches only when every value is equal to the last bit.
  void Bytes(const void* p, size_t n) { crc_ = crc32(crc_, static_cast<const Bytef*>(p), uInt(n)); }
  void Double(double v) { Bytes(&v, sizeof v); }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // The length goes in before the characters, so "ab" followed by "c" and "a" followed by "bc"
  // hash differently.
  void Text(const std::string& s) {
    Int(int64_t(s.size()));
    Bytes(s.data(), s.size());
  }
  uint32_t Value() const { return uint32_t(crc_); }

 private:
  // crc32 with no data returns zlib's starting value for a fresh checksum.
  uLong crc_ = crc32(0, nullptr, 0);
};

// Parameter texts a variant changes before the limits are converted.
struct TextEdit {
  // The index into d.ParamText whose text is replaced.
  int entry;
  const char* text;
};

struct Variant {
  const char* name;
  std::vector<TextEdit> edits;
  // NAN keeps the parallels that DefaultStandardParallels proposes. Numbers here replace them
  // after the limits are converted.
  double stdNorth = NAN, stdSouth = NAN;  // replaces the proposed parallels
};

const std::vector<Variant>& Variants() {
  // Built once on first use. "proposed" keeps the defaults; every other variant rewrites parameter
  // texts by index, and two also give their own parallels.
  static const std::vector<Variant> variants = {
      {"proposed", {}},
      {"north band", {{1, "70"}, {4, "N"}, {5, "20"}, {8, "N"}, {9, "010"}, {12, "130"}, {15, "W"},
                      {16, "060"}, {19, "W"}, {20, "010"}}},
      {"south band", {{1, "10"}, {4, "S"}, {5, "60"}, {8, "S"}, {9, "010"}, {12, "010"}, {15, "E"},
                      {16, "170"}, {19, "E"}, {20, "020"}}},
      {"across the date line", {{1, "60"}, {4, "N"}, {5, "30"}, {8, "S"}, {9, "015"}, {12, "150"},
                                {15, "E"}, {16, "120"}, {19, "W"}, {20, "015"}, {23, "33"}, {26, "S"},
                                {27, "075"}, {30, "W"}, {31, "060"}}},
      {"odd seconds", {{1, "45"}, {2, "30"}, {4, "N"}, {5, "15"}, {6, "30"}, {8, "N"}, {9, "005"},
                       {12, "007"}, {13, "15"}, {15, "W"}, {16, "022"}, {17, "45"}, {19, "E"},
                       {20, "001"}, {21, "30"}, {23, "12"}, {24, "34"}, {25, "56"}, {26, "N"},
                       {27, "100"}, {28, "20"}, {30, "E"}, {31, "045"}}},
      {"north pole", {{23, "90"}, {26, "N"}, {31, "060"}}},
      {"north hemisphere", {{23, "90"}, {26, "N"}, {31, "090"}, {9, "015"}}},
      {"south pole", {{23, "90"}, {26, "S"}, {27, "045"}, {30, "E"}, {31, "180"}}},
      {"equator", {{23, "00"}, {26, "N"}, {27, "020"}, {30, "E"}, {31, "090"}}},
      {"near the equator", {{23, "05"}, {26, "S"}, {27, "020"}, {30, "E"}, {31, "070"}}},
      {"low orbit", {{23, "51"}, {26, "N"}, {31, "030"}, {34, "000400"}}},
      {"chosen parallels", {{1, "75"}, {4, "N"}, {5, "15"}, {8, "N"}, {9, "015"}}, 60.0, 30.0},
      {"southern cone", {{1, "15"}, {4, "S"}, {5, "75"}, {8, "S"}, {9, "015"}}, -30.0, -60.0},
  };
  return variants;
}

// The order matters. Defaults come first, then the code, title and first-choice defaults. Edits go
// in next, and ConvertLimits derives the limits from the new texts. Parallels are proposed again
// for those limits and only then overridden. SetUpProjection runs again only when edits or
// parallels changed the design. Any status other than kGridOk skips the later steps and is what
// the caller hashes.
MapDesign DesignFor(int16_t code, const Variant& v, std::string& status) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = code;
  d.ProjectionTitle = std::string(ProjectionTitleOf(code));
  status = ApplyFirstChoiceDefaults(d);
  for (const TextEdit& e : v.edits) d.ParamText[size_t(e.entry)] = e.text;
  if (!v.edits.empty()) {
    status = ConvertLimits(d);
    if (UsesStandardParallels(code)) DefaultStandardParallels(d);
  }
  if (!std::isnan(v.stdNorth)) {
    d.StdNorth = v.stdNorth;
    d.StdSouth = v.stdSouth;
  }
  if (status == kGridOk && (!v.edits.empty() || !std::isnan(v.stdNorth)) && !SetUpProjection(d))
    status = std::string(kSetUpFailed);
  // The screen mapping uses a default MapAreaGeometry, so pixels are hashed for that one area.
  if (status == kGridOk && !ApplyScreenMapping(d, MapAreaGeometry{})) status = "NO MAPPING";
  return d;
}

void AddDesign(Checksum& c, const MapDesign& d) {
  // Every derived number and every text of the design goes in, labels included. A change to how a
  // label is formatted changes the checksum as surely as a change to a cone constant.
  for (double v : {d.XMin, d.XMax, d.YMin, d.YMax, d.ConeN, d.AlbersC, d.ConeRho0, d.LambertF,
                   d.EquidistantG, d.StdCos, d.PerspectiveP, d.RangeRadiusSq, d.ScreenX0, d.ScreenXScale,
                   d.ScreenY0, d.ScreenYScale, d.ExtentAspect, d.CenterLat, d.CenterLon,
                   d.CentralMeridianRel, d.EastRel, d.StdNorth, d.StdSouth})
    c.Double(v);
  c.Int(d.PageScale);
  c.Int(d.PageX0);
  c.Int(d.PageY0);
  c.Int(d.RangeSec);
  for (const std::string& t : d.ParamText) c.Text(t);
  for (const std::string& t : d.StdParallelText) c.Text(t);
  for (const std::string* t : {&d.NorthLabel, &d.SouthLabel, &d.WestLabel, &d.EastLabel,
                               &d.CenterLatLabel, &d.CenterLonLabel, &d.StdNorthLabel, &d.StdSouthLabel})
    c.Text(*t);
}

void AddPoint(Checksum& c, const MapDesign& d, double lat, double lonRel) {
  PointState p;
  p.PointLat = lat;
  p.PointLonRel = lonRel;
  p.PenState = kPenDraw;
  // The drawn flag, pen state and coordinates are hashed for every point, so the coordinates a
  // hidden point keeps count too. Pixel and page position are added only for drawn points, with
  // fixed page arguments.
  const bool drawn = ProjectPoint(d, p);
  c.Int(drawn);
  c.Int(p.PenState);
  c.Double(p.ProjX);
  c.Double(p.ProjY);
  if (!drawn) return;
  const Pixel px = PixelOf(d, p.ProjX, p.ProjY);
  c.Int(px.X);
  c.Int(px.Y);
  const PagePosition pos = PageCoords(d, p.ProjX, p.ProjY, 7, 0.5f, -1.0f);
  c.Int(pos.X());
  c.Int(pos.Y());
}

// Whole-minute points (as the boundary files give them), points with seconds
// and fractions of seconds, and the edges of the map.
void AddPoints(Checksum& c, const MapDesign& d) {
  // Latitudes step by 53 minutes from -5400. The last is -5400 + 53 · 203 = 5359, or 89.32
  // degrees, so the poles come only from the edge list below.
  for (int latMin = -90 * 60; latMin <= 90 * 60; latMin += 53)
    for (int lonMin = 0; lonMin <= 360 * 60; lonMin += 131) AddPoint(c, d, latMin / 60.0, lonMin / 60.0);
  // The same spread in seconds. Steps of 4001 and 17003 seconds give points with odd seconds in
  // both coordinates.
  for (int latSec = -324000; latSec <= 324000; latSec += 4001)
    for (int lonSec = 0; lonSec <= 1296000; lonSec += 17003) AddPoint(c, d, latSec / 3600.0, lonSec / 3600.0);
  const double edges[] = {-90, -89.999, -80, -45.5, -1e-9, 0, 1e-9, 0.5, 45, 80, 89.999, 90};
  for (double lat : edges)
    for (double lon : {0.0, d.WestRel, d.CentralMeridianRel, d.EastRel, d.EastRel / 4, 359.99, 360.0})
      AddPoint(c, d, lat, lon);
}

// Each callback goes into the checksum with its own marker: 100 plus the grid file, then 200, 300
// and 400. A Write's pen is offset by 10, so a changed order or kind of call changes the value.
// EscPressed is always false, so no pass is cut short.
class RecordingSink : public GraticuleSink {
 public:
  explicit RecordingSink(Checksum& c) : c_(c) {}
  bool OpenPassOutput(const GraticulePass& pass) override {
    c_.Int(100 + pass.GridFile);
    return true;
  }
  void ClosePassOutput() override { c_.Int(200); }
  void Plot(double x, double y, int penState, int plotStyle) override {
    c_.Double(x), c_.Double(y), c_.Int(penState), c_.Int(plotStyle);
  }
  void Write(double x, double y, int penState) override { c_.Double(x), c_.Double(y), c_.Int(penState + 10); }
  void EndOutputLine() override { c_.Int(300); }
  void AfterLinePass() override { c_.Int(400); }
  bool EscPressed() override { return false; }

 private:
  Checksum& c_;
};

// The design is taken by copy because GraticuleType is changed for each pass. The projector
// captures it by reference and so sees each change.
void AddGraticule(Checksum& c, MapDesign d) {
  const Subdivision s = GraticuleSubdivision(d, ResolveProjection(d));
  c.Int(s.Lat);
  c.Int(s.Lon);
  const GraticuleProjector project = [&d](double lat, double lonRel, int pen) {
    PointState point;
    point.PointLat = lat;
    point.PointLonRel = lonRel;
    point.PenState = int16_t(pen);
    // An out-of-range point still counts as placed, so the graticule receives its computed
    // coordinates along with the kPenOutside state.
    const bool placed = ProjectPoint(d, point) || point.PenState == kPenOutside;
    return GraticulePoint{point.ProjX, point.ProjY, point.PenState, placed};
  };
  // All four graticule types are drawn, and what DrawGraticule returns is hashed after each type's
  // strokes.
  for (int16_t type = 1; type <= 4; ++type) {
    d.GraticuleType = type;
    RecordingSink sink(c);
    c.Int(int(DrawGraticule(d, ResolveProjection(d), project, sink)));
  }
}

void AddScaleTable(Checksum& c, const MapDesign& d) {
  // The table's sentences and every row's labels and its H, K and area texts go in as formatted
  // strings.
  const ScaleTable table = ComputeScaleTable(d);
  for (const std::string& s : table.Sentences) c.Text(s);
  for (const ScaleRow& r : table.Rows) {
    c.Int(r.Row);
    for (const std::string* t : {&r.LatLabel, &r.LonLabel, &r.H, &r.K, &r.Area}) c.Text(*t);
  }
}

struct Golden {
  int16_t code;
  uint32_t checksum;
};

// Recorded from the program as it was before its projections were rebuilt.
constexpr Golden kGolden[] = {
    {1, 0xCA11F5A2},
    {2, 0xAD9D4BE1},
    {6, 0x3864F278},
    {7, 0x9AC28CCF},
    {8, 0x7F81683D},
    {12, 0x2BEA4C99},
    {16, 0x3A8CFEFA},
    {26, 0x5CCFA814},
    {27, 0xAA0E7B4C},
    {28, 0xEF9B44C3},
    {29, 0x0F76F71A},
    {30, 0x2298149A},
    {31, 0x94314AE7},
};

uint32_t ChecksumOf(int16_t code) {
  // One running checksum covers every variant of a code. The variant's name and status are always
  // hashed, so a variant that starts or stops failing changes the value, and a failed variant adds
  // nothing more.
  Checksum all;
  for (const Variant& v : Variants()) {
    std::string status;
    const MapDesign d = DesignFor(code, v, status);
    all.Text(v.name);
    all.Text(status);
    if (status != kGridOk) continue;
    AddDesign(all, d);
    AddPoints(all, d);
    AddGraticule(all, d);
    AddScaleTable(all, d);
  }
  return all.Value();
}

std::string Hex(uint32_t value) {
  char hex[16];
  // Sixteen bytes hold "0x", eight hex digits and the terminator.
  std::snprintf(hex, sizeof hex, "0x%08X", value);
  return hex;
}

// Every projection of the list has its entry: a new one fails here until
// its values have been checked (against PROJ, say) and its checksum
// recorded.
TEST(ProjectionGolden, EveryComputedValueStaysAsRecorded) {
#if defined(__EMSCRIPTEN__)
  // Another maths library rounds the last bit of some sines and logarithms
  // its own way; the checksums hold for the native build they were taken in.
  GTEST_SKIP() << "checksums of the native build";
#endif
  // Every recorded code starts in the set and is erased once a projection of the list matches it.
  // What remains after the loop are entries that no projection has.
  std::set<int16_t> recorded;
  for (const Golden& g : kGolden) recorded.insert(g.code);
  for (const ProjectionRecord* r : ProjectionList()) {
    const uint32_t value = ChecksumOf(r->Code);
    const auto g = std::find_if(std::begin(kGolden), std::end(kGolden),
                                [&](const Golden& e) { return e.code == r->Code; });
    // A projection with no entry fails, and the message gives the value to record once its results
    // are checked.
    if (g == std::end(kGolden)) {
      ADD_FAILURE() << "projection " << r->Code << " (" << r->Title << ") has no entry in kGolden; once its "
                    << "values are checked, record {" << r->Code << ", " << Hex(value) << "}";
      continue;
    }
    recorded.erase(r->Code);
    EXPECT_EQ(value, g->checksum) << "projection " << r->Code << " now gives " << Hex(value);
  }
  for (int16_t code : recorded) ADD_FAILURE() << "kGolden has an entry for " << code << ", which no projection has";
}

}  // namespace
}  // namespace klux
