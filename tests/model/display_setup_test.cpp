// Display identification, the command-line word, each mode's geometry and colours, and the
// help and video screens.
#include "model/display_setup.h"

#include <gtest/gtest.h>

#include "app/startup_screens.h"

namespace klux {
namespace {

// Each case gives adapter 1, monitor 1, adapter 2 and the EGA memory value, and the word expected
// from them. An EGA adapter turns into EGA64 only at a memory value of 64, while 65 and 256 still
// give EGA. A monitor value that the table does not pair with its adapter gives "NOT SUPPORTED",
// and so does all zeros.
TEST(DisplaySetup, IdentificationRules) {
  struct Case {
    int a1, m1, a2, ega;
    const char* word;
  } cases[] = {
      {1, 1, 0, 0, "MONOCHROME"},   {1, 2, 0, 0, "NOT SUPPORTED"}, {2, 2, 0, 0, "CGA"},
      {2, 5, 0, 0, "NOT SUPPORTED"}, {3, 3, 0, 256, "EGA"},        {3, 3, 0, 64, "EGA64"},
      {3, 3, 0, 65, "EGA"},          {3, 1, 0, 256, "EGAMONO"},    {3, 2, 0, 256, "CGA"},
      {3, 5, 0, 256, "NOT SUPPORTED"}, {4, 4, 0, 0, "MCGA"},       {4, 5, 0, 0, "MCGA"},
      {4, 2, 0, 0, "NOT SUPPORTED"}, {5, 5, 0, 0, "VGA"},          {5, 4, 5, 0, "VGA"},
      {5, 2, 0, 0, "NOT SUPPORTED"}, {5, 5, 128, 0, "EGA"},        {5, 5, 129, 0, "EGA"},
      {5, 4, 128, 0, "NOT SUPPORTED"}, {5, 5, 2, 0, "NOT SUPPORTED"}, {128, 1, 0, 0, "HGC"},
      {129, 1, 0, 0, "HGC"},         {129, 2, 0, 0, "NOT SUPPORTED"}, {130, 1, 0, 0, "NOT SUPPORTED"},
      {0, 0, 0, 0, "NOT SUPPORTED"},
  };
  for (const auto& c : cases) {
    // The fourth field is zero in every case, so these cases vary only the other four.
    DisplayIdentification id{c.a1, c.m1, c.a2, 0, c.ega};
    EXPECT_EQ(VideoWordFor(id), c.word) << c.a1 << "/" << c.m1 << "/" << c.a2 << "/" << c.ega;
  }
}

// The tail is trimmed and upper-cased: "  Ega64 " becomes "EGA64", and an empty or blank tail
// gives "". Help words such as "?" and "h" pass through as they are. An unknown word, two words,
// or a byte outside ASCII gives "BAD SWITCH".
TEST(DisplaySetup, CommandLineWord) {
  struct Case {
    const char* tail;
    const char* word;
  } cases[] = {{"", ""},           {"   ", ""},          {"vga", "VGA"},     {"  Ega64 ", "EGA64"},
               {"help", "HELP"},   {"?", "?"},           {"h", "H"},         {"video", "VIDEO"},
               {"not supported", "NOT SUPPORTED"},        {"NOTAWORD", "BAD SWITCH"},
               {"VGA EGA", "BAD SWITCH"}, {"v\xE9ga", "BAD SWITCH"}};
  for (const auto& c : cases) EXPECT_EQ(CommandLineWord(c.tail), c.word) << c.tail;
}

// HGC is the only mode with 90 text columns and a left offset (5). HGC and VGA are the only modes
// whose screen starts below row 0 (rows 9 and 4).
TEST(DisplaySetup, GeometryPerMode) {
  struct Case {
    const char* word;
    int maxX, maxY, mapH, charH, cols, rows, top, left;
  } cases[] = {{"CGA", 639, 199, 191, 8, 80, 25, 0, 0},   {"MCGA", 639, 199, 191, 8, 80, 25, 0, 0},
               {"HGC", 719, 347, 335, 8, 90, 43, 9, 5},   {"EGA", 639, 349, 335, 14, 80, 25, 0, 0},
               {"EGA64", 639, 349, 335, 14, 80, 25, 0, 0}, {"EGAMONO", 639, 349, 335, 14, 80, 25, 0, 0},
               {"VGA", 639, 479, 461, 14, 80, 34, 4, 0}};
  for (const auto& c : cases) {
    DisplayGeometry g = GeometryFor(c.word);
    EXPECT_EQ(g.MaxX, c.maxX) << c.word;
    EXPECT_EQ(g.MaxY, c.maxY) << c.word;
    EXPECT_EQ(g.MapAreaHeight, c.mapH) << c.word;
    EXPECT_EQ(g.CharHeight, c.charH) << c.word;
    EXPECT_EQ(g.TextCols, c.cols) << c.word;
    EXPECT_EQ(g.TextRows, c.rows) << c.word;
    EXPECT_EQ(g.ScreenTopRow, c.top) << c.word;
    EXPECT_EQ(g.ScreenLeftCol, c.left) << c.word;
    // FontSize follows the character height alone: 8 gives "8 PIXEL" and any other height here
    // (14) gives "14 PIXEL".
    EXPECT_EQ(g.FontSize, c.charH == 8 ? "8 PIXEL" : "14 PIXEL") << c.word;
  }
}

// These are spot checks of single W and T entries per adapter, plus the whole of the smaller
// tables.
TEST(DisplaySetup, ColourSets) {
  ColorSet vga = ColorSetFor("VGA"), cga = ColorSetFor("CGA"), e64 = ColorSetFor("EGA64"),
           mono = ColorSetFor("EGAMONO");
  EXPECT_EQ(vga.W[1], 23);
  EXPECT_EQ(vga.W[2], 127);
  EXPECT_EQ(vga.T[5], 112);
  EXPECT_EQ(vga.T[11], 7);
  EXPECT_EQ(cga.W[4], 64);
  EXPECT_EQ(cga.T[5], 112);
  EXPECT_EQ(e64.W[2], 243);
  EXPECT_EQ(e64.T[9], 60);
  EXPECT_EQ(mono.W[1], 16);
  EXPECT_EQ(mono.T[3], 15);
  // Every text colour table has seven entries and starts with 0. EGA64 repeats 12 in the last five
  // entries and EGAMONO leaves them at 0.
  EXPECT_EQ((std::array<uint8_t, 7>{0, 15, 10, 11, 12, 13, 14}), vga.TextColorTable);
  EXPECT_EQ((std::array<uint8_t, 7>{0, 3, 12, 12, 12, 12, 12}), e64.TextColorTable);
  EXPECT_EQ((std::array<uint8_t, 7>{0, 15, 0, 0, 0, 0, 0}), mono.TextColorTable);
  EXPECT_EQ(vga.GraticuleColor, 15);
  EXPECT_EQ(e64.GraticuleColor, 1);
  EXPECT_EQ(mono.GraticuleColor, 0);
  EXPECT_EQ((std::array<uint8_t, 4>{112, 7, 15, 127}), vga.MenuColors);
  EXPECT_EQ((std::array<uint8_t, 4>{252, 207, 195, 243}), e64.MenuColors);
}

TEST(StartupScreens, HelpAndVideoTexts) {
  auto help = FailureScreenLines("HELP", {});
  ASSERT_GE(help.size(), 5u);
  EXPECT_EQ(help[0], "");
  EXPECT_EQ(help[2], std::string(80, char(196)));
  EXPECT_EQ(help[3], "Valid command line parameters are:");
  EXPECT_EQ(help.back(), std::string(80, char(196)));
  EXPECT_EQ(help[help.size() - 2],
            "  KLUX VGA           Force KARTOLUX to run in color or monochrome VGA mode");
  auto bad = FailureScreenLines("BAD SWITCH", {});
  EXPECT_EQ(bad[3], "The command line parameter typed after KLUX is not valid!");
  EXPECT_EQ(bad[4], "Valid parameters are:");
  // The identification {5, 5, 128, 1, 256} is expected to report VGA as adapter 1 and Hercules as
  // adapter 2. The whole screen is ten lines.
  auto video = FailureScreenLines("VIDEO", {5, 5, 128, 1, 256});
  EXPECT_EQ(video[3], "                   System video analysis from KARTOLUX 1.30");
  EXPECT_EQ(video[7], "Video adapter 1: VGA                   Video adapter 2: Hercules");
  EXPECT_EQ(video[8], "      monitor 1: VGA color                   monitor 2: Monochrome");
  EXPECT_EQ(video.size(), 10u);
  auto unsupported = FailureScreenLines("NOT SUPPORTED", {});
  EXPECT_EQ(unsupported[unsupported.size() - 2], "                                  KLUX HELP");
  // The status is 0 for the informational words VIDEO and "?" and 1 for BAD SWITCH and NOMSHERC.
  EXPECT_EQ(FailureScreenStatus("VIDEO"), 0);
  EXPECT_EQ(FailureScreenStatus("?"), 0);
  EXPECT_EQ(FailureScreenStatus("BAD SWITCH"), 1);
  EXPECT_EQ(FailureScreenStatus("NOMSHERC"), 1);
  // The version is passed with its leading space, and the expected line shows exactly one space
  // before "2.1".
  auto dos = DosVersionScreenLines(" 2.1");
  EXPECT_EQ(dos[5], "                      Your computer has DOS version 2.1");
}

// The colour lists of the text and symbol dialogs: what each adapter shows
// of the six text colours.
TEST(DisplaySetup, TextColourNamesPerAdapter) {
  using Rows = std::vector<std::string>;
  // Each row is one colour name indented by two spaces, with six rows per adapter. CGA, MCGA and
  // HGC show all six as White and EGAMONO shows all six as Black. EGA64 shows White only in the
  // first row.
  const Rows white(6, "  White"), black(6, "  Black");
  for (const char* v : {"CGA", "MCGA", "HGC"}) EXPECT_EQ(TextColorRows(v), white) << v;
  EXPECT_EQ(TextColorRows("EGAMONO"), black);
  EXPECT_EQ(TextColorRows("EGA64"), (Rows{"  White", "  Black", "  Black", "  Black", "  Black", "  Black"}));
  const Rows named{"  White", "  Green", "  Cyan", "  Red", "  Magenta", "  Yellow"};
  for (const char* v : {"EGA", "VGA"}) EXPECT_EQ(TextColorRows(v), named) << v;
}

}  // namespace
}  // namespace klux
