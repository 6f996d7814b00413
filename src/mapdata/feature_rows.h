#pragma once
// The three feature lists of codes as records (window, help, rows, what
// Proceed stores) and the translation between their check marks and a
// slot's selection fields. Plain data and functions: the dialog that shows
// a record lives in feature_selection.h.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/map_design.h"

namespace klux {

inline constexpr char kCheckMark = char(251);
inline constexpr std::string_view kProceedLabel = "Proceed";

// A list row's text: the mark (the check mark or a blank), a blank, the
// label.
std::string MarkedRow(bool checked, std::string_view label);
// Whether a row's text starts with the check mark.
bool RowChecked(std::string_view rowText);

inline constexpr int kMwdbRowCount = 11;
inline constexpr int kMwdbProceedRow = 10;

// One row of a list of numbered features: the row switches the feature's
// entry in the slot's selection table.
struct FeatureRow {
  int Row;
  std::string_view Label;
  int Feature;
};
// The rows of such a list for a selection table: each checked when its
// feature's entry is set; Proceed in row 0, the rows not named empty
// (separators). And what Proceed stores: -1 for a checked row, 0 for
// another.
std::vector<std::string> NumberedListRows(std::span<const FeatureRow> table, int rowCount,
                                          std::span<const int16_t> selection);
void StoreNumberedRows(std::span<const FeatureRow> table, const std::vector<std::string>& rows,
                       std::span<int16_t> selection);

// The World Data Bank II list.
using WdbRow = FeatureRow;
std::span<const WdbRow> WdbRowTable();
inline constexpr int kWdbRowCount = 41;

// The DLG list: feature f stands in row f + 1; a feature without a label
// is a separator row.
std::string_view DlgRowLabel(int feature);
inline constexpr int kDlgRowCount = 82;

// Row 0 of the World Data Bank II and DLG lists.
inline constexpr int kListProceedRow = 0;

// The rows as the lists show them for a slot. A Micro World Data Bank II
// row is checked unless its MwdbFeatures entry is 1 (left unchecked at the
// last Proceed), a World Data Bank II or DLG row when its feature's entry is
// set. Separators are empty texts.
std::vector<std::string> MwdbListRows(const InputFileSlot& slot);
std::vector<std::string> WdbListRows(const InputFileSlot& slot);
std::vector<std::string> DlgListRows(const InputFileSlot& slot);

// What Proceed stores from the rows' marks. Rows missing from `rows` count
// as unchecked.
struct MwdbChoice {
  int16_t Mask = 0;
  std::array<int16_t, 9> Features{};  // 1 for a row left unchecked
};
MwdbChoice MwdbChoiceFromRows(const std::vector<std::string>& rows);
void StoreMwdbRows(const std::vector<std::string>& rows, InputFileSlot& slot);
void StoreWdbRows(const std::vector<std::string>& rows, InputFileSlot& slot);
void StoreDlgRows(const std::vector<std::string>& rows, InputFileSlot& slot);

// A feature list of codes, as the input dialog opens it for a file whose
// reader names it (BoundaryReaderRecord::FeatureListOf): the window, its
// help and list box, and the rows of a slot with what Proceed stores of
// them. A new kind of feature codes is one more record, defined beside its
// reader when no other reader shares it.
struct FeatureListHelpLine {
  int Row;
  std::string_view Text;
};
struct FeatureListRecord {
  std::string_view Title;
  int Left, Top, Right, Bottom;  // screen positions before the centring offsets
  int ListCol, ListRow, ListWidth, ListVisible;  // inside the window
  int ProceedRow;
  std::span<const FeatureListHelpLine> Help;
  std::vector<std::string> (*Rows)(const InputFileSlot& slot);
  void (*Store)(const std::vector<std::string>& rows, InputFileSlot& slot);
};
extern const FeatureListRecord kMwdbFeatureList;
extern const FeatureListRecord kWdbFeatureList;
extern const FeatureListRecord kDlgFeatureList;

// The layer list of a multi-layer GIS file: Proceed in row 0, a separator,
// then one row per layer in the file's order, checked unless the slot keeps
// the layer's name among its hidden layers. Names are shown in code page
// 437 ("?" for what it lacks and for control characters), cut to the list's
// width; a layer's detail (its geometry and count), when given, stands at
// the right end of its row.
inline constexpr int kGisLayerFirstRow = 2;
inline constexpr size_t kGisLayerLabelWidth = 32;
std::vector<std::string> GisLayerListRows(const std::vector<std::string>& layerNames, const InputFileSlot& slot,
                                          const std::vector<std::string>& details = {});
// The names of the layers whose rows are left unchecked.
std::vector<std::string> HiddenLayersFromRows(const std::vector<std::string>& layerNames,
                                              const std::vector<std::string>& rows);

}  // namespace klux
