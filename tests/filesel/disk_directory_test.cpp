// The directory viewer's rows and moves, without a screen.
#include "filesel/disk_directory.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace klux {
namespace {

// Only the name and the Directory or Archive attribute are set; every other field keeps its
// default.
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
  // Drives come first, then directories with "." and ".." leading, then files sorted. Each row
  // starts with a flag byte, 1 for rows that can be chosen and 0 for files in view mode. A file's
  // name is padded to 8 columns before its extension. In recall mode only the CNF files remain,
  // all flagged 1: 2 drives, 3 directories and 2 files make 7 rows.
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
  // Trace: 150 directories capped at 100 plus 700 files capped at 500, with no drive rows, give
  // 600.
  EXPECT_EQ(DirectoryRows({}, entries, false).size(), 600u);
}

TEST(DiskDirectoryPlace, PathLineAndMoves) {
  // The path line is 41 columns: "C:\MAPS" is 7 characters plus 34 spaces. The 50-character deep
  // path keeps its first 17 and last 17 characters around seven dots, which also makes 41.
  EXPECT_EQ(ViewerPathText({'C', ":\\MAPS"}), "C:\\MAPS" + std::string(34, ' '));
  const ViewerPlace deep{'C', ":\\" + std::string(20, 'A') + "\\" + std::string(26, 'B')};
  ASSERT_EQ(deep.Path.size() + 1, 50u);
  EXPECT_EQ(ViewerPathText(deep), "C:\\" + std::string(14, 'A') + "......." + std::string(17, 'B'));

  // A place holds the drive letter and the rest of the path from the colon on. Spec appends
  // "\*.*".
  EXPECT_EQ(ViewerPlaceOf("C:"), (ViewerPlace{'C', ":"}));
  EXPECT_EQ(ViewerPlaceOf("D:\\MAPS"), (ViewerPlace{'D', ":\\MAPS"}));
  EXPECT_EQ(ViewerPlaceOf("C:\\MAPS").Spec(), "C:\\MAPS\\*.*");

  const ViewerPlace maps{'C', ":\\MAPS"};
  // ".." goes up to the root ":", "." stays put, a directory appends its name, and a drive row
  // moves to that drive's root. A file row yields the full DOS path, joining name and extension
  // with a dot and writing one backslash at the root.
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

namespace klux {
namespace {

// In view mode every row can be highlighted, so the whole list can be seen;
// the rows that were only shown stay marked so that choosing them does
// nothing.
TEST(DiskDirectoryRows, ViewModeHighlightsEveryRowButChoosesNoFile) {
  std::vector<DosDirEntry> entries = {Entry("SUB", true)};
  for (int i = 1; i <= 20; ++i) entries.push_back(Entry("F" + std::to_string(100 + i) + ".DAT", false));
  // The 22 rows are one drive, SUB and 20 files. OnlyShown marks the rows whose flag byte was 0,
  // so the drive and SUB stay choosable.
  const ViewerRows rows = ViewerRowsOf(DirectoryRows({"C          <drive>"}, entries, false));
  ASSERT_EQ(rows.Rows.size(), 22u);
  ListBox list(1, 3, 22, 12, rows.Rows);
  ASSERT_EQ(list.Key(key::End), DialogItem::Response::Used);
  EXPECT_EQ(list.Row(list.Current()).text, "  F120    .DAT");
  // With 22 rows, End reaches the last file and scrolls so that row 10 is the first one shown.
  EXPECT_EQ(list.Top(), 10);
  EXPECT_TRUE(rows.OnlyShown[size_t(list.Current())]);
  EXPECT_FALSE(rows.OnlyShown[0]);
  EXPECT_FALSE(rows.OnlyShown[1]);
  const ViewerRows recall = ViewerRowsOf(DirectoryRows({"C          <drive>"}, entries, true));
  for (bool onlyShown : recall.OnlyShown) EXPECT_FALSE(onlyShown);
}

TEST(DiskDirectoryRows, TheHostNameOfTheHighlightedFile) {
  DosDirEntry longOne = Entry("NA12AB~1.SHP", false);
  longOne.hostName = "naturalearth_countries.shp";
  DosDirEntry shortOne = Entry("COAST.MAP", false);
  shortOne.hostName = "coast.map";
  DosDirEntry dir = Entry("LO34CD~1", true);
  dir.hostName = "long directory";
  const std::vector<DosDirEntry> entries = {longOne, shortOne, dir};
  // Only the alias row yields a host name. A name that differs from its DOS name only in case
  // gives empty text, and so do directory and drive rows.
  EXPECT_EQ(HostNameOfRow("  NA12AB~1.SHP", entries), "naturalearth_countries.shp");
  EXPECT_EQ(HostNameOfRow("  COAST   .MAP", entries), "");
  EXPECT_EQ(HostNameOfRow("  LO34CD~1     <dir>", entries), "");
  EXPECT_EQ(HostNameOfRow("  C          <drive>", entries), "");
  EXPECT_EQ(HostNameLine(""), std::string(kHostNameWidth, ' '));
  // The line is padded or cut to kHostNameWidth. UTF-8 is turned into the code page, so the
  // two-byte sharp s becomes one byte. A long name is shortened in the middle with "..." and its
  // end is kept.
  const std::string line = HostNameLine("Stra\xC3\x9F" "en " + std::string(60, 'x') + " end.geojson");
  EXPECT_EQ(line.size(), kHostNameWidth);
  EXPECT_EQ(line.substr(0, 8), "Stra\xE1" "en ");  // the code page's sharp s
  EXPECT_NE(line.find("..."), std::string::npos);
  EXPECT_EQ(line.substr(line.size() - 11), "end.geojson");
}

}  // namespace
}  // namespace klux
