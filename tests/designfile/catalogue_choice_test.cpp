// A projection of PROJ's catalogue in the design file: a section of its own, written only
// while one is chosen, that comes back on recall and refuses what --proj would refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/design_fixtures.h"

namespace klux {
namespace {

using testing::DefaultDesign;
using testing::FileLines;
using testing::UnusualDesign;

TEST(CatalogueChoiceSection, IsWrittenOnlyWhenChosenAndComesBack) {
  struct Case {
    CatalogueChoice choice;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {{"wintri", "", 150, 45}, {"PROJ projection", "\"wintri\",\"\", 150.0  45.0 "}},
      {{"igh_o", "", -179.75, -89.5}, {"PROJ projection", "\"igh_o\",\"\",-179.75 -89.5 "}},
      {{"hammer", "+W=0.5 +M=2", 180, 0}, {"PROJ projection", "\"hammer\",\"+W=0.5 +M=2\", 180.0  0.0 "}},
  };
  for (const Case& c : cases) {
    MapDesign d = UnusualDesign();
    d.Catalogue = c.choice;
    d.Fills.GisAreas = true;  // the sections stand together after the last item, the newest first
    const std::string text = WriteDesignText(d);
    const std::vector<std::string> lines = FileLines(text);
    ASSERT_EQ(lines.size(), 486u + 2 + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 486, lines.begin() + 488), c.lines);
    EXPECT_EQ(lines[488], "Fills");
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(text, read).Ok());
    EXPECT_EQ(read.Catalogue, c.choice);
    EXPECT_EQ(WriteDesignText(read), text);
  }
  // Without a choice the file is the one of before, and reading it forgets
  // the choice held.
  EXPECT_EQ(FileLines(WriteDesignText(UnusualDesign())).size(), 486u);
  MapDesign read = DefaultDesign();
  read.Catalogue = {"wintri", "", 10, 20};
  ASSERT_TRUE(ReadDesignText(WriteDesignText(UnusualDesign()), read).Ok());
  EXPECT_FALSE(read.Catalogue.Chosen());
}

TEST(CatalogueChoiceSection, RefusesWhatTheCommandLineWould) {
  const std::string head = WriteDesignText(UnusualDesign());
  for (const char* section : {
           "\"\",\"\", 0.0  0.0 ",                 // no name
           "\"win tri\",\"\", 0.0  0.0 ",          // no name of PROJ's
           "\"wintri\",\"+R=1\", 0.0  0.0 ",       // the design's sphere
           "\"wintri\",\"+lon_0=30\", 0.0  0.0 ",  // the centre is the section's own
           "\"wintri\",\"+lat_1=50 +lat_1=40\", 0.0 0.0 ", "\"wintri\",\"+pipeline;rm\", 0.0  0.0 ",
           "\"wintri\",\"\", 181.0  0.0 ",  // outside the globe
           "\"wintri\",\"\", 0.0 -90.5 ",
           "\"wintri\",\"\", 0.0 ",  // cut short
       }) {
    MapDesign read = DefaultDesign();
    EXPECT_FALSE(ReadDesignText(head + "PROJ projection\r\n" + section + "\r\n", read).Ok()) << section;
    EXPECT_FALSE(read.Catalogue.Chosen()) << section;
  }
}

}  // namespace
}  // namespace klux
