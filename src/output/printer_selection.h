// "Select Printer": the rows of the printer and port list and the window that shows them.
#pragma once

namespace klux {

struct Program;

// Rows of the printer selection list, counted from 1: the printers "None",
// "9-pin", "24-pin", "Laser" on rows 1 to 4, the ports "Lpt1" to "Lpt3" on
// rows 6 to 8 and "Proceed" on row 10.
inline constexpr int kNonePrinterRow = 1, kLastPrinterRow = 4;
inline constexpr int kFirstPortRow = 6, kLastPortRow = 8;
inline constexpr int kProceedRow = 10;

// The two marked rows: one printer, one port.
struct PrinterCheckRows {
  int Printer = kNonePrinterRow;
  int Port = kFirstPortRow;
};

// The marks after the user toggled `row`: another printer or port takes the
// mark of its group; toggling the marked one hands the mark back to "None"
// or "Lpt1", which cannot lose it. Other rows change nothing.
PrinterCheckRows ToggledCheckRows(PrinterCheckRows rows, int row);

// "Select Printer": the SELECT PRINTER TYPE AND PORT window. "Proceed"
// stores the marked printer and port in the design; Esc or a click outside
// leaves them, though the marks are remembered for the next opening.
void SelectPrinter(Program& p);

}  // namespace klux
