// "Select Font" run whole and headless: the font files beside the program
// load without a word, and a missing or broken file is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "session.h"

namespace klux::testing {
namespace {

bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

const char* const kErrorTitle = "AN ERROR OCCURED LOADING THE FONT!";

TEST(FontSession, SelectingEachFaceLoadsItsFileSilently) {
  for (const char* mode : {"VGA", "EGA", "CGA", "HGC"}) {
    SCOPED_TRACE(mode);
    Session s;
    // Courier (the first line), then Helvetica, then Courier again.
    RunResult r = s.Run({"--headless", mode, "--keys",
                         "<Alt-M>S<Cells pick.txt><Enter><Cells a.txt><Alt-M>S<Down><Enter><Cells b.txt>"
                         "<Alt-M>S<Up><Enter><Cells c.txt>"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto pick = s.CellRows("pick.txt");
    EXPECT_TRUE(AnyRowHas(pick, "SELECT FONT"));
    EXPECT_TRUE(AnyRowHas(pick, "Courier"));
    EXPECT_TRUE(AnyRowHas(pick, "Helvetica"));
    for (const char* shot : {"a.txt", "b.txt", "c.txt"}) {
      const auto rows = s.CellRows(shot);
      ASSERT_FALSE(rows.empty()) << shot;
      EXPECT_FALSE(AnyRowHas(rows, kErrorTitle)) << shot;
      EXPECT_FALSE(AnyRowHas(rows, "Loading Font")) << shot;
      EXPECT_FALSE(AnyRowHas(rows, "SELECT FONT")) << shot;
    }
  }
}

TEST(FontSession, EscLeavesThePickWindowWithoutLoading) {
  Session s;
  RunResult r = s.RunKeys("<Alt-M>S<Esc><Cells a.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = s.CellRows("a.txt");
  EXPECT_FALSE(AnyRowHas(rows, "SELECT FONT"));
  EXPECT_FALSE(AnyRowHas(rows, kErrorTitle));
}

// The program looks for its fonts beside itself, so these runs use a copy of
// it in the session's directory, with or without a font file there.
TEST(FontSession, MissingOrBrokenFontFileIsReported) {
  struct Case {
    const char* what;
    const char* file;  // written beside the program copy, or nullptr
    const char* line;
  } cases[] = {
      {"no font file", nullptr, " Font file not in same directory as KLUX.EXE."},
      {"not an executable", "COUR_VGA.FON", "Font Error:  5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    const auto program = s.Path("klux");
    std::filesystem::copy_file(KLUX_EXE, program);
    if (c.file) s.WriteFile(c.file, std::string(200, 'x'));
    // Two runs of the window: the error, then after OK the pick list again.
    const std::string command = "cd '" + s.Dir().string() +
                                "' && ./klux --headless --keys '<Alt-M>S<Enter><Cells e.txt><Enter>"
                                "<Cells f.txt><Alt-M>S<Enter><Cells g.txt>' > out.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << s.ReadFile("out.txt");
    const auto error = s.CellRows("e.txt");
    EXPECT_TRUE(AnyRowHas(error, kErrorTitle));
    EXPECT_TRUE(AnyRowHas(error, c.line));
    EXPECT_TRUE(AnyRowHas(error, " OK "));
    EXPECT_FALSE(AnyRowHas(error, "Loading Font")) << "the note is cleared before the message";
    EXPECT_FALSE(AnyRowHas(s.CellRows("f.txt"), kErrorTitle));
    // Nothing is loaded, so choosing Courier again reads the file again.
    EXPECT_TRUE(AnyRowHas(s.CellRows("g.txt"), kErrorTitle));
  }
}

}  // namespace
}  // namespace klux::testing
