// The design turned by hand, written into the limits dialog's entries and taken
// only when the dialogs' checks pass.
#include "graticule/design_turn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "graticule/convert_limits.h"
#include "graticule/parameter_checks.h"
#include "model/numeric.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"

namespace klux {
namespace {

constexpr int64_t kQuarterCircleSec = 324000;
constexpr int64_t kHalfCircleSec = 648000;
constexpr int64_t kFullCircleSec = 1296000;
// The entries of the limits and of the azimuthal centre, range and distance.
constexpr int kNorthEntry = 1, kSouthEntry = 5, kWestEntry = 12, kEastEntry = 16;
constexpr int kCentreLatEntry = 23, kCentreLonEntry = 27, kRangeEntry = 31, kDistanceEntry = 34;
// The distance above the surface is typed in up to six digits.
constexpr int64_t kLargestDistanceKm = 999999;
// A step of the wheel, + or -: a quarter more or less of the globe.
constexpr double kZoomFactor = 1.25;

std::string Digits(int64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
  return text;
}

// Degrees (two digits for a latitude, three otherwise), minutes and seconds
// of an angle in seconds, as the dialog's entries hold them; with its
// hemisphere letter when `letters` names the two.
void WriteAngle(MapDesign& d, int first, int64_t sec, int degreeDigits, const char* letters) {
  const int64_t magnitude = sec < 0 ? -sec : sec;
  d.ParamText[size_t(first)] = Digits(magnitude / 3600, degreeDigits);
  d.ParamText[size_t(first + 1)] = Digits(magnitude % 3600 / 60, 2);
  d.ParamText[size_t(first + 2)] = Digits(magnitude % 60, 2);
  if (letters) d.ParamText[size_t(first + 3)] = std::string(1, sec < 0 ? letters[1] : letters[0]);
}
void WriteLatitude(MapDesign& d, int first, int64_t sec) { WriteAngle(d, first, sec, 2, "NS"); }
void WriteLongitude(MapDesign& d, int first, int64_t sec) { WriteAngle(d, first, sec, 3, "EW"); }

}  // namespace

void WriteLatitudeEntries(MapDesign& d, int first, int64_t sec) { WriteLatitude(d, first, sec); }
void WriteLongitudeEntries(MapDesign& d, int first, int64_t sec) { WriteLongitude(d, first, sec); }

namespace {

// A longitude in seconds in (-180, 180] degrees.
int64_t NormalLongitudeSec(int64_t sec) {
  sec %= kFullCircleSec;
  if (sec > kHalfCircleSec) sec -= kFullCircleSec;
  if (sec <= -kHalfCircleSec) sec += kFullCircleSec;
  return sec;
}

int64_t Seconds(double degrees) { return nint(degrees * 3600.0); }

// Whether the design as its entries now stand passes what the dialogs
// check: each written sub-field as typed, the limits as a whole, the
// standard parallels against them, and the set-up. Computes everything the
// dialogs would, in the order they would.
bool Passes(MapDesign& d, std::initializer_list<int> writtenEntries) {
  for (int first : writtenEntries)
    for (int entry = first; entry < first + 4 && entry <= kParamTextCount; ++entry)
      if (!CheckEntry(d, EntryList::Params, entry)) return false;
  if (ConvertLimits(d) != kGridOk) return false;
  if (UsesStandardParallels(d.Projection)) {
    if (ConvertStdParallels(d) != kGridOk) return false;
  } else {
    d.StdNorthLabel.clear();
    d.StdSouthLabel.clear();
  }
  return SetUpProjection(d);
}

// Takes the candidate when it passes; the design stays as it was otherwise.
bool Take(MapDesign& d, MapDesign& candidate, std::initializer_list<int> writtenEntries) {
  if (!Passes(candidate, writtenEntries)) return false;
  d = std::move(candidate);
  return true;
}

bool TurnCentreToSeconds(MapDesign& d, int64_t latSec, int64_t lonSec) {
  if (!IsAzimuthal(d.Projection) || latSec < -kQuarterCircleSec || latSec > kQuarterCircleSec) return false;
  MapDesign candidate = d;
  // Only what moves is written: an entry that keeps its value keeps its
  // text as typed ("000 00 00 W" stays W).
  if (latSec != Seconds(d.CenterLat)) WriteLatitude(candidate, kCentreLatEntry, latSec);
  lonSec = NormalLongitudeSec(lonSec);
  if (lonSec != NormalLongitudeSec(Seconds(d.CenterLon))) WriteLongitude(candidate, kCentreLonEntry, lonSec);
  return Take(d, candidate, {kCentreLatEntry, kCentreLonEntry});
}

// The range (or the distance above the surface) set to `value`, on a copy.
bool ZoomTo(const MapDesign& d, bool distance, int64_t value, MapDesign& candidate) {
  candidate = d;
  if (distance) {
    candidate.ParamText[kDistanceEntry] = Digits(value, 6);
    return Passes(candidate, {kDistanceEntry});
  }
  WriteAngle(candidate, kRangeEntry, value, 3, nullptr);
  return Passes(candidate, {kRangeEntry});
}

}  // namespace

bool TurnCentreTo(MapDesign& d, double lat, double lon) {
  if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
  return TurnCentreToSeconds(d, Seconds(lat), Seconds(std::fmod(lon, 360.0)));
}

bool MoveLimits(MapDesign& d, int64_t eastSec, int64_t northSec) {
  if (IsAzimuthal(d.Projection) || (eastSec == 0 && northSec == 0)) return false;
  const int64_t north = int64_t(d.NorthSec) + northSec, south = int64_t(d.SouthSec) + northSec;
  if (north > kQuarterCircleSec || south < -kQuarterCircleSec) return false;
  MapDesign candidate = d;
  // Only the limits that move are written: the others keep their entries as
  // the user typed them.
  if (eastSec != 0) {
    WriteLongitude(candidate, kWestEntry, NormalLongitudeSec(d.WestSec + eastSec % kFullCircleSec));
    WriteLongitude(candidate, kEastEntry, NormalLongitudeSec(d.EastSec + eastSec % kFullCircleSec));
  }
  if (northSec != 0) {
    WriteLatitude(candidate, kNorthEntry, north);
    WriteLatitude(candidate, kSouthEntry, south);
  }
  return Take(d, candidate, {kNorthEntry, kSouthEntry, kWestEntry, kEastEntry});
}

bool TurnCatalogueCentre(MapDesign& d, double lon, double lat) {
  if (!d.Catalogue.Chosen() || !std::isfinite(lon) || !std::isfinite(lat)) return false;
  MapDesign candidate = d;
  CatalogueChoice& c = candidate.Catalogue;
  // Whole seconds, as the window's fields hold the centre.
  c.CentralMeridian = double(NormalLongitudeSec(Seconds(std::fmod(lon, 360.0)))) / 3600.0;
  c.CentreLatitude = double(std::clamp(Seconds(lat), -kQuarterCircleSec, kQuarterCircleSec)) / 3600.0;
  if (c == d.Catalogue || !SetUpCatalogueChoice(candidate).empty()) return false;
  d = std::move(candidate);
  return true;
}

bool StepDesign(MapDesign& d, int east, int north) {
  const int64_t eastSec = int64_t(east) * d.LonSpacingSec, northSec = int64_t(north) * d.LatSpacingSec;
  if (d.Catalogue.Chosen())
    return TurnCatalogueCentre(d, d.Catalogue.CentralMeridian + double(eastSec) / 3600.0,
                               d.Catalogue.CentreLatitude + double(northSec) / 3600.0);
  if (IsAzimuthal(d.Projection)) {
    if (eastSec == 0 && northSec == 0) return false;
    return TurnCentreToSeconds(d, Seconds(d.CenterLat) + northSec, Seconds(d.CenterLon) + eastSec);
  }
  return MoveLimits(d, eastSec, northSec);
}

bool ZoomDesign(MapDesign& d, int steps) {
  const ProjectionRecord* record = FindProjection(d.Projection);
  // A catalogue projection draws the whole of its world or cap.
  if (d.Catalogue.Chosen() || !record || record->Group != ProjectionGroup::Azimuthal || steps == 0) return false;
  const bool distance = record->HorizonRange;
  const int64_t current = distance ? nint(ReadNumber(d.ParamText[kDistanceEntry])) : int64_t(d.RangeSec);
  const int64_t largest = distance ? kLargestDistanceKm : kHalfCircleSec;
  int64_t target = nint(double(current) * std::pow(kZoomFactor, -steps));
  // A step always changes something, up to the ends.
  if (steps > 0) target = std::min(target, current - 1);
  else target = std::max(target, current + 1);
  target = std::clamp<int64_t>(target, 1, largest);
  if (target == current) return false;
  MapDesign candidate;
  if (ZoomTo(d, distance, target, candidate)) {
    d = std::move(candidate);
    return true;
  }
  // As far towards the target as the projection's checks allow: they refuse
  // a range beyond some size, so what passes lies next to the current one.
  int64_t good = current, bad = target;
  while (good - bad > 1 || bad - good > 1) {
    const int64_t middle = good + (bad - good) / 2;
    if (ZoomTo(d, distance, middle, candidate)) good = middle;
    else bad = middle;
  }
  if (good == current || !ZoomTo(d, distance, good, candidate)) return false;
  d = std::move(candidate);
  return true;
}

}  // namespace klux
