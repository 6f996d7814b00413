// The lines and sub-fields of the limits and standard parallels dialogs.
#include "graticule/parameter_layout.h"
#include "projection/projection_list.h"

#include <sstream>

namespace klux {
namespace {

// The accepted characters of every numeric sub-field.
const char kDigits[] = "0123456789";

// Builds one sub-field whose length and filter follow from its kind. Degrees take their length
// from the column, so moving latitude degrees off column 43 would give them three digits.
SubField Field(int entry, int column, SubFieldKind kind) {
  SubField f;
  f.Entry = entry;
  f.Column = column;
  f.Kind = kind;
  switch (kind) {
    case SubFieldKind::Degrees:
      // Latitude degrees (column 43) take 2 digits, enough for 90. Longitudes and spacings (column
      // 42) take 3, enough for 180 or 360.
      f.MaxLength = column == 43 ? 2 : 3;  // latitudes stand one column right
      f.Filter = kDigits;
      break;
    case SubFieldKind::MinutesOrSeconds:
      f.MaxLength = 2;
      f.Filter = kDigits;
      break;
    case SubFieldKind::LatitudeLetter:
      f.MaxLength = 1;
      f.Filter = "NS";
      break;
    case SubFieldKind::LongitudeLetter:
      f.MaxLength = 1;
      f.Filter = "EW";
      break;
    case SubFieldKind::Distance:
      f.MaxLength = 6;
      f.Filter = kDigits;
      break;
  }
  return f;
}

// Entries first to first+3 are degrees, minutes, seconds and N/S, at columns 43, 46, 49 and 52.
// This matches a four-entry latitude group in the checks.
DialogLine Latitude(int row, std::string prompt, int first) {
  return {row,
          std::move(prompt),
          {Field(first, 43, SubFieldKind::Degrees), Field(first + 1, 46, SubFieldKind::MinutesOrSeconds),
           Field(first + 2, 49, SubFieldKind::MinutesOrSeconds), Field(first + 3, 52, SubFieldKind::LatitudeLetter)}};
}

// Like Latitude, but the degrees start one column left with three digits, and the letter is E or
// W.
DialogLine Longitude(int row, std::string prompt, int first) {
  return {row,
          std::move(prompt),
          {Field(first, 42, SubFieldKind::Degrees), Field(first + 1, 46, SubFieldKind::MinutesOrSeconds),
           Field(first + 2, 49, SubFieldKind::MinutesOrSeconds), Field(first + 3, 52, SubFieldKind::LongitudeLetter)}};
}

// Three fields with no letter, matching the checks' three-entry groups of spacings and the range.
DialogLine Spacing(int row, std::string prompt, int first) {
  return {row,
          std::move(prompt),
          {Field(first, 42, SubFieldKind::Degrees), Field(first + 1, 46, SubFieldKind::MinutesOrSeconds),
           Field(first + 2, 49, SubFieldKind::MinutesOrSeconds)}};
}

// Both prompts are 40 characters wide. Printed from column 1, they end before the fields at column
// 42.
const char kLatSpacingPrompt[] = " Degrees of latitude between grid marks?";
const char kLonSpacingPrompt[] = "Degrees of longitude between grid marks?";

}  // namespace

// The dialog prints these lines on rows 2 onward, one row per entry.
std::vector<std::string> ParameterHelpLines() {
  return {"The field being edited is highlighted.  Move within a",
          std::string("field with ") + char(26) + " and " + char(27) + " cursor keys.  Press ENTER to input",
          "a field and move to the next field.  TAB between",
          "lines.  Press ENTER on < OK > button to exit window."};
}

// Azimuthal projections ask for a centre, spacings and a range (or a distance). Others ask for
// four limits and two spacings. The entry numbers line up with the checks' groups.
ParameterDialogLayout LimitsLayout(int16_t projection) {
  ParameterDialogLayout l;
  l.Title = "LATITUDE AND LONGITUDE LIMITS";
  l.List = EntryList::Params;
  if (IsAzimuthal(projection)) {
    l.Lines.push_back(CentreLatitudeLine(7, "            Central latitude of the map?"));
    l.Lines.push_back(Spacing(8, kLatSpacingPrompt, 9));
    l.Lines.push_back(CentreLongitudeLine(10, "           Central longitude of the map?"));
    l.Lines.push_back(Spacing(11, kLonSpacingPrompt, 20));
    const ProjectionRecord* record = FindProjection(projection);
    // A record with HorizonRange asks for the distance in entry 34 (six digits, not checked by
    // CheckEntry). Without a record, or without that flag, the range in entries 31-33 is asked
    // for.
    if (record && record->HorizonRange)
      l.Lines.push_back({13, "   Distance above surface in kilometers?", {Field(34, 42, SubFieldKind::Distance)}});
    else
      l.Lines.push_back(Spacing(13, "                Range of map in degrees?", 31));
  } else {
    l.Lines.push_back(Latitude(7, "       Northernmost latitude of the map?", 1));
    l.Lines.push_back(Latitude(8, "       Southernmost latitude of the map?", 5));
    l.Lines.push_back(Spacing(9, kLatSpacingPrompt, 9));
    l.Lines.push_back(Longitude(11, "       Westernmost longitude of the map?", 12));
    l.Lines.push_back(Longitude(12, "       Easternmost longitude of the map?", 16));
    l.Lines.push_back(Spacing(13, kLonSpacingPrompt, 20));
  }
  return l;
}

// The centre's latitude takes ParamText entries 23-26, and its longitude (below) takes 27-30.
DialogLine CentreLatitudeLine(int row, std::string prompt) { return Latitude(row, std::move(prompt), 23); }

DialogLine CentreLongitudeLine(int row, std::string prompt) { return Longitude(row, std::move(prompt), 27); }

// Splits at whitespace, keeps at most the first four words and pads with empty strings to exactly
// four. For example, "80 00 00 N" gives four parts, and an empty label gives four empty parts.
std::vector<std::string> LabelParts(const std::string& label) {
  std::vector<std::string> parts;
  std::istringstream in(label);
  std::string part;
  while (parts.size() < 4 && in >> part) parts.push_back(part);
  parts.resize(4);
  return parts;
}

// The map's northern label sits on row 8 and its southern label on row 13. Between them, rows 10
// and 11 edit StdParallelText 1-4 and 5-8, the same entries StdParallel reads.
ParameterDialogLayout StdParallelsLayout(const MapDesign& d) {
  ParameterDialogLayout l;
  l.Title = "SELECTION OF STANDARD PARALLELS";
  l.List = EntryList::StdParallels;
  // These are the same columns Latitude uses, so the label parts stand under the fields.
  const int columns[4] = {43, 46, 49, 52};
  auto labelRow = [&](int row, const char* prompt, const std::string& label) {
    l.FixedTexts.push_back({1, row, prompt});
    const std::vector<std::string> parts = LabelParts(label);
    for (size_t i = 0; i < 4; ++i) l.FixedTexts.push_back({columns[i], row, parts[i]});
  };
  labelRow(8, "       Northernmost latitude of the map", d.NorthLabel);
  DialogLine north = Latitude(10, "         Northernmost standard parallel?", 1);
  DialogLine south = Latitude(11, "         Southernmost standard parallel?", 5);
  // With all of its fields read-only, the southern line is not editable. The dialog then gives it
  // no items and TAB skips it; its values are only drawn.
  if (MirrorsStandardParallels(d.Projection)) {
    // The equirectangular map is true to scale on both parallels of one
    // latitude: only the northern one's size is asked for. Its letter is
    // always "N" (NorthernMirroredParallel).
    north.Fields.back().Editable = false;
    for (SubField& f : south.Fields) f.Editable = false;
  }
  l.Lines.push_back(north);
  l.Lines.push_back(south);
  labelRow(13, "       Southernmost latitude of the map", d.SouthLabel);
  return l;
}

}  // namespace klux
