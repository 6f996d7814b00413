// The lines and sub-fields of the parameter dialogs for each kind of map.
#include "graticule/parameter_layout.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

// Collects the Entry numbers of a line's sub-fields in their order, by default only the editable
// ones, so a test can tell fields the user types into from those that are only shown; with
// editableOnly false it lists every field.
std::vector<int> Entries(const DialogLine& line, bool editableOnly = true) {
  std::vector<int> entries;
  for (const SubField& f : line.Fields)
    if (f.Editable || !editableOnly) entries.push_back(f.Entry);
  return entries;
}

TEST(ParameterLayout, LimitsOfMapsWithFourLimits) {
  // Each of these projection codes gets the same six-line limits dialog: rows 7 to 9 and 11 to 13,
  // with row 10 left empty between the latitude and longitude groups, and every prompt padded to
  // 40 characters so the answers start in one column.
  for (int16_t projection : {1, 2, 6, 7, 8, 12, 16}) {
    const ParameterDialogLayout l = LimitsLayout(projection);
    EXPECT_EQ(l.Title, "LATITUDE AND LONGITUDE LIMITS");
    ASSERT_EQ(l.Lines.size(), 6u);
    const int rows[] = {7, 8, 9, 11, 12, 13};
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(l.Lines[i].Row, rows[i]);
      EXPECT_EQ(l.Lines[i].Prompt.size(), 40u) << l.Lines[i].Prompt;
    }
  }
  const ParameterDialogLayout l = LimitsLayout(1);
  // The prompt is right-aligned: 7 blanks plus the 33 characters of the question make 40.
  EXPECT_EQ(l.Lines[0].Prompt, "       Northernmost latitude of the map?");
  // Entry numbers run on through the dialog as degrees, minutes, seconds and hemisphere letter,
  // and spacing lines have no letter; the same numbers index MapDesign::ParamText in the
  // scale-figure tests, where 1 is the northern degrees and 4 its hemisphere.
  EXPECT_EQ(Entries(l.Lines[0]), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Entries(l.Lines[2]), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(Entries(l.Lines[4]), (std::vector<int>{16, 17, 18, 19}));
  EXPECT_EQ(Entries(l.Lines[5]), (std::vector<int>{20, 21, 22}));
  // Latitudes stand one column right of the three-digit degrees.
  EXPECT_EQ(l.Lines[0].Fields[0].Column, 43);
  EXPECT_EQ(l.Lines[0].Fields[0].MaxLength, 2);
  // Three-place longitude degrees from column 42 end at column 44, as the two-place latitude
  // degrees from column 43 do, so the minutes and seconds line up.
  EXPECT_EQ(l.Lines[3].Fields[0].Column, 42);
  EXPECT_EQ(l.Lines[3].Fields[0].MaxLength, 3);
  EXPECT_EQ(l.Lines[3].Fields[3].Column, 52);
  // Filters limit the keys each sub-field takes: a hemisphere letter to its pair, spacing digits
  // to decimal digits.
  EXPECT_EQ(l.Lines[3].Fields[3].Filter, "EW");
  EXPECT_EQ(l.Lines[1].Fields[3].Filter, "NS");
  EXPECT_EQ(l.Lines[2].Fields[1].Filter, "0123456789");
}

TEST(ParameterLayout, AzimuthalLimits) {
  // The azimuthal dialog reuses entry numbers: 23 and 27 start the central latitude and longitude,
  // 9 and 20 the two spacings as in the four-limit dialog, and 31 the range.
  const ParameterDialogLayout l = LimitsLayout(27);
  ASSERT_EQ(l.Lines.size(), 5u);
  const int rows[] = {7, 8, 10, 11, 13};
  const std::vector<int> firsts = {23, 9, 27, 20, 31};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(l.Lines[i].Row, rows[i]);
    EXPECT_EQ(l.Lines[i].Fields[0].Entry, firsts[i]);
  }
  EXPECT_EQ(l.Lines[0].Prompt, "            Central latitude of the map?");
  EXPECT_EQ(l.Lines[4].Prompt, "                Range of map in degrees?");

  // For code 29 the last line asks a distance instead of the range, as one six-place field at
  // entry 34.
  const ParameterDialogLayout vp = LimitsLayout(29);
  ASSERT_EQ(vp.Lines.size(), 5u);
  EXPECT_EQ(vp.Lines[4].Prompt, "   Distance above surface in kilometers?");
  ASSERT_EQ(vp.Lines[4].Fields.size(), 1u);
  EXPECT_EQ(vp.Lines[4].Fields[0].Entry, 34);
  EXPECT_EQ(vp.Lines[4].Fields[0].Column, 42);
  EXPECT_EQ(vp.Lines[4].Fields[0].MaxLength, 6);
}

TEST(ParameterLayout, StandardParallelsWithTheMapsLimitsBeside) {
  // StdParallelsLayout reads the projection and the limit labels from the design; the limits are
  // shown as fixed texts beside the two parallel lines.
  MapDesign d;
  d.Projection = 6;
  d.NorthLabel = "80 00 00 N";
  d.SouthLabel = "10 30 00 S";
  const ParameterDialogLayout l = StdParallelsLayout(d);
  EXPECT_EQ(l.Title, "SELECTION OF STANDARD PARALLELS");
  ASSERT_EQ(l.Lines.size(), 2u);
  EXPECT_EQ(l.Lines[0].Row, 10);
  EXPECT_EQ(l.Lines[1].Row, 11);
  EXPECT_EQ(Entries(l.Lines[1]), (std::vector<int>{5, 6, 7, 8}));
  bool sawSouthMinutes = false;
  // The flag ends true only if the last fixed text at row 13, column 46 is the southern limit's
  // minutes, the second part of its label.
  for (const auto& f : l.FixedTexts)
    if (f.Row == 13 && f.Column == 46) sawSouthMinutes = f.Text == "30";
  EXPECT_TRUE(sawSouthMinutes);

  d.Projection = 2;
  const ParameterDialogLayout e = StdParallelsLayout(d);
  // The equirectangular asks the northern parallel's size only: its letter
  // is shown, not edited.
  EXPECT_EQ(Entries(e.Lines[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Entries(e.Lines[0], false), (std::vector<int>{1, 2, 3, 4}));
  // For code 2 the southern parallel's line has no editable field at all.
  EXPECT_FALSE(e.Lines[1].Editable());
}

TEST(ParameterLayout, LabelParts) {
  // LabelParts splits on blanks into exactly four parts: an empty label gives four empty strings,
  // and a fifth part is dropped.
  EXPECT_EQ(LabelParts("180 00 00 W"), (std::vector<std::string>{"180", "00", "00", "W"}));
  EXPECT_EQ(LabelParts(""), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(LabelParts("1 2 3 4 5"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(ParameterLayout, HelpLinesWithArrows) {
  // The help text is four lines; only the second is compared in full.
  const auto help = ParameterHelpLines();
  ASSERT_EQ(help.size(), 4u);
  EXPECT_EQ(help[1], "field with \x1a and \x1b cursor keys.  Press ENTER to input");
}

}  // namespace
}  // namespace klux
