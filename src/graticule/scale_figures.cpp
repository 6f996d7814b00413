// The report's sample latitudes per projection group and the scale and area figures there.
#include "graticule/scale_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/number_format.h"
#include "model/numeric.h"
#include "projection/format_angle.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// The table holds at most 14 rows, and AddLatitudeRun stops at that size whatever count its caller
// allows.
constexpr size_t kMaxRows = 14;
// Eleven characters for h and k and fifteen for the area, so "INFINITE" is padded with 3 and 7
// blanks.
constexpr const char* kRatioPicture = "#######.###";
constexpr const char* kAreaPicture = "###########.###";

// Latitudes a, a + d, a + 2d, ... for as long as the previous one lies below
// b (with a margin for the rounding of the sums), so that b is the last. The
// count is bounded, so a step that never reaches b cannot run away.
void AddLatitudeRun(std::vector<SamplePoint>& points, double a, double b, double d, double lon,
                    size_t maxCount, int firstRow = 1) {
  double lat = a;
  for (size_t n = 0; n < maxCount && points.size() < kMaxRows; ++n) {
    points.push_back({lat, lon, firstRow + int(n)});
    // The margin lets a sum that rounds just below b end the run there: a=10, b=40, d=10 gives 10,
    // 20, 30, 40, and at 40 the test fails and the loop stops.
    if (!(lat < b - 0.00006)) break;
    lat += d;
  }
}

// True when one latitude run from South to North never crosses the equator.
bool SameSideOfEquator(const MapDesign& d) {
  return Sgn(d.North) == Sgn(d.South) || d.North == 0.0 || d.South == 0.0;
}

void CylindricalPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  const double lon = d.CenterLon;
  // Fewer than 14 intervals means the graticule's own spacing gives no more than 14 latitudes:
  // South 20, North 50, spacing 5 gives seven rows.
  if (d.LatIntervals < 14) {
    AddLatitudeRun(points, d.South, d.North, d.LatSpacing, lon, kMaxRows);
    return;
  }
  if (SameSideOfEquator(d)) {
    // A tenth of the span gives eleven latitudes.
    AddLatitudeRun(points, d.South, d.North, std::fabs(d.North - d.South) / 10, lon, kMaxRows);
    return;
  }
  // A map across the equator: from the equator to the farther limit, on the
  // graticule's own spacing where that gives few enough whole steps.
  const bool northFarther = std::fabs(d.North) >= std::fabs(d.South);
  const double limit = northFarther ? d.North : d.South;
  // The test works in whole seconds so that divisibility is exact: a 45° limit is 162000 s, and
  // 15° spacing is 54000 s, which gives three whole steps and rows at 0, 15, 30 and 45.
  const int64_t limitSec = std::llabs(int64_t(northFarther ? d.NorthSec : d.SouthSec));
  const bool offGrid = d.LatSpacingSec == 0 || limitSec % int64_t(d.LatSpacingSec) != 0;
  const double step =
      (offGrid || std::fabs(limit) / d.LatSpacing > 13) ? std::fabs(limit) / 10 : d.LatSpacing;
  if (northFarther) AddLatitudeRun(points, 0.0, d.North, step, lon, kMaxRows);
  else AddLatitudeRun(points, d.South, 0.0, step, lon, kMaxRows);
}

void ConicPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  // The same rule as the cylindrical case without the equator split: many intervals give eleven
  // rows at tenths of the span.
  const double step = d.LatIntervals > 13 ? std::fabs(d.North - d.South) / 10 : d.LatSpacing;
  AddLatitudeRun(points, d.South, d.North, step, d.CenterLon, kMaxRows);
}

void WorldPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  double a, b, step;
  if (Sgn(d.North) == Sgn(d.South)) {
    // A third of the span gives four latitudes, which matches the cap of four per group.
    a = d.South, b = d.North, step = std::fabs(d.North - d.South) / 3;
  } else if (std::fabs(d.North) >= std::fabs(d.South)) {
    a = 0.0, b = d.North, step = std::fabs(d.North) / 3;
  } else {
    a = d.South, b = 0.0, step = std::fabs(d.South) / 3;
  }
  // The eastern edge, halfway out from the centre, and the central meridian.
  // Groups of rows 1-4, 5-8 and 9-12, whose numbers also pick the labels.
  const double groupLon[3] = {d.EastRel, 1.5 * d.CentralMeridianRel, d.CentralMeridianRel};
  // Each group is capped at four rows and numbered from 4*group+1, giving rows 1-4, 5-8 and 9-12.
  for (int group = 0; group < 3; ++group) AddLatitudeRun(points, a, b, step, groupLon[group], 4, 4 * group + 1);
}

void AzimuthalPoints(const MapDesign& d, std::vector<SamplePoint>& points) {
  // Rows cover the arc from the centre in graticule steps: a 90° range (324000 s) at 10° gives 10
  // rows. Without a spacing, 14 forces the tenths below.
  int64_t count = d.LatSpacingSec > 0 ? int64_t(d.RangeSec) / d.LatSpacingSec + 1 : 14;
  double step = d.LatSpacing;
  if (count > 13) {
    count = 11;
    step = (d.RangeSec / 3600.0) / 10;
  }
  // From the north pole the run must go south; from elsewhere it goes north and may pass the pole.
  if (d.CenterLat == 90.0) step = -step;
  for (int64_t i = 1; i <= count; ++i) {
    double lat = d.CenterLat + double(i - 1) * step;
    double lon = d.CenterLon;
    // With a centre at 60° and a 10° step, 100 becomes 80 on the meridian 180° away; the margin
    // keeps 90 itself unfolded.
    if (lat > 90.00006) {  // past the pole: down the opposite meridian
      lat = 180.0 - lat;
      lon = d.CenterLon <= 0.0 ? d.CenterLon + 180.0 : d.CenterLon - 180.0;
    }
    points.push_back({lat, lon, int(i)});
  }
}

// The middle group sits halfway between the central meridian and the east edge; a longitude past
// 180 is taken back from East instead.
std::string WorldLonLabel(const MapDesign& d, int row) {
  if (row <= 4) return d.EastLabel;
  if (row >= 9) return d.CenterLonLabel;
  const double half = (d.EastRel - d.CentralMeridianRel) / 2;
  const double lon = d.CenterLon + half;
  return FormatAngle(lon > 180.0 ? d.East - half : lon, "LON");
}

}  // namespace

std::vector<SamplePoint> SamplePoints(const MapDesign& design) {
  std::vector<SamplePoint> points;
  const int16_t code = design.Projection;
  if (IsCylindrical(code)) CylindricalPoints(design, points);
  else if (IsConic(code)) ConicPoints(design, points);
  else if (IsWorld(code)) WorldPoints(design, points);
  else if (IsAzimuthal(code)) AzimuthalPoints(design, points);
  return points;
}

std::optional<ScaleFactors> ComputeScaleRatios(const MapDesign& design, const SamplePoint& point) {
  const ProjectionRecord* record = FindProjection(design.Projection);
  if (!record) return std::nullopt;
  const double phi = point.Lat, lam = point.Lon;
  // The cosine and sine of the latitude are found once here and passed with the degrees to the
  // projection's own formula.
  const double c = std::cos(phi * DEG), s = std::sin(phi * DEG);
  return record->ScaleRatios(design, phi, lam, c, s);
}

ScaleSentences ScaleSentencesOf(int16_t projection) {
  const ProjectionRecord* record = FindProjection(projection);
  if (!record) return {};
  // Entry 0 stays empty so that the sentences are indexed 1 and 2.
  return {"", std::string(record->ScaleSentence1), std::string(record->ScaleSentence2)};
}

std::string ScaleText(double ratio, std::string_view picture) {
  // Only positive infinity gets the word. Right-aligned to an 11-character picture it is "
  // INFINITE"; other values go to FormatNumber.
  if (std::isinf(ratio) && ratio > 0) {
    std::string text(picture.size() >= 8 ? picture.size() - 8 : 0, ' ');
    return text + "INFINITE";
  }
  return FormatNumber(ratio, picture);
}

ScaleRow ScaleRowOf(int row, double lat, double lon, double h, double k, double area) {
  return {row,
          FormatAngle(lat, "LAT"),
          FormatAngle(lon, "LON"),
          ScaleText(h, kRatioPicture),
          ScaleText(k, kRatioPicture),
          ScaleText(area, kAreaPicture)};
}

bool ComputeScaleFactors(const MapDesign& design, const SamplePoint& point, ScaleRow& row) {
  const std::optional<ScaleFactors> ratios = ComputeScaleRatios(design, point);
  if (!ratios) return false;
  row.Row = point.Row;
  row.LatLabel = FormatAngle(point.Lat, "LAT");
  // Hammer and Robinson points carry relative longitudes, so their label comes from the design by
  // row instead.
  row.LonLabel = IsWorld(design.Projection) ? WorldLonLabel(design, point.Row) : FormatAngle(point.Lon, "LON");
  row.H = ScaleText(ratios->H, kRatioPicture);
  row.K = ScaleText(ratios->K, kRatioPicture);
  row.Area = ScaleText(ratios->Area, kAreaPicture);
  return true;
}

ScaleTable ComputeScaleTable(const MapDesign& design) {
  ScaleTable table;
  table.Sentences = ScaleSentencesOf(design.Projection);
  for (const SamplePoint& point : SamplePoints(design)) {
    ScaleRow row;
    // Every point shares one projection code, so either all rows are kept or the table is empty;
    // kept rows keep their sample row numbers.
    if (ComputeScaleFactors(design, point, row)) table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace klux
