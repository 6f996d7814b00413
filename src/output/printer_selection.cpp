// The printer selection list: its rows, check marks and what Proceed stores.
#include "output/printer_selection.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

// The list fills rows 1 to 10 of column 48, one screen row per entry of the row texts, so
// kListRows must match both that table and the row constants (kProceedRow is its last row).
constexpr int kListColumn = 48, kListRow = 1, kListWidth = 10, kListRows = 10;

constexpr PlacedText kSelectionHelp[] = {
    {1, 1, "Maps displayed on the screen can be printed on"},
    {1, 2, "Epson dot matrix and Hewlett-Packard laser"},
    {1, 3, "printers."},
    {1, 5, "Move through the list with the up (\x18) and down"},
    {1, 6, "(\x19) cursor keys.  Toggle items on (\xFB) and off"},
    {1, 7, "with the SPACE BAR or ENTER key.  Chose 'None'"},
    {1, 8, "if your printer is not compatible."},
    {1, 10, "Pressing ENTER when Proceed is highlighted"},
    {1, 11, "will select the checkmarked items."},
};

// Blank texts are separators that can be neither chosen nor checked, and Proceed can be chosen but
// not checked. The marked printer row and port row get character 251 in place of their first
// space; with marks {1, 6}, "None" and "Lpt1" start with it.
std::vector<ListRow> SelectionRows(const PrinterCheckRows& marks) {
  const char* texts[kListRows] = {"  None", "  9-pin", "  24-pin", "  Laser", "",
                                  "  Lpt1", "  Lpt2", "  Lpt3", "",       "  Proceed"};
  std::vector<ListRow> rows;
  for (int i = 0; i < kListRows; ++i) {
    // Rows are numbered from 1 to match kNonePrinterRow and the other row constants, while the
    // list itself counts from 0.
    const int number = i + 1;
    ListRow row{texts[i], true, true};
    if (row.text.empty()) row.choosable = row.checkable = false;
    if (number == kProceedRow) row.checkable = false;
    if (number == marks.Printer || number == marks.Port) row.text[0] = char(251);
    rows.push_back(row);
  }
  return rows;
}

// Rows 1 to 8 are set afresh so that only the two marked rows show a check; the blank row 5 is not
// checkable and is skipped.
void ShowMarks(ListBox& list, const PrinterCheckRows& marks) {
  for (int number = kNonePrinterRow; number <= kLastPortRow; ++number)
    if (list.Row(number - 1).checkable) list.SetChecked(number - 1, number == marks.Printer || number == marks.Port);
}

}  // namespace

// With rows {3, 7}, toggling 3 gives printer 1 and toggling 2 gives printer 2. Toggling 6 while
// port 6 is marked leaves it at 6. Rows 5, 9 and 10 fall outside both ranges and change nothing.
PrinterCheckRows ToggledCheckRows(PrinterCheckRows rows, int row) {
  if (row >= kNonePrinterRow && row <= kLastPrinterRow) rows.Printer = row == rows.Printer ? kNonePrinterRow : row;
  if (row >= kFirstPortRow && row <= kLastPortRow) rows.Port = row == rows.Port ? kFirstPortRow : row;
  return rows;
}

void SelectPrinter(Program& p) {
  WindowKit& kit = *p.Kit;
  // A zero row means no marks have been kept yet, so "None" and "Lpt1" start marked.
  if (p.PrinterCheckRow == 0) {
    p.PrinterCheckRow = kNonePrinterRow;
    p.PortCheckRow = kFirstPortRow;
  }
  PrinterCheckRows marks{p.PrinterCheckRow, p.PortCheckRow};

  Window window = OpenDialog(p, TextRect{9, 5, 71, 19}, "SELECT PRINTER TYPE AND PORT");
  const uint8_t textAttr = p.Colors.WindowText();
  {
    WindowKit::DrawScope hidden(kit);
    window.Print(kSelectionHelp, textAttr);
  }

  CheckMarks checks;
  checks.enabled = true;
  Dialog dialog(window, p.Colors.DialogItems());
  // The focus starts on Proceed (row index kProceedRow - 1), so ENTER right away stores the
  // current marks.
  ListBox& list =
      dialog.AddListBox(kListColumn, kListRow, kListWidth, kListRows, SelectionRows(marks), kProceedRow - 1, checks);

  for (;;) {
    const DialogEvent e = dialog.Wait();
    if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
    if (e.kind != DialogEvent::Chosen) continue;
    // Current() counts from 0.
    const int row = list.Current() + 1;
    if (row == kProceedRow) {
      p.Design.PrinterType = int16_t(marks.Printer);
      // Port rows 6 to 8 are stored as ports 1 to 3.
      p.Design.PrinterPort = int16_t(marks.Port - 5);
      break;
    }
    // The kit has toggled the row's mark; the marks follow the groups' rules.
    marks = ToggledCheckRows(marks, row);
    p.PrinterCheckRow = int16_t(marks.Printer);
    p.PortCheckRow = int16_t(marks.Port);
    ShowMarks(list, marks);
    // The list box is item 1, the only item of this dialog.
    dialog.Redraw(1);
  }
  window.Close();
}

}  // namespace klux
