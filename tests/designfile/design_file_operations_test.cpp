// Saving and recalling designs on a started program whose drive C: is a
// scratch directory: the file on disk, the error windows, and what "Recall
// Map Design" puts right around the reading.
#include "designfile/design_file_operations.h"

#include <gtest/gtest.h>

#include "annotation/font_selection.h"
#include "app/main_menu.h"
#include "designfile/design_file.h"
#include "designfile/design_fixtures.h"
#include "support/started_program.h"

namespace klux {
namespace {

using testing::ExpectSavedFieldsEqual;
using testing::ScratchDir;
using testing::UnusualDesign;
using testing::WithLine;

// A started program with menus; its drive C: is a scratch directory. The
// script answers the message windows.
struct Started : testing::StartedProgram {
  explicit Started(const char* keys = "") : StartedProgram(keys) {
    DefineMenus(p);
    p.Messages = {};
  }
};

TEST(SaveCNF, WritesTheDesignAndUsesUpTheRequest) {
  Started s;
  s.p.Design.ProjectionTitle = "STEREOGRAPHIC";
  s.p.Design.Projection = 27;
  s.p.Runs.RunConfigName = "C:\\MY.CNF";
  SaveCNF(s.p);
  EXPECT_EQ(s.scratch.Read("MY.CNF"), WriteDesignText(s.p.Design));
  EXPECT_EQ(s.p.Messages[1], "");
  EXPECT_EQ(s.p.Runs.RunConfigName, "");
  EXPECT_EQ(s.p.CurrentOutputName, "");
  // "     Printing" is blanked again at column TextCols - 15 (counted from
  // 1), in the dialog text colour it was written in.
  const int cols = s.p.Text().Cols();
  EXPECT_EQ(s.Row(0).substr(size_t(cols - 16), 13), std::string(13, ' '));
  for (int col = cols - 16; col < cols - 3; ++col) EXPECT_EQ(s.p.Text().GetCell(col, 0).attr, s.p.Colors.T[7]);
}

// While the file is written the top line says so, from column TextCols - 15
// counted from 1; a file error's window shows while it stands there.
TEST(SaveCNF, PrintingNoteStandsFifteenColumnsFromTheRight) {
  ScratchDir dumps;
  const std::string dump = (dumps.Root() / "top.txt").string();
  Started s(("<Cells " + dump + "><Enter>").c_str());
  s.p.Runs.RunConfigName = "C:\\NOWHERE\\MY.CNF";
  SaveCNF(s.p);
  const std::string all = dumps.Read("top.txt");
  const std::string top = all.substr(0, all.find('\n'));
  const int cols = s.p.Text().Cols();
  ASSERT_GE(top.size(), size_t(cols));  // the menu bar row is plain ASCII
  EXPECT_EQ(top.substr(size_t(cols - 16), 13), "     Printing");
}

TEST(SaveCNF, ReplacesAnOldFile) {
  Started s;
  s.scratch.File("OLD.CNF", std::string(100000, 'x'));
  s.p.Runs.RunConfigName = "C:\\OLD.CNF";
  SaveCNF(s.p);
  EXPECT_EQ(s.scratch.Read("OLD.CNF"), WriteDesignText(s.p.Design));
}

TEST(SaveCNF, WithoutARequestNothingHappens) {
  Started s;
  SaveCNF(s.p);
  EXPECT_TRUE(std::filesystem::is_empty(s.scratch.Root()));
}

TEST(SaveCNF, AFileErrorIsReportedAndTheRequestStillUsedUp) {
  Started s("<Enter>");
  s.p.Runs.RunConfigName = "C:\\NOWHERE\\MY.CNF";
  SaveCNF(s.p);
  EXPECT_EQ(s.p.Messages[0], "ERROR MESSAGE");
  EXPECT_EQ(s.p.Messages[1], "ERROR  76 in SaveCNF!");
  EXPECT_EQ(s.p.Runs.RunConfigName, "");
  EXPECT_EQ(s.p.CurrentOutputName, "");
}

TEST(ReadCNF, ReadsWhatSaveCNFWrote) {
  Started s;
  const MapDesign unusual = UnusualDesign();
  s.p.Design = unusual;
  s.p.Runs.RunConfigName = "C:\\U.CNF";
  SaveCNF(s.p);
  SetDefaults(s.p.Design);
  s.p.ResultText = "C:\\U.CNF";
  EXPECT_TRUE(ReadCNF(s.p));
  EXPECT_EQ(s.p.ResultText, "");
  EXPECT_EQ(s.p.Messages[1], "");
  ExpectSavedFieldsEqual(s.p.Design, unusual);
}

TEST(ReadCNF, TheStartUpDesignComesBackUnchanged) {
  Started s;
  const MapDesign startUp = s.p.Design;
  ASSERT_NE(startUp.XMax, 1.0);  // the default map has been computed
  s.p.Runs.RunConfigName = "C:\\START.CNF";
  SaveCNF(s.p);
  s.p.Design = UnusualDesign();
  s.p.ResultText = "C:\\START.CNF";
  EXPECT_TRUE(ReadCNF(s.p));
  ExpectSavedFieldsEqual(s.p.Design, startUp);
}

TEST(ReadCNF, ErrorsAreReportedAndLeaveTheDesign) {
  const std::string good = WriteDesignText(UnusualDesign());
  const struct {
    const char* name;
    std::string bytes;  // written as BAD.CNF when not empty
    const char* message;
  } cases[] = {
      {"C:\\MISSING.CNF", "", "ERROR  53 in ReadCNF!"},
      {"C:\\NODIR\\X.CNF", "", "ERROR  76 in ReadCNF!"},
      {"C:\\BAD.CNF", good.substr(0, good.size() / 2), "ERROR  62 in ReadCNF!"},
      {"C:\\BAD.CNF", WithLine(good, 3, " MERCATOR "), "ERROR  13 in ReadCNF!"},
      {"C:\\BAD.CNF", WithLine(good, 6, " 99999 "), "ERROR  6 in ReadCNF!"},
      // Larger than any design can be: refused before it is read.
      {"C:\\BAD.CNF", good + std::string((1 << 20) + 1 - good.size(), ' '), "ERROR  7 in ReadCNF!"},
  };
  for (const auto& c : cases) {
    Started s("<Enter>");
    if (!c.bytes.empty()) s.scratch.File("BAD.CNF", c.bytes);
    const std::string before = WriteDesignText(s.p.Design);
    s.p.ResultText = c.name;
    EXPECT_FALSE(ReadCNF(s.p));
    EXPECT_EQ(s.p.Messages[1], c.message);
    EXPECT_EQ(s.p.ResultText, "");
    EXPECT_EQ(WriteDesignText(s.p.Design), before);
  }
}

// The printer selection opens with its marks at the recalled printer and
// port; a file that cannot be read leaves them.
TEST(ReadCNF, SetsThePrinterSelectionMarks) {
  Started s("<Enter>");
  MapDesign d = UnusualDesign();
  d.PrinterType = 3;
  d.PrinterPort = 2;
  const std::string text = WriteDesignText(d);
  s.scratch.File("P.CNF", text);
  s.scratch.File("HALF.CNF", text.substr(0, text.size() / 2));
  s.p.PrinterCheckRow = 1;
  s.p.PortCheckRow = 6;
  s.p.ResultText = "C:\\HALF.CNF";
  EXPECT_FALSE(ReadCNF(s.p));
  EXPECT_EQ(s.p.PrinterCheckRow, 1);
  EXPECT_EQ(s.p.PortCheckRow, 6);
  s.p.ResultText = "C:\\P.CNF";
  EXPECT_TRUE(ReadCNF(s.p));
  EXPECT_EQ(s.p.PrinterCheckRow, 3);
  EXPECT_EQ(s.p.PortCheckRow, 7);
}

TEST(ReadCNF, ADirectoryIsNoDesign) {
  Started s("<Enter>");
  s.scratch.MakeDir("MAPS.CNF");
  s.p.ResultText = "C:\\MAPS.CNF";
  EXPECT_FALSE(ReadCNF(s.p));
  EXPECT_EQ(s.p.Messages[1], "ERROR  75 in ReadCNF!");
}

// The design of a recall test: gnomonic under a legacy code, Helvetica, and
// menu positions of its own.
std::string RecalledFile() {
  MapDesign d = UnusualDesign();
  d.ProjectionTitle = "GNOMONIC";
  d.FontFileName = "C:\\KLUX\\HELV_VGA.FON";
  d.MenuChoices = {0, 8, 3, 6, 2};
  return WithLine(WriteDesignText(d), 3, " 4 ");
}

class RecallChosenDesignTest : public ::testing::Test {
 protected:
  // Checks from an earlier session, and the item of "Recall Map Design"
  // marked by the kit.
  void MarkEarlierChoices(Started& s) {
    s.p.Design.MenuChoices = {0, 1, 7, 2, 1};
    for (int m = 1; m <= 4; ++m) s.p.Menus->SetCheck(m, s.p.Design.MenuChoices[size_t(m)], true);
    s.p.Menus->SetCheck(2, 11, true);
    }
  static std::vector<std::pair<int, int>> CheckedItems(Program& p) {
    std::vector<std::pair<int, int>> checked;
    for (int m = 1; m <= p.Menus->MenuCount(); ++m)
      for (int i = 1; i <= int(p.Menus->GetMenu(m).items.size()); ++i)
        if (p.Menus->Checked(m, i)) checked.emplace_back(m, i);
    return checked;
  }
};

TEST_F(RecallChosenDesignTest, ReadsTheDesignAndPutsMarksSeenFlagAndFontRight) {
  Started s;
  s.scratch.File("WORLD.CNF", RecalledFile());
  MarkEarlierChoices(s);
  ASSERT_EQ(s.p.ProjectionSeen[26], 0);

  EXPECT_TRUE(RecallChosenDesign(s.p, "C:\\WORLD.CNF"));
  EXPECT_EQ(s.p.Messages[1], "");
  EXPECT_EQ(s.p.Design.Projection, 26);
  EXPECT_EQ(s.p.Design.ProjectionTitle, "GNOMONIC");
  EXPECT_EQ(s.p.ProjectionSeen[26], -1);
  EXPECT_EQ(s.p.Design.MenuChoices, (MenuChoice{0, 8, 3, 6, 2}));
  EXPECT_EQ(CheckedItems(s.p), (std::vector<std::pair<int, int>>{{1, 8}, {2, 3}, {3, 6}, {4, 2}}));
  EXPECT_EQ(s.p.Design.FontFace, kHelveticaFace);
  EXPECT_EQ(s.p.LoadedFace, kHelveticaFace);  // loaded from beside the program
  EXPECT_EQ(s.p.ResultText, "");
}

TEST_F(RecallChosenDesignTest, CancelledChangesNothing) {
  Started s;
  MarkEarlierChoices(s);
  const std::string before = WriteDesignText(s.p.Design);
  const auto seenBefore = s.p.ProjectionSeen;
  EXPECT_FALSE(RecallChosenDesign(s.p, ""));
  EXPECT_EQ(WriteDesignText(s.p.Design), before);
  EXPECT_EQ(s.p.ProjectionSeen, seenBefore);
  EXPECT_EQ(CheckedItems(s.p), (std::vector<std::pair<int, int>>{{1, 1}, {2, 7}, {3, 2}, {4, 1}}));
  EXPECT_EQ(s.p.Messages[1], "");
}

TEST_F(RecallChosenDesignTest, ABrokenFileIsReportedAndChangesNothing) {
  Started s("<Enter>");
  const std::string file = RecalledFile();
  s.scratch.File("HALF.CNF", file.substr(0, file.size() - 100));
  MarkEarlierChoices(s);
  const std::string before = WriteDesignText(s.p.Design);
  const auto seenBefore = s.p.ProjectionSeen;
  const int16_t loadedBefore = s.p.LoadedFace;
  EXPECT_FALSE(RecallChosenDesign(s.p, "C:\\HALF.CNF"));
  EXPECT_EQ(s.p.Messages[1], "ERROR  62 in ReadCNF!");
  EXPECT_EQ(WriteDesignText(s.p.Design), before);
  EXPECT_EQ(s.p.ProjectionSeen, seenBefore);
  EXPECT_EQ(s.p.LoadedFace, loadedBefore);
  EXPECT_EQ(CheckedItems(s.p), (std::vector<std::pair<int, int>>{{1, 1}, {2, 7}, {3, 2}, {4, 1}}));
}

TEST_F(RecallChosenDesignTest, AProjectionCodeBeyondTheFlagsIsNoHarm) {
  Started s;
  s.scratch.File("ODD.CNF", WithLine(RecalledFile(), 3, " 32000 "));
  MarkEarlierChoices(s);
  const auto seenBefore = s.p.ProjectionSeen;
  EXPECT_TRUE(RecallChosenDesign(s.p, "C:\\ODD.CNF"));
  EXPECT_EQ(s.p.Design.Projection, 32000);
  EXPECT_EQ(s.p.ProjectionSeen, seenBefore);
}

}  // namespace
}  // namespace klux
