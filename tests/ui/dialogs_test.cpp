// The message, question and pick windows on a started program, driven by
// key scripts: where everything stands, what comes back, and that the
// screen under them returns.
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/started_program.h"

namespace klux {
namespace {

using testing::ColumnOf;
using testing::StartedProgram;

TEST(ShowMessage, WindowGeometryOnScreen) {
  StartedProgram s("<Cells 1><Enter>", "EGA");
  s.p.Messages = {};
  s.p.Messages[0] = "ERROR MESSAGE";
  s.p.Messages[1] = " The DEGREES OF LATITUDE BETWEEN GRID MARKS ";
  s.p.Messages[2] = "must be greater than zero.";
  s.p.Messages[5] = " EDIT VALUES ";
  const auto pixelsBefore = s.p.GetScreen().Pixels();
  ShowMessage(s.p, 5);
  EXPECT_EQ(s.p.GetScreen().Pixels(), pixelsBefore);
  auto rows = s.Dump(1);
  ASSERT_EQ(rows.size(), 25u);
  // Top frame on screen row 5 (1-based), columns 17 to 63.
  EXPECT_EQ(ColumnOf(rows[4], "┌"), 16);
  EXPECT_EQ(ColumnOf(rows[4], "┐"), 62);
  EXPECT_NE(rows[4].find("ERROR MESSAGE"), std::string::npos);
  EXPECT_EQ(ColumnOf(rows[6], " The DEGREES"), 17);  // inner column 0 of row 1
  EXPECT_EQ(ColumnOf(rows[7], "must be"), 18);       // one further right
  EXPECT_EQ(ColumnOf(rows[9], "< EDIT VALUES >"), 17 + 15);
  EXPECT_EQ(ColumnOf(rows[10], "└"), 16);            // six rows below the top
}

TEST(ShowQuestion, ButtonsHighlightAndChoices) {
  struct Case {
    const char* keys;
    Mode modeWord;
    int choice;
  } cases[] = {
      {"<Enter>", Mode::None, 1},     {"<Tab><Enter>", Mode::None, 2}, {"<Tab><Tab><Enter>", Mode::None, 1},
      {"<S-Tab><Enter>", Mode::None, 2}, {"<Esc>", Mode::None, 1},      {"<Esc>", Mode::Cnf, 2},
      {"<Esc>", Mode::Pcx, 2},
  };
  for (const auto& c : cases) {
    StartedProgram s(c.keys, "VGA");
    s.p.Messages = {};
    s.p.Messages[0] = "PLEASE TURN ON YOUR PRINTER!";
    s.p.Messages[1] = " ok ";
    s.p.Messages[2] = " cancel ";
    s.p.Messages[3] = "< ok >  < cancel >";
    s.p.ButtonColumn = {0, 9, 17};
    s.p.ButtonRow = {0, 4, 4};
    const auto before = s.p.GetScreen().Pixels();
    EXPECT_EQ(ShowQuestion(s.p, 5, c.modeWord), c.choice) << c.keys << " " << ModeWordText(c.modeWord);
    EXPECT_EQ(s.p.GetScreen().Pixels(), before);
  }
}

TEST(ShowQuestion, HighlightedCaptionInUpperCase) {
  StartedProgram s("<Tab><Cells 1><Enter>", "VGA");
  s.p.Messages = {};
  s.p.Messages[0] = "FILENAME ALREADY EXISTS!";
  s.p.Messages[1] = " edit filename ";
  s.p.Messages[2] = " write over file ";
  s.p.Messages[3] = " < edit filename >  < write over file >";
  s.p.ButtonColumn = {0, 2, 21};
  s.p.ButtonRow = {0, 4, 4};
  EXPECT_EQ(ShowQuestion(s.p, 5), 2);
  auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 14u);
  const std::string& buttons = rows[size_t(4 + 5 + 4)];  // screen row of inner row 4
  EXPECT_NE(buttons.find("< edit filename >"), std::string::npos);
  EXPECT_NE(buttons.find("< WRITE OVER FILE >"), std::string::npos);
  EXPECT_EQ(ColumnOf(rows[size_t(4 + 5 - 1)], "┌"), 17);  // window from column 18
}

// The printer question on a VGA screen at row 5: window columns 22 to 59,
// top frame on screen row 9, captions " ok " at inner column 9 and
// " cancel " at 17 of row 4.
void AskPrinterQuestion(StartedProgram& s, const char* title = "PLEASE TURN ON YOUR PRINTER!") {
  s.p.Messages = {};
  s.p.Messages[0] = title;
  s.p.Messages[1] = " ok ";
  s.p.Messages[2] = " cancel ";
  s.p.Messages[3] = "< ok >  < cancel >";
  s.p.ButtonColumn = {0, 9, 17};
  s.p.ButtonRow = {0, 4, 4};
}

// Pixel at the middle of a screen cell given 1-based, as the windows count.
std::string ClickAtCell(int col, int row) {
  return "<Click " + std::to_string((col - 1) * 8 + 4) + " " + std::to_string((row - 1) * 14 + 7) + ">";
}

TEST(ShowQuestion, MouseChoices) {
  struct Case {
    std::string keys;
    Mode modeWord;
    int choice;
  } cases[] = {
      {"<Click 4 4>", Mode::None, 1},                           // outside acts as Esc
      {"<Click 4 4>", Mode::Cnf, 2},
      {ClickAtCell(22, 11) + "<Tab><Enter>", Mode::None, 2},    // the frame is not outside
      {ClickAtCell(23 + 17 + 2, 14), Mode::None, 2},            // on " cancel "
      {ClickAtCell(23 + 9 + 1, 14), Mode::Pcx, 1},          // on " ok "
  };
  for (const auto& c : cases) {
    StartedProgram s(c.keys.c_str(), "VGA", true);
    AskPrinterQuestion(s);
    EXPECT_EQ(ShowQuestion(s.p, 5, c.modeWord), c.choice) << c.keys << " " << ModeWordText(c.modeWord);
  }
}

// Keys the script still holds once a window has returned.
int KeysLeft(HeadlessTerminal& terminal) {
  int keys = 0;
  try {
    for (;;) keys += terminal.WaitEvent().kind == InputEvent::Kind::Key;
  } catch (const SessionEnd&) {
  }
  return keys;
}

// A click outside or on the button closes the message, leaving the ENTER
// after it unread; a click on the frame does not, and the ENTER closes it.
TEST(ShowMessage, MouseCloses) {
  struct Case {
    std::string keys;
    int keysLeft;
  } cases[] = {
      {"<Click 4 4><Enter>", 1},
      {ClickAtCell(18 + 16, 5 + 4 + 1) + "<Enter>", 1},
      {ClickAtCell(17, 7) + "<Enter>", 0},
  };
  for (const auto& c : cases) {
    StartedProgram s(c.keys.c_str(), "EGA", true);
    s.p.Messages = {};
    s.p.Messages[0] = "ERROR MESSAGE";
    s.p.Messages[1] = " The DEGREES OF LATITUDE BETWEEN GRID MARKS ";
    s.p.Messages[2] = "must be greater than zero.";
    s.p.Messages[5] = " EDIT VALUES ";
    ShowMessage(s.p, 5);
    EXPECT_EQ(KeysLeft(s.terminal), c.keysLeft) << c.keys;
  }
}

// Both windows sound the error beep, except the question that only asks
// whether the user has finished editing; both hand CurrentWindow back.
TEST(DialogWindows, ErrorBeepAndCurrentWindow) {
  struct Case {
    const char* title;
    bool question;
    int tones;
  } cases[] = {
      {"PLEASE TURN ON YOUR PRINTER!", true, 2},
      {"ARE YOU FINISHED EDITING THIS SCREEN?", true, 0},
      {"ARE YOU FINISHED EDITING THIS SCREEN", true, 2},
      {"ARE YOU FINISHED EDITING THIS SCREEN?", false, 2},
  };
  for (const auto& c : cases) {
    StartedProgram s("<Enter>");
    AskPrinterQuestion(s, c.title);
    s.p.Messages[5] = " OK ";
    s.p.CurrentWindow = 7;
    const int before = s.terminal.TonesPlayed();
    if (c.question) ShowQuestion(s.p, 5);
    else ShowMessage(s.p, 5);
    EXPECT_EQ(s.terminal.TonesPlayed() - before, c.tones) << c.title << (c.question ? " question" : " message");
    EXPECT_EQ(s.p.CurrentWindow, 7);
  }
}

TEST(PickWindow, GraticuleTypeChosenAndEscaped) {
  StartedProgram s("<Down><Down><Enter>");
  EXPECT_EQ(PickWindow(s.p, Mode::GridType), "ALL GRID POINTS CONNECTED BY LINES");
  EXPECT_EQ(s.p.Design.GraticuleType, 3);

  StartedProgram e("<Esc>");
  e.p.Design.FontFace = 2;
  EXPECT_EQ(PickWindow(e.p, Mode::FontSelect), "HELVETICA");
  EXPECT_EQ(e.p.Result, ResultCode::ExitWindow);

  StartedProgram a("<Down><Enter>");
  a.p.Runs.RunGridName2 = "X";
  EXPECT_EQ(PickWindow(a.p, Mode::AsciiOutput), "OUTPUT GRID DATA IN ASCII FORMAT");
  EXPECT_EQ(a.p.Design.AsciiOutputKind, 2);
}

// The graticule type decides which grid file requests survive: none for "no
// grid", only the first for the types that draw no interior lines.
TEST(PickWindow, GraticuleTypeClearsGridRequests) {
  struct Case {
    const char* keys;
    int type;
    bool firstKept, secondKept;
  } cases[] = {
      {"<Home><Enter>", 1, true, true},
      {"<Home><Down><Enter>", 2, true, false},
      {"<End><Up><Enter>", 4, true, false},
      {"<End><Enter>", 5, false, false},
  };
  for (const auto& c : cases) {
    StartedProgram s(c.keys);
    s.p.Runs.RunGridName = "GRID1.TXT";
    s.p.Runs.RunGridName2 = "GRID2.TXT";
    PickWindow(s.p, Mode::GridType);
    EXPECT_EQ(s.p.Design.GraticuleType, c.type) << c.keys;
    EXPECT_EQ(!s.p.Runs.RunGridName.empty(), c.firstKept) << c.keys;
    EXPECT_EQ(!s.p.Runs.RunGridName2.empty(), c.secondKept) << c.keys;
  }
}

}  // namespace
}  // namespace klux
