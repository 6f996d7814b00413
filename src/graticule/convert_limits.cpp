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

std::string ConvertLimits(MapDesign& d) {
  const bool azimuthal = IsAzimuthal(d.Projection);

  // 1. Arc-seconds.
  int64_t north = AngleSeconds(d, 1, 4);
  int64_t south = AngleSeconds(d, 5, 8);
  const int64_t latSpacing = AngleSeconds(d, 9, 0);
  int64_t west = AngleSeconds(d, 12, 15);
  int64_t east = AngleSeconds(d, 16, 19);
  const int64_t lonSpacing = AngleSeconds(d, 20, 0);
  const int64_t centerLat = AngleSeconds(d, 23, 26);
  const int64_t centerLon = AngleSeconds(d, 27, 30);
  const int64_t range = AngleSeconds(d, 31, 0);
  d.NorthSec = ToInt32(north);
  d.SouthSec = ToInt32(south);
  d.LatSpacingSec = ToInt32(latSpacing);
  d.WestSec = ToInt32(west);
  d.EastSec = ToInt32(east);
  d.LonSpacingSec = ToInt32(lonSpacing);
  d.RangeSec = ToInt32(range);
  d.AltitudeKm = ReadNumber(d.ParamText[34]);

  // 2. Zero spacings, range and distance, whatever the projection shows.
  if (latSpacing == 0) return "LAT SPACE ZERO";
  if (lonSpacing == 0) return "LON SPACE ZERO";
  if (range == 0) return "RANGE ZERO";
  if (d.AltitudeKm == 0.0) return "DISTANCE ZERO";

  // 3. An azimuthal map covers the whole globe about its centre.
  if (azimuthal) {
    d.ParamText[1] = "90"; d.ParamText[2] = "00"; d.ParamText[3] = "00"; d.ParamText[4] = "N";
    d.ParamText[5] = "90"; d.ParamText[6] = "00"; d.ParamText[7] = "00"; d.ParamText[8] = "S";
    north = kQuarterCircleSec;
    south = -kQuarterCircleSec;
    east = centerLon + kHalfCircleSec;
    if (east > kHalfCircleSec) east -= kFullCircleSec;
    west = centerLon - kHalfCircleSec;
    if (west < -kHalfCircleSec) west += kFullCircleSec;
    d.NorthSec = ToInt32(north);
    d.SouthSec = ToInt32(south);
    d.EastSec = ToInt32(east);
    d.WestSec = ToInt32(west);
    WriteLongitudeTexts(d, 12, west);
    WriteLongitudeTexts(d, 16, east);
  }

  // 4. Span east of the western limit; equal limits go all the way round.
  int64_t eastRel;
  if (west > east) eastRel = kFullCircleSec - west + east;
  else if (west == east) eastRel = kFullCircleSec;
  else eastRel = east - west;
  d.EastRelSec = ToInt32(eastRel);
  d.WestRelSec = 0;

  // 5. Whole numbers of intervals, limits in order.
  const int64_t latDistance = north > south ? north - south : south - north;
  if (latDistance % latSpacing != 0) return "LAT DIV NOT INTEGER";
  if (north < south) return "NORTH SOUTH OF SOUTH";
  if (north == south) return "NORTH EQUALS SOUTH";
  if (eastRel % lonSpacing != 0) return "LON DIV NOT INTEGER";

  // 6. Interval counts and degrees.
  d.LatIntervals = ToInt32(latDistance / latSpacing);
  d.LonIntervals = ToInt32(eastRel / lonSpacing);
  d.LatSpacing = double(d.LatSpacingSec) / 3600.0;
  d.North = double(d.NorthSec) / 3600.0;
  d.South = double(d.SouthSec) / 3600.0;
  d.LonSpacing = double(d.LonSpacingSec) / 3600.0;
  d.West = double(d.WestSec) / 3600.0;
  d.East = double(d.EastSec) / 3600.0;
  d.EastRel = double(d.EastRelSec) / 3600.0;
  d.WestRel = double(d.WestRelSec) / 3600.0;
  d.CentralMeridianRel = (d.EastRel + d.WestRel) / 2.0;

  // 7. Labels.
  d.NorthLabel = JoinTexts(d, 1, 4);
  d.SouthLabel = JoinTexts(d, 5, 4);
  d.LatSpacingLabel = JoinTexts(d, 9, 3);
  d.WestLabel = JoinTexts(d, 12, 4);
  d.EastLabel = JoinTexts(d, 16, 4);
  d.LonSpacingLabel = JoinTexts(d, 20, 3);

  // 8. Centre.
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

  // 9. What the chosen projection cannot show.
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
