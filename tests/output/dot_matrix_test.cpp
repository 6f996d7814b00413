// Exact Epson bit-image streams of small screens with a few pixels set.
#include "output/dot_matrix.h"

#include <gtest/gtest.h>

#include "print_test_screen.h"

namespace klux::testing {
namespace {

const std::string kStart = Bytes({27, '3', 24});
const std::string kEnd = Bytes({27, '2'});
const std::string kLineEnd = "\r\n";

std::string Print(PrinterKind kind, const PrintBox& box, const ScreenRaster& screen, RecordingSink& sink,
                  PrintOutcome expected = PrintOutcome::Printed) {
  EXPECT_EQ(SendDotMatrixPrint(kind, box, screen, sink), expected);
  return sink.Bytes();
}

TEST(DotMatrix, NinePinOneBandWithMarginsAndPixels) {
  // 8 x 6 pixels to 8 x 16 dots: one screen column and, with the pins three
  // dots apart, one screen row per pin. Rows 6 and 7 lie below the map, so
  // the byte holds six pins and the band is the last.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson9Pin, {2, 48, 16, 8}, SmallScreen(7, 5, {{0, 0}, {3, 5}, {7, 2}}), sink);
  EXPECT_EQ(bytes, kStart + kLineEnd + kLineEnd + Bytes({27, 'L', 10, 0}) + Bytes({0, 0}) +
                       Bytes({0x80, 0, 0, 0x04, 0, 0, 0, 0x20}) + kLineEnd + kEnd);
  EXPECT_TRUE(sink.checks.empty());
}

TEST(DotMatrix, TwentyFourPinColumnsAreThreeBytes) {
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson24Pin, {1, 0, 4, 4}, SmallScreen(3, 3, {{1, 1}, {2, 3}}), sink);
  EXPECT_EQ(bytes, kStart + Bytes({27, '*', 39, 5, 0}) + Bytes({0, 0, 0}) +
                       Bytes({0, 0, 0, 0x40, 0, 0, 0x10, 0, 0, 0, 0, 0}) + kLineEnd + kEnd);
}

TEST(DotMatrix, RepeatedScreenColumnsRepeatTheirBytes) {
  // colStep 0.5: printer columns 0..6 read screen columns 0 0 1 2 2 2 3.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson24Pin, {0, 0, 4, 7}, SmallScreen(3, 3, {{2, 0}, {0, 3}}), sink);
  EXPECT_EQ(bytes, kStart + Bytes({27, '*', 39, 7, 0}) +
                       Bytes({0x10, 0, 0, 0x10, 0, 0, 0, 0, 0, 0x80, 0, 0, 0x80, 0, 0, 0x80, 0, 0, 0, 0, 0}) +
                       kLineEnd + kEnd);
}

TEST(DotMatrix, FewerDotsThanPixelsOrTheirBlocks) {
  // colStep 3.5: columns 0, 4 and 7 with the blocks 0..2, 2..5 and 5..7
  // around them, each pin one row with the rows half a step around it.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson24Pin, {0, 0, 4, 3}, SmallScreen(7, 3, {{1, 0}, {5, 1}}), sink);
  EXPECT_EQ(bytes, kStart + Bytes({27, '*', 39, 3, 0}) + Bytes({0xC0, 0, 0, 0x40, 0, 0, 0x40, 0, 0}) + kLineEnd + kEnd);
}

TEST(DotMatrix, PinsBelowTheMapReadTheLastRowsWhenRowsAreSkipped) {
  // Nine pins three dots apart over 6 rows in 6 dots: rowStep 3. Pin 1
  // (row 3) finds row 4 in its block, pin 2 (row 6, below the map) the rows
  // from 4 to the map's last. Column 1's block reaches back to column 0
  // (nint(0.5) is 0), column 2's does not.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson9Pin, {0, 0, 6, 8}, SmallScreen(7, 5, {{0, 4}}), sink);
  EXPECT_EQ(bytes, kStart + Bytes({27, 'L', 8, 0}) + Bytes({0x60, 0x60, 0, 0, 0, 0, 0, 0}) + kLineEnd + kEnd);
}

TEST(DotMatrix, BandsFollowEachOtherUntilTheMapEnds) {
  // rowStep 3: a band of 8 pins covers 24 rows; the second band's pin 3
  // (row 33) is past the map's row 30, so it is the last.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson9Pin, {0, 0, 31, 2}, SmallScreen(1, 30, {{1, 27}}), sink);
  const std::string command = Bytes({27, 'L', 2, 0});
  EXPECT_EQ(bytes, kStart + command + Bytes({0, 0}) + kLineEnd + command + Bytes({0, 0x40}) + kLineEnd + kEnd);
}

TEST(DotMatrix, ProgressIsCheckedEverySixtyFourColumns) {
  RecordingSink sink;
  Print(PrinterKind::Epson9Pin, {0, 0, 2, 200}, SmallScreen(199, 1, {}), sink);
  EXPECT_EQ(sink.checks, (std::vector<int32_t>{512, 1024, 1536}));
}

TEST(DotMatrix, EscCompletesTheCommandWithZeros) {
  // The check after the 64th column stops: 63 columns were sent, the rest
  // of the command (n x k) and 20 more are zeros.
  struct Case {
    PrinterKind kind;
    int k;
    std::string command;
  } cases[] = {
      {PrinterKind::Epson9Pin, 1, Bytes({27, 'L', 67, 0})},
      {PrinterKind::Epson24Pin, 3, Bytes({27, '*', 39, 67, 0})},
  };
  for (const Case& c : cases) {
    RecordingSink sink(1);
    const auto bytes = Print(c.kind, {3, 0, 300, 64}, SmallScreen(63, 100, {}), sink, PrintOutcome::Stopped);
    const size_t zeros = size_t(3 * c.k + 63 * c.k + 67 * c.k + 20);
    EXPECT_EQ(bytes, kStart + c.command + std::string(zeros, '\0') + kEnd + kLineEnd) << c.k;
    EXPECT_EQ(sink.checks, std::vector<int32_t>{512});
  }
}

TEST(DotMatrix, ColumnCountGoesOutLowByteFirst) {
  // n = left + width goes out low byte first.
  RecordingSink sink;
  const auto bytes = Print(PrinterKind::Epson9Pin, {300, 0, 2, 10}, SmallScreen(3, 1, {}), sink);
  EXPECT_EQ(bytes.substr(3, 4), Bytes({27, 'L', 310 % 256, 310 / 256}));
  EXPECT_EQ(bytes.size(), 3 + 4 + 300 + 10 + 2 + 2u);
}

TEST(DotMatrix, RefusedOrFailed) {
  for (PrintBox box : {PrintBox{0, 0, 1, 100}, PrintBox{0, 0, 100, 1}, PrintBox{0, 0, 0, 0}, PrintBox{0, 0, -5, 10}}) {
    RecordingSink sink;
    EXPECT_EQ(Print(PrinterKind::Epson24Pin, box, SmallScreen(3, 3, {}), sink, PrintOutcome::TooSmall), "");
  }
  // A device that fails gets nothing more.
  RecordingSink failing(0, 2);
  EXPECT_EQ(Print(PrinterKind::Epson9Pin, {0, 0, 100, 100}, SmallScreen(3, 3, {}), failing, PrintOutcome::SendFailed),
            kStart);
}

}  // namespace
}  // namespace klux::testing
