// Whether a printer is ready, and asking the user to turn it on.
#pragma once
namespace klux {

struct Program;

// Whether printer port 1..3 is ready now; any other port is not.
bool PrinterReady(const Program& p, int port);

// The PLEASE TURN ON YOUR PRINTER! question. Its cancel button leaves
// Result CancelPrintMap; the other button leaves Result as it was, for the
// caller to test the printer again.
void AskPrinterOn(Program& p);

}  // namespace klux
