// Every family of boundary files read through Run's map on a started program:
// the reader is chosen by the extension, the slot's feature selection is
// honoured, and missing or unreadable files end as the program's own file
// errors do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/run_map.h"
#include "mapdata/draw_run_map.h"
#include "model/bit_cast.h"
#include "projection/screen_mapping.h"
#include "support/started_program.h"
#include "ui/map_area.h"

namespace klux {
namespace {

// A started program with menus whose C: drive is a scratch directory.
struct Started : testing::StartedProgram {
  explicit Started(const std::string& keys = "") : StartedProgram(keys) { DefineMenus(p); }
  int Red() const { return p.Colors.TextColorTable[4]; }
  // Puts a file into a slot, drawn as lines in red.
  InputFileSlot& Slot(int i, const std::string& name, const std::string& bytes) {
    scratch.File(name, bytes);
    return EmptySlot(i, name);
  }
  InputFileSlot& EmptySlot(int i, const std::string& name) {
    InputFileSlot& slot = p.Design.InputFiles[size_t(i)];
    slot.Name = "C:\\" + name;
    slot.SymbolType = 1;
    slot.Color = int16_t(Red());
    p.Design.InputFileCount = std::max<int16_t>(p.Design.InputFileCount, int16_t(i));
    return slot;
  }
  int RedPixels() {
    Screen& s = p.GetScreen();
    int n = 0;
    for (int y = p.Geometry.CharHeight; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == Red();
    return n;
  }
  // The map "Run" draws, with no grid, so that a scripted Esc meets the
  // readers first and the status line is left as the boundary files left it;
  // true when the boundary files and the end of the map were reached.
  bool RunMapWithoutGrid() {
    MapDesign& d = p.Design;
    d.GraticuleType = 5;  // "No grid"
    d.MapScale = 1 / (d.XMax - d.XMin);
    SetMapViewport(p);
    ApplyScreenMapping(d, {p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight});
    return DrawRunMap(p) == MapProgress::Whole;
  }
};

std::string Word(int16_t v) { return {char(uint16_t(v) & 0xFF), char(uint16_t(v) >> 8)}; }
std::string Single(float v) {
  const uint32_t u = BitCast<uint32_t>(v);
  return {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
}

// One packed segment from 10 N 10 E to the north-east in steps of 100" in
// both directions.
std::string PackedSegment(uint8_t code, int count) {
  std::string s = {char(code), char(count / 100), char(count % 100)};
  const int reach = 10 + count * 100 / 3600 + 1;
  const std::string west = {5, 0, 0, 0}, south = {10, 0, 0};
  const std::string east = {char(reach / 2), char(reach % 2), 0, 0}, north = {char(reach), 0, 0};
  s += west + south + east + north + west + south;
  for (int i = 1; i < count; ++i) s += std::string{100, 100};
  return s;
}

// A line as text records of each format, from 10 N 10 E to 40 N 60 E.
std::string FixedRecords(const std::string& header) {
  std::string text = header;
  for (int i = 0; i <= 10; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d0000N%03d0000E   \r\n", 10 + 3 * i, 10 + 5 * i);
    text += buf;
  }
  return text;
}

TEST(Page90Readers, EveryFamilyDrawsItsLine) {
  std::string bin = Word(21324) + Word(1000) + Word(1000);
  std::string mps, mp1 = "START\r\n", prn;
  for (int i = 1; i <= 10; ++i) bin += Word(1) + Word(int16_t(1000 + 500 * i)) + Word(int16_t(1000 + 300 * i));
  bin += Word(0);
  for (int i = 0; i <= 10; ++i) {
    mps += Single(10.0f + 3 * i) + Single(10.0f + 5 * i) + "\r\n";
    mp1 += std::to_string(10 + 3 * i) + " " + std::to_string(10 + 5 * i) + "\r\n";
    prn += std::to_string(i == 0) + ", " + std::to_string(10 + 3 * i) + ", " + std::to_string(10 + 5 * i) + "\r\n";
  }
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"LINE.PKV", PackedSegment(1, 600)},
      {"LINE.GRV", PackedSegment(158, 600)},
      {"XXR.PKD", PackedSegment(5, 600)},  // "Rivers, double lined"
      {"LINE.DAT", FixedRecords("                  \r\n")},
      {"LINE.GRF", FixedRecords("       01    11   60")},  // "National boundary, land"
      {"LINE.BIN", bin},
      {"LINE.MPS", mps},
      {"LINE.MP1", mp1},
      {"LINE.PRN", prn},
      {"LINE.TXT", prn},
  };
  for (const Case& c : cases) {
    Started s;
    InputFileSlot& slot = s.Slot(1, c.name, c.bytes);
    slot.WdbFeatures[1] = slot.WdbFeatures[28] = -1;
    slot.DlgFeatures[58] = -1;
    RunMap(s.p);
    EXPECT_GT(s.RedPixels(), 50) << c.name;
    EXPECT_TRUE(s.p.CurrentOutputName.empty());
  }
}

TEST(Page90Readers, UnselectedFeaturesAreNotDrawn) {
  const std::pair<std::string, std::string> cases[] = {
      {"LINE.PKV", PackedSegment(1, 600)},
      {"LINE.GRV", PackedSegment(158, 600)},
      {"XXC.PKD", PackedSegment(5, 600)},  // feature 13: no row, not set
      {"LINE.GRF", FixedRecords("       03    11   60")},  // 6003 has no feature
  };
  for (const auto& [name, bytes] : cases) {
    Started s;
    InputFileSlot& slot = s.Slot(1, name, bytes);
    slot.WdbFeatures = {};  // slot 1 starts with the world map's choice
    slot.DlgFeatures = {};
    slot.WdbFeatures[28] = -1;
    slot.DlgFeatures[59] = -1;
    RunMap(s.p);
    EXPECT_EQ(s.RedPixels(), 0) << name;
  }
}

TEST(Page90Readers, MissingByteFilesGiveNothingAndTheNextSlotIsRead) {
  Started s;
  s.EmptySlot(1, "GONE.PKV");
  s.EmptySlot(2, "GONE.BIN");
  s.EmptySlot(3, "GONE.MPS");
  s.Slot(4, "HERE.PKV", PackedSegment(1, 600)).WdbFeatures[1] = -1;
  EXPECT_TRUE(s.RunMapWithoutGrid());
  EXPECT_GT(s.RedPixels(), 50);
  EXPECT_FALSE(std::filesystem::exists(s.scratch.Root() / "GONE.PKV"));  // not created
}

TEST(Page90Readers, TextFileErrorsAreReportedAndEndTheRun) {
  struct Case {
    std::string name;
    bool create;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"GONE.DAT", false, "", "ERROR  53 in Page90!"},
      {"GONE.MP1", false, "", "ERROR  53 in Page90!"},
      {"GONE.PRN", false, "", "ERROR  53 in Page90!"},
      {"EMPTY.PRN", true, "", "ERROR  62 in Page90!"},
      {"SHORT.XYZ", true, "1, 10, 10\r\n0, 20", "ERROR  62 in Page90!"},
  };
  for (const Case& c : cases) {
    Started s("<Enter>");
    if (c.create) s.Slot(1, c.name, c.bytes);
    else s.EmptySlot(1, c.name);
    // A slot after the failing one is not read.
    s.Slot(2, "HERE.PKV", PackedSegment(1, 600)).WdbFeatures[1] = -1;
    EXPECT_FALSE(s.RunMapWithoutGrid()) << c.name;
    EXPECT_EQ(s.p.Messages[1], c.line) << c.name;
    // The whole record before the cut one is handled: a single dot at most.
    EXPECT_LE(s.RedPixels(), 1) << c.name;
  }
}

TEST(Page90Readers, EscAtTheHundredthRecordStopsEveryFamily) {
  std::string prn = "1, 10, 10\r\n";
  for (int i = 1; i < 900; ++i) prn += "0, " + std::to_string(10 + i / 10.0) + ", " + std::to_string(10 + i / 5.0) + "\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"LONG.PKV", PackedSegment(1, 900)},
      {"LONG.PRN", prn},
  };
  for (const auto& [name, bytes] : cases) {
    Started all, stopped("<!Esc>");
    for (Started* s : {&all, &stopped}) {
      s->Slot(1, name, bytes).WdbFeatures[1] = -1;
      s->Slot(2, "MORE.PKV", PackedSegment(1, 600)).WdbFeatures[1] = -1;
    }
    EXPECT_TRUE(all.RunMapWithoutGrid()) << name;
    EXPECT_FALSE(stopped.RunMapWithoutGrid()) << name;
    EXPECT_GT(stopped.RedPixels(), 0) << name;
    EXPECT_LT(stopped.RedPixels(), all.RedPixels() / 2) << name;
    // The counter on the status line shows where it stopped.
    EXPECT_NE(stopped.p.Text().RowText(0).find("Reading record: 100 "), std::string::npos)
        << stopped.p.Text().RowText(0);
  }
}

// A GIS file with points that are no place on the earth, read to its end:
// the status line tells how many, once, in place of the record counter; the
// next file is still read.
TEST(Page90Readers, InvalidGisPointsAreCountedOnTheStatusLine) {
  Started s;
  s.Slot(1, "WILD.JSO",
         R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":)"
         R"({"type":"LineString","coordinates":[[10,10],[1e300,10],[11,12],[12,95],[13,14]]}}]})");
  EXPECT_TRUE(s.RunMapWithoutGrid());
  EXPECT_EQ(s.Row(0), BoundaryNoticeLine("C:\\WILD.JSO", "Invalid points: 2", 80));
  EXPECT_NE(s.Row(0).find("Input file: WILD.JSO           Invalid points: 2 "), std::string::npos) << s.Row(0);
  EXPECT_EQ(s.Row(0).size(), BoundaryStatusLine("C:\\WILD.JSO", 80).size());
  EXPECT_GT(s.RedPixels(), 0);
}

}  // namespace
}  // namespace klux
