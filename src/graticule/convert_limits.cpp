// Reading the parameter texts into arc-second limits, spacings and range, and the whole-map
// checks that give each error code.
#include "graticule/convert_limits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/numeric.h"
#include "projection/format_angle.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {

namespace {

constexpr int64_t kSecondsPerDegree = 3600;
constexpr int64_t kHalfCircleSec = 648000;
constexpr int64_t kFullCircleSec = 1296000;
constexpr int64_t kQuarterCircleSec = 324000;

int32_t ToInt32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return int32_t(v);
}

int64_t RoundedNumber(const std::string& text) {
  // Angles beyond a few thousand degrees are never meaningful; the bound keeps
  // the arc-second arithmetic far from overflow whatever a text holds.
  double v = ReadNumber(text);
  if (v > 1.0e9) v = 1.0e9;
  if (v < -1.0e9) v = -1.0e9;
  return nint(v);
}

// Degrees, minutes and seconds texts starting at entry first; the letter
// entry (when given) negates the angle for "S" or "W".
int64_t AngleSeconds(const MapDesign& d, int first, int letterEntry) {
  int64_t sec = RoundedNumber(d.ParamText[size_t(first)]) * kSecondsPerDegree +
                RoundedNumber(d.ParamText[size_t(first + 1)]) * 60 +
                RoundedNumber(d.ParamText[size_t(first + 2)]);
  if (letterEntry > 0) {
    const std::string& letter = d.ParamText[size_t(letterEntry)];
    if (letter == "S" || letter == "W") sec = -sec;
  }
  return sec;
}

// Writes a longitude in arc-seconds into the four texts of a limit.
void WriteLongitudeTexts(MapDesign& d, int first, int64_t sec) {
  int64_t magnitude = sec < 0 ? -sec : sec;
  char text[32];
  std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(magnitude / 3600));
  d.ParamText[size_t(first)] = text;
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(magnitude % 3600 / 60));
  d.ParamText[size_t(first + 1)] = text;
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(magnitude % 60));
  d.ParamText[size_t(first + 2)] = text;
  d.ParamText[size_t(first + 3)] = sec < 0 ? "W" : "E";
}

std::string JoinTexts(const MapDesign& d, int first, int count) {
  std::string label;
  for (int i = 0; i < count; ++i) {
    if (i) label += ' ';
    label += d.ParamText[size_t(first + i)];
  }
  return label;
}

}  // namespace

double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0.0;
  bool point = false;
  double scale = 1.0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        scale /= 10.0;
        value += (c - '0') * scale;
      } else if (value < 1.0e300) {
        value = value * 10.0 + (c - '0');
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

namespace {

// The limits as typed, in arc-seconds.
struct TypedLimits {
  int64_t North, South, LatSpacing, West, East, LonSpacing, CenterLat, CenterLon, Range;
};

// The typed limits, kept in the design as they are, and the distance.
TypedLimits StoreTypedLimits(MapDesign& d) {
  const TypedLimits t{AngleSeconds(d, 1, 4),   AngleSeconds(d, 5, 8),   AngleSeconds(d, 9, 0),
                      AngleSeconds(d, 12, 15), AngleSeconds(d, 16, 19), AngleSeconds(d, 20, 0),
                      AngleSeconds(d, 23, 26), AngleSeconds(d, 27, 30), AngleSeconds(d, 31, 0)};
  d.NorthSec = ToInt32(t.North);
  d.SouthSec = ToInt32(t.South);
  d.LatSpacingSec = ToInt32(t.LatSpacing);
  d.WestSec = ToInt32(t.West);
  d.EastSec = ToInt32(t.East);
  d.LonSpacingSec = ToInt32(t.LonSpacing);
  d.RangeSec = ToInt32(t.Range);
  d.AltitudeKm = ReadNumber(d.ParamText[34]);
  return t;
}

// An azimuthal map covers the whole globe about its centre: its limits,
// and their texts, follow from the centre.
void CoverGlobeAboutCentre(MapDesign& d, TypedLimits& t) {
  d.ParamText[1] = "90"; d.ParamText[2] = "00"; d.ParamText[3] = "00"; d.ParamText[4] = "N";
  d.ParamText[5] = "90"; d.ParamText[6] = "00"; d.ParamText[7] = "00"; d.ParamText[8] = "S";
  t.North = kQuarterCircleSec;
  t.South = -kQuarterCircleSec;
  t.East = t.CenterLon + kHalfCircleSec;
  if (t.East > kHalfCircleSec) t.East -= kFullCircleSec;
  t.West = t.CenterLon - kHalfCircleSec;
  if (t.West < -kHalfCircleSec) t.West += kFullCircleSec;
  d.NorthSec = ToInt32(t.North);
  d.SouthSec = ToInt32(t.South);
  d.EastSec = ToInt32(t.East);
  d.WestSec = ToInt32(t.West);
  WriteLongitudeTexts(d, 12, t.West);
  WriteLongitudeTexts(d, 16, t.East);
}

// The span east of the western limit; equal limits go all the way round.
int64_t StoreEastSpan(MapDesign& d, int64_t west, int64_t east) {
  int64_t eastRel;
  if (west > east) eastRel = kFullCircleSec - west + east;
  else if (west == east) eastRel = kFullCircleSec;
  else eastRel = east - west;
  d.EastRelSec = ToInt32(eastRel);
  d.WestRelSec = 0;
  return eastRel;
}

// Interval counts, and the limits in degrees.
void StoreDegrees(MapDesign& d, int64_t latIntervals, int64_t lonIntervals) {
  d.LatIntervals = ToInt32(latIntervals);
  d.LonIntervals = ToInt32(lonIntervals);
  d.LatSpacing = double(d.LatSpacingSec) / 3600.0;
  d.North = double(d.NorthSec) / 3600.0;
  d.South = double(d.SouthSec) / 3600.0;
  d.LonSpacing = double(d.LonSpacingSec) / 3600.0;
  d.West = double(d.WestSec) / 3600.0;
  d.East = double(d.EastSec) / 3600.0;
  d.EastRel = double(d.EastRelSec) / 3600.0;
  d.WestRel = double(d.WestRelSec) / 3600.0;
  d.CentralMeridianRel = (d.EastRel + d.WestRel) / 2.0;
}

void StoreLimitLabels(MapDesign& d) {
  d.NorthLabel = JoinTexts(d, 1, 4);
  d.SouthLabel = JoinTexts(d, 5, 4);
  d.LatSpacingLabel = JoinTexts(d, 9, 3);
  d.WestLabel = JoinTexts(d, 12, 4);
  d.EastLabel = JoinTexts(d, 16, 4);
  d.LonSpacingLabel = JoinTexts(d, 20, 3);
}

// The centre: typed for an azimuthal map, the middle of the limits otherwise.
void StoreCentre(MapDesign& d, bool azimuthal, int64_t centerLat, int64_t centerLon) {
  if (azimuthal) {
    d.CenterLat = double(ToInt32(centerLat)) / 3600.0;
    d.CenterLon = double(ToInt32(centerLon)) / 3600.0;
  } else {
    d.CenterLat = d.North - (d.North - d.South) / 2.0;
    d.CenterLon = d.West + d.EastRel / 2.0;
    if (d.CenterLon > 180.0) d.CenterLon = d.East - d.EastRel / 2.0;
  }
  d.CenterLatLabel = FormatAngle(d.CenterLat, "LAT");
  d.CenterLonLabel = FormatAngle(d.CenterLon, "LON");
}

}  // namespace

std::string ConvertLimits(MapDesign& d) {
  const bool azimuthal = IsAzimuthal(d.Projection);
  TypedLimits t = StoreTypedLimits(d);

  // Zero spacings, range and distance, whatever the projection shows.
  if (t.LatSpacing == 0) return "LAT SPACE ZERO";
  if (t.LonSpacing == 0) return "LON SPACE ZERO";
  if (t.Range == 0) return "RANGE ZERO";
  if (d.AltitudeKm == 0.0) return "DISTANCE ZERO";

  if (azimuthal) CoverGlobeAboutCentre(d, t);
  const int64_t eastRel = StoreEastSpan(d, t.West, t.East);

  // Whole numbers of intervals, limits in order.
  const int64_t latDistance = t.North > t.South ? t.North - t.South : t.South - t.North;
  if (latDistance % t.LatSpacing != 0) return "LAT DIV NOT INTEGER";
  if (t.North < t.South) return "NORTH SOUTH OF SOUTH";
  if (t.North == t.South) return "NORTH EQUALS SOUTH";
  if (eastRel % t.LonSpacing != 0) return "LON DIV NOT INTEGER";

  StoreDegrees(d, latDistance / t.LatSpacing, eastRel / t.LonSpacing);
  StoreLimitLabels(d);
  StoreCentre(d, azimuthal, t.CenterLat, t.CenterLon);

  // What the chosen projection cannot show.
  if (const ProjectionRecord* record = FindProjection(d.Projection); record && record->LimitsError) {
    const std::string_view error = record->LimitsError(d);
    if (!error.empty()) return std::string(error);
  }
  return std::string(kGridOk);
}

std::string ApplyFirstChoiceDefaults(MapDesign& d) {
  // Only the limit texts start afresh: the standard parallels typed for
  // another projection stay, so that going back to it finds them as they were.
  const auto stdParallelTexts = d.StdParallelText;
  SetDefaultParamTexts(d);
  d.StdParallelText = stdParallelTexts;
  if (const ProjectionRecord* record = FindProjection(d.Projection); record && record->FirstChoiceTexts)
    record->FirstChoiceTexts(d);
  std::string code = ConvertLimits(d);
  if (UsesStandardParallels(d.Projection)) DefaultStandardParallels(d);
  if (code == kGridOk && !SetUpProjection(d)) code = std::string(kSetUpFailed);
  return code;
}

std::string ComputeDefaultParameters(MapDesign& d) {
  d.ParamText[1] = "80";
  d.ParamText[5] = "80";
  d.ParamText[9] = "020";
  std::string code = ConvertLimits(d);
  if (code != kGridOk) return code;
  if (!SetUpProjection(d)) return std::string(kSetUpFailed);
  d.StdNorthLabel.clear();
  d.StdSouthLabel.clear();
  return code;
}

std::string ComputeDefaultParameters(MapDesign& d, const MapAreaGeometry& geometry) {
  std::string code = ComputeDefaultParameters(d);
  if (code != kGridOk) return code;
  if (!ApplyScreenMapping(d, geometry)) return std::string(kSetUpFailed);
  return code;
}

}  // namespace klux
