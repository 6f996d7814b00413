#include "filesel/disk_directory.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

DosDirEntry Entry(const std::string& name, bool directory) {
  DosDirEntry e;
  e.name = name;
  e.attributes = directory ? dos_attr::Directory : dos_attr::Archive;
  return e;
}

TEST(DiskDirectoryRows, DrivesThenSortedDirectoriesThenFiles) {
  const std::vector<DosDirEntry> entries = {Entry("README", false), Entry("SUB", true), Entry("COAST.MAP", false),
                                            Entry("..", true),      Entry(".", true),  Entry("WORLD.CNF", false),
                                            Entry("A.CNF", false)};
  const std::vector<std::string> drives = {"A          <drive>", "C          <drive>"};
  const std::vector<std::string> view = DirectoryRows(drives, entries, false);
  const std::vector<std::string> expectedView = {
      "\x01  A          <drive>", "\x01  C          <drive>", "\x01  .            <dir>", "\x01  ..           <dir>",
      "\x01  SUB          <dir>", std::string(1, '\0') + "  A       .CNF",
      std::string(1, '\0') + "  COAST   .MAP", std::string(1, '\0') + "  README",
      std::string(1, '\0') + "  WORLD   .CNF"};
  EXPECT_EQ(view, expectedView);
  const std::vector<std::string> recall = DirectoryRows(drives, entries, true);
  ASSERT_EQ(recall.size(), 7u);
  EXPECT_EQ(recall[5], "\x01  A       .CNF");
  EXPECT_EQ(recall[6], "\x01  WORLD   .CNF");
}

TEST(DiskDirectoryRows, AtMost100DirectoriesAnd500Files) {
  std::vector<DosDirEntry> entries;
  for (int i = 0; i < 150; ++i) entries.push_back(Entry("D" + std::to_string(1000 + i), true));
  for (int i = 0; i < 700; ++i) entries.push_back(Entry("F" + std::to_string(1000 + i) + ".CNF", false));
  EXPECT_EQ(DirectoryRows({}, entries, false).size(), 600u);
}

TEST(DiskDirectoryPlace, PathLineAndMoves) {
  EXPECT_EQ(ViewerPathText({'C', ":\\MAPS"}), "C:\\MAPS" + std::string(34, ' '));
  const ViewerPlace deep{'C', ":\\" + std::string(20, 'A') + "\\" + std::string(26, 'B')};
  ASSERT_EQ(deep.Path.size() + 1, 50u);
  EXPECT_EQ(ViewerPathText(deep), "C:\\" + std::string(14, 'A') + "......." + std::string(17, 'B'));

  EXPECT_EQ(ViewerPlaceOf("C:"), (ViewerPlace{'C', ":"}));
  EXPECT_EQ(ViewerPlaceOf("D:\\MAPS"), (ViewerPlace{'D', ":\\MAPS"}));
  EXPECT_EQ(ViewerPlaceOf("C:\\MAPS").Spec(), "C:\\MAPS\\*.*");

  const ViewerPlace maps{'C', ":\\MAPS"};
  EXPECT_EQ(ChooseViewerRow(maps, "  ..           <dir>").Place, (ViewerPlace{'C', ":"}));
  EXPECT_EQ(ChooseViewerRow(maps, "  .            <dir>").Place, maps);
  EXPECT_EQ(ChooseViewerRow(maps, "  SUB          <dir>").Place, (ViewerPlace{'C', ":\\MAPS\\SUB"}));
  EXPECT_EQ(ChooseViewerRow({'C', ":"}, "  MAPS         <dir>").Place, maps);
  EXPECT_EQ(ChooseViewerRow(maps, "  A          <drive>").Place, (ViewerPlace{'A', ":"}));
  EXPECT_EQ(ChooseViewerRow(maps, "  WORLD   .CNF").ChosenFile, "C:\\MAPS\\WORLD.CNF");
  EXPECT_EQ(ChooseViewerRow({'C', ":"}, "  WORLD   .CNF").ChosenFile, "C:\\WORLD.CNF");
}

}  // namespace
}  // namespace klux
