// "View Disk Directory" and the design file choice of "Recall Map Design".
#include <gtest/gtest.h>

#include <filesystem>

#include "session.h"

namespace klux::testing {
namespace {

// True as soon as any row holds the text anywhere in it, so it matches parts of longer rows; an
// empty list gives false.
bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

// A MAPS folder holding a map file, a file without an extension and a design file, so each
// dialog's list shows which kinds it keeps.
void MakeTree(const Session& s) {
  std::filesystem::create_directories(s.Path("MAPS"));
  s.WriteFile("MAPS/COAST.MAP", "x");
  s.WriteFile("MAPS/README", "x");
  s.WriteFile("MAPS/WORLD.CNF", "x");
}

TEST(DirectorySession, WalkingDownAndBackUp) {
  Session s;
  MakeTree(s);
  // Each <Cells …> dumps the screen at that moment: the root, then MAPS after Down and Enter, then
  // where Enter two rows further down leads, and finally the screen after Esc.
  RunResult r = s.RunKeys("<Alt-I>D<Cells root.txt><Down><Enter><Cells maps.txt><Down><Down><Enter><Cells up.txt>"
                          "<Esc><Cells closed.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  auto root = s.CellRows("root.txt"), maps = s.CellRows("maps.txt"), up = s.CellRows("up.txt");
  EXPECT_TRUE(AnyRowHas(root, "VIEW DISK DIRECTORY"));
  // The trailing spaces keep this from matching the C:\MAPS path.
  EXPECT_TRUE(AnyRowHas(root, "Path  C:   "));
  EXPECT_TRUE(AnyRowHas(root, "  C          <drive>"));
  EXPECT_TRUE(AnyRowHas(root, "  MAPS         <dir>"));
  EXPECT_TRUE(AnyRowHas(root, "drive or directory."));
  EXPECT_TRUE(AnyRowHas(maps, "Path  C:\\MAPS "));
  EXPECT_TRUE(AnyRowHas(maps, "  COAST   .MAP"));
  EXPECT_TRUE(AnyRowHas(maps, "  README"));
  EXPECT_TRUE(AnyRowHas(maps, "  WORLD   .CNF"));
  EXPECT_TRUE(AnyRowHas(up, "Path  C:   "));
  EXPECT_FALSE(AnyRowHas(s.CellRows("closed.txt"), "VIEW DISK DIRECTORY"));
}

TEST(DirectorySession, RecallListsOnlyDesignFilesAndCancelChangesNothing) {
  Session s;
  MakeTree(s);
  // Recall is entered into MAPS, dumped, cancelled with Esc, then the menu is reopened and dumped.
  RunResult r = s.RunKeys("<Alt-M>R<Down><Enter><Cells recall.txt><Esc><Alt-M><Cells menu.txt><Esc><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  auto recall = s.CellRows("recall.txt");
  EXPECT_TRUE(AnyRowHas(recall, "RECALL MAP DESIGN"));
  EXPECT_TRUE(AnyRowHas(recall, "drive, directory, or file."));
  EXPECT_TRUE(AnyRowHas(recall, "  WORLD   .CNF"));
  EXPECT_FALSE(AnyRowHas(recall, "COAST"));
  EXPECT_FALSE(AnyRowHas(recall, "README"));
  // No row of the reopened menu carries the √ mark after the cancel.
  for (const auto& row : s.CellRows("menu.txt")) EXPECT_EQ(row.find("√"), std::string::npos) << row;
}

}  // namespace
}  // namespace klux::testing
