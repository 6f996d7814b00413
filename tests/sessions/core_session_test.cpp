// The program's start, start screen, menus and exit, run whole and headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "session.h"
#include "support/cell_text.h"

namespace klux::testing {
namespace {

// Gives an empty string for a row past the end, so a capture with too few rows fails the content
// checks below instead of reading out of range.
std::string Row(const std::vector<std::string>& rows, size_t r) { return r < rows.size() ? rows[r] : ""; }

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Each mode word sets its own cell grid and picture size, and the start screen's text block is
// shifted by top rows and left columns; for HGC (43 rows, top 9, left 5) the version line is row
// 21 and the default-map line starts at row 26, column 5.
TEST(CoreSession, StartScreenLayoutPerMode) {
  struct Case {
    const char* word;
    int rows, top, left, width, height;
  } cases[] = {{"VGA", 34, 4, 0, 640, 480}, {"EGA", 25, 0, 0, 640, 350}, {"CGA", 25, 0, 0, 640, 200},
               {"HGC", 43, 9, 5, 720, 348}};
  for (const auto& c : cases) {
    Session s;
    // The key script writes the cell grid to c.txt and a picture to s.png, which CellRows and
    // PngSize read back below.
    RunResult r = s.Run({"--headless", c.word, "--keys", "<Cells c.txt><Shot s.png>"});
    ASSERT_EQ(r.status, 0) << c.word << r.err;
    auto rows = s.CellRows("c.txt");
    ASSERT_EQ(int(rows.size()), c.rows) << c.word;
    EXPECT_EQ(PngSize(s.ReadFile("s.png")), std::make_pair(c.width, c.height));
    EXPECT_TRUE(Contains(Row(rows, 0), "Projection")) << c.word;
    EXPECT_TRUE(Contains(Row(rows, size_t(c.top + 12)), "KARTOLUX version 1.30")) << c.word;
    EXPECT_EQ(ColumnOf(Row(rows, size_t(c.top + 17)), "The default map file, KLUX4.MAP"), c.left) << c.word;
    EXPECT_TRUE(Contains(Row(rows, size_t(c.top + 21)), "press Alt, then I, then I again.")) << c.word;
    // Whatever the mode's top and left offsets, the key help line is the last row and starts at
    // column 0.
    EXPECT_EQ(ColumnOf(rows.back(), " Esc: erase window        Alt+letter: select menu        Alt+P+X: exit program"),
              0)
        << c.word;
  }
}

// With KLUX4.MAP in the session directory, the start screen shows the draw hint instead of the
// missing-file note.
TEST(CoreSession, StartScreenWithTheWorldMapPresent) {
  Session s;
  s.WriteFile("KLUX4.MAP", std::string("\0\0", 2));
  RunResult r = s.RunKeys("<Cells c.txt>");
  ASSERT_EQ(r.status, 0);
  auto rows = s.CellRows("c.txt");
  const std::string line = "To draw the default world map: press Alt, then R, then Enter";
  // The hint is centred in 80 columns: it is 60 characters long, so it must start at column (80 -
  // 60) / 2 = 10 of row 24.
  EXPECT_EQ(ColumnOf(Row(rows, 24), line), (80 - int(line.size())) / 2);
  for (const auto& row : rows) EXPECT_FALSE(Contains(row, "is not in the current directory"));
}

TEST(CoreSession, EveryMenuOpensWithItsItems) {
  Session s;
  // Both key forms are exercised: Alt then a letter, and the Alt-M chord; the Esc presses after
  // each capture return to the bar before the next menu opens.
  RunResult r = s.RunKeys("<Alt>P<Cells p.txt><Esc><Esc><Alt-M><Cells m.txt><Esc><Alt-I><Cells i.txt><Esc><Esc>"
                          "<Alt>R<Cells r.txt><Esc><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  struct Case {
    const char* file;
    std::vector<const char*> items;
  } cases[] = {
      {"p.txt", {"Mercator", "Equirectangular", "Equidistant conic", "Conformal conic", "Albers equal-area",
                 "Gnomonic", "Stereographic", "Orthographic", "Vertical Perspective", "Azimuthal equidistant",
                 "Azimuthal equal-area", "Hammer equal-area", "Robinson", "Exit"}},
      {"m.txt", {"Map Boundaries", "Standard Parallels", "Graticule Type", "Geographic Features",
                 "Add Text to Map", "Select Font", "Display Previous Text", "Save Map Design", "Recall Map Design"}},
      {"i.txt", {"Map Input Filenames", "Report Map Parameters", "View Disk Directory", "Print Map",
                 "Select Printer", "Save as PCX", "Save as PIC", "Save as CGM", "Save as ASCII"}},
      {"r.txt", {"Size 100%", "Size  70%"}},
  };
  for (const auto& c : cases) {
    auto rows = s.CellRows(c.file);
    ASSERT_GT(rows.size(), 20u) << c.file;
    // The search starts below the menu bar and never moves back, so items must appear in the
    // listed order; a missing item pushes row to the end and makes every later item fail too.
    size_t row = 1;
    for (const char* item : c.items) {
      while (row < rows.size() && !Contains(rows[row], item)) ++row;
      EXPECT_LT(row, rows.size()) << c.file << ": " << item << " missing or out of order";
    }
  }
  // Row 0 of any capture is the menu bar, so the titles' columns are read from the Projection menu
  // capture.
  auto bar = s.CellRows("p.txt")[0];
  EXPECT_EQ(ColumnOf(bar, "Map Design"), 17);
  EXPECT_EQ(ColumnOf(bar, "Input/Output"), 33);
  EXPECT_EQ(ColumnOf(bar, "Run"), 51);
}

TEST(CoreSession, CheckMarksFollowTheLastChoice) {
  Session s;
  // No size is checked before any choice; Enter on the first opening picks Size 100%, and Down
  // then Enter on the next picks 70%, which must move the single mark.
  RunResult r = s.RunKeys("<Alt>R<Cells before.txt><Enter><Alt>R<Cells first.txt><Down><Enter>"
                          "<Alt>R<Cells second.txt><Esc><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  auto rowWith = [&](const char* file, const char* item) {
    for (const auto& row : s.CellRows(file))
      if (Contains(row, item)) return row;
    return std::string();
  };
  // √ is the mark drawn beside the chosen item in a captured row.
  EXPECT_FALSE(Contains(rowWith("before.txt", "Size 100%"), "√"));
  EXPECT_TRUE(Contains(rowWith("first.txt", "Size 100%"), "√"));
  EXPECT_FALSE(Contains(rowWith("first.txt", "Size  70%"), "√"));
  EXPECT_FALSE(Contains(rowWith("second.txt", "Size 100%"), "√"));
  EXPECT_TRUE(Contains(rowWith("second.txt", "Size  70%"), "√"));
}

// H in the Projection menu picks Hammer equal-area; reopening and pressing Enter at once must pick
// it again, so the capture shows the mark on Hammer and not on Mercator.
TEST(CoreSession, MenuOpensOnTheItemLastChosen) {
  Session s;
  // Size 70%, then Enter at once in the menu opened again chooses it again.
  RunResult r = s.RunKeys("<Alt>R<Down><Enter><Alt>R<Enter><Alt>R<Cells again.txt><Esc><Esc>"
                          "<Alt>PH<Esc><Esc><Esc><Alt>P<Enter><Esc><Esc><Esc><Alt>P<Cells projection.txt><Esc><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  auto rowWith = [&](const char* file, const char* item) {
    for (const auto& row : s.CellRows(file))
      if (Contains(row, item)) return row;
    return std::string();
  };
  EXPECT_TRUE(Contains(rowWith("again.txt", "Size  70%"), "√"));
  EXPECT_FALSE(Contains(rowWith("again.txt", "Size 100%"), "√"));
  EXPECT_TRUE(Contains(rowWith("projection.txt", "Hammer equal-area"), "√"));
  EXPECT_FALSE(Contains(rowWith("projection.txt", "Mercator"), "√"));
}

// T replaces the bar with the time line, x and Esc bring the bar back, b blanks the whole top row
// and B restores it.
TEST(CoreSession, TimeAndBlankTopLine) {
  Session s;
  RunResult r = s.RunKeys("T<Cells t.txt>x<Esc><Cells back.txt>b<Cells b.txt>B<Cells after.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string t = s.CellRows("t.txt")[0];
  // " Projection: NORMAL MERCATOR" is 28 characters, and 38 spaces pad it to 66, where "Time: 0 "
  // begins.
  EXPECT_EQ(t.substr(0, 66), std::string(" Projection: NORMAL MERCATOR") + std::string(38, ' '));
  EXPECT_EQ(t.substr(66, 8), "Time: 0 ");
  EXPECT_TRUE(Contains(s.CellRows("back.txt")[0], "Projection      Map Design"));
  EXPECT_EQ(s.CellRows("b.txt")[0], std::string(80, ' '));
  EXPECT_TRUE(Contains(s.CellRows("after.txt")[0], "Input/Output"));
}

// The time line gives way to "t" as well as "T"; the blank line only to a
// capital "B" (or Esc), so a second "b" leaves it blank.
TEST(CoreSession, KeysThatEndTheTopLines) {
  struct Case {
    const char* keys;
    bool barBack;
  } cases[] = {
      {"T<Cells t.txt>t<Cells top.txt>", true},
      {"T<Cells t.txt><Esc><Cells top.txt>", true},
      {"b<Cells t.txt>b<Cells top.txt>", false},
      {"b<Cells t.txt>B<Cells top.txt>", true},
      {"B<Cells t.txt><Esc><Cells top.txt>", true},
  };
  // A fresh Session per case keeps state from one key script out of the next; t.txt shows that the
  // bar was gone before the ending key.
  for (const auto& c : cases) {
    Session s;
    RunResult r = s.RunKeys(c.keys);
    ASSERT_EQ(r.status, 0) << c.keys << r.err;
    EXPECT_FALSE(Contains(s.CellRows("t.txt")[0], "Input/Output")) << c.keys;
    const std::string top = s.CellRows("top.txt")[0];
    EXPECT_EQ(Contains(top, "Input/Output"), c.barBack) << c.keys << ": " << top;
  }
}

// After Exit the program has ended, so the <Shot> that follows never runs and no picture is
// written.
TEST(CoreSession, ExitEndsTheProgram) {
  Session s;
  RunResult r = s.RunKeys("<Alt>PX<Shot after.png>");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(s.ReadFile("after.png").empty());
  // Same exit through the Alt-P chord and a lowercase x.
  RunResult viaAltP = s.RunKeys("<Alt-P>x<Shot after2.png>");
  EXPECT_EQ(viaAltP.status, 0);
  EXPECT_TRUE(s.ReadFile("after2.png").empty());
}

// Words after the program name, and machine settings from the environment, end in a text screen
// instead of graphics; status 1 marks a refusal, and every screen holds the 80-column rule line.
TEST(CoreSession, CommandLineWordsAndTextScreens) {
  Session s;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int status;
    const char* text;  // on standard output; "" for the graphics program
  } cases[] = {
      {{"HELP"}, {}, 0, "Valid command line parameters are:"},
      {{"h"}, {}, 0, "  KLUX EGA64         Force KARTOLUX to run on EGA adapters with only 64K memory"},
      {{"?"}, {}, 0, "  KLUX VIDEO         Display video monitor and adapter determined by KARTOLUX"},
      {{"NOTAWORD"}, {}, 1, "The command line parameter typed after KLUX is not valid!"},
      {{"VIDEO"}, {}, 0, "Video adapter 1: VGA                   Video adapter 2: none"},
      {{"HGC"}, {{"KLUX_HERCULES_DRIVER", "0"}}, 1, "MSHERC /H"},
      {{}, {{"KLUX_DOS_VERSION", "2.10"}}, 1, "                      Your computer has DOS version 2.1"},
      {{}, {{"KLUX_DISPLAY", "1,1,0,0"}}, 1, "KARTOLUX 1.30 cannot find a graphics video adapter in your system!"},
      {{}, {{"KLUX_DISPLAY", "2,5,0,0"}}, 1, "does not support your monitor and/or video display adapter!"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = s.Run(args, 60, c.env);
    // A case with no words reports an empty label, since its cause is in the environment.
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_TRUE(Contains(r.out, c.text)) << r.out;
    EXPECT_TRUE(Contains(r.out, "────────────────────────────────────────────────────────────────────────────────"));
  }
}

// The size of the first picture shows which display mode was chosen from the KLUX_DISPLAY
// identification; a mode word on the command line overrides it, as in the CGA case.
TEST(CoreSession, DisplayChosenByIdentificationOrWord) {
  struct Case {
    std::vector<std::string> args;
    const char* display;
    int width, height;
  } cases[] = {
      {{"vga"}, "", 640, 480},
      {{}, "3,3,0,0,64", 640, 350},     // EGA64
      {{}, "5,5,128,1", 640, 350},      // VGA with a Hercules card runs as EGA
      {{}, "128,1,0,0", 720, 348},      // Hercules
      {{"cga"}, "128,1,0,0", 640, 200},  // the word wins
  };
  for (const auto& c : cases) {
    Session s;
    std::vector<std::string> args = {"--headless", "--keys", "<Shot s.png>"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = s.Run(args, 60, {{"KLUX_DISPLAY", c.display}});
    EXPECT_EQ(r.status, 0) << c.display << r.err << r.out;
    EXPECT_EQ(PngSize(s.ReadFile("s.png")), std::make_pair(c.width, c.height)) << c.display;
  }
}

// A setting that cannot be parsed or is out of range stops the run with status 2: nothing on
// standard output, one line on standard error naming the variable and value, and no screenshot
// even though one was asked for.
TEST(CoreSession, MalformedMachineSettingsAreRefusedBeforeStart) {
  const std::pair<std::string, std::string> cases[] = {
      {"KLUX_DISPLAY", "x"}, {"KLUX_DISPLAY", "3,3,0,0,-5"}, {"KLUX_DOS_VERSION", "abc"},
      {"KLUX_HERCULES_DRIVER", "2"}};
  for (const auto& [name, value] : cases) {
    Session s;
    RunResult r = s.Run({"--headless", "--screenshot", "s.png", "HELP"}, 60, {{name, value}});
    EXPECT_EQ(r.status, 2) << name << "=" << value;
    EXPECT_EQ(r.out, "") << name << "=" << value;
    // rfind at position 0 checks that the message starts with this prefix, so only the
    // expected-form text after it may differ.
    EXPECT_EQ(r.err.rfind("klux: " + name + "=" + value + " cannot be used: expected ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(s.ReadFile("s.png").empty());
  }
}

// A --drive mapping to a directory that does not exist is refused with status 2, and the message
// names the path.
TEST(CoreSession, MissingDriveDirectoryIsRefusedBeforeStart) {
  Session s;
  RunResult r = s.Run({"--headless", "--drive", "D=/no/such/directory/anywhere"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "/no/such/directory/anywhere"));
}

}  // namespace
}  // namespace klux::testing
