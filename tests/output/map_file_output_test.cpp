// The picture of a Run as the boundary files add to it: each file's CGM
// attributes, a colour that no table entry holds, and the closing elements.
#include "output/run_outputs.h"

#include "../filesel/started_program.h"
#include "mapdata/page90.h"
#include "output/cgm_elements.h"

namespace klux::testing {
namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

TEST(MapFileOutputTest, CgmAttributesOfEachFileAndAColourOfNoEntry) {
  StartedProgram s("");
  Program& p = s.p;
  p.Runs.RunCgmName = "MAP.CGM";
  {
    RunFileSinks files(p.Dos, p.Design, p.Runs);
    MapSinkFanOut out;
    files.AddTo(out);
    out.StartMap();
    ASSERT_EQ(out.Error(), 0);
    // VGA device colours: 15 White, 10 Green, 11 Cyan, 12 Red, 13 Magenta, 14 Yellow.
    struct Slot {
      int style, color;
    } slots[] = {{1, 7}, {4, 12}, {9, 3}, {7, 14}};
    for (int i = 0; i < 4; ++i) {
      InputFileSlot slot;
      slot.Color = int16_t(slots[i].color);
      FilePlotValues v;
      v.PlotStyle = int16_t(slots[i].style);
      v.OutputSymbolSize = 2;
      ASSERT_TRUE(out.StartFile(BoundaryLayer(i + 1, slot, v, p.Colors)));
      out.EndFile();
      ASSERT_EQ(out.Error(), 0);
    }
    ASSERT_EQ(FinishMap(p.Design, p.Geometry, p.Runs, out), 0);
  }
  const std::string expected =
      CgmHeader(p.Design.FontFileName) +
      B({0x50, 0x86, 0, 0, 0, 0, 0, 0}) +                                  // no entry, first file: black
      B({0x52, 0xC2, 0, 1, 0x52, 0xE6, 0, 255, 0, 0, 0, 0}) +              // solid square in red
      B({0x50, 0x86, 0, 255, 0, 0, 0, 0}) +                                // no entry: red again
      B({0x52, 0xC2, 0, 0, 0x52, 0xE6, 0, 255, 0, 255, 0, 1}) +            // open triangle in yellow
      CgmTrailer();
  EXPECT_EQ(s.scratch.Read("MAP.CGM"), expected);
  EXPECT_TRUE(p.Runs.RunCgmName.empty());
}

}  // namespace
}  // namespace klux::testing
