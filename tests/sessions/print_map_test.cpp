// "Select Printer" and "Print Map" run whole and headless: the bytes that
// reach the printer port for the map on the screen, a printer that is off,
// and Esc while printing.
#include <gtest/gtest.h>

#include <filesystem>

#include "output/dot_matrix.h"
#include "output/laser.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;  // the map viewport starts below the top text line on VGA

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

bool AnyRowContains(const std::vector<std::string>& rows, const std::string& part) {
  for (const std::string& row : rows)
    if (Contains(row, part)) return true;
  return false;
}

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// The VGA map area of a screenshot: the blue Run clears it with (colour 1)
// is paper, any other colour ink.
ScreenRaster MapAreaOf(const RgbImage& img) {
  ScreenRaster s;
  s.MaxX = 639;
  s.MapAreaHeight = 461;
  s.Background = 1;
  s.Color = [&img](int x, int y) {
    const size_t at = (size_t(y + kMapTop) * size_t(img.width) + size_t(x)) * 3;
    const bool blue = img.rgb[at] == 0 && img.rgb[at + 1] == 0 && img.rgb[at + 2] == 0xAA;
    return blue ? 1 : 15;
  };
  return s;
}

class StreamSink : public PrintSink {
 public:
  explicit StreamSink(bool stopAtFirstCheck = false) : stop_(stopAtFirstCheck) {}
  bool Send(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  bool KeepGoing(int32_t) override { return !stop_; }
  std::string bytes_;

 private:
  bool stop_;
};

std::string Expected(PrinterKind kind, const PrintBox& box, const RgbImage& screen, bool stopped = false) {
  StreamSink sink(stopped);
  const PrintOutcome outcome = kind == PrinterKind::Laser ? SendLaserPrint(box, MapAreaOf(screen), sink)
                                                          : SendDotMatrixPrint(kind, box, MapAreaOf(screen), sink);
  EXPECT_EQ(outcome, stopped ? PrintOutcome::Stopped : PrintOutcome::Printed);
  return sink.bytes_;
}

// Keys of the selection list, which opens with the highlight on Proceed.
const std::string kChooseNinePin = "<Home><Down><Space><End><Enter>";
const std::string kChooseLaser = "<Home><Down><Down><Down><Space><End><Enter>";

TEST(PrintMapSession, NinePinPrintOfTheWorldMap) {
  Session s;
  CopyWorldMap(s);
  // Print Map without a printer opens the selection first.
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot map.png><Alt>IP" + kChooseNinePin +
                              "<Cells placed.txt><Enter><Cells after.txt><Shot after.png>",
                          {"--lpt", "1=out.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowContains(s.CellRows("placed.txt"), "MAP PLACEMENT ON PAGE IN INCHES"));
  const RgbImage map = ReadPng(s.Path("map.png").string());
  ASSERT_TRUE(map.Ok());

  const std::string printed = s.ReadFile("out.prn");
  // The defaults as the fields read them back: top 3.3, left 1.3, width 6.0
  // inches and the exact height 4.33, in 1/120 across and 1/216 down.
  const PrintBox box{156, 713, 935, 720};
  EXPECT_EQ(printed, Expected(PrinterKind::Epson9Pin, box, map));
  // Spelled out: line spacing, 30 line ends of top margin, the first band's
  // command for 876 columns and the 156 empty ones of the margin.
  std::string start = "\x1B\x33\x18";
  for (int i = 0; i < 30; ++i) start += "\r\n";
  start += std::string("\x1BL\x6C\x03", 4) + std::string(156, '\0');
  EXPECT_EQ(printed.substr(0, start.size()), start);
  EXPECT_EQ(printed.substr(printed.size() - 4), "\r\n\x1B\x32");
  // 461 rows in 935 dots, pins 3 dots apart: 11.85 rows a band, so the 40th
  // band is the first to reach below row 461. Each band is its command, 876
  // columns and a line end.
  EXPECT_EQ(printed.size(), 3 + 60 + 40 * (4 + 876 + 2) + 2u);
  EXPECT_NE(printed.find_first_not_of(std::string(1, '\0'), start.size()), std::string::npos);

  // The map stays, the status text is gone, the menu is back.
  EXPECT_EQ(ReadPng(s.Path("after.png").string()).Count(0, 0, 0xAA, kMapTop), map.Count(0, 0, 0xAA, kMapTop));
  const auto after = s.CellRows("after.txt");
  EXPECT_FALSE(AnyRowContains(after, "Point:"));
  EXPECT_FALSE(AnyRowContains(after, "MAP PLACEMENT"));
  EXPECT_TRUE(Contains(after[0], "Input/Output"));
}

TEST(PrintMapSession, SelectPrinterChoosesTwentyFourPinsOnLpt2) {
  Session s;
  // Lpt2 and 24-pin, Proceed; then Print Map goes straight to the placement.
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot map.png><Alt>IS<Up><Up><Space><Up><Up><Up><Space><End><Enter>"
                          "<Alt>IP<Cells placed.txt><Enter>",
                          {"--lpt", "2=second.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowContains(s.CellRows("placed.txt"), "MAP PLACEMENT ON PAGE IN INCHES"));
  EXPECT_FALSE(std::filesystem::exists(s.Path("LPT1.PRN")));
  const RgbImage map = ReadPng(s.Path("map.png").string());
  const std::string printed = s.ReadFile("second.prn");
  EXPECT_EQ(printed, Expected(PrinterKind::Epson24Pin, {234, 594, 779, 1080}, map));
  // 594 dots of top margin are 25 line ends of 24; the band command is for
  // 234 + 1080 = 1314 columns.
  EXPECT_EQ(printed.substr(3 + 50, 5), std::string("\x1B*\x27\x22\x05", 5));
}

TEST(PrintMapSession, LaserPrintWithANarrowerMap) {
  Session s;
  CopyWorldMap(s);
  // Width 3.0 inches: the height follows, 2.165 inches or 216 hundredths
  // (216.5 to even), 648 dots.
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot map.png><Alt>IP" + kChooseLaser + "<Tab><Tab><Tab>03.0<Tab><Enter>",
                          {"--lpt", "1=out.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage map = ReadPng(s.Path("map.png").string());
  const std::string printed = s.ReadFile("out.prn");
  EXPECT_EQ(printed, Expected(PrinterKind::Laser, {390, 990, 648, 900}, map));
  EXPECT_EQ(printed.substr(0, 40), "\x1B" "E\x1B*t300R\x1B&l0E\x1B*p390X\x1B*p990Y\x1B*r1A\x1B*b113W");
  EXPECT_EQ(printed.substr(printed.size() - 6), "\x1B*rB\x1B" "E");
}

TEST(PrintMapSession, PrinterSwitchedOffAsksUntilCancelled) {
  Session s;
  RunResult r = s.RunKeys("<Alt>R<Enter><Alt>IP" + kChooseNinePin +
                              "<Enter><Cells asked.txt><Enter><Cells again.txt><Tab><Enter><Cells back.txt>",
                          {"--lpt", "1=offline/out.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto asked = s.CellRows("asked.txt");
  EXPECT_TRUE(AnyRowContains(asked, "PLEASE TURN ON YOUR PRINTER!"));
  EXPECT_TRUE(AnyRowContains(asked, "MAP PLACEMENT ON PAGE IN INCHES"));  // the question lies over it
  EXPECT_TRUE(AnyRowContains(s.CellRows("again.txt"), "PLEASE TURN ON YOUR PRINTER!"));
  const auto back = s.CellRows("back.txt");
  EXPECT_FALSE(AnyRowContains(back, "PLEASE TURN ON YOUR PRINTER!"));
  EXPECT_FALSE(AnyRowContains(back, "MAP PLACEMENT ON PAGE IN INCHES"));
  EXPECT_FALSE(std::filesystem::exists(s.Path("offline")));
}

TEST(PrintMapSession, EscWhilePrintingCompletesTheBandAndStops) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot map.png><Alt>IP" + kChooseNinePin + "<Enter><!Esc><Cells after.txt>",
                          {"--lpt", "1=out.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage map = ReadPng(s.Path("map.png").string());
  const std::string printed = s.ReadFile("out.prn");
  EXPECT_EQ(printed, Expected(PrinterKind::Epson9Pin, {156, 713, 935, 720}, map, true));
  // The first check comes after 64 columns: 63 were sent, then 876 + 20 zeros.
  EXPECT_EQ(printed.size(), 3 + 60 + 4 + 156 + 63 + 896 + 4u);
  EXPECT_EQ(printed.substr(printed.size() - 4), "\x1B\x32\r\n");
  const auto after = s.CellRows("after.txt");
  EXPECT_FALSE(AnyRowContains(after, "Wait - printing!"));
  EXPECT_FALSE(AnyRowContains(after, "Point:"));
}

TEST(PrintMapSession, FailingPrinterIsReported) {
  Session s;
  RunResult r = s.RunKeys("<Alt>R<Enter><Alt>IP" + kChooseNinePin + "<Enter><Cells failed.txt><Enter><Cells back.txt>",
                          {"--lpt", "1=|exit 3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowContains(s.CellRows("failed.txt"), "ERROR  57 in PrintMap!"));
  const auto back = s.CellRows("back.txt");
  EXPECT_FALSE(AnyRowContains(back, "ERROR  57"));
  EXPECT_TRUE(Contains(back[0], "Input/Output"));
}

TEST(PrintMapSession, AMapTooSmallToSampleIsNotSent) {
  // A width of 0 inches leaves no dots to sample: nothing is opened or sent.
  Session s;
  RunResult r = s.RunKeys("<Alt>R<Enter><Alt>IP" + kChooseNinePin + "<Tab><Tab><Tab>0000<Tab><Enter><Cells after.txt>",
                          {"--lpt", "1=out.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(s.Path("out.prn")));
  EXPECT_FALSE(AnyRowContains(s.CellRows("after.txt"), "MAP PLACEMENT"));
}

TEST(PrintMapSession, NoPrinterChosenPrintsNothing) {
  struct Case {
    const char* keys;
  } cases[] = {
      {"<Alt>IP<Esc><Cells after.txt>"},    // Esc in the selection
      {"<Alt>IP<Enter><Cells after.txt>"},  // Proceed with "None"
      {"<Alt>IP<Home><Down><Space><End><Enter><Esc><Cells after.txt>"},  // Esc in the placement
  };
  for (const Case& c : cases) {
    Session s;
    RunResult r = s.RunKeys(std::string("<Alt>R<Enter>") + c.keys, {"--lpt", "1=out.prn"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(s.Path("out.prn"))) << c.keys;
    const auto after = s.CellRows("after.txt");
    EXPECT_FALSE(AnyRowContains(after, "SELECT PRINTER TYPE AND PORT")) << c.keys;
    EXPECT_FALSE(AnyRowContains(after, "MAP PLACEMENT")) << c.keys;
  }
}

}  // namespace
}  // namespace klux::testing
