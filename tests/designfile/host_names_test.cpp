// The host names of boundary files in the design file: a section after the
// last item of the 1.30 layout (before the GIS layer marks, which are
// older), present only when some slot's file has a host name that is not its
// DOS name.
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

MapDesign WithHostNames() {
  MapDesign d = UnusualDesign();
  d.InputFiles[1].Name = "C:\\NA3F1C~1.SHP";
  d.InputFiles[1].HostName = "C:\\naturalearth_countries.shp";
  d.InputFiles[4].Name = "C:\\MAPS\\ST12AB~1.GEO";
  d.InputFiles[4].HostName = "C:\\Maps\\Stra\xC3\x9F" "en, \"Wege\" 100%.geojson";
  d.InputFiles[4].HiddenLayers = {"towns"};
  return d;
}

TEST(HostNames, SectionComesBeforeTheLayerMarks) {
  const std::vector<std::string> lines = FileLines(WriteDesignText(WithHostNames()));
  ASSERT_EQ(lines.size(), 486u + 3 + 3);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 486, lines.end()),
            (std::vector<std::string>{"Host names", " 1 ,\"C:\\naturalearth_countries.shp\"",
                                      " 4 ,\"C:\\Maps\\Stra\xC3\x9F"
                                      "en%2C %22Wege%22 100%25.geojson\"",
                                      "GIS layers", " 4 , 1 ", "\"towns\""}));
  // Without host names the file is the one of before.
  EXPECT_EQ(FileLines(WriteDesignText(UnusualDesign())).size(), 486u);
}

TEST(HostNames, ComeBackThroughSaveAndRecall) {
  const MapDesign original = WithHostNames();
  MapDesign read = DefaultDesign();
  const DesignReadResult r = ReadDesignText(WriteDesignText(original), read);
  ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
  ExpectSavedFieldsEqual(read, original);
  for (int s = 1; s <= kInputSlotCount; ++s) {
    EXPECT_EQ(read.InputFiles[size_t(s)].HostName, original.InputFiles[size_t(s)].HostName) << s;
    EXPECT_EQ(read.InputFiles[size_t(s)].HiddenLayers, original.InputFiles[size_t(s)].HiddenLayers) << s;
  }
  EXPECT_EQ(WriteDesignText(read), WriteDesignText(original));
}

// Files written before (no section, only layer marks, or junk after the
// last item) still read, and forget the host names the design had; the two
// sections are read in either order.
TEST(HostNames, FilesWrittenBeforeStillRead) {
  MapDesign marksOnly = UnusualDesign();
  marksOnly.InputFiles[2].HiddenLayers = {"roads"};
  const std::string before = WriteDesignText(UnusualDesign());
  const std::string withMarks = WriteDesignText(marksOnly);
  for (const std::string& text : {before, before + "whatever follows\r\n", withMarks}) {
    MapDesign read = WithHostNames();
    ASSERT_TRUE(ReadDesignText(text, read).Ok());
    for (int s = 1; s <= kInputSlotCount; ++s) EXPECT_TRUE(read.InputFiles[size_t(s)].HostName.empty()) << s;
  }
  const std::string swapped = before + "Host names\r\n 3 ,\"C:\\long name.kml\"\r\nGIS layers\r\n 3 , 1 \r\n\"a\"\r\n";
  MapDesign read = DefaultDesign();
  ASSERT_TRUE(ReadDesignText(swapped, read).Ok());
  EXPECT_EQ(read.InputFiles[3].HostName, "C:\\long name.kml");
  EXPECT_EQ(read.InputFiles[3].HiddenLayers, std::vector<std::string>{"a"});
}

TEST(HostNames, ABrokenSectionIsRefusedWhole) {
  const std::string head = WriteDesignText(UnusualDesign());
  // (A word after the entries is a later build's heading, passed over:
  // design_sections_test.cpp.)
  for (const char* section : {"Host names\r\n 0 ,\"C:\\x.shp\"\r\n",   // no slot 0
                              "Host names\r\n 10 ,\"C:\\x.shp\"\r\n",  // no slot 10
                              "Host names\r\n 1 \r\n",                 // name missing
                              "Host names\r\n 1 ,\"C:\\x.shp\"\r\n 2 \r\n"}) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(head + section, read);
    EXPECT_FALSE(r.Ok()) << section;
    ExpectSavedFieldsEqual(read, DefaultDesign());
  }
}

}  // namespace
}  // namespace klux
