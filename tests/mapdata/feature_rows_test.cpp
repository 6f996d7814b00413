// The rows of the feature lists and what their marks store in a slot.
#include "mapdata/feature_rows.h"

#include <gtest/gtest.h>

#include <set>

#include "mapdata/boundary_readers.h"
#include "mapdata/feature_tables.h"

namespace klux {
namespace {

InputFileSlot WorldMapSlot() {
  MapDesign design;
  SetDefaults(design);
  return design.InputFiles[1];
}

std::set<int> CheckedRows(const std::vector<std::string>& rows) {
  std::set<int> checked;
  for (size_t r = 0; r < rows.size(); ++r)
    if (RowChecked(rows[r])) checked.insert(int(r));
  return checked;
}

TEST(FeatureRows, MarkedRowText) {
  EXPECT_EQ(MarkedRow(true, "Lakes"), "\xFB Lakes");
  EXPECT_EQ(MarkedRow(false, "Lakes"), "  Lakes");
  EXPECT_TRUE(RowChecked("\xFB Lakes"));
  EXPECT_FALSE(RowChecked("  Lakes"));
  EXPECT_FALSE(RowChecked(""));
}

TEST(FeatureRows, WorldMapListShowsEveryClass) {
  const std::vector<std::string> expected = {
      "\xFB Coastlines", "\xFB Islands", "\xFB Lakes", "\xFB Rivers",    "\xFB Countries", "",
      "\xFB U.S.A.",     "\xFB Canada",  "\xFB Australia", "",           "  Proceed"};
  EXPECT_EQ(MwdbListRows(WorldMapSlot()), expected);
}

TEST(FeatureRows, WorldDataBankListOfTheWorldMapSlot) {
  const std::vector<std::string> rows = WdbListRows(WorldMapSlot());
  ASSERT_EQ(rows.size(), size_t(kWdbRowCount));
  EXPECT_EQ(rows[0], "  Proceed");
  for (int r : {1, 10, 23, 35}) EXPECT_EQ(rows[size_t(r)], "") << r;
  EXPECT_EQ(rows[2], "\xFB International Boundaries");
  EXPECT_EQ(rows[7], "  Continental Shelf, Persian Gulf");
  EXPECT_EQ(rows[28], "\xFB Rivers, double lined");
  EXPECT_EQ(rows[40], "\xFB Scotland and Wales");
  EXPECT_EQ(CheckedRows(rows), (std::set<int>{2, 11, 24, 28, 36, 37, 39, 40}));
}

TEST(FeatureRows, DlgListOfTheWorldMapSlot) {
  const std::vector<std::string> rows = DlgListRows(WorldMapSlot());
  ASSERT_EQ(rows.size(), size_t(kDlgRowCount));
  EXPECT_EQ(rows[0], "  Proceed");
  EXPECT_EQ(rows[1], "");
  for (int f : {25, 38, 50, 56, 67, 71, 75, 79}) EXPECT_EQ(rows[size_t(f + 1)], "") << f;
  EXPECT_EQ(rows[2], "\xFB River, double line, shoreline");
  EXPECT_EQ(rows[4], "  River, perennial,        <30 km");
  EXPECT_EQ(rows[65], "  City boundary,     >1.0 million");
  EXPECT_EQ(rows[81], "  Alaska pipeline");
  std::set<int> defaults;
  for (int f : {1, 5, 6, 19, 22, 24, 26, 28, 29, 57, 58, 60}) defaults.insert(f + 1);
  EXPECT_EQ(CheckedRows(rows), defaults);
}

TEST(FeatureRows, ListsFitTheirBoxes) {
  for (const auto& rows : {WdbListRows(WorldMapSlot()), DlgListRows(WorldMapSlot())})
    for (const std::string& row : rows) EXPECT_LE(row.size(), 34u) << row;
  for (const std::string& row : MwdbListRows(WorldMapSlot())) EXPECT_LE(row.size(), 13u) << row;
}

// The lists and the readers must agree on which features exist.
TEST(FeatureRows, DlgRowsAreTheFeaturesOfTheCodeTable) {
  std::set<int> coded;
  for (const DlgCodeRun& run : DlgCodeTable()) coded.insert(run.Feature);
  for (int f = 0; f <= kDlgFeatureCount + 1; ++f) EXPECT_EQ(!DlgRowLabel(f).empty(), coded.count(f) == 1) << f;
}

TEST(FeatureRows, WdbRowsFollowThePkdGroups) {
  std::set<int> features;
  int lastRow = 1;
  for (const WdbRow& r : WdbRowTable()) {
    EXPECT_GT(r.Row, lastRow);
    lastRow = r.Row;
    features.insert(r.Feature);
  }
  EXPECT_EQ(features.size(), 36u);
  for (int f : {0, 13, 19, 20, 32, 35}) EXPECT_EQ(features.count(f), 0u) << f;
  EXPECT_EQ(*features.rbegin(), kWdbFeatureCount);
  // "Rivers, double lined" is code 5 of a river file.
  const WdbRow& doubleLined = WdbRowTable()[24];
  EXPECT_EQ(doubleLined.Row, 28);
  EXPECT_EQ(doubleLined.Label, "Rivers, double lined");
  EXPECT_EQ(doubleLined.Feature, PkdFeatureNumber('R', 5));
}

std::vector<std::string> MwdbRowsWithout(std::initializer_list<int> uncheckedRows) {
  InputFileSlot slot;
  slot.MwdbMask = 510;
  std::vector<std::string> rows = MwdbListRows(slot);
  for (int r : uncheckedRows) rows[size_t(r)][0] = ' ';
  return rows;
}

TEST(FeatureRows, MwdbMaskFromTheMarks) {
  struct Case {
    std::vector<std::string> rows;
    int16_t mask;
    std::array<int16_t, 9> features;
  } const cases[] = {
      {MwdbRowsWithout({}), 510, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {MwdbRowsWithout({3, 4}), 510 - 4 - 128, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {MwdbRowsWithout({0, 1, 2, 3, 4, 6, 7, 8}), 0, {1, 1, 1, 1, 1, 0, 1, 1, 1}},
      {MwdbRowsWithout({0, 8}), 510 - 2 - 256, {1, 0, 0, 0, 0, 0, 0, 0, 1}},
      // Rows the list did not hand back count as unchecked.
      {{}, 0, {1, 1, 1, 1, 1, 0, 1, 1, 1}},
      {{"\xFB Coastlines"}, 2, {0, 1, 1, 1, 1, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const MwdbChoice choice = MwdbChoiceFromRows(c.rows);
    EXPECT_EQ(choice.Mask, c.mask);
    EXPECT_EQ(choice.Features, c.features);
  }
}

TEST(FeatureRows, StoredMarksShowAgain) {
  InputFileSlot slot = WorldMapSlot();
  std::vector<std::string> mwdb = MwdbListRows(slot), wdb = WdbListRows(slot), dlg = DlgListRows(slot);
  for (int r : {1, 7}) mwdb[size_t(r)][0] = ' ';
  for (int r : {2, 3, 40}) wdb[size_t(r)][0] = RowChecked(wdb[size_t(r)]) ? ' ' : kCheckMark;
  for (int r : {2, 3, 81}) dlg[size_t(r)][0] = RowChecked(dlg[size_t(r)]) ? ' ' : kCheckMark;
  StoreMwdbRows(mwdb, slot);
  StoreWdbRows(wdb, slot);
  StoreDlgRows(dlg, slot);
  EXPECT_EQ(slot.MwdbMask, 510 - 32 - 8);
  EXPECT_EQ(slot.MwdbFeatures, (std::array<int16_t, 9>{0, 1, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(slot.WdbFeatures[1], 0);
  EXPECT_EQ(slot.WdbFeatures[2], -1);
  EXPECT_EQ(slot.WdbFeatures[41], 0);
  EXPECT_EQ(slot.DlgFeatures[1], 0);
  EXPECT_EQ(slot.DlgFeatures[2], -1);
  EXPECT_EQ(slot.DlgFeatures[80], -1);
  EXPECT_EQ(MwdbListRows(slot), mwdb);
  EXPECT_EQ(WdbListRows(slot), wdb);
  EXPECT_EQ(DlgListRows(slot), dlg);
}

// Every list a reader opens for one of its extensions, whatever list it is:
// its rows fit its list box, and each row's mark, turned, is stored and
// shown again, so a new list's rows and store agree.
TEST(FeatureRows, EveryReadersListKeepsEveryMark) {
  std::set<const FeatureListRecord*> lists;
  for (const BoundaryReaderRecord* reader : BoundaryReaders())
    if (reader->FeatureListOf)
      for (std::string_view ext : reader->Extensions)
        if (!ext.empty())
          if (const FeatureListRecord* list = reader->FeatureListOf("A." + std::string(ext))) lists.insert(list);
  EXPECT_GE(lists.size(), 3u);  // the Micro World Data Bank II, World Data Bank II and DLG lists at least
  for (const FeatureListRecord* list : lists) {
    ASSERT_TRUE(list->Rows && list->Store) << list->Title;
    InputFileSlot slot = WorldMapSlot();
    std::vector<std::string> rows = list->Rows(slot);
    ASSERT_GT(rows.size(), size_t(list->ProceedRow)) << list->Title;
    EXPECT_FALSE(RowChecked(rows[size_t(list->ProceedRow)])) << list->Title;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_LE(rows[r].size(), size_t(list->ListWidth)) << list->Title << " row " << r;
      if (!rows[r].empty() && int(r) != list->ProceedRow) rows[r][0] = RowChecked(rows[r]) ? ' ' : kCheckMark;
    }
    list->Store(rows, slot);
    EXPECT_EQ(list->Rows(slot), rows) << list->Title;
  }
}

// Entries without a row can only come from a design file; storing the
// marks leaves them as they are.
TEST(FeatureRows, EntriesWithoutARowAreKept) {
  InputFileSlot slot;
  for (int f : {0, 13, 19, 20, 32, 35}) slot.WdbFeatures[size_t(f)] = -1;
  for (int f : {0, 25, 38, 50, 56, 67, 71, 75, 79}) slot.DlgFeatures[size_t(f)] = -1;
  slot.MwdbFeatures[5] = 1;
  StoreWdbRows(WdbListRows(InputFileSlot{}), slot);
  StoreDlgRows(DlgListRows(InputFileSlot{}), slot);
  StoreMwdbRows(MwdbListRows(InputFileSlot{}), slot);
  for (int f : {0, 13, 19, 20, 32, 35}) EXPECT_EQ(slot.WdbFeatures[size_t(f)], -1) << f;
  for (int f : {0, 25, 38, 50, 56, 67, 71, 75, 79}) EXPECT_EQ(slot.DlgFeatures[size_t(f)], -1) << f;
  EXPECT_EQ(slot.MwdbFeatures[5], 1);
  EXPECT_EQ(slot.WdbFeatures[1], 0);
  EXPECT_EQ(slot.DlgFeatures[1], 0);
}

// The marks come from MwdbFeatures, not from the mask: a newly named file
// (mask 0, nothing drawn until Proceed) shows every row checked, and a
// design file whose two fields disagree shows the rows it left unchecked.
TEST(FeatureRows, MwdbMarksShowTheLastConfirmedRows) {
  InputFileSlot fresh;
  EXPECT_EQ(CheckedRows(MwdbListRows(fresh)), (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8}));
  InputFileSlot recalled;
  recalled.MwdbMask = 2 + 256;
  recalled.MwdbFeatures = {0, 1, 1, 1, 1, 0, 1, 1, 1};
  EXPECT_EQ(CheckedRows(MwdbListRows(recalled)), (std::set<int>{0}));
  recalled.MwdbFeatures = {};
  EXPECT_EQ(CheckedRows(MwdbListRows(recalled)), (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8}));
}

// The layer list of a GIS file: Proceed, a separator, one row per layer
// checked unless hidden; Proceed stores the unchecked names, and names of
// layers the file no longer has are dropped.
TEST(FeatureRows, GisLayerRowsAndHiddenLayers) {
  const std::vector<std::string> layers = {"roads", "towns", std::string("tab\there", 8),
                                           "a layer name much longer than the list is wide", ""};
  InputFileSlot slot;
  slot.HiddenLayers = {"towns", "gone"};
  const std::vector<std::string> rows = GisLayerListRows(layers, slot);
  EXPECT_EQ(rows, (std::vector<std::string>{MarkedRow(false, "Proceed"), "", MarkedRow(true, "roads"),
                                            MarkedRow(false, "towns"), MarkedRow(true, "tab?here"),
                                            MarkedRow(true, "a layer name much longer than th"),
                                            MarkedRow(true, "?")}));
  EXPECT_EQ(HiddenLayersFromRows(layers, rows), (std::vector<std::string>{"towns"}));
  std::vector<std::string> toggled = rows;
  toggled[2] = MarkedRow(false, "roads");
  toggled[3] = MarkedRow(true, "towns");
  toggled[6] = MarkedRow(false, "?");
  EXPECT_EQ(HiddenLayersFromRows(layers, toggled), (std::vector<std::string>{"roads", ""}));
}

// Names in UTF-8 are shown in the code page, and each layer's detail stands
// at the right end of its row; the marks still go by the names.
TEST(FeatureRows, GisLayerRowsInTheCodePageWithTheirDetails) {
  const std::vector<std::string> layers = {"Stra\xC3\x9F" "en, Wege", "\xE6\x97\xA5\xE6\x9C\xAC roads",
                                           "a layer name much longer than the list is wide"};
  InputFileSlot slot;
  slot.HiddenLayers = {"Stra\xC3\x9F" "en, Wege"};
  const std::vector<std::string> plain = GisLayerListRows(layers, slot);
  EXPECT_EQ(plain[2], MarkedRow(false, "Stra\xE1" "en, Wege"));
  EXPECT_EQ(plain[3], MarkedRow(true, "?? roads"));
  const std::vector<std::string> rows = GisLayerListRows(layers, slot, {"line 12", "", "multipolygon 177"});
  EXPECT_EQ(rows[2], MarkedRow(false, "Stra\xE1" "en, Wege            line 12"));
  EXPECT_EQ(rows[3], MarkedRow(true, "?? roads"));
  EXPECT_EQ(rows[4], MarkedRow(true, "a layer name mu multipolygon 177"));
  EXPECT_EQ(HiddenLayersFromRows(layers, rows), (std::vector<std::string>{"Stra\xC3\x9F" "en, Wege"}));
}

}  // namespace
}  // namespace klux
