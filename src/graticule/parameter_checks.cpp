// The sub-field checks and the conversion of the standard parallels with their codes.
#include "graticule/parameter_checks.h"

#include <cmath>

#include "graticule/convert_limits.h"
#include "projection/format_angle.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// The sub-fields of one angle: its first entry, how many sub-fields it has,
// its largest number of degrees and its hemisphere letters (none for
// spacings and the range).
struct AngleGroup {
  // First is the entry of the group's degrees; its minutes, seconds and hemisphere letter (when
  // Count is 4) follow at First+1 to First+3.
  int First;
  int Count;
  double MaxDegrees;
  const char* Letters;
};

// Covers ParamText entries 1 to 33 in order: the northern and southern latitudes, the latitude
// spacing, the western and eastern longitudes, the longitude spacing, the centre latitude and
// longitude, and the range. Entry 34 lies in no group, so it always passes.
constexpr AngleGroup kParamGroups[] = {
    {1, 4, 90, "NS"},   {5, 4, 90, "NS"},  {9, 3, 180, nullptr},  {12, 4, 180, "EW"}, {16, 4, 180, "EW"},
    {20, 3, 360, nullptr}, {23, 4, 90, "NS"}, {27, 4, 180, "EW"}, {31, 3, 360, nullptr},
};
// Entries 1-4 and 5-8 of StdParallelText are checked as latitudes, like ParamText 1-8.
constexpr AngleGroup kStdGroups[] = {{1, 4, 90, "NS"}, {5, 4, 90, "NS"}};

// Finds the group holding `number` and checks by its place in the group: 0 is degrees, 1 and 2 are
// minutes and seconds, and 3 is the letter. For example, entry 14 is in {12, 4} at place 2, so it
// is a seconds field.
template <size_t N>
bool CheckInGroups(const AngleGroup (&groups)[N], const std::string* texts, int number) {
  for (const AngleGroup& g : groups) {
    if (number < g.First || number >= g.First + g.Count) continue;
    const int position = number - g.First;
    const std::string& text = texts[number];
    // Degrees get only an upper bound here.
    if (position == 0) return ReadNumber(text) <= g.MaxDegrees;
    if (position == 3) {
      // A letter must be exactly one character. Three-field groups never reach place 3, so a null
      // Letters fails only as a guard.
      return text.size() == 1 && g.Letters && (text[0] == g.Letters[0] || text[0] == g.Letters[1]);
    }
    const double value = ReadNumber(text);
    if (value > 59) return false;
    // Minutes and seconds are read against the group's current degrees. So with "90" in entry 1,
    // "01" in entry 2 fails, while "89" allows "59". Leave rechecks every field because degrees
    // may change after their minutes.
    return !(ReadNumber(texts[g.First]) == g.MaxDegrees && value != 0);
  }
  // Numbers outside every group are accepted unchecked.
  return true;  // the distance above the surface, or no entry of a list
}

// Degrees plus minutes/60 plus seconds/3600, negated for "S". For example, "45", "30", "00", "S"
// gives -45.5.
double StdParallel(const MapDesign& d, int first) {
  const auto& t = d.StdParallelText;
  double v = ReadNumber(t[size_t(first)]) + ReadNumber(t[size_t(first + 1)]) / 60.0 +
             ReadNumber(t[size_t(first + 2)]) / 3600.0;
  return t[size_t(first + 3)] == "S" ? -v : v;
}

}  // namespace

bool CheckEntry(const MapDesign& d, EntryList list, int number) {
  if (list == EntryList::StdParallels) {
    if (number < 1 || number > kStdParallelTextCount) return true;
    return CheckInGroups(kStdGroups, d.StdParallelText.data(), number);
  }
  if (number < 1 || number > kParamTextCount) return true;
  return CheckInGroups(kParamGroups, d.ParamText.data(), number);
}

std::string ConvertStdParallels(MapDesign& d) {
  const bool mirrored = MirrorsStandardParallels(d.Projection);
  d.StdNorth = StdParallel(d, 1);
  d.StdSouth = StdParallel(d, 5);
  // The southern parallel becomes the mirror of the northern one. Entries 5-7 are copied from 1-3
  // so the read-only fields show it; entry 8 is left as it is.
  if (mirrored) {
    d.StdSouth = -d.StdNorth;
    for (int i = 1; i <= 3; ++i) d.StdParallelText[size_t(i + 4)] = d.StdParallelText[size_t(i)];
  }
  d.StdNorthLabel = FormatAngle(d.StdNorth, "STD PARALLELS");
  d.StdSouthLabel = FormatAngle(d.StdSouth, "STD PARALLELS");

  // The checks run in order and return the first failure. Parallels of equal size, such as 30N and
  // 30S, fail unless mirrored.
  if (!mirrored && std::fabs(d.StdSouth) == std::fabs(d.StdNorth)) return "NORTH SOUTH CANNOT BE EQUAL";
  if (d.StdNorth < d.StdSouth) return "NORTH STD SOUTH OF SOUTH";
  // Only unmirrored parallels are held within the map's North and South limits.
  if (!mirrored && d.StdNorth > d.North) return "NORTH STD SOUTH OF NORTH";
  if (!mirrored && d.StdSouth < d.South) return "SOUTH STD NORTH OF SOUTH";
  // A parallel on either pole fails only when the projection's record gives a message for it.
  const bool touchesPole = d.StdSouth == -90.0 || d.StdNorth == 90.0;
  const ProjectionRecord* record = FindProjection(d.Projection);
  if (touchesPole && record && !record->StdParallelAtPoleError.empty())
    return std::string(record->StdParallelAtPoleError);
  return std::string(kGridOk);
}

// Defaults are proposed when the last accepted projection had no standard parallels, or when it
// and `projection` differ in mirroring.
bool NeedsDefaultStandardParallels(int16_t lastAccepted, int16_t projection) {
  if (!UsesStandardParallels(lastAccepted)) return true;
  return MirrorsStandardParallels(lastAccepted) != MirrorsStandardParallels(projection);
}

}  // namespace klux
