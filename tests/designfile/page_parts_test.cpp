// The parts the host pictures add around the map in the design file: a
// section of their own after the fills, present only when the design asks
// for one, kept through save and recall so that the window's Ctrl+S draws
// them again.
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

// The newest host section comes first, where the builds that know only
// the older ones leave every section alone rather than refuse the file; a
// file of the builds that wrote it after the fills reads the same.
TEST(PageParts, SectionComesBeforeTheFillsAndComesBack) {
  struct Case {
    PageParts parts;
    bool fills;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {{true, ScaleBarUnit::None, false, ""}, false, {"Page parts", "\"\", 1 , 0 ,\"\""}},
      {{false, ScaleBarUnit::Kilometres, true, "World"}, false, {"Page parts", "\"km\", 0 , 1 ,\"World\""}},
      // A title keeps its quotes, commas and percent signs, and code page
      // 437's degree sign.
      {{true, ScaleBarUnit::Miles, true, "\"North\", 100% \xF8"},
       true,
       {"Page parts", "\"mi\", 1 , 1 ,\"%22North%22%2C 100%25 \xF8\"", "Fills", "\"#00a000\",\"\", 0 "}},
  };
  for (const Case& c : cases) {
    MapDesign d = UnusualDesign();
    d.Parts = c.parts;
    if (c.fills) d.Fills.Land = MapRgb{0, 160, 0};
    const std::string text = WriteDesignText(d);
    const std::vector<std::string> lines = FileLines(text);
    ASSERT_EQ(lines.size(), 486u + c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 486, lines.end()), c.lines);
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(text, read).Ok());
    EXPECT_EQ(read.Parts, c.parts);
    EXPECT_EQ(WriteDesignText(read), text);
    if (!c.fills) continue;
    // The order the builds before wrote: the fills, then the parts.
    std::vector<std::string> olderLines(lines.begin(), lines.begin() + 486);
    for (size_t i : {488, 489, 486, 487}) olderLines.push_back(lines[i]);
    const std::string older = testing::JoinLines(olderLines);
    MapDesign readOlder = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(older, readOlder).Ok());
    EXPECT_EQ(readOlder.Parts, c.parts);
    EXPECT_EQ(WriteDesignText(readOlder), text);
  }
  // Without parts the file is the one of before, and reading it forgets them.
  MapDesign read = DefaultDesign();
  read.Parts.Labels = true;
  read.Parts.Title = "Old";
  ASSERT_TRUE(ReadDesignText(WriteDesignText(UnusualDesign()), read).Ok());
  EXPECT_FALSE(read.Parts.Any());
}

TEST(PageParts, AnUnknownUnitIsNoBarAndAShortLineIsDamage) {
  const std::string head = WriteDesignText(UnusualDesign());
  MapDesign read = DefaultDesign();
  ASSERT_TRUE(ReadDesignText(head + "Page parts\r\n\"furlongs\", 1 , 0 ,\"\"\r\n", read).Ok());
  EXPECT_EQ(read.Parts.ScaleBar, ScaleBarUnit::None);
  EXPECT_TRUE(read.Parts.Labels);
  EXPECT_FALSE(ReadDesignText(head + "Page parts\r\n\"km\", 1 \r\n", read).Ok());
  EXPECT_FALSE(ReadDesignText(head + "Page parts\r\n\"km\", 1 , x ,\"\"\r\n", read).Ok());
}

}  // namespace
}  // namespace klux
