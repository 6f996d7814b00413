/*
 * Builds the designs that the design file tests save and read, compares every saved field exactly,
 * and cuts file texts into CR LF lines and joins them again. A typical round trip writes
 * UnusualDesign, reads the text into DefaultDesign and checks the result with
 * ExpectSavedFieldsEqual. FileLines, JoinLines and WithLine let a test change or reorder single
 * lines of a written text to make older or damaged files.
 */
#pragma once
// Designs and file texts shared by the design file tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "model/map_design.h"

namespace klux::testing {

// Tests read into this design, so a field the reader fails to set shows up as a default value and
// not as the value that was saved.
inline MapDesign DefaultDesign() {
  MapDesign d;
  SetDefaults(d);
  return d;
}

// Every saved field away from its default: extreme numbers, texts with
// blanks and code page 437 characters, all nine slots and all 100 texts.
inline MapDesign UnusualDesign() {
  MapDesign d;
  SetDefaults(d, "D:\\MAPS", 4);
  d.ProjectionTitle = "AZIMUTHAL EQUAL-AREA  \xF8\xFB";
  d.Projection = 31;
  d.GraticuleTitle = "ALL GRID POINTS, CONNECTED BY LINES \x18\x19\x1A\x1B";
  d.GraticuleType = 3;
  // A float widened to double is not 0.7. It has low bits that a writer keeping too few digits
  // would lose.
  d.SizeFactor = double(0.7f);
  // This sum is 0.30000000000000004, not 0.3, so the value survives only if every significant
  // digit is written.
  d.ConeN = 0.1 + 0.2;
  d.AlbersC = -1.0e300;
  d.ConeRho0 = 4.9406564584124654e-324;  // the smallest double
  // Negative zero equals 0.0 under ==. Only SameBits can tell whether its sign came back.
  d.LambertF = -0.0;
  d.EquidistantG = 1.7976931348623157e308;
  d.InputFileCount = 9;
  for (int s = 1; s <= kInputSlotCount; ++s) {
    InputFileSlot& f = d.InputFiles[size_t(s)];
    f.Name = "D:\\MAPS\\F" + std::to_string(s) + "  \x82T\xE9.DAT";
    f.SymbolSize = std::to_string(10 + s);
    f.SymbolType = int16_t(s);
    f.Color = int16_t(-s);
    // Slot 9 gets the int16_t minimum and the other slots get values near the maximum, for example
    // 32766 for slot 1.
    f.MwdbMask = int16_t(s == 9 ? -32768 : 32767 - s);
    for (size_t i = 0; i < f.MwdbFeatures.size(); ++i) f.MwdbFeatures[i] = int16_t(i % 2 ? 1 : -s);
    // Index 0 is skipped and keeps its default. For slot 1, i=1 gives (1+1)%3=2, so -1, and i=2
    // gives 3%3=0, so 0.
    for (size_t i = 1; i < f.WdbFeatures.size(); ++i) f.WdbFeatures[i] = int16_t((i + size_t(s)) % 3 ? -1 : 0);
    for (size_t i = 1; i < f.DlgFeatures.size(); ++i) f.DlgFeatures[i] = int16_t((i * size_t(s)) % 5 ? 0 : -1);
    f.OutputName = "D:\\OUT\\ASCII " + std::to_string(s) + ".TXT ";  // a trailing blank stays
  }
  d.ConfigFileName = "D:\\DESIGN.CNF";
  d.CgmFileName = "D:\\A B.CGM";
  d.PcxFileName = "D:\\\xC9\xCD\xBB.PCX";
  d.PicFileName = "";
  d.GridFileName = "D:\\G1.GRD";
  d.GridFileName2 = "D:\\G2.GRD";
  d.PrinterType = 4;
  d.PrinterPort = 3;
  // The texts run through 0..99. For example, i=15 gives "5" and i=100 gives "0".
  for (int i = 1; i <= kParamTextCount; ++i) d.ParamText[size_t(i)] = std::to_string(i * 7 % 100);
  d.ParamText[4] = "S";
  d.ParamText[34] = "999999";
  for (int i = 1; i <= kStdParallelTextCount; ++i) d.StdParallelText[size_t(i)] = std::to_string(60 - i);
  d.NorthLabel = "12 34 56 S";
  d.SouthLabel = "80 00 00 S";
  d.WestLabel = "170 00 00 E";
  d.EastLabel = "170 00 00 W";
  d.LatSpacingLabel = "001 30 00";
  d.LonSpacingLabel = "002 00 00";
  d.CenterLatLabel = "45 00 00 N\xF8";
  d.CenterLonLabel = "010 00 00 E";
  d.StdNorthLabel = "33 20 00 N";
  d.StdSouthLabel = "05 00 00 S";
  d.StdNorth = 33.333333333333336;
  d.StdSouth = -5.0;
  d.StdCos = 0.83527;
  d.North = -12.582222222222223;
  d.South = -80.0;
  d.LatSpacing = 1.5;
  d.LatIntervals = 2147483647;
  d.EastRel = 20.0;
  d.WestRel = 0.0;
  d.LonSpacing = 2.0;
  // This is the int32 minimum. It is spelled as a difference because the literal 2147483648 would
  // not be an int.
  d.LonIntervals = -2147483647 - 1;
  d.CenterLat = 45.0;
  d.CenterLon = 10.000000000000002;
  d.CentralMeridianRel = 10.0;
  d.East = -170.0;
  d.West = 170.0;
  // This is -(12*3600+34*60+56) seconds and matches NorthLabel. North equals -45296/3600.
  d.NorthSec = -45296;
  d.SouthSec = -288000;
  // 5400 seconds is 1°30', which matches LatSpacing 1.5 and LatSpacingLabel.
  d.LatSpacingSec = 5400;
  d.EastRelSec = 72000;
  d.WestRelSec = 0;
  d.LonSpacingSec = 7200;
  // -170*3600 seconds matches East = -170.0 and the label "170 00 00 W".
  d.EastSec = -612000;
  d.WestSec = 612000;
  d.RangeRadiusSq = 3.9999999999999996;
  d.RangeSec = 324000;
  d.PerspectiveP = 6.625647464997646;
  d.XMax = 1.23456789012345678e-7;
  d.XMin = -9.87654321e+21;
  d.YMax = 123456789012345.6;
  d.YMin = -0.00001;
  d.ScreenX0 = 319.5;
  d.ScreenXScale = 101.85916357881302;
  d.ScreenY0 = 1e16;
  d.ScreenYScale = -1e-5;
  d.FontFileName = "/opt/klux/fonts/HELV_EGA.FON";
  for (int t = 1; t <= kMapTextCount; ++t) {
    MapText& m = d.Texts[size_t(t)];
    m.Text = "  Text " + std::to_string(t) + ", with commas, blanks and \xF8 \xFB\x01  ";
    m.Size = int16_t(t % 6 + 1);
    m.Color = int16_t(t % 5 + 2);
    m.Angle = int16_t(t % 4 + 1);
    m.Left = int16_t(-t);
    m.CenterX = int16_t(t * 300);
    m.Bottom = int16_t(32767 - t);
    m.CenterY = int16_t(-32768 + t);
    m.CharWidth = int16_t(t % 9);
    m.PixelHeight = int16_t(t % 31);
    m.PicFont = int16_t(t % 2 + 1);
  }
  d.MenuChoices = {0, 13, 11, 11, 2};
  // Fields a design file does not hold.
  d.AltitudeKm = 12345.0;
  d.AsciiOutputKind = 2;
  d.MapScale = 0.25;
  return d;
}

// Compares the stored bytes. It tells -0.0 from 0.0, which EXPECT_EQ on doubles treats as equal.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field a design file holds, compared exactly (doubles bit for bit).
inline void ExpectSavedFieldsEqual(const MapDesign& a, const MapDesign& b) {
#define SAME_TEXT(f) EXPECT_EQ(a.f, b.f) << #f
#define SAME_INT(f) EXPECT_EQ(a.f, b.f) << #f
// Each macro appends the field's name to a failure. The double check also prints both values,
// because a bit difference may be invisible in decimal.
#define SAME_DOUBLE(f) EXPECT_TRUE(SameBits(a.f, b.f)) << #f << ": " << a.f << " vs " << b.f
  SAME_TEXT(ProjectionTitle);
  SAME_INT(Projection);
  SAME_TEXT(GraticuleTitle);
  SAME_INT(GraticuleType);
  SAME_DOUBLE(SizeFactor);
  SAME_DOUBLE(ConeN);
  SAME_DOUBLE(AlbersC);
  SAME_DOUBLE(ConeRho0);
  SAME_DOUBLE(LambertF);
  SAME_DOUBLE(EquidistantG);
  SAME_INT(InputFileCount);
  for (int s = 1; s <= kInputSlotCount; ++s) {
    // Tags every failure inside this loop with its slot number, since the field names alone are
    // the same for all nine slots.
    SCOPED_TRACE("slot " + std::to_string(s));
    SAME_TEXT(InputFiles[size_t(s)].Name);
    SAME_TEXT(InputFiles[size_t(s)].SymbolSize);
    SAME_INT(InputFiles[size_t(s)].SymbolType);
    SAME_INT(InputFiles[size_t(s)].Color);
    SAME_INT(InputFiles[size_t(s)].MwdbMask);
    // The feature arrays are compared whole with ==, so any one differing element fails the field.
    SAME_INT(InputFiles[size_t(s)].MwdbFeatures);
    SAME_INT(InputFiles[size_t(s)].WdbFeatures);
    SAME_INT(InputFiles[size_t(s)].DlgFeatures);
    SAME_TEXT(InputFiles[size_t(s)].OutputName);
  }
  SAME_TEXT(ConfigFileName);
  SAME_TEXT(CgmFileName);
  SAME_TEXT(PcxFileName);
  SAME_TEXT(PicFileName);
  SAME_TEXT(GridFileName);
  SAME_TEXT(GridFileName2);
  SAME_INT(PrinterType);
  SAME_INT(PrinterPort);
  SAME_TEXT(ParamText);
  SAME_TEXT(StdParallelText);
  SAME_TEXT(NorthLabel);
  SAME_TEXT(SouthLabel);
  SAME_TEXT(WestLabel);
  SAME_TEXT(EastLabel);
  SAME_TEXT(LatSpacingLabel);
  SAME_TEXT(LonSpacingLabel);
  SAME_TEXT(CenterLatLabel);
  SAME_TEXT(CenterLonLabel);
  SAME_TEXT(StdNorthLabel);
  SAME_TEXT(StdSouthLabel);
  SAME_DOUBLE(StdNorth);
  SAME_DOUBLE(StdSouth);
  SAME_DOUBLE(StdCos);
  SAME_DOUBLE(North);
  SAME_DOUBLE(South);
  SAME_DOUBLE(LatSpacing);
  SAME_INT(LatIntervals);
  SAME_DOUBLE(EastRel);
  SAME_DOUBLE(WestRel);
  SAME_DOUBLE(LonSpacing);
  SAME_INT(LonIntervals);
  SAME_DOUBLE(CenterLat);
  SAME_DOUBLE(CenterLon);
  SAME_DOUBLE(CentralMeridianRel);
  SAME_DOUBLE(East);
  SAME_DOUBLE(West);
  SAME_INT(NorthSec);
  SAME_INT(SouthSec);
  SAME_INT(LatSpacingSec);
  SAME_INT(EastRelSec);
  SAME_INT(WestRelSec);
  SAME_INT(LonSpacingSec);
  SAME_INT(EastSec);
  SAME_INT(WestSec);
  SAME_DOUBLE(RangeRadiusSq);
  SAME_INT(RangeSec);
  SAME_DOUBLE(PerspectiveP);
  SAME_DOUBLE(XMax);
  SAME_DOUBLE(XMin);
  SAME_DOUBLE(YMax);
  SAME_DOUBLE(YMin);
  SAME_DOUBLE(ScreenX0);
  SAME_DOUBLE(ScreenXScale);
  SAME_DOUBLE(ScreenY0);
  SAME_DOUBLE(ScreenYScale);
  for (int t = 1; t <= kMapTextCount; ++t) {
    SCOPED_TRACE("text " + std::to_string(t));
    const MapText& x = a.Texts[size_t(t)];
    const MapText& y = b.Texts[size_t(t)];
    EXPECT_EQ(x.Text, y.Text);
    // Packs the ten numbers into vectors so that one check compares them all and prints both sets
    // on a mismatch.
    EXPECT_EQ(std::vector<int16_t>({x.Size, x.Color, x.Angle, x.Left, x.CenterX, x.Bottom, x.CenterY,
                                    x.CharWidth, x.PixelHeight, x.PicFont}),
              std::vector<int16_t>({y.Size, y.Color, y.Angle, y.Left, y.CenterX, y.Bottom, y.CenterY,
                                    y.CharWidth, y.PixelHeight, y.PicFont}));
  }
  SAME_INT(MenuChoices);
#undef SAME_TEXT
#undef SAME_INT
#undef SAME_DOUBLE
}

// The lines of a file text, split at CR LF.
inline std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each CR LF ends one line. A text ending in CR LF gives no empty last line: "a\r\nb\r\n" gives
  // {"a","b"}.
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  // Keeps a last piece that has no CR LF after it, so "a\r\nb" also gives {"a","b"}.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets a CR LF, the last one too, so joining the lines of a text that ends in CR LF
  // gives that text back.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The file text with line `number` (from 1) replaced.
inline std::string WithLine(const std::string& text, int number, const std::string& replacement) {
  std::vector<std::string> lines = FileLines(text);
  // Throws std::out_of_range when number is outside 1..line count. Number 0 wraps to the largest
  // size_t and also throws.
  lines.at(size_t(number - 1)) = replacement;
  return JoinLines(lines);
}

}  // namespace klux::testing
