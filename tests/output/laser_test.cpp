// Exact PCL raster streams of small screens with a few pixels set.
#include "output/laser.h"

#include <gtest/gtest.h>

#include "print_test_screen.h"

namespace klux::testing {
namespace {

std::string Esc(const std::string& s) { return "\x1B" + s; }

std::string Start(int left, int top) {
  return Esc("E") + Esc("*t300R") + Esc("&l0E") + Esc("*p" + std::to_string(left) + "X") +
         Esc("*p" + std::to_string(top) + "Y") + Esc("*r1A");
}
const std::string kEnd = Esc("*rB") + Esc("E");

std::string Rows(std::initializer_list<int> oneByteRows) {
  std::string s;
  for (int b : oneByteRows) s += Esc("*b1W") + char(b);
  return s;
}

TEST(Laser, OneRowPerScreenRow) {
  RecordingSink sink;
  EXPECT_EQ(SendLaserPrint({375, 990, 4, 8}, SmallScreen(7, 3, {{0, 0}, {7, 0}, {3, 2}}), sink),
            PrintOutcome::Printed);
  EXPECT_EQ(sink.Bytes(), Start(375, 990) + Rows({0x81, 0, 0x10, 0}) + kEnd);
  EXPECT_TRUE(sink.checks.empty());
}

TEST(Laser, RepeatedScreenRowsAndColumns) {
  // rowStep 0.5: dot rows 0..6 read screen rows 0 0 1 2 2 2 3; colStep 0.5
  // likewise for the columns.
  RecordingSink sink;
  EXPECT_EQ(SendLaserPrint({0, 0, 7, 7}, SmallScreen(3, 3, {{2, 2}}), sink), PrintOutcome::Printed);
  EXPECT_EQ(sink.Bytes(), Start(0, 0) + Rows({0, 0, 0, 0x1C, 0x1C, 0x1C, 0}) + kEnd);
}

TEST(Laser, FewerDotsThanPixelsReadTheirBlocks) {
  // colStep 5: dots at columns 0, 5, 10, 15 with blocks 0..2, 2..8, 8..12,
  // 12..15; the second dot row's block reaches back to row 0.
  RecordingSink sink;
  EXPECT_EQ(SendLaserPrint({0, 0, 2, 4}, SmallScreen(15, 1, {{2, 0}}), sink), PrintOutcome::Printed);
  EXPECT_EQ(sink.Bytes(), Start(0, 0) + Rows({0xC0, 0xC0}) + kEnd);
}

TEST(Laser, SixInchRowsAreTwoHundredTwentyFiveBytes) {
  RecordingSink sink;
  EXPECT_EQ(SendLaserPrint({375, 990, 2, 1800}, SmallScreen(639, 1, {{639, 1}}), sink), PrintOutcome::Printed);
  const std::string row0 = Esc("*b225W") + std::string(225, '\0');
  // Dots 1798 and 1799, bits 6 and 7 of byte 224, fall on column 639; so
  // does dot 1800, built but not sent.
  const std::string row1 = Esc("*b225W") + std::string(224, '\0') + char(0x03);
  EXPECT_EQ(sink.Bytes(), Start(375, 990) + row0 + row1 + kEnd);
}

TEST(Laser, EscBetweenRowsResetsThePrinter) {
  // Two bytes built per row, 16 points: the check at 4096 comes in row 256,
  // which is not sent.
  RecordingSink sink(1);
  EXPECT_EQ(SendLaserPrint({0, 0, 301, 8}, SmallScreen(7, 300, {}), sink), PrintOutcome::Stopped);
  std::string rows;
  for (int r = 0; r < 255; ++r) rows += Rows({0});
  EXPECT_EQ(sink.Bytes(), Start(0, 0) + rows + Esc("E"));
  EXPECT_EQ(sink.checks, std::vector<int32_t>{4096});
}

TEST(Laser, RefusedOrFailed) {
  for (PrintBox box : {PrintBox{0, 0, 1, 100}, PrintBox{0, 0, 100, 1}, PrintBox{0, 0, 0, 0}}) {
    RecordingSink sink;
    EXPECT_EQ(SendLaserPrint(box, SmallScreen(3, 3, {}), sink), PrintOutcome::TooSmall);
    EXPECT_EQ(sink.Bytes(), "");
  }
  RecordingSink failing(0, 2);
  EXPECT_EQ(SendLaserPrint({0, 0, 100, 100}, SmallScreen(3, 3, {}), failing), PrintOutcome::SendFailed);
  EXPECT_EQ(failing.Bytes(), Start(0, 0));
}

}  // namespace
}  // namespace klux::testing
