// The picture of a Run as the boundary files add to it: each file's CGM
// attributes, a colour that no table entry holds, and the closing elements.
#include "output/run_outputs.h"

#include "mapdata/boundary_pass.h"
#include "output/cgm_elements.h"
#include "output/file_map_sink.h"
#include "support/started_program.h"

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

// A line of two to six points is still being collected into a polyline when
// its file ends; it must reach the picture as it does when a line ends.
TEST(MapFileOutputTest, ThePolylineStillPendingWhenAFileEndsIsWritten) {
  StartedProgram s("");
  Program& p = s.p;
  p.Runs.RunCgmName = "MAP.CGM";
  const MapPoint points[] = {{0.5, 0.5}, {1.0, 0.7}, {1.5, 0.6}, {2.0, 0.9}};
  std::string expected = CgmHeader(p.Design.FontFileName);
  {
    RunFileSinks files(p.Dos, p.Design, p.Runs);
    MapSinkFanOut out;
    files.AddTo(out);
    out.StartMap();
    for (int count : {3, 2, 1}) {
      InputFileSlot slot;
      slot.Color = p.Colors.TextColorTable[4];
      FilePlotValues v;
      v.PlotStyle = 1;
      ASSERT_TRUE(out.StartFile(BoundaryLayer(4 - count, slot, v, p.Colors)));
      expected += CgmFileAttributes(1, *DeviceColorRgb(p.Colors.TextColorTable, slot.Color));
      std::string polyline;
      for (int i = 0; i < count; ++i) {
        if (i == 0) out.Move(points[i]);
        else out.Draw(points[i]);
        polyline += PageBytes(p.Design, points[i], 0, {0, 0});
      }
      // A single point is no line.
      if (count >= 2) expected += CgmElement(0x40, uint8_t(0x20 + 4 * count), polyline);
      out.EndFile();
    }
    ASSERT_EQ(FinishMap(p.Design, p.Geometry, p.Runs, out), 0);
  }
  expected += CgmTrailer();
  EXPECT_EQ(s.scratch.Read("MAP.CGM"), expected);
}

// A map stopped in a line (Esc, a boundary file that cannot be read) closes
// its picture as it stands, in place of the old file: the polyline still
// being collected does not go out, no end is written, and nothing more goes
// in after. A map whose output failed drops the picture, and the old file
// stays.
TEST(MapFileOutputTest, AStoppedMapEndsItsPictureAndAnAbandonedOneIsDropped) {
  for (const bool stopped : {true, false}) {
    StartedProgram s("");
    Program& p = s.p;
    s.scratch.File("MAP.CGM", "old picture");
    p.Runs.RunCgmName = "MAP.CGM";
    const MapPoint points[] = {{0.5, 0.5}, {1.0, 0.7}, {1.5, 0.6}};
    std::string expected = CgmHeader(p.Design.FontFileName);
    {
      RunFileSinks files(p.Dos, p.Design, p.Runs);
      MapSinkFanOut out;
      files.AddTo(out);
      out.StartMap();
      InputFileSlot slot;
      slot.Color = p.Colors.TextColorTable[4];
      FilePlotValues v;
      v.PlotStyle = 1;
      ASSERT_TRUE(out.StartFile(BoundaryLayer(1, slot, v, p.Colors)));
      expected += CgmFileAttributes(1, *DeviceColorRgb(p.Colors.TextColorTable, slot.Color));
      out.Move(points[0]);
      out.Draw(points[1]);
      out.Draw(points[2]);
      if (stopped) {
        out.Stop();
        out.Stop();
        out.EndMap();
      } else {
        out.Abandon();
      }
      EXPECT_EQ(out.Error(), 0);
    }
    p.Dos.DiscardHeldOutputs();
    EXPECT_EQ(s.scratch.Read("MAP.CGM"), stopped ? expected : "old picture") << stopped;
    EXPECT_EQ(s.scratch.EntryCount(), 1u) << stopped;  // no temporary file left
  }
}

// A map text goes to the picture where it stands on the screen: the map
// area's corners are the page's (a wide map fills it from side to side, a
// narrow one within its margins), whatever the display's rows below the map.
TEST(FinishMapTexts, TheMapAreasCornersAreThePagesCorners) {
  struct Positions : MapSink {
    std::vector<TextPagePosition> at;
    void Move(MapPoint) override {}
    void Draw(MapPoint) override {}
    void Symbol(MapPoint) override {}
    void Text(const MapText&, const TextPagePosition& pos) override { at.push_back(pos); }
  };
  const struct {
    double aspect;
    int left, right, top, bottom;  // the page positions of the area's corners
  } cases[] = {{1.0, -4, 3203, 2310, 0}, {0.5, 60, 3140, 2267, 43}};
  for (const char* word : {"VGA", "EGA", "HGC", "CGA"}) {
    const DisplayGeometry g = GeometryFor(word);
    for (const auto& c : cases) {
      MapDesign d;
      SetDefaults(d);
      d.ExtentAspect = c.aspect;
      d.Texts[1].Text = "NW";
      d.Texts[2].Text = "SE";
      d.Texts[2].CenterX = int16_t(g.MaxX);
      d.Texts[2].CenterY = int16_t(g.MapAreaHeight);
      RunRequests runs;
      Positions sink;
      ASSERT_EQ(FinishMap(d, g, runs, sink), 0);
      ASSERT_EQ(sink.at.size(), 2u);
      EXPECT_NEAR(sink.at[0].X, c.left, 1) << word << " " << c.aspect;
      EXPECT_NEAR(sink.at[0].Y, c.top, 1) << word << " " << c.aspect;
      EXPECT_NEAR(sink.at[1].X, c.right, 1) << word << " " << c.aspect;
      EXPECT_NEAR(sink.at[1].Y, c.bottom, 1) << word << " " << c.aspect;
    }
  }
}

}  // namespace
}  // namespace klux::testing
