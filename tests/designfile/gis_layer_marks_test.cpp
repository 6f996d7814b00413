// The layer marks of GIS boundary files in the design file: a section after
// the last item of the 1.30 layout, present only when some layer is
// unchecked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/design_fixtures.h"

namespace klux {
namespace {

using testing::DefaultDesign;
using testing::ExpectSavedFieldsEqual;
using testing::FileLines;
using testing::UnusualDesign;

MapDesign WithHiddenLayers() {
  MapDesign d = UnusualDesign();
  d.InputFiles[2].Name = "C:\\TWO.GPK";
  d.InputFiles[2].HiddenLayers = {"roads", "towns, \"big\" 100%", std::string("\x01tab\there\r\n\xF8", 12)};
  d.InputFiles[9].Name = "C:\\ROUTE~1.GEO";
  d.InputFiles[9].HiddenLayers = {" leading and trailing blanks "};
  return d;
}

TEST(GisLayerMarks, WithoutHiddenLayersTheFileIsTheOneOfBefore) {
  const std::vector<std::string> lines = FileLines(WriteDesignText(DefaultDesign()));
  ASSERT_EQ(lines.size(), 486u);
  EXPECT_EQ(lines[0], "Configuration file version 1.30");
}

TEST(GisLayerMarks, SectionFollowsTheLastItem) {
  const std::vector<std::string> lines = FileLines(WriteDesignText(WithHiddenLayers()));
  ASSERT_EQ(lines.size(), 486u + 1 + 2 + 3 + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 486, lines.end()),
            (std::vector<std::string>{"GIS layers", " 2 , 3 ", "\"roads\"", "\"towns%2C %22big%22 100%25\"",
                                      "\"%01tab%09here%0D%0A\xF8\"", " 9 , 1 ",
                                      "\" leading and trailing blanks \""}));
}

TEST(GisLayerMarks, ComeBackThroughSaveAndRecall) {
  const MapDesign original = WithHiddenLayers();
  MapDesign read = DefaultDesign();
  const DesignReadResult r = ReadDesignText(WriteDesignText(original), read);
  ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
  ExpectSavedFieldsEqual(read, original);
  for (int s = 1; s <= kInputSlotCount; ++s)
    EXPECT_EQ(read.InputFiles[size_t(s)].HiddenLayers, original.InputFiles[size_t(s)].HiddenLayers) << s;
  EXPECT_EQ(WriteDesignText(read), WriteDesignText(original));
}

TEST(GisLayerMarks, AFileWrittenBeforeShowsEveryLayer) {
  // A 1.30 file of before (no section), also with junk after its last item,
  // replaces whatever marks the design had.
  const std::string before = WriteDesignText(UnusualDesign());
  for (const std::string& text : {before, before + "\r\n\r\n", before + "whatever follows\r\n"}) {
    MapDesign read = WithHiddenLayers();
    ASSERT_TRUE(ReadDesignText(text, read).Ok());
    for (int s = 1; s <= kInputSlotCount; ++s) EXPECT_TRUE(read.InputFiles[size_t(s)].HiddenLayers.empty()) << s;
  }
}

TEST(GisLayerMarks, ABrokenSectionIsRefusedWhole) {
  const std::string good = WriteDesignText(WithHiddenLayers());
  const std::string head = good.substr(0, good.find("GIS layers"));
  for (const char* section : {"GIS layers\r\n 2 , 3 \r\n\"roads\"\r\n",  // names missing
                              "GIS layers\r\n 10 , 1 \r\n\"x\"\r\n",     // no slot 10
                              "GIS layers\r\n 2 ,-1 \r\n",               // negative count
                              "GIS layers\r\n 2 , 999999999 \r\n\"x\"\r\n",
                              // (a word would be a later build's heading, passed over)
                              "GIS layers\r\n 2x \r\n"}) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(head + section, read);
    EXPECT_FALSE(r.Ok()) << section;
    EXPECT_TRUE(read.InputFiles[2].HiddenLayers.empty()) << section;
    ExpectSavedFieldsEqual(read, DefaultDesign());
  }
}

}  // namespace
}  // namespace klux
