// The emulated printer ports LPT1 to LPT3 and the status byte the BIOS reports.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host_options.h"

namespace klux {

// Bits of the printer status byte as the BIOS reports it.
namespace printer_status {
inline constexpr uint8_t TimeOut = 0x01;
inline constexpr uint8_t IoError = 0x08;
inline constexpr uint8_t Selected = 0x10;
inline constexpr uint8_t OutOfPaper = 0x20;
inline constexpr uint8_t Acknowledge = 0x40;
inline constexpr uint8_t NotBusy = 0x80;
}  // namespace printer_status

enum class PrinterState { Ready, NotReady, OutOfPaper, NoPort };

// The status byte a printer in that state gives.
uint8_t PrinterStatusByte(PrinterState state);

// A printer status byte of the BIOS says "ready" when the printer is
// selected and reports neither a time-out, an I/O error nor the end of paper.
bool PrinterStatusReady(uint8_t status);

// Output to one printer port. Bytes go out as they are written; every call
// returns 0 or an error number.
class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  virtual int Write(std::string_view bytes) = 0;
  // Ends the output; for a command, waits for it and reports its failure.
  virtual int Close() = 0;
};

// Where LPT1 to LPT3 go. A destination is a host file or device, appended to
// and never overwritten, or "|command": the command is run by the shell with
// the printer's bytes on its standard input. A port without a --lpt option
// goes to the file LPTn.PRN in drive C:'s directory.
class PrinterPorts {
 public:
  PrinterPorts() = default;
  PrinterPorts(const HostOptions& options, const std::string& driveCDirectory);

  // The destination of port 1..3, "" for any other port.
  const std::string& Destination(int port) const;

  // A file or device is ready when it can be opened for writing (without
  // creating it); a command is always ready.
  PrinterState State(int port) const;
  uint8_t Status(int port) const { return PrinterStatusByte(State(port)); }

  // Opens the port's destination; null with `error` set on failure.
  std::unique_ptr<PrinterOutput> Open(int port, int& error) const;

 private:
  void SetDestination(int port, const std::string& destination);

  std::array<std::string, 3> destinations_;
};

}  // namespace klux
