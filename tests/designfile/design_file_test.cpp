// The design file's text: its exact layout, the number items, reading back
// every field, the older layout, and input that is broken in every way.
#include "designfile/design_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "designfile/design_fixtures.h"

namespace klux {
namespace {

using testing::DefaultDesign;
using testing::ExpectSavedFieldsEqual;
using testing::FileLines;
using testing::JoinLines;
using testing::SameBits;
using testing::UnusualDesign;
using testing::WithLine;

// Joins count copies of item with separator between them and none at either end, so Repeated(" 0
// ", 3, ",") gives " 0 , 0 , 0 " and a count of 0 gives an empty string.
std::string Repeated(const std::string& item, int count, const std::string& separator) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? separator : "") + item;
  return s;
}

// ------------------------------------------------------------ number items

TEST(DesignNumberItems, IntegersHaveABlankOrAMinusBeforeAndABlankAfter) {
  // A non-negative item gets a leading blank and a negative one gets its minus sign in that place,
  // so every item has a sign column followed by one trailing blank.
  EXPECT_EQ(DesignIntegerItem(0), " 0 ");
  EXPECT_EQ(DesignIntegerItem(510), " 510 ");
  EXPECT_EQ(DesignIntegerItem(-1), "-1 ");
  // The smallest int is written as -2147483647 - 1 to keep the expression an int, since the
  // literal 2147483648 does not fit one; its item needs eleven characters before the blank.
  EXPECT_EQ(DesignIntegerItem(-2147483647 - 1), "-2147483648 ");
}

// The expected texts show fixed notation from 0.00001 up to 1234567890123456.0 and exponent
// notation with an upper-case E, a sign and at least two digits outside that span (1e16,
// 0.000001). Whole numbers keep a ".0" and a mantissa has at least one decimal.
TEST(DesignNumberItems, DoublesAlwaysCarryAPointAndTheShortestDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, " 0.0 "},
      {-0.0, "-0.0 "},
      {1.0, " 1.0 "},
      {double(0.7f), " 0.699999988079071 "},
      {-2.5, "-2.5 "},
      {6.283185307, " 6.283185307 "},
      {0.1 + 0.2, " 0.30000000000000004 "},
      {0.00001, " 0.00001 "},
      {1e15, " 1000000000000000.0 "},
      {1234567890123456.0, " 1234567890123456.0 "},
      {1e16, " 1.0E+16 "},
      {-1.5e300, "-1.5E+300 "},
      {0.000001, " 1.0E-06 "},
      {4.9406564584124654e-324, " 5.0E-324 "},
      {1.7976931348623157e308, " 1.7976931348623157E+308 "},
  };
  // Streaming c.text makes a failure name the case in the table that broke.
  for (const auto& c : cases) EXPECT_EQ(DesignDoubleItem(c.value), c.text) << c.text;
}

TEST(DesignNumberItems, ValuesNoItemCanHoldBecomeTheNearestThatCan) {
  // Infinities clamp to the largest finite double with their sign, and NaN becomes zero, so the
  // reader never meets "inf" or "nan", which it refuses.
  EXPECT_EQ(DesignDoubleItem(std::numeric_limits<double>::infinity()), " 1.7976931348623157E+308 ");
  EXPECT_EQ(DesignDoubleItem(-std::numeric_limits<double>::infinity()), "-1.7976931348623157E+308 ");
  EXPECT_EQ(DesignDoubleItem(std::numeric_limits<double>::quiet_NaN()), " 0.0 ");
}

// ------------------------------------------------------------ the layout

TEST(DesignFileLayout, DefaultDesignGivesTheseExactLines) {
  // The default design must produce exactly these 486 lines; any change to the writer's layout
  // shows up here line by line.
  const std::string text = WriteDesignText(DefaultDesign());
  // Slot 1's last two feature lines hold 41 and 80 items; slots 2 to 9 repeat the same counts with
  // all zeros.
  const std::string wdbSlot1 =
      "-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ,-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ,-1 , 0 , 0 , "
      "0 ,-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ,-1 ,-1 , 0 ,-1 ,-1 ";
  const std::string dlgSlot1 =
      "-1 , 0 , 0 , 0 ,-1 ,-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ,-1 , 0 , 0 ,-1 , 0 ,-1 , 0 ,-1 , "
      "0 ,-1 ,-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , "
      "0 , 0 , 0 ,-1 ,-1 , 0 ,-1 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ";
  std::vector<std::string> expected = {
      "Configuration file version 1.30",
      "NORMAL MERCATOR",
      " 1 ",
      "",
      "\"OUTSIDE BOUNDARY CONNECTED BY LINES, INTERIOR GRID POINTS SHOWN\"",
      " 1 ",
      " 1.0 ",
      " 0.0  0.0  0.0  0.0  0.0 ",
      " 1 ",
      "C:\\KLUX4.MAP,03, 1  10 , 510 ",
      Repeated(" 0 ", 9, ","),
      wdbSlot1,
      dlgSlot1,
      "",
  };
  for (int slot = 2; slot <= 9; ++slot) {
    expected.insert(expected.end(), {",03, 0  10 , 0 ", Repeated(" 0 ", 9, ","), Repeated(" 0 ", 41, ","),
                                     Repeated(" 0 ", 80, ","), ""});
  }
  expected.insert(expected.end(), {
                                      ",,,,,",
                                      " 1 ",
                                      " 1 ",
                                      "90,00,00,N",
                                      "90,00,00,S",
                                      "030,00,00",
                                      "180,00,00,W",
                                      "180,00,00,E",
                                      "045,00,00",
                                      "40,00,00,N",
                                      "000,00,00,W",
                                      "180,00,00",
                                      "035840",
                                      "00,00,00,N",
                                      "00,00,00,N",
                                      ",",
                                      ",",
                                      " 0.0  0.0  0.0 ",
                                      " 0.0  0.0  0.0  0 ",
                                      " 0.0  0.0  0.0  0 ",
                                      ",",
                                      " 0.0  0.0  0.0 ",
                                      " 0.0  0.0 ",
                                      ",,,",
                                      " 0  0  0 ",
                                      " 0  0  0 ",
                                      " 0  0 ",
                                      " 0.0  0  0.0 ",
                                      " 1.0  0.0  1.0  0.0 ",
                                      " 0.0  0.0  0.0  0.0 ",
                                      "",
                                  });
  for (int t = 1; t <= 100; ++t)
    expected.insert(expected.end(), {"\"\"", " 1  1  1 ", " 0  0  0  0 ", " 0  0  1 "});
  expected.push_back(" 0  0  0  0 ");
  // 9 header lines + 9 slots × 5 + 31 + 100 × 4 + 1 closing line = 486. The assert stops the test
  // if the table above is miscounted, before the comparisons run.
  ASSERT_EQ(expected.size(), 486u);

  // Comparing the whole text first checks the line ends, which the per-line loop below cannot see
  // once FileLines has split them off.
  EXPECT_EQ(text, JoinLines(expected));  // every line ends in CR LF, the last one too
  const std::vector<std::string> lines = FileLines(text);
  ASSERT_EQ(lines.size(), expected.size());
  // Reporting i + 1 gives the 1-based line number of each mismatch.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(DesignFileLayout, FieldsLandOnTheirLines) {
  // lines is 0-based, so lines[k] is file line k + 1; the indices below follow the layout counted
  // in the test above.
  const std::vector<std::string> lines = FileLines(WriteDesignText(UnusualDesign()));
  ASSERT_EQ(lines.size(), 486u);
  EXPECT_EQ(lines[1], "AZIMUTHAL EQUAL-AREA  \xF8\xFB");
  EXPECT_EQ(lines[2], " 31 ");
  EXPECT_EQ(lines[6], " 0.699999988079071 ");
  EXPECT_EQ(lines[7], " 0.30000000000000004 -1.0E+300  5.0E-324 -0.0  1.7976931348623157E+308 ");
  EXPECT_EQ(lines[49], "D:\\MAPS\\F9  \x82T\xE9.DAT,19, 9 -9 ,-32768 ");  // slot 9, line a)
  // The fifth line of a slot holds its output name; in the default it is empty.
  EXPECT_EQ(lines[53], "D:\\OUT\\ASCII 9.TXT ");
  EXPECT_EQ(lines[54], "D:\\DESIGN.CNF,D:\\A B.CGM,D:\\\xC9\xCD\xBB.PCX,,D:\\G1.GRD,D:\\G2.GRD");
  EXPECT_EQ(lines[57], "7,14,21,S");
  EXPECT_EQ(lines[66], "999999");
  EXPECT_EQ(lines[72], "-12.582222222222223 -80.0  1.5  2147483647 ");
  EXPECT_EQ(lines[73], " 20.0  0.0  2.0 -2147483648 ");
  EXPECT_EQ(lines[81], " 3.9999999999999996  324000  6.625647464997646 ");
  // Because only the last 12 characters are stored, a directory in the font path never reaches the
  // file.
  EXPECT_EQ(lines[84], "HELV_EGA.FON");  // the last 12 characters of the font's path
  EXPECT_EQ(lines[85], "\"  Text 1, with commas, blanks and \xF8 \xFB\x01  \"");
  EXPECT_EQ(lines[86], " 2  3  2 ");
  EXPECT_EQ(lines[87], "-1  300  32766 -32767 ");
  EXPECT_EQ(lines[88], " 1  1  2 ");
  EXPECT_EQ(lines[485], " 13  11  11  2 ");
}

// ------------------------------------------------------------ reading back

TEST(DesignFileRoundTrip, DefaultDesignComesBackUnchanged) {
  // read starts from the unusual design, so every saved field must be overwritten for the
  // comparison to pass.
  const MapDesign original = DefaultDesign();
  MapDesign read = UnusualDesign();
  const DesignReadResult r = ReadDesignText(WriteDesignText(original), read);
  ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
  EXPECT_TRUE(r.CurrentLayout);
  ExpectSavedFieldsEqual(read, original);
  EXPECT_EQ(read.FontFileName, "");
  // FontFace is not stored; the reader derives it from the font name.
  EXPECT_EQ(read.FontFace, 1);  // an empty font name recalls Courier
}

TEST(DesignFileRoundTrip, UnusualValuesInEveryFieldComeBackExactly) {
  const MapDesign original = UnusualDesign();
  // read starts from the default, with fields the file does not hold set to values that neither
  // design uses, so the test can show they survive the read.
  MapDesign read = DefaultDesign();
  read.AltitudeKm = 35840;
  read.AsciiOutputKind = 1;
  read.MapScale = 0.5;
  read.FontFace = 1;
  const DesignReadResult r = ReadDesignText(WriteDesignText(original), read);
  ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
  ExpectSavedFieldsEqual(read, original);
  EXPECT_EQ(read.FontFileName, "HELV_EGA.FON");
  EXPECT_EQ(read.FontFace, 2);
  // What the file does not hold stays as it was.
  EXPECT_EQ(read.AltitudeKm, 35840);
  EXPECT_EQ(read.AsciiOutputKind, 1);
  EXPECT_EQ(read.MapScale, 0.5);
  // Writing what was read gives the same text, so write, read and write again is stable.
  EXPECT_EQ(WriteDesignText(read), WriteDesignText(original));
}

// A read sets face 1 for a name ending in COUR_VGA.FON or an empty name, and face 2 for the HELV
// names used here. Any other name keeps the face read already had, and the match is
// case-sensitive.
TEST(DesignFileRoundTrip, FontFaceFollowsTheStoredFontName) {
  const struct {
    const char* fontName;
    int16_t faceBefore, faceAfter;
  } cases[] = {
      {"", 2, 1},
      {"C:\\KLUX\\COUR_VGA.FON", 2, 1},
      {"/usr/lib/klux/HELV_CGA.FON", 1, 2},
      {"X_OTHER.FON", 2, 2},       // neither: unchanged
      {"X_OTHER.FON", 1, 1},
      {"cour_vga.fon", 2, 2},      // the names are compared as written
  };
  for (const auto& c : cases) {
    MapDesign original = DefaultDesign();
    original.FontFileName = c.fontName;
    MapDesign read = DefaultDesign();
    read.FontFace = c.faceBefore;
    ASSERT_TRUE(ReadDesignText(WriteDesignText(original), read).Ok());
    EXPECT_EQ(read.FontFace, c.faceAfter) << c.fontName;
  }
}

// The title is 1 MiB, text 100 is 200000 bytes, text 7 has an embedded NUL because the string is
// built with length 9, and an output name has Ctrl-Z and a tab. All must come back byte for byte.
TEST(DesignFileRoundTrip, HugeTextsAndTextsWithControlCharacters) {
  MapDesign original = DefaultDesign();
  original.ProjectionTitle = std::string(1 << 20, 'M');
  original.Texts[100].Text = std::string(200000, '\xDB');
  original.Texts[7].Text = std::string("zero\0byte", 9);
  original.InputFiles[3].OutputName = "ctrl-z \x1A tab \t end";
  MapDesign read = DefaultDesign();
  ASSERT_TRUE(ReadDesignText(WriteDesignText(original), read).Ok());
  ExpectSavedFieldsEqual(read, original);
}

// Stored codes 3 to 5 are read as 26 and 9 to 11 as 31; every other code in the table is kept as
// written.
TEST(DesignFileRoundTrip, LegacyProjectionCodesReadAsTheirSuccessors) {
  const struct {
    int stored, read;
  } cases[] = {{3, 26}, {4, 26}, {5, 26}, {9, 31}, {10, 31}, {11, 31},
               {1, 1},  {2, 2},  {6, 6},  {8, 8},  {12, 12}, {26, 26}, {31, 31}};
  const std::string text = WriteDesignText(DefaultDesign());
  for (const auto& c : cases) {
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(WithLine(text, 3, " " + std::to_string(c.stored) + " "), read).Ok());
    EXPECT_EQ(read.Projection, c.read) << c.stored;
    EXPECT_EQ(read.ProjectionTitle, "NORMAL MERCATOR");  // the title is the file's
  }
}

// ------------------------------------------------------------ item rules

TEST(DesignFileItems, NumberFormsAndTheirValues) {
  const struct {
    const char* item;
    double value;
  } cases[] = {
      {" 0.75 ", 0.75},    {"7.5D-1", 0.75},   {"7.5d-1", 0.75},  {"75E-2", 0.75},   {"+.75", 0.75},
      {"   .75   ", 0.75}, {"3.", 3.0},        {"-3", -3.0},      {"1e-400", 0.0},   {"2.5E+02 ", 250.0},
      {"00012", 12.0},     {"1D0", 1.0},       {"-0", -0.0},
  };
  const std::string text = WriteDesignText(DefaultDesign());
  for (const auto& c : cases) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(WithLine(text, 7, c.item), read);
    ASSERT_TRUE(r.Ok()) << c.item;
    // SameBits tells -0.0 from 0.0, which EXPECT_EQ would not, so "-0" must keep its sign.
    EXPECT_TRUE(SameBits(read.SizeFactor, c.value)) << c.item << " read " << read.SizeFactor;
  }
}

TEST(DesignFileItems, IntegersRoundHalvesToEvenAndMustFit) {
  const struct {
    const char* item;
    int error;
    int16_t value;
  } cases[] = {
      {" 2.5 ", 0, 2},          {" 3.5 ", 0, 4},         {" 32767 ", 0, 32767},   {"-32768 ", 0, -32768},
      {"-32768.5", 0, -32768},  {" 32767.5", kDesignNumberOverflow, 0},     {" 32768 ", kDesignNumberOverflow, 0},
      {"-32769", kDesignNumberOverflow, 0},           {" 1E5 ", kDesignNumberOverflow, 0},
      {" 1E999 ", kDesignNumberOverflow, 0},
  };
  const std::string text = WriteDesignText(DefaultDesign());
  for (const auto& c : cases) {
    MapDesign read = DefaultDesign();
    // The value 5 is the marker for a failed read: an error must leave the field untouched.
    read.GraticuleType = 5;
    const DesignReadResult r = ReadDesignText(WithLine(text, 6, c.item), read);
    EXPECT_EQ(r.Error, c.error) << c.item;
    EXPECT_EQ(read.GraticuleType, c.error ? 5 : c.value) << c.item;
    if (c.error) {
      // The error reports the line of the bad item, here 6.
      EXPECT_EQ(r.Line, 6) << c.item;
    }
  }
}

TEST(DesignFileItems, WhatIsNoNumberStopsTheReading) {
  // Hex, inf, nan, a digit separator, a quoted number and an exponent split by a blank are all
  // refused, even where a C library parse would accept a prefix of the item.
  const char* cases[] = {"abc", "1.2.3", "1E", "1E+", "-", ".", "+-1", "1-", "0x10", "inf", "nan",
                         "12abc", "\"7\"", "1 E5", "\x01", ",", "1_000"};
  const std::string text = WriteDesignText(DefaultDesign());
  for (const char* item : cases) {
    MapDesign read = DefaultDesign();
    read.SizeFactor = 0.5;
    const DesignReadResult r = ReadDesignText(WithLine(text, 7, item), read);
    EXPECT_FALSE(r.Ok()) << item;
    // A refused read leaves the field at the marker 0.5 set before the read.
    EXPECT_EQ(read.SizeFactor, 0.5) << item;
  }
  // One design is reused for these three reads, which works only because a failed read leaves it
  // unchanged.
  MapDesign read = DefaultDesign();
  EXPECT_EQ(ReadDesignText(WithLine(text, 7, "abc"), read).Error, kDesignNotANumber);
  // An item shaped like a number but too large reports overflow, not "not a number", whichever its
  // sign.
  EXPECT_EQ(ReadDesignText(WithLine(text, 7, "1e400"), read).Error, kDesignNumberOverflow);
  EXPECT_EQ(ReadDesignText(WithLine(text, 7, "-1e400"), read).Error, kDesignNumberOverflow);
}

TEST(DesignFileItems, LineBreaksOnlySeparateItems) {
  const std::string text = WriteDesignText(DefaultDesign());
  MapDesign read = DefaultDesign();
  // Line 8's five numbers spread over three lines, with a comma and extra blanks.
  ASSERT_TRUE(ReadDesignText(WithLine(text, 8, "   1.0\r\n 2.0 \r\n 3.0   4.0 , 5.0"), read).Ok());
  EXPECT_EQ(read.ConeN, 1.0);
  EXPECT_EQ(read.AlbersC, 2.0);
  EXPECT_EQ(read.ConeRho0, 3.0);
  EXPECT_EQ(read.LambertF, 4.0);
  EXPECT_EQ(read.EquidistantG, 5.0);
  // Two parameter lines joined into one.
  std::vector<std::string> lines = FileLines(text);
  lines[57] = "10,20,30,S,11,21,31,N";
  lines.erase(lines.begin() + 58);
  ASSERT_TRUE(ReadDesignText(JoinLines(lines), read).Ok());
  EXPECT_EQ(read.ParamText[4], "S");
  EXPECT_EQ(read.ParamText[5], "11");
  EXPECT_EQ(read.ParamText[8], "N");
}

TEST(DesignFileItems, TextItemRules) {
  const std::string text = WriteDesignText(DefaultDesign());
  const struct {
    int line;
    const char* content;
    // A pointer to member lets one table check both the projection title and the graticule title.
    std::string MapDesign::*field;
    const char* value;
  } cases[] = {
      {2, "   LEADING BLANKS GO", &MapDesign::ProjectionTitle, "LEADING BLANKS GO"},
      {2, "TRAILING BLANKS STAY  ", &MapDesign::ProjectionTitle, "TRAILING BLANKS STAY  "},
      {2, "\"QUOTED, WITH COMMA\"", &MapDesign::ProjectionTitle, "QUOTED, WITH COMMA"},
      {5, "\"TITLE\" and what follows", &MapDesign::GraticuleTitle, "TITLE"},
      {5, "  \"UNCLOSED, TITLE", &MapDesign::GraticuleTitle, "UNCLOSED, TITLE"},
      {5, "UNQUOTED TITLE", &MapDesign::GraticuleTitle, "UNQUOTED TITLE"},
      {5, "\"\"", &MapDesign::GraticuleTitle, ""},
  };
  for (const auto& c : cases) {
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(WithLine(text, c.line, c.content), read).Ok()) << c.content;
    EXPECT_EQ(read.*c.field, c.value) << c.content;
  }
}

TEST(DesignFileItems, LineEndsOfEveryKindAndTrailingJunk) {
  const MapDesign original = UnusualDesign();
  const std::string text = WriteDesignText(original);
  std::string lf, cr;
  // lf drops every CR to give LF-only lines, and cr drops every LF to give CR-only lines.
  for (char c : text) {
    if (c != '\r') lf += c;
    if (c != '\n') cr += c;
  }
  // The four variants are LF only, CR only, junk with Ctrl-Z after the last line, and a text
  // missing its final CR LF; every one must read to the same design.
  for (const std::string& variant : {lf, cr, text + "whatever follows the last line\x1A\r\n",
                                     text.substr(0, text.size() - 2)}) {
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(variant, read).Ok());
    ExpectSavedFieldsEqual(read, original);
  }
}

// ------------------------------------------------------------ older layout

// A design written in the layout without the version line.
std::string OlderLayoutText(const MapDesign& d) {
  // The older layout is built from lines of the current one: no version line, fewer items per
  // slot, and four lines and the last 60 texts left out.
  std::vector<std::string> all = FileLines(WriteDesignText(d));
  std::vector<std::string> lines(all.begin() + 1, all.begin() + 9);  // lines 2..9
  for (int s = 0; s < 9; ++s) {
    const size_t a = size_t(9 + 5 * s);
    lines.push_back(all[a]);
    // Six items with five commas between them take 6 × 4 − 1 = 23 characters when each item is
    // three characters wide, like " 0 ". The slot's feature lines are skipped and only its
    // output-name line, a + 4, is kept.
    lines.push_back(all[a + 1].substr(0, 6 * 4 - 1));  // entries 0 to 5
    lines.push_back(all[a + 4]);
  }
  for (size_t i = 54; i <= 62; ++i) lines.push_back(all[i]);  // lines 55 to 63
  for (size_t i = 67; i <= 77; ++i) lines.push_back(all[i]);  // lines 68 to 78
  for (size_t i = 82; i <= 84 + 4 * 40; ++i) lines.push_back(all[i]);  // 83 to 85, texts 1 to 40
  lines.push_back(all[485]);
  return JoinLines(lines);
}

TEST(DesignFileOlderLayout, ReadsWhatItHoldsAndFillsTheRest) {
  MapDesign saved = UnusualDesign();
  // 0.7 is not exact in single precision, so the value read back is double(0.7f), not 0.7.
  saved.SizeFactor = 0.7;  // kept in single precision by that layout
  saved.North = 80.00013;
  saved.East = -170.5;
  const std::string text = OlderLayoutText(saved);

  MapDesign read = DefaultDesign();
  // These fields are set before the read so the test can check which ones the older layout leaves
  // alone and which ones it resets.
  read.RangeSec = 777;
  read.RangeRadiusSq = 7.5;
  read.PerspectiveP = 2.5;
  read.ParamText[30] = "keep";
  read.InputFiles[2].MwdbFeatures[7] = 42;
  read.InputFiles[2].WdbFeatures[3] = 43;
  read.InputFiles[2].DlgFeatures[80] = 44;
  read.Texts[41].Text = "old";
  read.Texts[100].PicFont = 2;
  const DesignReadResult r = ReadDesignText(text, read);
  ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
  EXPECT_FALSE(r.CurrentLayout);

  EXPECT_EQ(read.ProjectionTitle, saved.ProjectionTitle);
  EXPECT_EQ(read.Projection, 31);
  EXPECT_TRUE(SameBits(read.SizeFactor, double(0.7f)));
  EXPECT_EQ(read.InputFiles[9].Name, saved.InputFiles[9].Name);
  EXPECT_EQ(read.InputFiles[9].OutputName, saved.InputFiles[9].OutputName);
  // Only items 0 to 5 of a slot's nine are in that layout; item 7 and the two feature lines keep
  // the values set before the read.
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(read.InputFiles[4].MwdbFeatures[size_t(i)], saved.InputFiles[4].MwdbFeatures[size_t(i)]);
  EXPECT_EQ(read.InputFiles[2].MwdbFeatures[7], 42);
  EXPECT_EQ(read.InputFiles[2].WdbFeatures[3], 43);
  EXPECT_EQ(read.InputFiles[2].DlgFeatures[80], 44);
  for (int i = 1; i <= 22; ++i) EXPECT_EQ(read.ParamText[size_t(i)], saved.ParamText[size_t(i)]) << i;
  EXPECT_EQ(read.ParamText[30], "keep");
  EXPECT_EQ(read.StdParallelText, saved.StdParallelText);
  EXPECT_EQ(read.EastLabel, saved.EastLabel);
  // Arc-seconds from the degrees, rounded.
  EXPECT_EQ(read.NorthSec, 288000);
  EXPECT_EQ(read.SouthSec, -288000);
  EXPECT_EQ(read.LatSpacingSec, 5400);
  EXPECT_EQ(read.EastRelSec, 72000);
  EXPECT_EQ(read.WestRelSec, 0);
  EXPECT_EQ(read.LonSpacingSec, 7200);
  // East −170.5° × 3600 = −613800 arc-seconds; North 80.00013 × 3600 = 288000.468, which rounds to
  // 288000.
  EXPECT_EQ(read.EastSec, -613800);
  EXPECT_EQ(read.WestSec, 612000);
  // The range fields keep their values.
  EXPECT_EQ(read.RangeSec, 777);
  EXPECT_EQ(read.RangeRadiusSq, 7.5);
  EXPECT_EQ(read.PerspectiveP, 2.5);
  EXPECT_TRUE(SameBits(read.XMin, saved.XMin));
  EXPECT_TRUE(SameBits(read.ScreenYScale, saved.ScreenYScale));
  EXPECT_EQ(read.FontFace, 2);
  EXPECT_EQ(read.Texts[40].Text, saved.Texts[40].Text);
  EXPECT_EQ(read.Texts[40].PicFont, saved.Texts[40].PicFont);
  // Texts 41 to 100 are reset to defaults, not kept: text 41's "old" becomes empty and text 100's
  // PicFont of 2 becomes 1.
  for (int t = 41; t <= 100; ++t) {
    const MapText& m = read.Texts[size_t(t)];
    EXPECT_EQ(m.Text, "") << t;
    EXPECT_EQ(std::vector<int16_t>({m.Size, m.Color, m.Angle, m.Left, m.CenterX, m.Bottom, m.CenterY, m.CharWidth,
                                    m.PixelHeight, m.PicFont}),
              std::vector<int16_t>({1, 1, 1, 0, 0, 0, 0, 0, 0, 1}))
        << t;
  }
  EXPECT_EQ(read.MenuChoices, saved.MenuChoices);
}

TEST(DesignFileOlderLayout, AzimuthalRangeFollowsTheCircleWhenNoneWasSet) {
  // Azimuthal equal-area with the circle of a 90 degree range.
  MapDesign saved = UnusualDesign();
  // A YMax of √2 gives a radius squared of about 2. The expected RangeSec, 324000, is 90° × 3600.
  saved.YMax = std::sqrt(2.0);
  MapDesign read = DefaultDesign();
  // The range is filled only when none was set, so this precondition is checked first.
  ASSERT_EQ(read.RangeRadiusSq, 0.0);
  ASSERT_TRUE(ReadDesignText(OlderLayoutText(saved), read).Ok());
  EXPECT_EQ(read.RangeSec, 324000);
  EXPECT_EQ(read.RangeRadiusSq, saved.YMax * saved.YMax);
  // A projection that is not azimuthal leaves them alone.
  saved.Projection = 1;
  MapDesign mercator = DefaultDesign();
  const int32_t rangeBefore = mercator.RangeSec;
  ASSERT_TRUE(ReadDesignText(OlderLayoutText(saved), mercator).Ok());
  // With projection 1 the range fields keep their values.
  EXPECT_EQ(mercator.RangeSec, rangeBefore);
  EXPECT_EQ(mercator.RangeRadiusSq, 0.0);
}

TEST(DesignFileOlderLayout, AnotherFirstLineMeansTheOlderLayout) {
  const std::string text = WriteDesignText(DefaultDesign());
  MapDesign read = UnusualDesign();
  const MapDesign before = read;
  const DesignReadResult r = ReadDesignText(WithLine(text, 1, "Configuration file version 1.20"), read);
  EXPECT_FALSE(r.CurrentLayout);
  EXPECT_EQ(r.Error, kDesignNotANumber);  // the title stands where the code should
  EXPECT_EQ(r.Line, 2);
  // The failed read must leave every saved field as it was.
  ExpectSavedFieldsEqual(read, before);
}

// ------------------------------------------------------------ broken input

TEST(DesignFileBroken, EveryTruncationFailsAndLeavesTheDesign) {
  const std::string text = WriteDesignText(DefaultDesign());
  const MapDesign before = UnusualDesign();
  const std::string beforeText = WriteDesignText(before);
  // The file ends " 0 \r\n", so cutting three characters leaves the last digit in; every shorter
  // cut must fail.
  const size_t complete = text.size() - 3;  // the last number's digit is in
  MapDesign read = before;
  // One design is reused across all cuts, so the check after the loop shows that no failed read
  // changed it.
  for (size_t length = 0; length < complete; ++length) {
    const DesignReadResult r = ReadDesignText(std::string_view(text).substr(0, length), read);
    ASSERT_FALSE(r.Ok()) << length;
    EXPECT_GE(r.Line, 1);
    // The reported line may be one past the last line, 487, when the input ends where another item
    // was still needed.
    EXPECT_LE(r.Line, 487);
    // A cut at the start of a line runs out of input at an item boundary, which reports
    // kDesignPastEnd.
    if (length == 0 || text[length - 1] == '\n') {
      EXPECT_EQ(r.Error, kDesignPastEnd) << length;
    }
  }
  EXPECT_EQ(WriteDesignText(read), beforeText);
  for (size_t length = complete; length <= text.size(); ++length) {
    MapDesign whole = before;
    // Cuts that only lose the blank, the CR or the LF after the last digit still read.
    ASSERT_TRUE(ReadDesignText(std::string_view(text).substr(0, length), whole).Ok()) << length;
    ExpectSavedFieldsEqual(whole, DefaultDesign());
  }
}

// Items are read without regard to lines, so a missing line can go unseen
// when the items after it happen to fit their fields (a printer line followed
// by parameter texts); nearly always it is refused, and never half read.
TEST(DesignFileBroken, AMissingLineIsRefusedOrReadWhole) {
  const std::string text = WriteDesignText(UnusualDesign());
  const std::vector<std::string> lines = FileLines(text);
  const MapDesign before = DefaultDesign();
  const std::string beforeText = WriteDesignText(before);
  int refused = 0;
  for (size_t missing = 0; missing < lines.size(); ++missing) {
    std::vector<std::string> cut = lines;
    cut.erase(cut.begin() + long(missing));
    MapDesign read = before;
    if (ReadDesignText(JoinLines(cut), read).Ok()) {
      EXPECT_NE(WriteDesignText(read), text) << "without line " << missing + 1;
    } else {
      ++refused;
      EXPECT_EQ(WriteDesignText(read), beforeText) << "without line " << missing + 1;
    }
  }
  EXPECT_GE(refused, 475);
}

TEST(DesignFileBroken, RandomBytesAreRefusedWithoutHarm) {
  // A fixed seed makes every run use the same bytes, so a failure can be reproduced.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 6000);
  const MapDesign before = DefaultDesign();
  const std::string beforeText = WriteDesignText(before);
  for (int round = 0; round < 300; ++round) {
    // Each round makes 0 to 6000 random bytes, including an empty input; each must be refused with
    // the design unchanged.
    std::string junk(size_t(length(random)), '\0');
    for (char& c : junk) c = char(byte(random));
    MapDesign read = before;
    const DesignReadResult r = ReadDesignText(junk, read);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(WriteDesignText(read), beforeText);
  }
}

TEST(DesignFileBroken, DamagedRealFilesAreReadOrRefusedWhole) {
  std::mt19937 random(486);
  const std::string text = WriteDesignText(UnusualDesign());
  // The alphabet holds the characters the reader treats specially; sizeof alphabet − 2 keeps the
  // string's closing NUL from being picked.
  const char alphabet[] = " ,\"\r\n-+.0123456789eEdDx\x1A";
  std::uniform_int_distribution<size_t> where(0, text.size() - 1);
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
  std::uniform_int_distribution<int> count(1, 8);
  const MapDesign before = DefaultDesign();
  const std::string beforeText = WriteDesignText(before);
  for (int round = 0; round < 400; ++round) {
    std::string damaged = text;
    // One to eight random positions are overwritten, and the same position may be hit twice.
    for (int n = count(random); n > 0; --n) damaged[where(random)] = alphabet[pick(random)];
    MapDesign read = before;
    const DesignReadResult r = ReadDesignText(damaged, read);
    // A damaged file may still read; only a failure is checked, for an unchanged design and one of
    // the three known error codes.
    if (!r.Ok()) {
      EXPECT_EQ(WriteDesignText(read), beforeText);
      EXPECT_TRUE(r.Error == kDesignPastEnd || r.Error == kDesignNotANumber || r.Error == kDesignNumberOverflow);
    }
  }
}

TEST(DesignFileBroken, HugeItemsAreReadOrRefusedInOnePass) {
  const std::string text = WriteDesignText(DefaultDesign());
  // Each huge item is two to three million characters long, to check that the reader handles very
  // long items.
  const std::string manyDigits(2000000, '9');
  const struct {
    int line;
    std::string content;
    int error;
  } cases[] = {
      {7, manyDigits, kDesignNumberOverflow},
      {7, "0." + std::string(2000000, '0') + "1", 0},
      {6, manyDigits, kDesignNumberOverflow},
      {7, "1E" + manyDigits, kDesignNumberOverflow},
      {7, "1E-" + manyDigits, 0},
      {7, std::string(2000000, ' ') + "1.0", 0},
      {2, std::string(3000000, ','), kDesignNotANumber},
      {5, "\"" + std::string(3000000, 'x'), 0},
  };
  for (const auto& c : cases) {
    MapDesign read = DefaultDesign();
    EXPECT_EQ(ReadDesignText(WithLine(text, c.line, c.content), read).Error, c.error) << c.line;
  }
}

TEST(DesignFileBroken, EmptyAndNearlyEmptyFiles) {
  // A version line with nothing after it, or an old-layout start with only a title and a code,
  // runs out of input before the design is complete.
  const char* cases[] = {"", "\r\n", "\x1A", "Configuration file version 1.30", "Configuration file version 1.30\r\n",
                         "\"\"\r\n 1 \r\n"};
  for (const char* c : cases) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(c, read);
    EXPECT_FALSE(r.Ok()) << c;
    // The title is checked because it is the first field either layout would set.
    EXPECT_EQ(read.ProjectionTitle, "NORMAL MERCATOR");
  }
}

}  // namespace
}  // namespace klux
