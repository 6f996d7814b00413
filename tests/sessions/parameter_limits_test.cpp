// The "LATITUDE AND LONGITUDE LIMITS" dialog as a user meets it: its window,
// the sub-field checks while typing and the checks on leaving.
#include <gtest/gtest.h>

#include "parameter_screen.h"

namespace klux::testing {
namespace {

// Builds the key names for n presses of TAB; zero or a negative n gives no keys at all.
std::string Tabs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Tab>";
  return keys;
}

// The first choice of Mercator proposes its own limits: 80 S to 80 N every 20 degrees, and 180 W
// to 180 E every 45.
TEST(ParameterLimitsSession, MercatorWindowOnFirstChoice) {
  const DumpedScreen s = ScreenAfter("<Alt>PM");
  EXPECT_TRUE(s.RowHas(7, "┌──────────── LATITUDE AND LONGITUDE LIMITS ────────────┐")) << s.All();
  // The frame's corners are at screen column 11 of row 7 and column 67 of row 24, so it spans 57
  // columns and 18 rows. Inner column 0 is screen column 12, which leaves 55 inner columns.
  EXPECT_EQ(CellText(s.rows[7], 11, 1), "┌");
  EXPECT_EQ(CellText(s.rows[24], 67, 1), "┘");
  EXPECT_EQ(s.Inner(14, 1, 28), "Projection: NORMAL MERCATOR ");
  EXPECT_EQ(s.Inner(1, 2, 53), "The field being edited is highlighted.  Move within a");
  EXPECT_EQ(s.Inner(1, 3, 53), "field with → and ← cursor keys.  Press ENTER to input");
  EXPECT_EQ(s.Inner(1, 4, 48), "a field and move to the next field.  TAB between");
  EXPECT_EQ(s.Inner(1, 5, 52), "lines.  Press ENTER on < OK > button to exit window.");
  const struct {
    int row;
    const char* line;
  } lines[] = {{7, "       Northernmost latitude of the map?  80 00 00 N"},
               {8, "       Southernmost latitude of the map?  80 00 00 S"},
               {9, " Degrees of latitude between grid marks? 020 00 00  "},
               {10, "                                                    "},
               {11, "       Westernmost longitude of the map? 180 00 00 W"},
               {12, "       Easternmost longitude of the map? 180 00 00 E"},
               {13, "Degrees of longitude between grid marks? 045 00 00  "}};
  // Each dialog line is read as 52 cells from inner column 1; dialog row 7 is screen row 15,
  // because Inner adds 8 to the row.
  for (const auto& l : lines) EXPECT_EQ(s.Inner(1, l.row, 52), l.line) << l.row;
  EXPECT_EQ(s.Inner(25, 15, 6), "< ok >");
}

// The gnomonic dialog asks for a centre and a range instead of four limits, so its row 14 stays
// blank. The vertical perspective dialog puts its distance on row 13.
TEST(ParameterLimitsSession, AzimuthalAndVerticalPerspectiveLines) {
  const DumpedScreen g = ScreenAfter("<Alt>PG");
  EXPECT_EQ(g.Inner(1, 7, 52), "            Central latitude of the map?  40 00 00 N");
  EXPECT_EQ(g.Inner(1, 8, 52), " Degrees of latitude between grid marks? 030 00 00  ");
  EXPECT_EQ(g.Inner(1, 10, 52), "           Central longitude of the map? 000 00 00 W");
  EXPECT_EQ(g.Inner(1, 11, 52), "Degrees of longitude between grid marks? 045 00 00  ");
  EXPECT_EQ(g.Inner(1, 13, 52), "                Range of map in degrees? 060 00 00  ");
  EXPECT_EQ(g.Inner(1, 14, 52), std::string(52, ' '));
  const DumpedScreen v = ScreenAfter("<Alt>PV");
  EXPECT_EQ(v.Inner(1, 13, 52), "   Distance above surface in kilometers? 035840     ");
  // Centred on the 55 inner columns.
  EXPECT_EQ(v.Inner(0, 1, 55), std::string(11, ' ') + "Projection: VERTICAL PERSPECTIVE" + std::string(12, ' '));
}

// The message window of a failed check, top frame on screen row 5 + 4.
void ExpectMessage(const DumpedScreen& s, const std::string& title, const std::vector<std::string>& lines,
                   const std::string& context) {
  // A message window's title sits on screen row 8, padded by one space on each side. Its text
  // starts two rows lower and takes one row per line. Its button may be anywhere on the screen.
  EXPECT_TRUE(s.RowHas(8, " " + title + " ")) << context << "\n" << s.All();
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(s.RowHas(10 + int(i), lines[i])) << context << ": " << lines[i] << "\n" << s.All();
  EXPECT_TRUE(s.Has("< EDIT VALUES >")) << context;
}

TEST(ParameterLimitsSession, ChecksOnLeavingShowTheirWindows) {
  // Types 10 00 00 S as the northernmost limit and 10 00 00 N as the southernmost, leaving the
  // cursor on the latitude spacing. That spacing decides which check fails first: 15 does not
  // divide the 20 degrees between the limits, while 20 gives one division, so the reversed limits
  // are reported.
  const std::string southOf = "<Alt>PM10<Enter>00<Enter>00<Enter>S<Enter>10<Enter>00<Enter>00<Enter>N<Enter>";
  const struct {
    const char* name;
    std::string keys;
    std::string title;
    std::vector<std::string> lines;
  } cases[] = {
      {"multiple before order", southOf + "015<Esc>", "ERROR MESSAGE",
       {" The DEGREES OF LATITUDE BETWEEN GRID MARKS that", " you have specified do not yield an integral",
        " number of divisions along the latitude axis."}},
      {"north south of south", southOf + "020<Esc>", "ERROR MESSAGE",
       {" The NORTHERNMOST LATITUDE of the grid is ", " south of the SOUTHERNMOST LATITUDE."}},
      {"equal limits", "<Alt>PM<Tab><Enter><Enter><Enter>N<Enter>010<Esc>", "ERROR MESSAGE",
       {" The NORTHERNMOST and SOUTHERNMOST LATITUDES ", " of the grid that you entered are equal."}},
      {"lat spacing zero", "<Alt>PM" + Tabs(2) + "000<Esc>", "ERROR MESSAGE",
       {" The DEGREES OF LATITUDE BETWEEN GRID MARKS ", " must be greater than zero."}},
      {"lon not a divisor", "<Alt>PM" + Tabs(5) + "007<Esc>", "ERROR MESSAGE",
       {" The DEGREES OF LONGITUDE BETWEEN GRID MARKS that"}},
      {"mercator at a pole", "<Alt>PM90<Enter>" + Tabs(2) + "010<Esc>", "NORMAL MERCATOR PROJECTION ERROR MESSAGE",
       {" You have included the North (90°N) or South (90°S) Pole ",
        " in your grid.  The poles cannot be plotted on a Normal",
        " Mercator projection because they project to infinity."}},
      {"conformal conic with both poles", "<Alt>PC<Tab>90<Esc>", "CONFORMAL CONIC PROJECTION ERROR MESSAGE",
       {" The Lambert Conformal Conic map projection cannot ", " display both poles."}},
      {"gnomonic range 90", "<Alt>PG" + Tabs(4) + "090<Esc>", "GNOMONIC ERROR MESSAGE",
       {" The range of this map must be less than", " 90 degrees."}},
      {"stereographic one second past 90", "<Alt>PS" + Tabs(4) + "090<Enter>00<Enter>01<Esc>",
       "STEREOGRAPHIC ERROR MESSAGE", {" The range of this projection cannot be ", " greater than 90 degrees."}},
      {"azimuthal spacing 40", "<Alt>PT<Tab>040<Esc>", "AZIMUTHAL PROJECTION ERROR MESSAGE",
       {" The DEGREES OF LATITUDE BETWEEN GRID MARKS must", " yield an integer when divided into 180 degrees."}},
      {"range zero", "<Alt>PO" + Tabs(4) + "000<Esc>", "AZIMUTHAL PROJECTION ERROR MESSAGE",
       {" The RANGE OF MAP IN DEGREES must be", " be greater than zero."}},
      {"distance zero", "<Alt>PV" + Tabs(4) + "000000<Esc>", "VERTICAL PERSPECTIVE ERROR MESSAGE",
       {" The DISTANCE ABOVE SURFACE IN KILOMETERS"}},
  };
  // Each case runs in a fresh session, so no entry carries over from one case to the next.
  for (const auto& c : cases) ExpectMessage(ScreenAfter(c.keys), c.title, c.lines, c.name);
}

// The keys end with ENTER on "< EDIT VALUES >", which returns to the dialog with every entry kept
// as typed.
TEST(ParameterLimitsSession, AfterTheMessageTheSameEntriesAreEditedAgain) {
  // Spacing 15 is refused, then 20 on the same sub-field still finds the
  // limits the wrong way round, and swapping them is accepted.
  const std::string keys =
      "<Alt>PM10<Enter>00<Enter>00<Enter>S<Enter>10<Enter>00<Enter>00<Enter>N<Enter>015<Esc><Enter>";
  const DumpedScreen back = ScreenAfter(keys);
  EXPECT_FALSE(back.Has("ERROR MESSAGE"));
  EXPECT_EQ(back.Inner(1, 9, 52), " Degrees of latitude between grid marks? 015 00 00  ");
  EXPECT_EQ(back.Inner(1, 7, 52), "       Northernmost latitude of the map?  10 00 00 S");

  // The cursor is still on the spacing sub-field, so typing 020 there replaces the refused 15.
  const DumpedScreen again = ScreenAfter(keys + "020<Esc>");
  EXPECT_TRUE(again.RowHas(8, " ERROR MESSAGE ")) << again.All();
  EXPECT_TRUE(again.Has(" The NORTHERNMOST LATITUDE of the grid is "));

  // Two Shift+TABs go back to the northernmost line, which becomes 10 N, and the next line becomes
  // 10 S. Four TABs then pass the remaining lines to "< ok >", and ENTER leaves.
  const DumpedScreen fixed = ScreenAfter(keys + "020<Esc><Enter><S-Tab><S-Tab><Enter><Enter><Enter>N<Enter>"
                                                "<Enter><Enter><Enter>S<Enter><Tab><Tab><Tab><Tab><Enter>");
  EXPECT_FALSE(fixed.Has("LATITUDE AND LONGITUDE LIMITS")) << fixed.All();
  EXPECT_FALSE(fixed.Has("ERROR MESSAGE"));
}

// A sub-field out of its range keeps the cursor, so the next value typed replaces it, and no
// message window opens. For example, 91 degrees is refused and the following 45 is taken. Letters
// are accepted only on the hemisphere sub-field, and only the letters of that line's axis.
TEST(ParameterLimitsSession, SubFieldsOutOfRangeAreTypedAgain) {
  const struct {
    const char* name;
    const char* keys;
    int row;
    const char* line;
  } cases[] = {
      {"91 degrees", "<Alt>PM91<Enter>45<Enter>", 7, "       Northernmost latitude of the map?  45 00 00 N"},
      {"60 minutes", "<Alt>PM<Enter>60<Enter>30<Enter>", 7, "       Northernmost latitude of the map?  80 30 00 N"},
      {"90 degrees 30 minutes", "<Alt>PM90<Enter>30<Enter>00<Enter>01<Enter>", 7,
       "       Northernmost latitude of the map?  90 00 01 N"},
      {"181 longitude", "<Alt>PM<Tab><Tab><Tab>181<Enter>170<Enter>", 11,
       "       Westernmost longitude of the map? 170 00 00 W"},
      {"361 spacing", "<Alt>PM<Tab><Tab><Tab><Tab><Tab>361<Enter>360<Enter>01<Enter>00<Enter>", 13,
       "Degrees of longitude between grid marks? 360 00 00  "},
      {"letters only where they belong", "<Alt>PMab<Enter>x<Tab>x<Enter><Enter><Enter>n<Enter>", 8,
       "       Southernmost latitude of the map?  80 00 00 N"},
      {"hemisphere letters filtered", "<Alt>PM<Enter><Enter><Enter>e<Enter>", 7,
       "       Northernmost latitude of the map?  80 00 00 N"},
  };
  // Each case is checked on the single row it edits.
  for (const auto& c : cases) {
    const DumpedScreen s = ScreenAfter(c.keys);
    EXPECT_EQ(s.Inner(1, c.row, 52), c.line) << c.name << "\n" << s.All();
    EXPECT_FALSE(s.Has("ERROR MESSAGE")) << c.name;
  }
}

// In each of these key sequences the dialog is still open and shows no message.
TEST(ParameterLimitsSession, NoWayOutPastAFailedSubField) {
  // Esc, TAB and "< ok >" all check the sub-field first; none leaves.
  for (const char* keys : {"<Alt>PM91<Esc>", "<Alt>PM91<Tab><Tab><Tab><Tab><Tab><Tab><Enter>",
                           "<Alt>PM<Enter>75<S-Tab><Enter>"}) {
    const DumpedScreen s = ScreenAfter(keys);
    EXPECT_TRUE(s.Has("LATITUDE AND LONGITUDE LIMITS")) << keys;
    EXPECT_FALSE(s.Has("ERROR MESSAGE")) << keys;
  }
  // Degrees raised to 90 after the minutes were typed: leaving finds them.
  const std::string raised = "<Alt>PM<Enter>30<Enter>" + Tabs(7) + "90<Esc>";
  const DumpedScreen s = ScreenAfter(raised);
  EXPECT_TRUE(s.Has("LATITUDE AND LONGITUDE LIMITS"));
  EXPECT_FALSE(s.Has("ERROR MESSAGE"));
  EXPECT_EQ(s.Inner(1, 7, 52), "       Northernmost latitude of the map?  90 30 00 N");
  // The minutes have the cursor: 00 there, and the whole dialog is checked.
  const DumpedScreen fixed = ScreenAfter(raised + "00<Esc>");
  EXPECT_TRUE(fixed.RowHas(8, " ERROR MESSAGE ")) << fixed.All();
}

// The TAB order has seven stops: the six lines and "< ok >".
TEST(ParameterLimitsSession, TabWrapsBetweenLinesAndOk) {
  // Shift+TAB from the first line reaches "< ok >"; ENTER there leaves.
  const DumpedScreen left = ScreenAfter("<Alt>PM<S-Tab><Enter>");
  EXPECT_FALSE(left.Has("LATITUDE AND LONGITUDE LIMITS")) << left.All();
  // Seven TABs go round to the first line again.
  const DumpedScreen round = ScreenAfter("<Alt>PM" + Tabs(7) + "70<Enter>");
  EXPECT_EQ(round.Inner(1, 7, 52), "       Northernmost latitude of the map?  70 00 00 N");
}

// The clicks are in pixels, and the cell file is dumped after the second click. Opening "Map
// Boundaries" afterwards shows the entry the first click chose.
TEST(ParameterLimitsSession, MouseChoosesTheSubFieldAndOk) {
  // Southern degrees at inner column 43, row 8; "< ok >" at column 25, row 15.
  Session s;
  // The "--mouse" switch is passed so that the clicks take effect.
  s.RunKeys("<Alt>PM<Click 444 231>60<Click 300 329><Cells a.txt><Alt>MM<Cells b.txt>", {"--mouse"});
  const DumpedScreen after{s.CellRows("a.txt")};
  EXPECT_FALSE(after.Has("LATITUDE AND LONGITUDE LIMITS")) << after.All();
  const DumpedScreen reopened{s.CellRows("b.txt")};
  EXPECT_EQ(reopened.Inner(1, 8, 52), "       Southernmost latitude of the map?  60 00 00 S") << reopened.All();
}

// A western limit of 170 E and an eastern limit of 170 W give a map 20 degrees wide that crosses
// the date line. A spacing of 10 degrees divides that width twice, so the dialog accepts it.
TEST(ParameterLimitsSession, AcrossTheDateLineThenRun) {
  Session s;
  const std::string keys = "<Alt>PM" + Tabs(3) + "170<Enter>00<Enter>00<Enter>E<Enter>" +
                           "170<Enter>00<Enter>00<Enter>W<Enter>010<Esc><Cells a.txt>" +
                           "<Alt>R<Enter><Shot new.png><Alt>MM<Cells b.txt>";
  RunResult r = s.RunKeys(keys);
  EXPECT_EQ(r.status, 0) << r.err;
  const DumpedScreen after{s.CellRows("a.txt")};
  EXPECT_FALSE(after.Has("LATITUDE AND LONGITUDE LIMITS")) << after.All();
  EXPECT_FALSE(after.Has("ERROR MESSAGE"));
  const DumpedScreen reopened{s.CellRows("b.txt")};
  EXPECT_EQ(reopened.Inner(1, 11, 52), "       Westernmost longitude of the map? 170 00 00 E");
  EXPECT_EQ(reopened.Inner(1, 12, 52), "       Easternmost longitude of the map? 170 00 00 W");
  EXPECT_EQ(reopened.Inner(1, 13, 52), "Degrees of longitude between grid marks? 010 00 00  ");

  // The default Mercator limits are drawn in a separate session, for comparison with the date-line
  // map.
  Session plain;
  plain.RunKeys("<Alt>PM<Esc><Alt>R<Enter><Shot old.png>");
  EXPECT_NE(s.ReadFile("new.png"), plain.ReadFile("old.png"));
}

// Four TABs reach the eastern longitude, and keeping 180 00 00 while typing W makes it equal the
// western limit. Equal longitudes are accepted as a map all the way round.
TEST(ParameterLimitsSession, EqualLongitudesGoAllTheWayRound) {
  const DumpedScreen s = ScreenAfter("<Alt>PM" + Tabs(4) + "<Enter><Enter><Enter>W<Esc>");
  EXPECT_FALSE(s.Has("LATITUDE AND LONGITUDE LIMITS")) << s.All();
  EXPECT_FALSE(s.Has("ERROR MESSAGE"));
}

// Two TABs reach the central longitude, set here to 010 20 00 W. Its antipode is 180 − 10°20′ =
// 169°40′ E, and Robinson's limits come back as that meridian on both sides, pole to pole.
TEST(ParameterLimitsSession, AzimuthalCentreSetsTheLimits) {
  // Robinson is chosen first so that its dialog, opened again afterwards,
  // shows the limits the azimuthal centre left behind.
  const DumpedScreen s = ScreenAfter("<Alt>PR<Esc><Alt>PT<Tab><Tab>010<Enter>20<Enter>00<Enter>W<Esc><Alt>PR");
  EXPECT_EQ(s.Inner(1, 7, 52), "       Northernmost latitude of the map?  90 00 00 N") << s.All();
  EXPECT_EQ(s.Inner(1, 8, 52), "       Southernmost latitude of the map?  90 00 00 S");
  EXPECT_EQ(s.Inner(1, 11, 52), "       Westernmost longitude of the map? 169 40 00 E");
  EXPECT_EQ(s.Inner(1, 12, 52), "       Easternmost longitude of the map? 169 40 00 E");
}

// The spacing edit uses two TABs from the first line to reach the latitude spacing.
TEST(ParameterLimitsSession, LaterOpeningsKeepTheEntries) {
  // The first choice proposes 80 S to 80 N; an edit survives choosing the
  // projection again and "Map Boundaries".
  const DumpedScreen s = ScreenAfter("<Alt>PM70<Enter><Tab><Tab>010<Esc><Alt>PM<Esc><Alt>MM");
  EXPECT_EQ(s.Inner(1, 7, 52), "       Northernmost latitude of the map?  70 00 00 N") << s.All();
  EXPECT_EQ(s.Inner(1, 9, 52), " Degrees of latitude between grid marks? 010 00 00  ");
}

// Each session chooses one projection, runs it and keeps its screenshot.
TEST(ParameterLimitsSession, EveryProjectionCanBeChosenAndDrawn) {
  // Menu hot letters, in menu order.
  const char* letters[] = {"M", "E", "D", "C", "A", "G", "S", "O", "V", "T", "Z", "H", "R"};
  std::vector<std::string> shots;
  for (const char* letter : letters) {
    Session s;
    // Esc accepts the proposed limits and, where asked, standard parallels.
    RunResult r = s.RunKeys(std::string("<Alt>P") + letter + "<Esc><Esc><Alt>R<Enter><Shot m.png><Cells c.txt>");
    EXPECT_EQ(r.status, 0) << letter << r.err;
    const DumpedScreen after{s.CellRows("c.txt")};
    EXPECT_FALSE(after.Has("LIMITS")) << letter;
    EXPECT_FALSE(after.Has("STANDARD PARALLELS")) << letter;
    shots.push_back(s.ReadFile("m.png"));
    EXPECT_FALSE(shots.back().empty()) << letter;
  }
  // Every pair of the 13 screenshots, 78 pairs in all, must differ, so no projection draws the
  // same picture as another.
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j) EXPECT_NE(shots[i], shots[j]) << letters[i] << letters[j];
}

}  // namespace
}  // namespace klux::testing
