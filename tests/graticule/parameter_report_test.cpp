// The parameter report's lines for whole designs, compared line by line, and its printed bytes.
#include "graticule/parameter_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graticule/convert_limits.h"
#include "projection/projection_list.h"

namespace klux {
namespace {

// A fixed clock, so the Date and Time line, with its zero-padded fields, is the same on every run.
const ReportClock kClock{3, 7, 1994, 9, 5};

// The start-up design: a Mercator map of the world between 80 S and 80 N.
MapDesign StartUpDesign() {
  // Defaults are set first and the derived parameters computed from them; a failing status is
  // reported but the design is still returned.
  MapDesign d;
  SetDefaults(d);
  EXPECT_EQ(ComputeDefaultParameters(d), kGridOk);
  return d;
}

// A projection's design as its first choice in the menu leaves it.
MapDesign FirstChoice(int16_t projection) {
  MapDesign d;
  SetDefaults(d);
  // The projection code and its title are set before ApplyFirstChoiceDefaults, which fills in the
  // rest of the design for that code.
  d.Projection = projection;
  d.ProjectionTitle = std::string(ProjectionTitleOf(projection));
  EXPECT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  return d;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Reports a length difference and every differing line by its index, comparing only up to the
// shorter list so neither side is read past its end.
void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

TEST(ParameterReportTest, StartUpMercatorMap) {
  // Framed lines are 75 characters wide; the Date line is 17 characters, 47 blanks and the 11 of
  // the time. Worked figures: Maximum Y 2.4362 is ln tan 85 degrees, the Mercator y of latitude
  // 80; the Y-axis length is height over width, 4.8724 / 6.2832 = 0.7755; the ratios are the
  // secant of latitude, 5.759 at 80 degrees, and the area ratio its square, 33.163.
  const std::vector<std::string> expected = {
      "KARTOLUX PARAMETER REPORT",
      " Date: 03-07-1994" + Blanks(47) + "Time: 09:05",
      "",
      " Projection Type: NORMAL MERCATOR",
      " Grid Type: OUTSIDE BOUNDARY CONNECTED BY LINES, INTERIOR GRID POINTS SHOWN",
      "",
      " _________________________ Geographic Coordinates _________________________",
      "",
      " Northernmost Latitude:  80 00 00 N      Westernmost Longitude: 180 00 00 W",
      " Southernmost Latitude:  80 00 00 S      Easternmost Longitude: 180 00 00 E",
      "      Latitude Spacing: 020 00 00            Longitude Spacing: 045 00 00",
      "",
      "      Central Latitude:  00 00 00 N          Central Longitude: 000 00 00 E",
      "",
      "",
      " _____________________ Transformed x,y Map Coordinates ____________________",
      "",
      " ___________ Absolute Values ___________      __ Relative Length of Axes __",
      "",
      " Maximum X:  6.2832   Maximum Y:  2.4362        X-axis Length:   1.000000",
      " Minimum X:  0.0000   Minimum Y: -2.4362        Y-axis Length:   0.775481",
      "",
      " ________________ Scale Errors: NORMAL MERCATOR Projection ________________",
      "",
      " Latitude and longitude scales are equal at any point on the projection.",
      " The scale is symmetrical about the equator.",
      "",
      "                                 ____ Ratio (map value/true value) ____",
      "  #    Latitude     Longitude      Latitude   Longitude            Area",
      "",
      "  1    80 00 00 S   000 00 00 E       5.759       5.759          33.163",
      "  2    60 00 00 S   000 00 00 E       2.000       2.000           4.000",
      "  3    40 00 00 S   000 00 00 E       1.305       1.305           1.704",
      "  4    20 00 00 S   000 00 00 E       1.064       1.064           1.132",
      "  5    00 00 00 N   000 00 00 E       1.000       1.000           1.000",
      "  6    20 00 00 N   000 00 00 E       1.064       1.064           1.132",
      "  7    40 00 00 N   000 00 00 E       1.305       1.305           1.704",
      "  8    60 00 00 N   000 00 00 E       2.000       2.000           4.000",
      "  9    80 00 00 N   000 00 00 E       5.759       5.759          33.163",
      "",
      " _________________________ List of Map Input Files ________________________",
      "",
      " C:\\KLUX4.MAP",
  };
  ExpectLines(BuildReportLines(StartUpDesign(), kClock), expected);
}

TEST(ParameterReportTest, AzimuthalEquidistantMap) {
  // Input file slots count from 1, and InputFileCount tells how many of them the report lists.
  MapDesign d = FirstChoice(30);
  d.InputFiles[1].Name = "C:\\MAPS\\COAST.MAP";
  d.InputFiles[2].Name = "C:\\MAPS\\RIVERS.PKD";
  d.InputFileCount = 2;
  const std::vector<std::string> lines = BuildReportLines(d, kClock);
  // The geographic block here holds the range and the centre with both spacings, and is padded
  // with blank lines so the transformed-coordinates heading still falls at index 15. A 180-degree
  // range gives extents of plus and minus pi; the empty second sentence prints as one blank. The
  // seven rows step 30 degrees from 40 N over the pole to the antipode 40 S, where the circular
  // and area ratios are INFINITE.
  const std::vector<std::string> expected = {
      "KARTOLUX PARAMETER REPORT",
      " Date: 03-07-1994" + Blanks(47) + "Time: 09:05",
      "",
      " Projection Type: AZIMUTHAL EQUIDISTANT",
      " Grid Type: OUTSIDE BOUNDARY CONNECTED BY LINES, INTERIOR GRID POINTS SHOWN",
      "",
      " _________________________ Geographic Coordinates _________________________",
      "",
      "   Range of projection: 180 00 00",
      "",
      "     Central  Latitude:  40 00 00 N          Latitude  Spacing: 030 00 00",
      "     Central Longitude: 000 00 00 E          Longitude Spacing: 045 00 00",
      "",
      "",
      "",
      " _____________________ Transformed x,y Map Coordinates ____________________",
      "",
      " ___________ Absolute Values ___________      __ Relative Length of Axes __",
      "",
      " Maximum X:  3.1416   Maximum Y:  3.1416        X-axis Length:   1.000000",
      " Minimum X: -3.1416   Minimum Y: -3.1416        Y-axis Length:   1.000000",
      "",
      " _____________ Scale Errors: AZIMUTHAL EQUIDISTANT Projection _____________",
      "",
      " The scale is only true at the central point of the projection.",
      " ",
      "",
      "                                 ____ Ratio (map value/true value) ____",
      "  #    Latitude     Longitude      Latitude   Longitude            Area",
      "",
      "  1    40 00 00 N   000 00 00 E       1.000       1.000           1.000",
      "  2    70 00 00 N   000 00 00 E       1.000       1.047           1.047",
      "  3    80 00 00 N   180 00 00 E       1.000       1.209           1.209",
      "  4    50 00 00 N   180 00 00 E       1.000       1.571           1.571",
      "  5    20 00 00 N   180 00 00 E       1.000       2.418           2.418",
      "  6    10 00 00 S   180 00 00 E       1.000       5.236           5.236",
      "  7    40 00 00 S   180 00 00 E       1.000    INFINITE        INFINITE",
      "",
      " _________________________ List of Map Input Files ________________________",
      "",
      " C:\\MAPS\\COAST.MAP",
      " C:\\MAPS\\RIVERS.PKD",
  };
  ExpectLines(lines, expected);
}

TEST(ParameterReportTest, GeographicLinesPerProjection) {
  // Code 29 puts the distance line at index 8 and moves the range to index 10, so the centre lines
  // fill 12 and 13.
  MapDesign perspective = FirstChoice(29);
  std::vector<std::string> lines = BuildReportLines(perspective, kClock);
  ASSERT_GT(lines.size(), 13u);
  EXPECT_EQ(lines[8], " Distance above earth's surface (km): 035840");
  EXPECT_EQ(lines[9], "");
  // The range line joins the three range texts, entries 31 to 33, with single blanks.
  EXPECT_EQ(lines[10], "   Range of projection: " + perspective.ParamText[31] + " " + perspective.ParamText[32] + " " +
                           perspective.ParamText[33]);
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], "     Central  Latitude:  40 00 00 N          Latitude  Spacing: 030 00 00");
  EXPECT_EQ(lines[13], "     Central Longitude: 000 00 00 E          Longitude Spacing: 045 00 00");

  // Standard parallels show for the equirectangular map and the conics only.
  for (int16_t code : {2, 6, 7, 8}) {
    MapDesign d = FirstChoice(code);
    lines = BuildReportLines(d, kClock);
    EXPECT_EQ(lines[13], " Northern Std Parallel:  " + d.StdNorthLabel + "      Southern Std Parallel:  " + d.StdSouthLabel)
        << code;
    EXPECT_FALSE(d.StdNorthLabel.empty()) << code;
  }
  for (int16_t code : {1, 12, 16}) EXPECT_EQ(BuildReportLines(FirstChoice(code), kClock)[13], "") << code;
}

TEST(ParameterReportTest, ScaleErrorsHeadingIsCentredInUnderscores) {
  struct Case {
    const char* title;
    int left, right;
  } cases[] = {{"ROBINSON", 20, 19}, {"NORMAL MERCATOR", 16, 16}, {"GNOMONIC", 20, 19}, {"VERTICAL PERSPECTIVE", 14, 13}};
  for (const Case& c : cases) {
    const std::string middle = " Scale Errors: " + std::string(c.title) + " Projection ";
    EXPECT_EQ(ScaleErrorsHeading(c.title),
              " " + std::string(size_t(c.left), '_') + middle + std::string(size_t(c.right), '_'))
        << c.title;
  }
}

TEST(ParameterReportTest, RobinsonGroupsAndNineInputFiles) {
  MapDesign d = FirstChoice(16);
  d.InputFileCount = 9;
  // Slots 1 to 9 get distinct names so the first and last can be found by position.
  for (int slot = 1; slot <= 9; ++slot) d.InputFiles[size_t(slot)].Name = "C:\\F" + std::to_string(slot) + ".MAP";
  const std::vector<std::string> lines = BuildReportLines(d, kClock);
  // Three groups of four rows, two empty separator lines and nine file lines make 56: rows at
  // indices 30 to 43, the file heading at 45, files at 47 to 55.
  ASSERT_EQ(lines.size(), 56u);  // lines 0 to 55
  EXPECT_EQ(lines[24], " The scale is true along latitudes 37\xF8" "50' North and South.");
  EXPECT_EQ(lines[25], " ");
  const int rowLines[12] = {30, 31, 32, 33, 35, 36, 37, 38, 40, 41, 42, 43};
  for (int i = 0; i < 12; ++i) {
    // Row numbers are right-aligned in three places and followed by four blanks, so row 1 has two
    // leading blanks and row 10 one.
    const std::string number = (i + 1 < 10 ? "  " : " ") + std::to_string(i + 1) + "    ";
    EXPECT_EQ(lines[size_t(rowLines[i])].substr(0, number.size()), number) << "row " << i + 1;
  }
  EXPECT_EQ(lines[34], "");
  EXPECT_EQ(lines[39], "");
  EXPECT_EQ(lines[45], " _________________________ List of Map Input Files ________________________");
  EXPECT_EQ(lines[47], " C:\\F1.MAP");
  EXPECT_EQ(lines[55], " C:\\F9.MAP");
}

TEST(ParameterReportTest, NoBoundaryFiles) {
  // The start-up design lists one file; clearing slot 1 brings the no-files message, although slot
  // 2 has a name and the count is 2.
  MapDesign d = StartUpDesign();
  d.InputFiles[1].Name.clear();
  d.InputFiles[2].Name = "C:\\IGNORED.MAP";
  d.InputFileCount = 2;
  const std::vector<std::string> lines = BuildReportLines(d, kClock);
  // The message takes the one line the single file took in the start-up report, so the length
  // stays 43.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[40], " _________________________ List of Map Input Files ________________________");
  EXPECT_EQ(lines[42], " There are no map boundary input files!");
}

TEST(ParameterReportTest, WideValuesShowThePercentSign) {
  MapDesign d = StartUpDesign();
  d.XMax = 12345.678;
  d.XMin = d.XMax;  // a degenerate extent must not stop the report
  const std::vector<std::string> lines = BuildReportLines(d, kClock);
  // XMax is too wide for its field, so it is printed with a leading percent sign and the field
  // grows.
  EXPECT_EQ(lines[19].substr(0, 19), " Maximum X:%12345.6");
  // Minimum X is just as wide, so both lines keep equal length.
  EXPECT_EQ(lines[20].size(), lines[19].size());
  // The last eleven characters, where the Y-axis length stands, also begin with the percent sign
  // for this zero-width extent.
  EXPECT_EQ(lines[20].substr(lines[20].size() - 11, 1), "%");
}

TEST(ParameterReportTest, PrintedBytes) {
  // PrintedReport indents the first line by 25 blanks, ends every line with carriage return and
  // line feed, and closes with a form feed.
  EXPECT_EQ(PrintedReport({"TITLE", "", " line"}), Blanks(25) + "TITLE\r\n\r\n line\r\n\f");
  const std::vector<std::string> lines = BuildReportLines(StartUpDesign(), kClock);
  const std::string bytes = PrintedReport(lines);
  // 52 bytes: 25 blanks, the 25-character title and the two line-end bytes.
  EXPECT_EQ(bytes.substr(0, 52), Blanks(25) + "KARTOLUX PARAMETER REPORT\r\n");
  EXPECT_EQ(bytes.back(), '\f');
  // 16 bytes: the 13-character file line, carriage return, line feed and the form feed.
  EXPECT_EQ(bytes.substr(bytes.size() - 16), " C:\\KLUX4.MAP\r\n\f");
  size_t lineEnds = 0;
  // The last byte, the form feed, is skipped; every line feed must follow a carriage return, and
  // their count must equal the number of report lines.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r');
    }
    lineEnds += bytes[i] == '\n';
  }
  EXPECT_EQ(lineEnds, lines.size());
}

}  // namespace
}  // namespace klux
