// The fills of the host pictures in the design file: a section of their own,
// the first (the newest), present only when the design fills something, kept
// through save and recall so that the window's Ctrl+S draws them again.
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

TEST(Fills, SectionComesFirstAndComesBack) {
  struct Case {
    MapFills fills;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {{MapRgb{0, 160, 0}, MapRgb{192, 192, 255}, false}, {"Fills", "\"#00a000\",\"#c0c0ff\", 0 "}},
      {{std::nullopt, MapRgb{0x12, 0xab, 0xef}, true}, {"Fills", "\"\",\"#12abef\", 1 "}},
      {{std::nullopt, std::nullopt, true}, {"Fills", "\"\",\"\", 1 "}},
  };
  for (const Case& c : cases) {
    MapDesign d = UnusualDesign();
    d.Fills = c.fills;
    const std::string text = WriteDesignText(d);
    const std::vector<std::string> lines = FileLines(text);
    ASSERT_EQ(lines.size(), 486u + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 486, lines.end()), c.lines);
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(text, read).Ok());
    EXPECT_EQ(read.Fills, c.fills);
    EXPECT_EQ(WriteDesignText(read), text);
  }
  // Before the older sections, which a build of before the fills then
  // leaves alone instead of refusing the file.
  MapDesign both = UnusualDesign();
  both.Fills = cases[0].fills;
  both.InputFiles[2].HostName = "C:\\long name.shp";
  const std::vector<std::string> lines = FileLines(WriteDesignText(both));
  ASSERT_EQ(lines.size(), 486u + 4);
  EXPECT_EQ(lines[486], "Fills");
  EXPECT_EQ(lines[488], "Host names");
  // Without fills the file is the one of before, and reading it forgets them.
  EXPECT_EQ(FileLines(WriteDesignText(UnusualDesign())).size(), 486u);
  MapDesign read = DefaultDesign();
  read.Fills.GisAreas = true;
  ASSERT_TRUE(ReadDesignText(WriteDesignText(UnusualDesign()), read).Ok());
  EXPECT_FALSE(read.Fills.Any());
}

// A colour that is no colour is a damaged file, told by its line as the
// other sections' faults are; the design stays as it was.
TEST(Fills, AColourThatIsNoColourIsADamagedLine) {
  const std::string head = WriteDesignText(UnusualDesign());
  for (const char* line : {"\"green\",\"#12345g\", 0 ", "\"#zzzzzz\",\"\", 0 ", "\"\",\"#00a0\", 1 "}) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(head + "Fills\r\n" + line + "\r\n", read);
    EXPECT_EQ(r.Error, kDesignBadValue) << line;
    EXPECT_EQ(r.Line, 488) << line;
    EXPECT_EQ(WriteDesignText(read), WriteDesignText(DefaultDesign())) << line;
  }
  MapDesign read = DefaultDesign();
  // A line cut short is a damaged file.
  EXPECT_FALSE(ReadDesignText(head + "Fills\r\n\"#00a000\"\r\n", read).Ok());
}

}  // namespace
}  // namespace klux
