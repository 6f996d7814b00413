// The three feature lists of codes: their row tables, windows and help, and the translation of marks
// to slot fields.
#include "mapdata/feature_rows.h"

#include <algorithm>

#include "mapdata/feature_tables.h"
#include "platform/cp437.h"

namespace klux {
namespace {

// One feature row of the Micro World Data Bank II list: the class it
// switches and that class's bit in MwdbMask.
struct MwdbRow {
  // The list row this entry occupies; MWDB rows 5 and 9 are named by no entry, so they stay empty
  // and show as separators.
  int Row;
  std::string_view Label;
  // Not read by any code here; the rows are keyed by Row and Bit.
  int FeatureClass;
  // The eight bits are distinct powers of two, so subtracting one bit removes exactly that class
  // from the mask.
  int16_t Bit;
};
constexpr MwdbRow kMwdbRows[] = {
    {0, "Coastlines", 1, 2}, {1, "Islands", 5, 32},  {2, "Lakes", 6, 64},      {3, "Rivers", 7, 128},
    {4, "Countries", 2, 4},  {6, "U.S.A.", 4, 16},   {7, "Canada", 3, 8},      {8, "Australia", 8, 256},
};

// Row, label, feature number. Rows 10, 23 and 35 separate the groups.
constexpr WdbRow kWdbRows[] = {
    {2, "International Boundaries", 1},
    {3, "Indefinite or in dispute", 2},
    {4, "Separation line, land", 3},
    {5, "Separation line, sea", 4},
    {6, "Separation line, islands", 5},
    {7, "Continental Shelf, Persian Gulf", 6},
    {8, "Demilitarized zone, Israel", 7},
    {9, "No defined boundary", 8},
    {11, "Coastlines, Islands, Lakes", 9},
    {12, "Islands and lakes, large", 10},
    {13, "Islands and lakes, medium", 11},
    {14, "Islands and lakes, small", 12},
    {15, "Intermittent lakes, large", 14},
    {16, "Intermittent lakes, small", 15},
    {17, "Reefs", 16},
    {18, "Salt pans, large", 17},
    {19, "Salt pans, small", 18},
    {20, "Ice shelves, large", 21},
    {21, "Ice shelves, small", 22},
    {22, "Glaciers", 23},
    {24, "Rivers", 24},
    {25, "Rivers, large", 25},
    {26, "Rivers, medium", 26},
    {27, "Rivers, small", 27},
    {28, "Rivers, double lined", 28},
    {29, "Intermittent rivers, large", 29},
    {30, "Intermittent rivers, medium", 30},
    {31, "Intermittent rivers, small", 31},
    {32, "Canals", 33},
    {33, "Canals, small", 34},
    {34, "Canals, irrigation", 36},
    {36, "U.S. States", 37},
    {37, "Canadian Provinces", 38},
    {38, "Boundaries in Great Lakes", 39},
    {39, "Australian States", 40},
    {40, "Scotland and Wales", 41},
};

// Unlike the WDB table, a DLG entry carries no row: feature f is always shown in row f + 1,
// leaving row 0 for Proceed and row 1 as a separator.
struct DlgLabel {
  int Feature;
  std::string_view Label;
};

// Feature numbers 25, 38, 50, 56, 67, 71, 75 and 79 have no label: their
// rows separate the groups.
constexpr DlgLabel kDlgLabels[] = {
    {1, "River, double line, shoreline"},
    {2, "River, double line, centerline"},
    {3, "River, perennial,        <30 km"},
    {4, "River, perennial,       <100 km"},
    {5, "River, perennial,       <350 km"},
    {6, "River, perennial,      >=350 km"},
    {7, "River, intermittent,     <30 km"},
    {8, "River, intermittent,    <100 km"},
    {9, "River, intermittent,    <350 km"},
    {10, "River, intermittent,   >=350 km"},
    {11, "River in lake, perenn.   <30 km"},
    {12, "River in lake, perenn.   <80 km"},
    {13, "River in lake, perenn.  >=80 km"},
    {14, "River in lake, interm.   <30 km"},
    {15, "River in lake, interm.  >=30 km"},
    {16, "Braided stream"},
    {17, "Canal, navigable,        <20 km"},
    {18, "Canal, navigable,        <80 km"},
    {19, "Canal, navigable,       >=80 km"},
    {20, "Canal, other,            <20 km"},
    {21, "Canal, other,            <80 km"},
    {22, "Canal, other,           >=80 km"},
    {23, "Ditch"},
    {24, "Intercoastal waterway"},
    {26, "U.S. coastline and Great Lakes"},
    {27, "Lake, island, perennial  <30 km"},
    {28, "Lake, island, perennial  <80 km"},
    {29, "Lake, island, perennial >=80 km"},
    {30, "Lake, intermittent       <30 km"},
    {31, "Lake, intermittent       <80 km"},
    {32, "Lake, intermittent      >=80 km"},
    {33, "Marsh, swamp,            <50 km"},
    {34, "Marsh, swamp,           >=50 km"},
    {35, "Dry lake, alkali flat"},
    {36, "Glacier,                 <50 km"},
    {37, "Glacier,                >=50 km"},
    {39, "Interstate highway"},
    {40, "Interstate, proposed"},
    {41, "Divided highway, limited access"},
    {42, "Other hwy, limited access"},
    {43, "Other hwy, non-limited access"},
    {44, "Other hwy <10 km from major hwy"},
    {45, "State secondary, all weather"},
    {46, "Light duty, all weather"},
    {47, "Unimproved, fair or dry weather"},
    {48, "Highway, tunnel"},
    {49, "Auto, ferry"},
    {51, "Railroad, main line"},
    {52, "Railroad, branch line"},
    {53, "Railroad, other"},
    {54, "Railroad, tunnel"},
    {55, "Railroad, ferry"},
    {57, "International treaty line"},
    {58, "National boundary, land"},
    {59, "National boundary, water"},
    {60, "State boundary, land"},
    {61, "State boundary, water"},
    {62, "County, large city, land"},
    {63, "County, large city, water"},
    {64, "City boundary,     >1.0 million"},
    {65, "City boundary,     >0.5 million"},
    {66, "City boundary,            small"},
    {68, "National park            <20 km"},
    {69, "National park           >=20 km"},
    {70, "National park closure line"},
    {72, "Indian reservation       <20 km"},
    {73, "Indian reservation      >=20 km"},
    {74, "Indian reservation closure line"},
    {76, "Military reservation    <405 ha"},
    {77, "Military reservation   >=405 ha"},
    {78, "Mil. reservation closure line"},
    {80, "Alaska pipeline"},
};

// The sum of the eight MWDB bits: 2+32+64+128+4+16+8+256 = 510, the mask when every row is
// checked.
constexpr int16_t kAllClasses = 510;

// A row index outside `rows` yields an empty text, which RowChecked reads as unchecked, so short
// or missing rows never index out of range.
std::string RowText(const std::vector<std::string>& rows, int row) {
  return row >= 0 && size_t(row) < rows.size() ? rows[size_t(row)] : std::string();
}

// Feature rows carry the mark; the Proceed row a blank where the mark would be.
std::vector<std::string> ListWithProceed(int count, int proceedRow) {
  // Every row starts empty, which the dialog treats as a separator, until the caller fills in the
  // feature rows.
  std::vector<std::string> rows(static_cast<size_t>(count));
  rows[size_t(proceedRow)] = MarkedRow(false, kProceedLabel);
  return rows;
}

}  // namespace

// For example, checked with "Lakes" gives the check mark, a blank, then "Lakes"; unchecked puts a
// blank in place of the mark so labels stay aligned.
std::string MarkedRow(bool checked, std::string_view label) {
  std::string text(1, checked ? kCheckMark : ' ');
  text += ' ';
  text += label;
  return text;
}

// Only the first character is tested, so a label that itself contains the mark does not make its
// row checked.
bool RowChecked(std::string_view rowText) { return !rowText.empty() && rowText[0] == kCheckMark; }

std::span<const WdbRow> WdbRowTable() { return kWdbRows; }

// Linear search over the label table; a separator feature such as 25, or any number not in the
// table, gives an empty view.
std::string_view DlgRowLabel(int feature) {
  const auto* found = std::find_if(std::begin(kDlgLabels), std::end(kDlgLabels),
                                   [feature](const DlgLabel& l) { return l.Feature == feature; });
  return found == std::end(kDlgLabels) ? std::string_view() : found->Label;
}

// Rows 0-8 are filled from the table, rows 5 and 9 stay separators, and row 10 is Proceed.
std::vector<std::string> MwdbListRows(const InputFileSlot& slot) {
  std::vector<std::string> rows = ListWithProceed(kMwdbRowCount, kMwdbProceedRow);
  // The marks are the ones last confirmed, kept apart from the mask: a file
  // newly named in a slot shows every class checked although its mask, and
  // so what is drawn, stays 0 until Proceed.
  for (const MwdbRow& r : kMwdbRows) rows[size_t(r.Row)] = MarkedRow(slot.MwdbFeatures[size_t(r.Row)] != 1, r.Label);
  return rows;
}

// Every Row in `table` must be below `rowCount`, since rows are written by index without a check.
std::vector<std::string> NumberedListRows(std::span<const FeatureRow> table, int rowCount,
                                          std::span<const int16_t> selection) {
  std::vector<std::string> rows = ListWithProceed(rowCount, kListProceedRow);
  for (const FeatureRow& r : table)
    rows[size_t(r.Row)] = MarkedRow(FeatureSelected(selection, r.Feature), r.Label);
  return rows;
}

// Features outside `selection` are skipped, and entries of `selection` that no row names are left
// as they were.
void StoreNumberedRows(std::span<const FeatureRow> table, const std::vector<std::string>& rows,
                       std::span<int16_t> selection) {
  for (const FeatureRow& r : table)
    if (r.Feature >= 0 && size_t(r.Feature) < selection.size())
      selection[size_t(r.Feature)] = RowChecked(RowText(rows, r.Row)) ? -1 : 0;
}

std::vector<std::string> WdbListRows(const InputFileSlot& slot) {
  return NumberedListRows(kWdbRows, kWdbRowCount, slot.WdbFeatures);
}

// The largest labelled feature, 80, lands in row 81, the last of the 82 rows.
std::vector<std::string> DlgListRows(const InputFileSlot& slot) {
  std::vector<std::string> rows = ListWithProceed(kDlgRowCount, kListProceedRow);
  for (const DlgLabel& l : kDlgLabels)
    rows[size_t(l.Feature + 1)] = MarkedRow(slot.DlgFeatures[size_t(l.Feature)] != 0, l.Label);
  return rows;
}

// Starts from all classes and takes away each unchecked row's bit; for example, unchecking only
// Rivers gives 510 - 128 = 382 with Features[3] = 1.
MwdbChoice MwdbChoiceFromRows(const std::vector<std::string>& rows) {
  MwdbChoice choice;
  choice.Mask = kAllClasses;
  for (const MwdbRow& r : kMwdbRows) {
    const bool checked = RowChecked(RowText(rows, r.Row));
    // Entries for unlisted rows such as 5 keep their zero default.
    choice.Features[size_t(r.Row)] = checked ? 0 : 1;
    if (!checked) choice.Mask = int16_t(choice.Mask - r.Bit);
  }
  return choice;
}

// Only the eight listed rows of MwdbFeatures are overwritten; other entries keep their old values.
void StoreMwdbRows(const std::vector<std::string>& rows, InputFileSlot& slot) {
  const MwdbChoice choice = MwdbChoiceFromRows(rows);
  slot.MwdbMask = choice.Mask;
  for (const MwdbRow& r : kMwdbRows) slot.MwdbFeatures[size_t(r.Row)] = choice.Features[size_t(r.Row)];
}

void StoreWdbRows(const std::vector<std::string>& rows, InputFileSlot& slot) {
  StoreNumberedRows(kWdbRows, rows, slot.WdbFeatures);
}

// Mirrors DlgListRows: the mark of row f + 1 decides feature f, stored as -1 when checked and 0
// otherwise.
void StoreDlgRows(const std::vector<std::string>& rows, InputFileSlot& slot) {
  for (const DlgLabel& l : kDlgLabels)
    slot.DlgFeatures[size_t(l.Feature)] = RowChecked(RowText(rows, l.Feature + 1)) ? -1 : 0;
}

std::vector<std::string> GisLayerListRows(const std::vector<std::string>& layerNames, const InputFileSlot& slot,
                                          const std::vector<std::string>& details) {
  // Row 0 is Proceed, row 1 stays empty as the separator, and layer i goes in row 2 + i.
  std::vector<std::string> rows = ListWithProceed(kGisLayerFirstRow + int(layerNames.size()), kListProceedRow);
  for (size_t i = 0; i < layerNames.size(); ++i) {
    // The detail takes at most half the 32-column label, 16 characters.
    const std::string detail = i < details.size() ? details[i].substr(0, kGisLayerLabelWidth / 2) : std::string();
    // One column is kept for the blank before the detail; a detail of 11 characters leaves a name
    // width of 32 - 11 - 1 = 20.
    const size_t nameWidth = detail.empty() ? kGisLayerLabelWidth : kGisLayerLabelWidth - detail.size() - 1;
    // GDAL gives names in UTF-8; the list shows them in the code page.
    std::string label = Utf8ToCp437(layerNames[i]).substr(0, nameWidth);
    // Control characters would disturb the list's text, so each is shown as '?'.
    for (char& c : label)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    if (label.empty()) label = "?";  // an empty text would make a separator
    if (!detail.empty()) {
      // Padding the name to its width puts the detail flush against the right end, making the row
      // exactly 32 columns.
      label.resize(nameWidth, ' ');
      label += " " + detail;
    }
    // The lookup uses the layer's name as GDAL gives it, not the converted and cut label, so two
    // layers whose labels look alike are still told apart.
    const bool hidden =
        std::find(slot.HiddenLayers.begin(), slot.HiddenLayers.end(), layerNames[i]) != slot.HiddenLayers.end();
    rows[size_t(kGisLayerFirstRow) + i] = MarkedRow(!hidden, label);
  }
  return rows;
}

// The result follows the file's layer order; a layer whose row is missing from `rows` counts as
// unchecked and so becomes hidden.
std::vector<std::string> HiddenLayersFromRows(const std::vector<std::string>& layerNames,
                                              const std::vector<std::string>& rows) {
  std::vector<std::string> hidden;
  for (size_t i = 0; i < layerNames.size(); ++i)
    if (!RowChecked(RowText(rows, kGisLayerFirstRow + int(i)))) hidden.push_back(layerNames[i]);
  return hidden;
}

namespace {

// Rows 4 and 10 are left out so the help reads as separate paragraphs.
constexpr FeatureListHelpLine kMwdbHelp[] = {
    {1, "Various geographical features from Micro"},
    {2, "World Data Bank II files may be plotted."},
    {3, "The defaults plot all features."},
    {5, "Move through the list box with the up (\x18)"},
    {6, "and down (\x19) cursor keys.  Toggle features"},
    {7, "on/off with the SPACE BAR or ENTER key."},
    {8, "Features marked by a check (\xFB) will be"},
    {9, "plotted."},
    {11, "Pressing ENTER when Proceed is highlighted"},
    {12, "will select the checkmarked features."},
};

// The help of the World Data Bank II and DLG lists.
constexpr FeatureListHelpLine kCodedListHelp[] = {
    {1, "Move through list box with"},   {2, "up and down cursor keys."},
    {3, "Toggle features on and off"},   {4, "with the SPACE BAR or"},
    {5, "ENTER key."},                   {7, "Features marked by a check"},
    {8, "(\xFB) will be plotted."},      {10, "Press ENTER when Proceed"},
    {11, "is highlighted to select"},    {12, "the checked features."},
};

}  // namespace

// The MWDB list sits at column 45 with 11 visible rows, enough to show all 11 rows of its list
// beside help lines of up to 44 characters.
const FeatureListRecord kMwdbFeatureList{"SELECT MICRO WORLD DATA BANK II FEATURES",
                                         6, 5, 68, 19, 45, 1, 13, 11, kMwdbProceedRow, kMwdbHelp,
                                         MwdbListRows, StoreMwdbRows};
// The coded lists start at column 28, past their help lines of at most 26 characters, and show 12
// of their rows at a time.
const FeatureListRecord kWdbFeatureList{"SELECT WORLD DATA BANK II FEATURES",
                                        6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow, kCodedListHelp,
                                        WdbListRows, StoreWdbRows};
// Same window, list box and help as the WDB list; only the title and the row functions differ.
const FeatureListRecord kDlgFeatureList{"SELECT USGS DIGITAL LINE GRAPH FEATURES",
                                        6, 5, 71, 19, 28, 1, 34, 12, kListProceedRow, kCodedListHelp,
                                        DlgListRows, StoreDlgRows};

}  // namespace klux
