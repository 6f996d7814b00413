// The printer selection window on a started VGA program: where everything
// stands, how the marks move, and what Proceed and Esc store.
#include "output/printer_selection.h"

#include "platform/cp437.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

// The window's frame spans columns 9 to 71 and rows 5 to 19, four rows
// down on VGA: its first inner cell is at 0-based column 9, row 9.
std::string Inner(const std::vector<std::string>& rows, int col, int row, int length) {
  const size_t r = size_t(9 + row);
  return r < rows.size() ? CellText(rows[r], 9 + col, length) : std::string();
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

std::string ListRowText(std::string text) {
  text.resize(10, ' ');
  return Utf8(text);
}

TEST(PrinterCheckRows, TogglesKeepOneMarkInEachGroup) {
  struct Case {
    PrinterCheckRows before;
    int row;
    PrinterCheckRows after;
  } cases[] = {
      {{1, 6}, 3, {3, 6}},   // another printer takes the mark
      {{3, 6}, 4, {4, 6}},
      {{3, 6}, 3, {1, 6}},   // the marked printer hands it back to "None"
      {{1, 6}, 1, {1, 6}},   // "None" keeps it
      {{2, 6}, 8, {2, 8}},   // ports alike, with "Lpt1" as the fallback
      {{2, 7}, 7, {2, 6}},
      {{2, 6}, 6, {2, 6}},
      {{2, 7}, 5, {2, 7}},   // the empty rows and "Proceed" change nothing
      {{2, 7}, 9, {2, 7}},
      {{2, 7}, 10, {2, 7}},
  };
  for (const Case& c : cases) {
    const PrinterCheckRows r = ToggledCheckRows(c.before, c.row);
    EXPECT_EQ(r.Printer, c.after.Printer) << c.row;
    EXPECT_EQ(r.Port, c.after.Port) << c.row;
  }
}

TEST(SelectPrinter, LayoutOfTheFirstOpening) {
  StartedProgram s("<Cells 1><Esc>");
  ASSERT_TRUE(s.Run([](Program& p) { SelectPrinter(p); }));
  const auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 24u);
  EXPECT_EQ(CellText(rows[8], 8, 1), Utf8("\xDA"));
  EXPECT_EQ(CellText(rows[8], 70, 1), Utf8("\xBF"));
  EXPECT_EQ(CellText(rows[22], 8, 1), Utf8("\xC0"));
  EXPECT_NE(rows[8].find("SELECT PRINTER TYPE AND PORT"), std::string::npos);
  const char* texts[][2] = {
      {"1", "Maps displayed on the screen can be printed on"},
      {"2", "Epson dot matrix and Hewlett-Packard laser"},
      {"3", "printers."},
      {"5", "Move through the list with the up (\x18) and down"},
      {"6", "(\x19) cursor keys.  Toggle items on (\xFB) and off"},
      {"7", "with the SPACE BAR or ENTER key.  Chose 'None'"},
      {"8", "if your printer is not compatible."},
      {"10", "Pressing ENTER when Proceed is highlighted"},
      {"11", "will select the checkmarked items."},
  };
  for (const auto& t : texts) {
    const std::string text = t[1];
    EXPECT_EQ(Inner(rows, 1, std::stoi(t[0]), int(text.size())), Utf8(text)) << t[0];
  }
  const char* list[] = {"\xFB None", "  9-pin", "  24-pin", "  Laser", "", "\xFB Lpt1", "  Lpt2", "  Lpt3", "",
                        "  Proceed"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Inner(rows, 48, 1 + i, 10), ListRowText(list[i])) << i;
  // Esc stored nothing, but the marks are set now.
  EXPECT_EQ(s.p.Design.PrinterType, 1);
  EXPECT_EQ(s.p.Design.PrinterPort, 1);
  EXPECT_EQ(s.p.PrinterCheckRow, 1);
  EXPECT_EQ(s.p.PortCheckRow, 6);
}

TEST(SelectPrinter, WhatProceedAndEscStore) {
  struct Case {
    const char* keys;
    int type, port;  // stored in the design
    int printerRow, portRow;
  } cases[] = {
      {"<Enter>", 1, 1, 1, 6},
      // Lpt2, then 24-pin, then Proceed.
      {"<Up><Up><Space><Up><Up><Up><Space><End><Enter>", 3, 2, 3, 7},
      // 24-pin toggled on and off again leaves "None".
      {"<Up><Up><Up><Up><Up><Space><Space><End><Enter>", 1, 1, 1, 6},
      // ENTER toggles as SPACE does.
      {"<Up><Enter><End><Enter>", 1, 3, 1, 8},
      {"<Home><Down><Down><Down><Enter><End><Enter>", 4, 1, 4, 6},
      // "None" and "Lpt1" cannot be unmarked.
      {"<Home><Space><Up><Space><End><Enter>", 1, 1, 1, 6},
      // Esc keeps the design but remembers the marks.
      {"<Up><Space><Home><Down><Space><Esc>", 1, 1, 2, 8},
  };
  for (const Case& c : cases) {
    StartedProgram s(c.keys);
    ASSERT_TRUE(s.Run([](Program& p) { SelectPrinter(p); })) << c.keys;
    EXPECT_EQ(s.p.Design.PrinterType, c.type) << c.keys;
    EXPECT_EQ(s.p.Design.PrinterPort, c.port) << c.keys;
    EXPECT_EQ(s.p.PrinterCheckRow, c.printerRow) << c.keys;
    EXPECT_EQ(s.p.PortCheckRow, c.portRow) << c.keys;
  }
}

TEST(SelectPrinter, LaterOpeningsShowTheRememberedMarks) {
  StartedProgram s("<Up><Space><Home><Down><Space><Esc><Cells 1><Esc>");
  ASSERT_TRUE(s.Run([](Program& p) {
    SelectPrinter(p);
    SelectPrinter(p);
  }));
  const auto rows = s.Dump(1);
  EXPECT_EQ(Inner(rows, 48, 1, 10), ListRowText("  None"));
  EXPECT_EQ(Inner(rows, 48, 2, 10), ListRowText("\xFB 9-pin"));
  EXPECT_EQ(Inner(rows, 48, 6, 10), ListRowText("  Lpt1"));
  EXPECT_EQ(Inner(rows, 48, 8, 10), ListRowText("\xFB Lpt3"));
  EXPECT_EQ(s.p.Design.PrinterType, 1);
}

TEST(SelectPrinter, TogglingTheMarkedRowMovesTheMarkOnScreen) {
  StartedProgram s("<Up><Up><Up><Up><Up><Space><Cells 1><Space><Cells 2><Esc>");
  ASSERT_TRUE(s.Run([](Program& p) { SelectPrinter(p); }));
  EXPECT_EQ(Inner(s.Dump(1), 48, 1, 10), ListRowText("  None"));
  EXPECT_EQ(Inner(s.Dump(1), 48, 3, 10), ListRowText("\xFB 24-pin"));
  EXPECT_EQ(Inner(s.Dump(2), 48, 1, 10), ListRowText("\xFB None"));
  EXPECT_EQ(Inner(s.Dump(2), 48, 3, 10), ListRowText("  24-pin"));
}

}  // namespace
}  // namespace klux::testing
