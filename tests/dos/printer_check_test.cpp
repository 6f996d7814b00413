// When a printer port counts as ready.
#include <gtest/gtest.h>

#include "platform/dos/printer_port.h"

namespace klux {
namespace {

TEST(PrinterCheckTest, ReadyOnlyWhenSelectedWithoutFaultBits) {
  struct Case {
    uint8_t status;
    bool ready;
  } cases[] = {
      {0x10, true},  {0x90, true},  {0xD0, true},  {0x50, true},   // selected, busy or acknowledging
      {0x00, false}, {0x80, false},                                // not selected
      {0x11, false}, {0x18, false}, {0x30, false}, {0x39, false},  // time-out, I/O error, out of paper
      {0xFF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterStatusReady(c.status), c.ready) << int(c.status);
}

TEST(PrinterCheckTest, StatesOfThePortsReadAsExpected) {
  EXPECT_TRUE(PrinterStatusReady(PrinterStatusByte(PrinterState::Ready)));
  EXPECT_FALSE(PrinterStatusReady(PrinterStatusByte(PrinterState::NotReady)));
  EXPECT_FALSE(PrinterStatusReady(PrinterStatusByte(PrinterState::OutOfPaper)));
  EXPECT_FALSE(PrinterStatusReady(PrinterStatusByte(PrinterState::NoPort)));
}

}  // namespace
}  // namespace klux
