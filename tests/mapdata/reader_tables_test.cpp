// The DLG code table, the World Data Bank II feature numbers, the choice of
// reader by extension and the number reading of the text formats.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "mapdata/basic_numbers.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/gis_file_reader.h"
#include "mapdata/feature_tables.h"
#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "model/leading_number.h"
#include "model/map_design.h"

namespace klux {
namespace {

// Every run pairs attributes and code bytes one to one: equal widths let FirstAttribute+k match
// FirstByte+k. Its feature lies in 1..kDlgFeatureCount and is never a separator. No attribute or
// byte may sit in two runs.
TEST(DlgCodeTable, RunsPairAttributesWithBytesAndNeverOverlap) {
  // Feature numbers no run may carry; the count check below expects every other number from 1 to
  // kDlgFeatureCount to appear.
  const std::set<int> separators = {25, 38, 50, 56, 67, 71, 75, 79};
  std::set<int> attributes, bytes, features;
  for (const DlgCodeRun& run : DlgCodeTable()) {
    // Width check: a run of attributes 3001..3004 would need bytes 2..5, both three steps wide.
    EXPECT_EQ(run.LastAttribute - run.FirstAttribute, run.LastByte - run.FirstByte) << run.Feature;
    EXPECT_GE(run.Feature, 1);
    EXPECT_LE(run.Feature, kDlgFeatureCount);
    EXPECT_EQ(separators.count(run.Feature), 0u) << run.Feature;
    // insert().second is false on a value already seen, so any overlap between runs fails here and
    // names the code.
    for (int a = run.FirstAttribute; a <= run.LastAttribute; ++a) EXPECT_TRUE(attributes.insert(a).second) << a;
    for (int b = run.FirstByte; b <= run.LastByte; ++b) EXPECT_TRUE(bytes.insert(b).second) << b;
    features.insert(run.Feature);
  }
  // Several runs may share a feature, so this counts distinct features, not runs.
  EXPECT_EQ(features.size(), size_t(kDlgFeatureCount) - separators.size());
  // 2..226 holds 225 values; taking away 4 + 1 + 2 gaps leaves 218.
  EXPECT_EQ(bytes.size(), 218u);  // 2..226 less 126..129, 156 and 224..225
}

// Each pair must give the same feature whether looked up by attribute or by code byte. Several
// codes share a feature: bytes 167, 172 and 205 all give 68.
TEST(DlgCodeTable, CodesFindTheirFeature) {
  struct Case {
    int attribute, byte, feature;
  } cases[] = {
      {3001, 2, 1},    {3004, 5, 3},    {3035, 32, 11},  {3043, 40, 11},  {4000, 76, 26},
      {5001, 122, 39}, {5002, 123, 41}, {5009, 130, 40}, {5013, 132, 42}, {5014, 133, 43},
      {5019, 138, 42}, {5020, 139, 43}, {6000, 157, 57}, {6001, 158, 58}, {6021, 167, 68},
      {6025, 171, 69}, {6026, 172, 68}, {6064, 205, 68}, {6065, 206, 69}, {6066, 207, 72},
      {6081, 212, 76}, {6094, 221, 70}, {6097, 223, 78}, {7020, 226, 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DlgFeatureOfAttribute(c.attribute), c.feature) << c.attribute;
    EXPECT_EQ(DlgFeatureOfCodeByte(c.byte), c.feature) << c.byte;
  }
  // Attributes in the gaps between runs, past the table or negative return 0, the value for no
  // feature.
  for (int attribute : {0, 3000, 3031, 3049, 4015, 6003, 6046, 7021, -3001})
    EXPECT_EQ(DlgFeatureOfAttribute(attribute), 0) << attribute;
  // Bytes in the gaps counted above, below 2, above 226, negative or beyond a byte's range all
  // return 0.
  for (int byte : {0, 1, 126, 129, 156, 224, 225, 227, 255, -1, 300})
    EXPECT_EQ(DlgFeatureOfCodeByte(byte), 0) << byte;
}

// The letter is read upper-cased from the name after any folder or drive. A third character of B
// or a dot, letters found only in the folder, or an empty name give 0.
TEST(WdbFeatures, PkdNameLetterComesFromTheThirdCharacterOfTheName) {
  struct Case {
    const char* name;
    char letter;
  } cases[] = {
      {"C:\\WDB\\NACOAST.PKD", 'C'}, {"C:\\WDB\\EURIVER.PKD", 'R'}, {"eupol.pkd", 'P'},
      {"C:\\WDB\\NABDY.PKD", 0}, {"C:\\ABC\\XY.PKD", 0},        {"A:XYR.PKD", 'R'},
      {"C:\\CRP\\AB", 0},             {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PkdNameLetter(c.name), c.letter) << c.name;
}

// In these cases each letter shifts the code by a fixed amount. C adds 8 (1→9, 15→23), P adds 36
// (5→41) and R adds 23 (5→28).
TEST(WdbFeatures, PkdCodesFollowTheirGroupInTheList) {
  EXPECT_EQ(PkdFeatureNumber('R', 5), 28);  // "Rivers, double lined"
  // The offset applies even where the number names no row.
  EXPECT_EQ(PkdFeatureNumber('C', 5), 13);  // no row in the list
  EXPECT_EQ(PkdFeatureNumber('C', 1), 9);
  EXPECT_EQ(PkdFeatureNumber('C', 15), 23);
  EXPECT_EQ(PkdFeatureNumber('P', 1), 37);
  EXPECT_EQ(PkdFeatureNumber('P', 5), 41);
  // Without a letter the code is the feature number itself.
  EXPECT_EQ(PkdFeatureNumber(0, 8), 8);
}

// A feature counts only if its index lies inside the table, is not 0 and has a nonzero entry; both
// -1 and 1 count as set.
TEST(WdbFeatures, SelectionNeedsASetEntryWithinTheTable) {
  std::array<int16_t, 42> table{};
  table[0] = -1;  // feature 0 is never drawn, whatever its entry says
  table[13] = -1;
  table[41] = 1;
  EXPECT_FALSE(FeatureSelected(table, 0));
  EXPECT_TRUE(FeatureSelected(table, 13));
  EXPECT_TRUE(FeatureSelected(table, 41));
  // A zero entry is unselected. So are 42, one past this 42-entry table, and -1, before it;
  // neither is looked up out of range.
  EXPECT_FALSE(FeatureSelected(table, 12));
  EXPECT_FALSE(FeatureSelected(table, 42));
  EXPECT_FALSE(FeatureSelected(table, -1));
}

// SelectedPackedCodes turns the slot's feature tables into one flag per code byte, and the name
// decides how a code maps to a feature. For PKD, the name letter shifts the code (R: code 1 → 24).
// For PKV the code is the feature. For GRV the code is a DLG code byte.
TEST(WdbFeatures, PackedCodeSelectionFromTheDefaultSlot) {
  MapDesign d;
  SetDefaults(d);
  const InputFileSlot& slot = d.InputFiles[1];
  const PackedCodeSelection rivers = SelectedPackedCodes(PackedKind::Pkd, "C:\\EURIVER.PKD", slot.WdbFeatures, slot.DlgFeatures);
  EXPECT_TRUE(rivers[1]);   // 24 "Rivers"
  EXPECT_FALSE(rivers[2]);  // 25
  EXPECT_TRUE(rivers[5]);   // 28 "Rivers, double lined"
  // R's offset takes code 19 to feature 42.
  EXPECT_FALSE(rivers[19]); // 42 lies beyond the list
  const PackedCodeSelection coast = SelectedPackedCodes(PackedKind::Pkd, "C:\\EUCOAST.PKD", slot.WdbFeatures, slot.DlgFeatures);
  EXPECT_TRUE(coast[1]);
  EXPECT_FALSE(coast[5]);  // 13, unset
  const PackedCodeSelection plain = SelectedPackedCodes(PackedKind::Pkv, "C:\\EUCOAST.PKV", slot.WdbFeatures, slot.DlgFeatures);
  EXPECT_TRUE(plain[1]);
  EXPECT_TRUE(plain[9]);
  EXPECT_FALSE(plain[2]);
  EXPECT_FALSE(plain[0]);
  // With no offset, codes from 42 up fall past the list and stay false.
  for (int code = 42; code < 256; ++code) EXPECT_FALSE(plain[size_t(code)]) << code;
  const PackedCodeSelection dlg = SelectedPackedCodes(PackedKind::Grv, "C:\\X.GRV", slot.WdbFeatures, slot.DlgFeatures);
  // GRV codes go through the DLG byte table: byte 158 maps to feature 58, as in DlgCodeTable
  // above.
  EXPECT_TRUE(dlg[158]);   // 58 "National boundary, land"
  EXPECT_FALSE(dlg[159]);  // 59
  // Bytes 0 and 156 map to no feature, so they can never be chosen.
  EXPECT_FALSE(dlg[0]);
  EXPECT_FALSE(dlg[156]);
  // A default-constructed slot is expected to select nothing, so every flag stays false.
  InputFileSlot empty;
  const PackedCodeSelection none = SelectedPackedCodes(PackedKind::Grv, "C:\\X.GRV", empty.WdbFeatures, empty.DlgFeatures);
  for (bool b : none) EXPECT_FALSE(b);
}

// The reader depends only on the extension, in any case. Names without a known one, even names too
// short to have one, go to the pen-point text reader.
TEST(ReaderChoice, ByTheLastThreeCharacters) {
  struct Case {
    const char* name;
    const BoundaryReaderRecord* reader;
    bool text;
  } cases[] = {
      {"C:\\KLUX4.MAP", &kClassCodedReader, false},   {"X.PNT", &kClassCodedReader, false},
      {"X.PKD", &kPackedSegmentReader, false},         {"x.pkv", &kPackedSegmentReader, false},
      {"X.GRV", &kPackedSegmentReader, false},         {"X.DAT", &kFixedRecordReader, true},
      {"X.GRF", &kFixedRecordReader, true},            {"X.BIN", &kBinPointReader, false},
      {"X.MPS", &kMpsPointReader, false},              {"X.MP1", &kMp1PointReader, true},
      {"X.PRN", &kPenPointTextReader, true},           {"X.TXT", &kPenPointTextReader, true},
      {"NOEXT", &kPenPointTextReader, true},           {"AB", &kPenPointTextReader, true},
  };
  for (const Case& c : cases) {
    // Addresses are compared: ReaderFor must return one of the shared reader records, not a copy.
    EXPECT_EQ(&ReaderFor(c.name), c.reader) << c.name;
    // Text files must exist; the byte files that are missing give no points.
    EXPECT_EQ(ReaderFor(c.name).Missing == MissingFile::Error, c.text) << c.name;
  }
}

// Checks that the registry stays consistent: no extension is claimed twice, and only the last
// record acts as the catch-all.
TEST(ReaderChoice, EveryNameHasOneReaderAndEveryRecordItsReadFunction) {
  std::set<std::string> claimed;
  const auto readers = BoundaryReaders();
  ASSERT_FALSE(readers.empty());
  for (const BoundaryReaderRecord* r : readers) {
    // A record with an empty first extension and no library extensions takes every name left
    // unclaimed.
    const bool takesTheRest = r->Extensions[0].empty() && !r->LibraryExtensions;
    // Only the last record takes the names no other takes.
    EXPECT_EQ(takesTheRest, r == readers.back()) << r->Name;
    for (std::string_view e : r->Extensions) {
      if (e.empty()) continue;
      // Each claimed extension must lead back to its own record through ReaderFor, so no earlier
      // record can shadow it.
      EXPECT_TRUE(claimed.insert(std::string(e)).second) << e << " taken twice";
      EXPECT_EQ(&ReaderFor("C:\\X." + std::string(e)), r) << e;
    }
    // Adding the two pointer tests as bools counts the read functions set; exactly one must be
    // present, and Input must name that one.
    const int functions = (r->ReadStream != nullptr) + (r->ReadPath != nullptr);
    EXPECT_EQ(functions, 1) << r->Name;
    switch (r->Input) {
      case ReaderInput::Stream: EXPECT_NE(r->ReadStream, nullptr) << r->Name; break;
      case ReaderInput::Path: EXPECT_NE(r->ReadPath, nullptr) << r->Name; break;
    }
  }
}

TEST(ReaderChoice, GisFilesGoToGdalByTheirPath) {
  // Three-letter forms are covered, such as JSO, GEO after a short DOS name, and lower-case gpk,
  // alongside the full SHP, KML and GML.
  for (const char* name : {"X.SHP", "C:\\ROUTE~1.GEO", "X.JSO", "x.gpk", "X.KML", "X.GML"}) {
    EXPECT_EQ(&ReaderFor(name), &kGisReader) << name;
    EXPECT_EQ(ReaderFor(name).Input, ReaderInput::Path) << name;
    EXPECT_EQ(ReaderFor(name).Missing, MissingFile::Error) << name;
  }
  // Shapefile companions, projection files and KMZ are not taken by the GIS reader, so they fall
  // through to the text reader.
  for (const char* name : {"X.SHX", "X.PRJ", "X.KMZ", "X.TXT"}) EXPECT_EQ(&ReaderFor(name), &kPenPointTextReader) << name;
  // GPX, FlatGeobuf and a lone DBF go to GDAL where its drivers name them
  // (the browser's build has no GDAL, and only the first six).
  const std::vector<std::string>& gdal = GisFileExtensions();
  // The expected reader is worked out from GisFileExtensions at run time, so one test holds with
  // or without these drivers.
  for (const char* ext : {"GPX", "FGB", "DBF"}) {
    const bool named = std::find(gdal.begin(), gdal.end(), ext) != gdal.end();
    EXPECT_EQ(&ReaderFor(std::string("X.") + ext), named ? &kGisReader : &kPenPointTextReader) << ext;
  }
  // The program's own extensions stay its own though a GDAL driver names
  // them (WAsP's .map).
  EXPECT_EQ(&ReaderFor("X.MAP"), &kClassCodedReader);
}

// LeadingNumber skips leading blanks and tabs and reads the longest number prefix; no number gives
// 0. Examples: "9E+" reads 9 because the exponent has no digits, "1D1" reads 10 with D as the
// exponent, "0x10" stops at x, and "inf" and "nan" are not numbers.
TEST(TextNumbers, ReadAsFarAsTheNumberGoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"38", 38},     {"  7", 7},      {"", 0},        {"   ", 0},     {"3-", 3},       {"-0.5", -0.5},
      {"+2", 2},      {"1.5E2", 150},  {"1D1", 10},    {"9E", 9},     {"9E+", 9},      {"abc", 0},
      {".5", 0.5},    {"-.", 0},       {"\t4", 4},     {"12 3", 12},  {"0x10", 0},     {"inf", 0},
      {"nan", 0},     {"N", 0},        {"2.5.1", 2.5}, {"-7e-1", -0.7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
  // An overflowing exponent gives an infinity of the number's sign.
  EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
  EXPECT_LT(LeadingNumber("-1e999"), 0);
}

// Degrees are multiplied by 3600 and rounded half to even: 38.9 gives 140040 and -0.1 gives -360.
// Values out of int32 range saturate, and NaN goes to the lowest value.
TEST(TextNumbers, DegreesBecomeRoundedArcSeconds) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(DegreesToArcSeconds(38.9), 140040);
  EXPECT_EQ(DegreesToArcSeconds(-0.1), -360);
  EXPECT_EQ(RoundArcSeconds(2.5), 2);  // halves to even
  EXPECT_EQ(RoundArcSeconds(3.5), 4);
  EXPECT_EQ(RoundArcSeconds(-2.5), -2);
  EXPECT_EQ(DegreesToArcSeconds(1e20), kMax);
  EXPECT_EQ(DegreesToArcSeconds(-1e20), kMin);
  EXPECT_EQ(DegreesToArcSeconds(std::numeric_limits<double>::infinity()), kMax);
  // NaN saturating to kMin is what the MPS reader below relies on for a NaN latitude.
  EXPECT_EQ(DegreesToArcSeconds(std::nan("")), kMin);
}

// The fixed-record and packed-segment readers each tell their kinds apart
// by the name's extension, whatever its case and folder; a name of the
// other reader is none of theirs.
TEST(ReaderKinds, ByExtension) {
  const struct {
    const char* name;
    std::optional<FixedRecordKind> fixed;
    std::optional<PackedKind> packed;
  } cases[] = {
      {"C:\\X.DAT", FixedRecordKind::Dat, std::nullopt},
      {"x.grf", FixedRecordKind::Grf, std::nullopt},
      {"A.GRF", FixedRecordKind::Grf, std::nullopt},
      {"X.GRV", std::nullopt, PackedKind::Grv},
      {"C:\\W\\NACOAST.PKD", std::nullopt, PackedKind::Pkd},
      {"a.pkv", std::nullopt, PackedKind::Pkv},
      {"PK", std::nullopt, std::nullopt},
  };
  // Each kind function answers only for its own extensions. "PK" is too short to carry one, so
  // both return nullopt.
  for (const auto& c : cases) {
    EXPECT_EQ(FixedRecordKindOf(c.name), c.fixed) << c.name;
    EXPECT_EQ(PackedKindOf(c.name), c.packed) << c.name;
  }
}

}  // namespace
}  // namespace klux
