#pragma once
#include <cstdint>

namespace klux {

struct Program;

// A printer status byte of the BIOS says "ready" when the printer is
// selected and reports neither a time-out, an I/O error nor the end of paper.
bool PrinterStatusReady(uint8_t status);

// Whether printer port 1..3 is ready now; any other port is not.
bool PrinterReady(const Program& p, int port);

// The PLEASE TURN ON YOUR PRINTER! question. Its cancel button leaves
// ResultText "CancelPrintMap"; the other button leaves ResultText as it was,
// for the caller to test the printer again.
void AskPrinterOn(Program& p);

}  // namespace klux
