// What each file name dialog looks like and which names it starts with.
#include "filesel/file_dialog_modes.h"

#include <gtest/gtest.h>

namespace klux::testing {
namespace {

// With three input files and graticule type 1, each row fixes a dialog's title, its number of name
// lines, the row of its first line, its bottom row and how many help lines it shows. The input
// dialog keeps 9 lines whatever the count, while the output dialog's 3 lines follow
// InputFileCount.
TEST(FileDialogModes, TitlesLinesAndRows) {
  MapDesign d;
  d.InputFileCount = 3;
  d.GraticuleType = 1;
  struct Row {
    Mode word;
    const char* title;
    int lines, firstRow, bottom;
    size_t helpLines;
  };
  const Row rows[] = {
      {Mode::FileIn, "ENTER FILENAMES FOR MAP INPUT BOUNDARY FILES", 9, 7, 22, 3},
      {Mode::FileOut, "ENTER FILENAMES FOR MAP OUTPUT FILES", 3, 7, 22, 3},
      {Mode::GridOut, "ENTER FILENAMES FOR GRATICULE OUTPUT FILES", 2, 11, 19, 7},
      {Mode::Pcx, "SELECT .PCX FILENAME", 1, 11, 19, 7},
      {Mode::Pic, "SELECT .PIC FILENAME", 1, 8, 16, 4},
      {Mode::Cgm, "SELECT .CGM FILENAME", 1, 8, 16, 4},
      {Mode::Cnf, "SELECT FILENAME FOR CONFIGURATION FILE", 1, 8, 16, 4},
  };
  // Every listed mode must yield a layout, and the failure message names the mode word that did
  // not.
  for (const Row& r : rows) {
    const auto m = FileDialogModeFor(r.word, d);
    ASSERT_TRUE(m.has_value()) << ModeWordText(r.word);
    EXPECT_EQ(m->Title, r.title);
    EXPECT_EQ(m->LineCount, r.lines) << ModeWordText(r.word);
    EXPECT_EQ(m->FirstLineRow, r.firstRow) << ModeWordText(r.word);
    EXPECT_EQ(m->BottomRow, r.bottom) << ModeWordText(r.word);
    EXPECT_EQ(m->HelpLines.size(), r.helpLines) << ModeWordText(r.word);
    // Help, heading and lines fit between the frames.
    EXPECT_LT(int(m->HelpLines.size()), m->FirstLineRow - 2) << ModeWordText(r.word);
    // For the Pic row, 8 + 1 - 1 = 8 must be at most 16 - kFileDialogTop - 2, so the last name
    // line sits above the bottom frame.
    EXPECT_LE(m->FirstLineRow + m->LineCount - 1, m->BottomRow - kFileDialogTop - 2) << ModeWordText(r.word);
  }
  // Modes without a name dialog give an empty optional, not a layout with zero lines.
  EXPECT_FALSE(FileDialogModeFor(Mode::GridValues, d).has_value());
  EXPECT_FALSE(FileDialogModeFor(Mode::None, d).has_value());

  // Line counts are read from the design on each call. Graticule type 3 leaves one grid output
  // line, and no input files leave the output dialog with no lines.
  d.GraticuleType = 3;
  EXPECT_EQ(FileDialogModeFor(Mode::GridOut, d)->LineCount, 1);
  d.InputFileCount = 0;
  EXPECT_EQ(FileDialogModeFor(Mode::FileOut, d)->LineCount, 0);
}

TEST(FileDialogModes, ExactTexts) {
  MapDesign d;
  const auto in = FileDialogModeFor(Mode::FileIn, d);
  EXPECT_EQ(in->Heading, "# Pathname                                          Symbol");
  EXPECT_EQ(in->HelpLines[1], "To end input, erase all characters on the line after the");
  const auto out = FileDialogModeFor(Mode::FileOut, d);
  EXPECT_EQ(out->Heading, "# Pathname                                     ");
  EXPECT_EQ(out->HelpLines[2], "entire line) to save the output filenames.");
  const auto pic = FileDialogModeFor(Mode::Pic, d);
  EXPECT_EQ(pic->HelpLines, (std::vector<std::string>{"Type the name of the PIC file to be created and press",
                                                        "press ENTER.  The filename extension must be PIC.", "",
                                                        "Press ESC to exit the window without naming a file."}));
  const auto pcx = FileDialogModeFor(Mode::Pcx, d);
  EXPECT_EQ(pcx->HelpLines[3], "Once you press ENTER, the image on the screen will be");
  const auto grid = FileDialogModeFor(Mode::GridOut, d);
  EXPECT_EQ(grid->HelpLines[4], "interior points.");
  EXPECT_EQ(grid->HelpLines[5], "");
}

// Starting names are read from the design's slots. Input lines take Name and output lines take
// OutputName, so a slot with only an input name gives an empty output line.
TEST(FileDialogModes, StartingNames) {
  MapDesign d;
  d.InputFiles[1].Name = "C:\\KLUX4.MAP";
  d.InputFiles[2].OutputName = "C:\\OUT2.TXT";
  d.GridFileName = "C:\\G1";
  d.GridFileName2 = "C:\\G2";
  d.PicFileName = "C:\\A.PIC";
  d.ConfigFileName = "C:\\A.CNF";
  d.InputFileCount = 2;
  d.GraticuleType = 1;
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::FileIn, d), d)[0], "C:\\KLUX4.MAP");
  // The input list always has nine entries, one per dialog line, even with InputFileCount 2. Its
  // first entry comes from slot 1.
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::FileIn, d), d).size(), 9u);
  // Two entries, one per input file; slot 1 has no output name, so the first one is empty.
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::FileOut, d), d), (std::vector<std::string>{"", "C:\\OUT2.TXT"}));
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::GridOut, d), d), (std::vector<std::string>{"C:\\G1", "C:\\G2"}));
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::Pic, d), d), (std::vector<std::string>{"C:\\A.PIC"}));
  EXPECT_EQ(NamesOfMode(*FileDialogModeFor(Mode::Cnf, d), d), (std::vector<std::string>{"C:\\A.CNF"}));
  // A backslash is added only where the directory does not already end in one.
  EXPECT_EQ(DirectoryLineText("C:\\MAPS"), "C:\\MAPS\\");
  EXPECT_EQ(DirectoryLineText("C:\\"), "C:\\");
}

}  // namespace
}  // namespace klux::testing
