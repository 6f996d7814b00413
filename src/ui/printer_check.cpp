// Asking the DOS system for a printer's status, and the turn-on question.
#include "ui/printer_check.h"

#include "platform/dos/printer_port.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {

// Ports outside 1 to 3 are turned away here, so DosSystem::PrinterStatus is only ever asked about
// those three.
bool PrinterReady(const Program& p, int port) {
  if (port < 1 || port > 3) return false;
  return PrinterStatusReady(p.Dos.PrinterStatus(port));
}

void AskPrinterOn(Program& p) {
  // Cleared first so no line of an earlier window stays behind; entries 1 and 2 are the button
  // captions ShowQuestion places at ButtonColumn and ButtonRow.
  p.Messages = MessageList{};
  p.Messages[0] = "PLEASE TURN ON YOUR PRINTER!";
  p.Messages[1] = " ok ";
  p.Messages[2] = " cancel ";
  p.Messages[3] = "< ok >  < cancel >";
  p.Messages[4] = "TAB to the correct button";
  p.Messages[5] = "press ENTER to select";
  p.ButtonColumn[1] = 9;
  p.ButtonColumn[2] = 17;
  p.ButtonRow[1] = 4;
  p.ButtonRow[2] = 4;
  // With no mode given, Esc picks the ok button, so only the cancel button changes Result.
  if (ShowQuestion(p, 7) == 2) p.Result = ResultCode::CancelPrintMap;
}

}  // namespace klux
