// Every reason a file name dialog refuses a name, as the whole program shows
// it: the message window's title and button, and the user left in the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "parameter_screen.h"
#include "session.h"

namespace klux::testing {
namespace {

struct CheckCase {
  const char* dialog;  // keys that open the dialog and erase the "C:\" of a line
  const char* typed;
  const char* title;
  int buttonRow;       // 0-based screen row of the button
  const char* line;    // what the line holds afterwards
};

// "<Alt>II<Tab>": line 2 of the input files; "<Alt>IC": the PIC dialog;
// "<Alt>MV": the design file dialog.
constexpr const char* kInput = "<Alt>II<Tab><Bksp><Bksp><Bksp>";
constexpr const char* kPic = "<Alt>IC<Bksp><Bksp><Bksp>";
constexpr const char* kCnf = "<Alt>MV<Bksp><Bksp><Bksp>";

TEST(FileselChecksSession, EveryRefusalShowsItsWindow) {
  // The windows stand at top row 3, 4 rows down on VGA: a title alone puts
  // the button on screen row 9 (0-based), three lines of text (the
  // extensions, the GIS ones on the third) on row 12.
  const CheckCase cases[] = {
      {kInput, "..\\MAPS\\COAST.MAP", "FILE SPECIFICATION IS NOT VALID!", 9, "C:\\..\\MAPS\\COAST.MAP"},
      {kInput, "Q:COAST.MAP", "DISK DRIVE DOES NOT EXIST!", 9, "Q:\\COAST.MAP"},
      {kInput, "C:\\NOWHERE\\COAST.MAP", "SUBDIRECTORY DOES NOT EXIST!", 9, "C:\\NOWHERE\\COAST.MAP"},
      {kInput, "C:\\COASTLINE.MAP", "FILENAME IS TOO LONG!", 9, "C:\\COASTLINE.MAP"},
      {kInput, "C:\\COAST.MAPS", "FILENAME EXTENSION IS TOO LONG!", 9, "C:\\COAST.MAPS"},
      {kInput, "C:\\", "YOU FORGOT THE FILENAME!", 9, "C:\\"},
      {kInput, "NONE.MAP", "THE INPUT FILE DOES NOT EXIST!", 9, "C:\\NONE.MAP"},
      {kInput, "NOTES.TXT", "INPUT FILE EXTENSION ERROR!", 12, "C:\\NOTES.TXT"},
      {kPic, "C:\\MAPS\\WORLD", "FILENAME EXTENSION MUST BE PIC!", 9, "C:\\MAPS\\WORLD"},
      {kPic, "C:\\MAPS\\WORLDMAP1.PIC", "FILENAME IS TOO LONG!", 9, "C:\\MAPS\\WORLDMAP1.PIC"},
      {kPic, "C:\\MAPS\\WORLD.PICT", "FILENAME EXTENSION IS TOO LONG!", 9, "C:\\MAPS\\WORLD.PICT"},
      {kPic, "C:\\MAPS\\", "FILENAME EXTENSION MUST BE PIC!", 9, "C:\\MAPS\\"},
      {kCnf, "WORLD.PIC", "FILENAME EXTENSION MUST BE CNF!", 9, "C:\\WORLD.PIC"},
  };
  for (const CheckCase& c : cases) {
    Session s;
    std::filesystem::create_directory(s.Path("MAPS"));
    s.WriteFile("NOTES.TXT", "x");
    const std::string keys = std::string(c.dialog) + c.typed + "<Enter><Cells m.txt><Enter><Cells l.txt>";
    RunResult r = s.RunKeys(keys);
    ASSERT_EQ(r.status, 0) << r.err;
    const DumpedScreen message{s.CellRows("m.txt")};
    EXPECT_TRUE(message.RowHas(6, " " + std::string(c.title) + " ")) << c.typed << "\n" << message.All();
    EXPECT_TRUE(message.RowHas(c.buttonRow, "< EDIT FILENAME >")) << c.typed << "\n" << message.All();
    // Back in the same line, with the completed text.
    const DumpedScreen after{s.CellRows("l.txt")};
    // Line 2 of the input files and the one line of the others share
    // screen row 17; the text starts at column 12.
    ASSERT_GT(after.rows.size(), 17u);
    EXPECT_EQ(CellText(after.rows[17], 12, int(std::string(c.typed).size()) + 3).find(c.line), 0u)
        << c.typed << "\n" << after.All();
    EXPECT_FALSE(after.Has(c.title)) << c.typed;
  }
}

TEST(FileselChecksSession, ExtensionErrorLines) {
  Session s;
  s.WriteFile("NOTES.TXT", "x");
  RunResult r = s.RunKeys(std::string(kInput) + "NOTES.TXT<Enter><Cells m.txt><Enter>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen m{s.CellRows("m.txt")};
  EXPECT_TRUE(m.RowHas(8, " Input file extension must be ALL, BIN, CCI, DAT, ")) << m.All();
  EXPECT_TRUE(m.RowHas(9, "GRF, GRV, MAP, MPS, MP1, PKD, PKV, PNT, or PRN!")) << m.All();
}

TEST(FileselChecksSession, DriveLetterCompletedAndKept) {
  Session s;
  std::filesystem::create_directory(s.Path("DISKA"));
  s.WriteFile("DISKA/COAST.MAP", "");
  RunResult r = s.RunKeys(std::string(kInput) + "A:COAST.MAP<Enter><Tab><Tab><Tab><Enter><Esc><Cells l.txt><Esc>",
                          {"--drive", "A=" + s.Path("DISKA").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen after{s.CellRows("l.txt")};
  EXPECT_TRUE(after.RowHas(17, "2 A:\\COAST.MAP ")) << after.All();
}

TEST(FileselChecksSession, NoGridFileForNoGrid) {
  Session s;
  // Graticule type 5, then Save as ASCII, grid output.
  RunResult r = s.RunKeys("<Alt>MG<End><Enter><Alt>IA<Down><Enter><Cells m.txt><Enter><Cells l.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen m{s.CellRows("m.txt")};
  EXPECT_TRUE(m.Has(" NO GRID FILE NECESSARY! ")) << m.All();
  EXPECT_TRUE(m.Has(" The graticule type 'No grid (the map will have no ")) << m.All();
  EXPECT_FALSE(DumpedScreen{s.CellRows("l.txt")}.Has("GRATICULE OUTPUT FILES"));
}

TEST(FileselChecksSession, GridOutputDialogForTheDefaultGraticule) {
  Session s;
  RunResult r = s.RunKeys("<Alt>IA<Down><Enter><Cells g.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  const DumpedScreen g{s.CellRows("g.txt")};
  EXPECT_TRUE(g.RowHas(8, " ENTER FILENAMES FOR GRATICULE OUTPUT FILES ")) << g.All();
  EXPECT_TRUE(g.RowHas(20, "1 C:\\ ")) << g.All();
  EXPECT_TRUE(g.RowHas(21, "2 C:\\ ")) << g.All();
}

}  // namespace
}  // namespace klux::testing
