// "Report Map Parameters" run whole and headless: the report's windows, the
// viewer, printing with F1 and the way back to the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "session.h"

namespace klux::testing {
namespace {

std::string Row(const std::vector<std::string>& rows, size_t r) { return r < rows.size() ? rows[r] : ""; }

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

bool AnyRowContains(const std::vector<std::string>& rows, const std::string& part) {
  for (const std::string& row : rows)
    if (Contains(row, part)) return true;
  return false;
}

// On the VGA screen (34 rows, offset 4) the report's window spans rows 5 to
// 28 counted from 0; report line n shows on row 6 + n - top.
constexpr size_t kFirstReportRow = 6;

TEST(ReportSession, ShowsScrollsPrintsAndReturns) {
  Session s;
  RunResult r = s.RunKeys("<Cells before.txt><Alt>IR<Cells shown.txt><PgDn><Cells scrolled.txt><F1>"
                          "<Cells printed.txt><Esc><Cells after.txt>",
                          {"--lpt", "1=report.prn"});
  ASSERT_EQ(r.status, 0) << r.err;

  const auto shown = s.CellRows("shown.txt");
  ASSERT_EQ(shown.size(), 34u);
  EXPECT_EQ(Row(shown, 0), " ESC: goto menu" + std::string(48, ' ') + "F1: print report ");
  EXPECT_TRUE(Contains(Row(shown, kFirstReportRow - 1), "\u250C"));  // the frame's corner
  EXPECT_TRUE(Contains(Row(shown, kFirstReportRow), "KARTOLUX PARAMETER REPORT"));
  EXPECT_TRUE(Contains(Row(shown, kFirstReportRow + 1), " Date: "));
  EXPECT_TRUE(Contains(Row(shown, kFirstReportRow + 8), " Northernmost Latitude:  80 00 00 N"));
  EXPECT_TRUE(Contains(Row(shown, 28), "\u2514"));
  // No map was drawn yet, so the start screen's help line made way.
  EXPECT_FALSE(Contains(shown.back(), "Alt+P+X"));

  // PgDn goes to the last page: 43 lines in 22 rows, so line 40 shows on row 25.
  const auto scrolled = s.CellRows("scrolled.txt");
  EXPECT_FALSE(AnyRowContains(scrolled, "KARTOLUX PARAMETER REPORT"));
  EXPECT_TRUE(Contains(Row(scrolled, kFirstReportRow + 40 - 21), "List of Map Input Files"));
  EXPECT_TRUE(Contains(Row(scrolled, kFirstReportRow + 42 - 21), " C:\\KLUX4.MAP"));
  EXPECT_EQ(s.CellRows("printed.txt"), scrolled);

  const std::string printed = s.ReadFile("report.prn");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.substr(0, 52), std::string(25, ' ') + "KARTOLUX PARAMETER REPORT\r\n");
  EXPECT_TRUE(Contains(printed, "\r\n  2    60 00 00 S   000 00 00 E       2.000       2.000           4.000\r\n"));
  EXPECT_EQ(printed.substr(printed.size() - 16), " C:\\KLUX4.MAP\r\n\f");
  size_t lineEnds = 0;
  for (size_t i = 1; i < printed.size(); ++i)
    if (printed[i] == '\n') {
      EXPECT_EQ(printed[i - 1], '\r') << i;
      ++lineEnds;
    }
  EXPECT_EQ(lineEnds, 43u);

  // Esc puts back the menu bar, the start screen and its help line.
  EXPECT_EQ(s.CellRows("after.txt"), s.CellRows("before.txt"));
}

TEST(ReportSession, PrinterSwitchedOffAsksUntilCancelled) {
  Session s;
  // A destination whose directory does not exist is a printer that is off.
  RunResult r = s.RunKeys("<Alt>IR<F1><Cells asked.txt><Enter><Cells again.txt><Tab><Enter><Cells back.txt><Esc>",
                          {"--lpt", "1=offline/report.prn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowContains(s.CellRows("asked.txt"), "PLEASE TURN ON YOUR PRINTER!"));
  EXPECT_TRUE(AnyRowContains(s.CellRows("asked.txt"), "TAB to the correct button"));
  // "ok" tests the printer again, which is still off.
  EXPECT_TRUE(AnyRowContains(s.CellRows("again.txt"), "PLEASE TURN ON YOUR PRINTER!"));
  // "cancel" goes back to the report without printing.
  const auto back = s.CellRows("back.txt");
  EXPECT_FALSE(AnyRowContains(back, "PLEASE TURN ON YOUR PRINTER!"));
  EXPECT_TRUE(Contains(Row(back, kFirstReportRow), "KARTOLUX PARAMETER REPORT"));
  EXPECT_FALSE(std::filesystem::exists(s.Path("offline")));
}

TEST(ReportSession, FailedPrintingIsReportedAndTheReportStays) {
  Session s;
  RunResult r = s.RunKeys("<Alt>IR<F1><Cells failed.txt><Enter><Cells back.txt><Esc>", {"--lpt", "1=|exit 3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(AnyRowContains(s.CellRows("failed.txt"), "ERROR  57 in ParameterReport!"));
  const auto back = s.CellRows("back.txt");
  EXPECT_FALSE(AnyRowContains(back, "ERROR  57"));
  EXPECT_TRUE(Contains(Row(back, kFirstReportRow), "KARTOLUX PARAMETER REPORT"));
}

TEST(ReportSession, ClickOutsideClosesTheReport) {
  Session s;
  RunResult r = s.RunKeys("<Cells before.txt><Alt>IR<Cells shown.txt><Click 5 5><Cells after.txt>", {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(Row(s.CellRows("shown.txt"), kFirstReportRow), "KARTOLUX PARAMETER REPORT"));
  EXPECT_EQ(s.CellRows("after.txt"), s.CellRows("before.txt"));
}

TEST(ReportSession, DefaultPortAppendsEachPrint) {
  Session s;
  RunResult r = s.RunKeys("<Alt>IR<F1><F1><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string printed = s.ReadFile("LPT1.PRN");
  const size_t first = printed.find('\f');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(printed.size(), 2 * (first + 1));
  EXPECT_EQ(printed.substr(first + 1), printed.substr(0, first + 1));
}

}  // namespace
}  // namespace klux::testing
