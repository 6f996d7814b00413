// The file name dialogs on a started VGA program with drive C: in a scratch
// directory: what each kind of dialog stores in the design and in the run
// requests, and what Esc, the questions and the checks leave alone.
#include "filesel/file_name_dialog.h"

#include "support/started_program.h"

namespace klux::testing {
namespace {

// Inner cells of the file name window on VGA: frame at 0-based column 8,
// row 8 (5 + the 4 rows of offset).
std::string Inner(const std::vector<std::string>& rows, int col, int row, int length) {
  const size_t r = size_t(9 + row);
  return r < rows.size() ? CellText(rows[r], 9 + col, length) : std::string();
}

bool RunDialog(StartedProgram& s, Mode modeWord) {
  return s.Run([&](Program& p) { MenuFileName(p, modeWord); });
}

TEST(FileNameDialog, SingleNamesLandInDesignAndRunRequest) {
  struct Case {
    Mode word;
    std::string MapDesign::*field;
    std::string RunRequests::*request;
    const char* typed;
  };
  const Case cases[] = {
      {Mode::Pic, &MapDesign::PicFileName, &RunRequests::RunPicName, "world.pic"},
      {Mode::Cgm, &MapDesign::CgmFileName, &RunRequests::RunCgmName, "WORLD.CGM"},
      {Mode::Pcx, &MapDesign::PcxFileName, &RunRequests::RunPcxName, "WORLD.PCX"},
      {Mode::Cnf, &MapDesign::ConfigFileName, &RunRequests::RunConfigName, "WORLD.CNF"},
  };
  for (const Case& c : cases) {
    // The line starts as "C:\"; typing goes to its end; ENTER, then " yes ".
    StartedProgram s(std::string(c.typed) + "<Enter><Enter>");
    const std::string word(ModeWordText(c.word));
    ASSERT_TRUE(RunDialog(s, c.word)) << word;
    EXPECT_EQ(s.p.Design.*c.field, "C:\\WORLD." + word) << word;
    EXPECT_EQ(s.p.Runs.*c.request, "C:\\WORLD." + word) << word;
  }
}

TEST(FileNameDialog, LayoutOfTheCgmDialog) {
  StartedProgram s("<Cells 1><Esc>");
  s.p.Design.CgmFileName = "C:\\OLD.CGM";
  ASSERT_TRUE(RunDialog(s, Mode::Cgm));
  const auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 25u);
  EXPECT_EQ(CellText(rows[8], 8, 1), "┌");
  EXPECT_EQ(CellText(rows[8], 69, 1), "┐");
  EXPECT_NE(rows[8].find(" SELECT .CGM FILENAME "), std::string::npos);
  EXPECT_EQ(CellText(rows[19], 8, 1), "└");  // bottom row 16 + 4, 1-based
  EXPECT_EQ(Inner(rows, 1, 1, 53), "Type the name of the CGM file to be created and press");
  EXPECT_EQ(Inner(rows, 1, 2, 49), "press ENTER.  The filename extension must be CGM.");
  EXPECT_EQ(Inner(rows, 1, 4, 51), "Press ESC to exit the window without naming a file.");
  EXPECT_EQ(Inner(rows, 1, 6, 11), "# Pathname ");
  EXPECT_EQ(Inner(rows, 1, 8, 14), "1 C:\\OLD.CGM  ");
  // Esc kept the name and asked for nothing.
  EXPECT_EQ(s.p.Design.CgmFileName, "C:\\OLD.CGM");
  EXPECT_EQ(s.p.Runs.RunCgmName, "");
}

TEST(FileNameDialog, ExistingFileQuestion) {
  // " edit filename " keeps the user in the line; " write over file " goes on.
  StartedProgram s("OLD.PIC<Enter><Cells 1><Enter><Cells 2><Enter><Tab><Enter><Enter>");
  s.scratch.File("OLD.PIC", "x");
  ASSERT_TRUE(RunDialog(s, Mode::Pic));
  const auto question = s.Dump(1);
  bool asked = false;
  for (const auto& row : question) asked |= row.find("FILENAME ALREADY EXISTS!") != std::string::npos;
  EXPECT_TRUE(asked);
  const auto back = s.Dump(2);
  EXPECT_EQ(Inner(back, 3, 8, 10), "C:\\OLD.PIC");
  for (const auto& row : back) EXPECT_EQ(row.find("FILENAME ALREADY EXISTS!"), std::string::npos);
  EXPECT_EQ(s.p.Design.PicFileName, "C:\\OLD.PIC");
  EXPECT_EQ(s.p.Runs.RunPicName, "C:\\OLD.PIC");
}

TEST(FileNameDialog, EscAtTheExistingFileQuestionNeverWritesOver) {
  // The question window answers Esc with its second button in the design
  // file and PCX dialogs; here Esc must still mean "edit filename".
  for (Mode mode : {Mode::Cnf, Mode::Pcx, Mode::Pic}) {
    const std::string word(ModeWordText(mode));
    StartedProgram s("OLD." + word + "<Enter><Esc><Esc>");
    s.scratch.File("OLD." + word, "keep");
    ASSERT_TRUE(RunDialog(s, mode)) << word;
    EXPECT_EQ(s.p.Design.ConfigFileName, "") << word;
    EXPECT_EQ(s.p.Design.PcxFileName, "") << word;
    EXPECT_EQ(s.p.Design.PicFileName, "") << word;
    EXPECT_EQ(s.p.Runs.RunConfigName, "") << word;
    EXPECT_EQ(s.p.Runs.RunPcxName, "") << word;
  }
}

// The existing file question is asked without the dialog's mode, and the
// dialog goes on in its mode afterwards: Esc at "ARE YOU FINISHED EDITING
// THIS SCREEN?" still means " no " in the design file and PCX dialogs.
TEST(FileNameDialog, TheExistingFileQuestionLeavesTheDialogInItsMode) {
  struct Case {
    Mode mode;
    bool stored;
  } cases[] = {{Mode::Cnf, false}, {Mode::Pcx, false}, {Mode::Pic, true}};
  for (const Case& c : cases) {
    const std::string word(ModeWordText(c.mode));
    // Esc at the question, ENTER again, " write over file ", Esc at the
    // finishing question, Esc in the dialog.
    StartedProgram s("OLD." + word + "<Enter><Esc><Enter><Tab><Enter><Esc><Esc>");
    s.scratch.File("OLD." + word, "keep");
    ASSERT_TRUE(RunDialog(s, c.mode)) << word;
    const std::string stored = c.stored ? "C:\\OLD." + word : "";
    EXPECT_EQ(s.p.Design.ConfigFileName, c.mode == Mode::Cnf ? stored : "") << word;
    EXPECT_EQ(s.p.Design.PcxFileName, c.mode == Mode::Pcx ? stored : "") << word;
    EXPECT_EQ(s.p.Design.PicFileName, c.mode == Mode::Pic ? stored : "") << word;
  }
}

TEST(FileNameDialog, NoAtTheEndGoesBackToTheLines) {
  // " no ", then Esc: nothing is stored.
  StartedProgram s("A.CGM<Enter><Tab><Enter><Esc>");
  ASSERT_TRUE(RunDialog(s, Mode::Cgm));
  EXPECT_EQ(s.p.Design.CgmFileName, "");
  EXPECT_EQ(s.p.Runs.RunCgmName, "");
}

TEST(FileNameDialog, MapOutputNamesPerSlot) {
  // Two input files: two lines. Line 1 gets a name, line 2 is erased.
  StartedProgram s("A.TXT<Enter><Bksp><Bksp><Bksp><Enter><Enter>");
  s.p.Design.InputFileCount = 2;
  s.p.Design.InputFiles[5].OutputName = "C:\\STALE.TXT";
  s.p.Runs.RunOutputName[5] = "C:\\STALE.TXT";
  ASSERT_TRUE(RunDialog(s, Mode::FileOut));
  EXPECT_EQ(s.p.Design.InputFiles[1].OutputName, "C:\\A.TXT");
  EXPECT_EQ(s.p.Runs.RunOutputName[1], "C:\\A.TXT");
  EXPECT_EQ(s.p.Design.InputFiles[2].OutputName, "");
  EXPECT_EQ(s.p.Runs.RunOutputName[2], "");
  EXPECT_EQ(s.p.Design.InputFiles[5].OutputName, "");
  EXPECT_EQ(s.p.Runs.RunOutputName[5], "");
}

TEST(FileNameDialog, GridOutputNames) {
  {
    // Graticule type 1 writes two files.
    StartedProgram s("G1.TXT<Enter>G2.TXT<Enter><Enter>");
    s.p.Design.GraticuleType = 1;
    ASSERT_TRUE(RunDialog(s, Mode::GridOut));
    EXPECT_EQ(s.p.Design.GridFileName, "C:\\G1.TXT");
    EXPECT_EQ(s.p.Design.GridFileName2, "C:\\G2.TXT");
    EXPECT_EQ(s.p.Runs.RunGridName, "C:\\G1.TXT");
    EXPECT_EQ(s.p.Runs.RunGridName2, "C:\\G2.TXT");
  }
  {
    // Other types write one.
    StartedProgram s("G1.TXT<Enter><Enter>");
    s.p.Design.GraticuleType = 3;
    ASSERT_TRUE(RunDialog(s, Mode::GridOut));
    EXPECT_EQ(s.p.Runs.RunGridName, "C:\\G1.TXT");
    EXPECT_EQ(s.p.Runs.RunGridName2, "");
  }
  {
    // No grid: a message instead of the dialog.
    StartedProgram s("<Cells 1><Enter>");
    s.p.Design.GraticuleType = 5;
    s.p.Design.GridFileName = "C:\\KEEP.TXT";
    ASSERT_TRUE(RunDialog(s, Mode::GridOut));
    const auto rows = s.Dump(1);
    bool shown = false;
    for (const auto& row : rows) shown |= row.find("NO GRID FILE NECESSARY!") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(s.p.Design.GridFileName, "C:\\KEEP.TXT");
  }
}

class InputFileDialog : public ::testing::Test {
 protected:
  void Files(StartedProgram& s) {
    s.scratch.File("COAST.MAP", "x");
    s.scratch.File("LINE.MP1", "0 0\r\n10 10\r\n");
    s.scratch.File("NOTES.TXT", "x");
  }
};

TEST_F(InputFileDialog, ChosenFilesWithTheirSymbols) {
  // Line 2: LINE.MP1 as a red cross of size 7; line 3 erased ends the list.
  StartedProgram s(
      "<Tab>line.mp1<Enter>"
      "<Down><Down><Enter><Down><Down><Enter><Del><Del>7<Enter><Enter>"
      "<Cells 1><Bksp><Bksp><Bksp><Enter><Enter>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  const MapDesign& d = s.p.Design;
  EXPECT_EQ(d.InputFileCount, 2);
  EXPECT_EQ(d.InputFiles[1].Name, "C:\\KLUX4.MAP");
  EXPECT_EQ(d.InputFiles[1].SymbolType, 1);
  EXPECT_EQ(d.InputFiles[2].Name, "C:\\LINE.MP1");
  EXPECT_EQ(d.InputFiles[2].SymbolType, 9);
  EXPECT_EQ(d.InputFiles[2].Color, 12);
  EXPECT_EQ(d.InputFiles[2].SymbolSize, "7");
  for (int k = 3; k <= 9; ++k) {
    EXPECT_EQ(d.InputFiles[size_t(k)].Name, "") << k;
    EXPECT_EQ(d.InputFiles[size_t(k)].SymbolType, 0) << k;
    EXPECT_EQ(d.InputFiles[size_t(k)].Color, 10) << k;
  }
  // The preview of line 2 shows the cross; line 1 the line.
  const auto rows = s.Dump(1);
  EXPECT_EQ(Inner(rows, 1, 7, 14), "1 C:\\KLUX4.MAP");
  EXPECT_EQ(Inner(rows, 55, 7, 1), "─");
  EXPECT_EQ(Inner(rows, 1, 8, 13), "2 C:\\LINE.MP1");
  EXPECT_EQ(Inner(rows, 55, 8, 1), "µ");
  EXPECT_EQ(Inner(rows, 1, 5, 58), "# Pathname                                          Symbol");
  EXPECT_EQ(Inner(rows, 1, 15, 5), "9 C:\\");
  EXPECT_EQ(Inner(rows, 55, 15, 1), " ");
}

TEST_F(InputFileDialog, EscStoresNothing) {
  StartedProgram s("<Tab>LINE.MP1<Enter><Down><Enter><Tab><Tab><Enter><Esc>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  const MapDesign& d = s.p.Design;
  EXPECT_EQ(d.InputFileCount, 1);
  EXPECT_EQ(d.InputFiles[2].Name, "");
  EXPECT_EQ(d.InputFiles[2].SymbolType, 0);
}

TEST_F(InputFileDialog, ErasingTheFirstLineAndAnsweringNoChangesNothing) {
  StartedProgram s("<Del><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Enter><Tab><Enter><Esc>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  EXPECT_EQ(s.p.Design.InputFileCount, 1);
  EXPECT_EQ(s.p.Design.InputFiles[1].Name, "C:\\KLUX4.MAP");
}

TEST_F(InputFileDialog, ErasingTheFirstLineLeavesNoFiles) {
  StartedProgram s("<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Enter><Enter>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  EXPECT_EQ(s.p.Design.InputFileCount, 0);
  EXPECT_EQ(s.p.Design.InputFiles[1].Name, "");
}

TEST_F(InputFileDialog, LeavingALineWithoutEnterRestoresIt) {
  StartedProgram s("<Tab>XYZ<Tab><S-Tab><Cells 1><Esc>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  EXPECT_EQ(Inner(s.Dump(1), 1, 8, 8), "2 C:\\   ");
}

TEST_F(InputFileDialog, RefusedNamesStayInTheLine) {
  // A missing file, then a file of no boundary kind, then a good one.
  StartedProgram s("<Tab>NONE.MAP<Enter><Enter><Cells 1>"
                   "<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp>NOTES.TXT<Enter><Enter>"
                   "<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp>COAST.MAP<Enter><Tab><Tab><Tab><Enter><Esc>"
                   "<Bksp><Bksp><Bksp><Enter><Enter>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  EXPECT_EQ(Inner(s.Dump(1), 1, 8, 14), "2 C:\\NONE.MAP ");
  EXPECT_EQ(s.p.Design.InputFileCount, 2);
  EXPECT_EQ(s.p.Design.InputFiles[2].Name, "C:\\COAST.MAP");
  EXPECT_EQ(s.p.Design.InputFiles[2].SymbolType, 1);
}

TEST_F(InputFileDialog, AllNineLines) {
  std::string keys;
  for (int k = 1; k <= 9; ++k) {
    if (k == 1) keys += "<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp>";
    keys += "COAST.MAP<Enter><Tab><Tab><Tab><Enter><Esc>";  // Esc leaves the feature list
  }
  StartedProgram s(keys + "<Enter>");
  Files(s);
  ASSERT_TRUE(RunDialog(s, Mode::FileIn));
  EXPECT_EQ(s.p.Design.InputFileCount, 9);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.p.Design.InputFiles[size_t(k)].Name, "C:\\COAST.MAP") << k;
}

TEST(FileNameDialog, EmptyLinesStartInTheCurrentDirectory) {
  StartedProgram s("<Cells 1><Esc>");
  s.scratch.MakeDir("MAPS");
  ASSERT_EQ(s.dos.ChangeDirectory("C:\\MAPS"), 0);
  ASSERT_TRUE(RunDialog(s, Mode::Pic));
  EXPECT_EQ(Inner(s.Dump(1), 3, 8, 9), "C:\\MAPS\\ ");
}

}  // namespace
}  // namespace klux::testing

namespace klux::testing {
namespace {

TEST(FileNameDialog, DriveThatCannotBeReadIsReportedAndTheUserStays) {
  // Drive D: is mapped to a directory that is gone by the time a name on it
  // is tested.
  ScratchDir c;
  auto d = std::make_unique<ScratchDir>();
  HostOptions options = DriveOptions(d.get());
  HeadlessTerminal terminal(
      ParseKeyScript("A.PIC<Enter><Cells " + c.Path("m.txt") + "><Enter><Esc>").items, false);
  Host host{options, terminal};
  DosSystem dos{options, c.Root().string(), DosSettings{}};
  Program p{host, dos};
  ASSERT_FALSE(StartUpAnalysis(p, "VGA").has_value());
  d.reset();
  p.Design.PicFileName = "D:\\";
  ASSERT_NO_THROW(MenuFileName(p, Mode::Pic));
  const std::string dump = c.Read("m.txt");
  EXPECT_NE(dump.find("DISK DRIVE IS NOT READY!"), std::string::npos) << dump;
  EXPECT_EQ(p.Design.PicFileName, "D:\\");
  EXPECT_EQ(p.Runs.RunPicName, "");
}

}  // namespace
}  // namespace klux::testing
