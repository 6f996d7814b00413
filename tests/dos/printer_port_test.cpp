// The printer ports: status bytes and the files and commands that receive the bytes.
#include "platform/dos/printer_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/dos/dos_system.h"
#include "platform/dos/program_directory.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

// The readiness rule of the printer check: selected, and no time-out, I/O
// error or paper fault.
bool ReadyByStatus(uint8_t status) { return (status & 0x10) && !(status & (0x01 | 0x08 | 0x20)); }

// Ports as --lpt N=DEST gives them.
PrinterPorts PortsTo(std::vector<HostOptions::PortMap> ports) {
  // Builds the ports from the printer options, with an empty drive C directory.
  HostOptions options;
  options.printers = std::move(ports);
  return PrinterPorts(options, "");
}

TEST(PrinterPorts, StatusBytes) {
  // Ready gives 0x90, which has the selected bit 0x10 and none of the fault bits; every other
  // state fails the rule, and OutOfPaper sets its own flag.
  EXPECT_EQ(PrinterStatusByte(PrinterState::Ready), 0x90);
  EXPECT_TRUE(ReadyByStatus(PrinterStatusByte(PrinterState::Ready)));
  for (PrinterState s : {PrinterState::NotReady, PrinterState::OutOfPaper, PrinterState::NoPort})
    EXPECT_FALSE(ReadyByStatus(PrinterStatusByte(s)));
  EXPECT_TRUE(PrinterStatusByte(PrinterState::OutOfPaper) & printer_status::OutOfPaper);
}

TEST(PrinterPorts, DefaultFilesInDriveCAreAppendedTo) {
  ScratchDir t;
  t.MakeDir("c");
  DosSystem dos(HostOptions{}, t.Path("c"), DosSettings{});
  // Ports 2 and 3 open LPTn.PRN in drive C's root, which the first open creates even when nothing
  // is written.
  for (int port = 2; port <= 3; ++port) {
    int error = -1;
    auto out = dos.OpenPrinter(port, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->Close(), 0);
    EXPECT_TRUE(std::filesystem::exists(t.Path("c/LPT" + std::to_string(port) + ".PRN"))) << port;
  }
  // Asking is not printing: the file is not made by the status check.
  EXPECT_EQ(dos.PrinterStatus(1), 0x90);
  EXPECT_FALSE(std::filesystem::exists(t.Path("c/LPT1.PRN")));
  // Each open appends, so the two jobs end up one after the other, and the escape byte passes
  // through unchanged.
  for (const char* text : {"first\x1b", "second"}) {
    int error = -1;
    auto out = dos.OpenPrinter(1, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->Write(text), 0);
    EXPECT_EQ(out->Close(), 0);
  }
  EXPECT_EQ(t.Read("c/LPT1.PRN"), "first\x1bsecond");
}

TEST(PrinterPorts, DestinationsFromOptions) {
  ScratchDir t;
  t.MakeDir("c");
  t.File("existing.prn", "old ");
  HostOptions options;
  // Port 2 goes to an existing file, port 3 to a file in a directory that does not exist.
  options.printers = {{2, t.Path("existing.prn")}, {3, t.Path("nodir/lpt3.prn")}};
  DosSystem dos(options, t.Path("c"), DosSettings{});
  EXPECT_EQ(dos.PrinterStatus(2), 0x90);
  int error = -1;
  auto out = dos.OpenPrinter(2, error);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Write("new"), 0);
  out.reset();
  EXPECT_EQ(t.Read("existing.prn"), "old new");

  // Port 3's missing directory makes it not ready, and opening it fails with 76.
  EXPECT_FALSE(ReadyByStatus(dos.PrinterStatus(3)));
  EXPECT_EQ(dos.OpenPrinter(3, error), nullptr);
  EXPECT_EQ(error, 76);

  const PrinterPorts ports = PortsTo({{1, t.Path("c")}});  // a directory cannot be printed to
  EXPECT_EQ(ports.State(1), PrinterState::NotReady);
  EXPECT_EQ(ports.Open(1, error), nullptr);
  // Ports 0, 4 and -1 are NoPort, their status fails the ready rule, and opening them gives 68.
  for (int port : {0, 4, -1}) {
    EXPECT_EQ(ports.State(port), PrinterState::NoPort);
    EXPECT_FALSE(ReadyByStatus(ports.Status(port)));
    EXPECT_EQ(ports.Open(port, error), nullptr);
    EXPECT_EQ(error, 68);
  }
}

TEST(PrinterPorts, CommandsReceiveTheBytes) {
  ScratchDir t;
  // A destination starting with "|" is a shell command that receives the printed bytes on its
  // input; the path is quoted for the shell.
  const PrinterPorts ports = PortsTo({{1, "|cat > '" + t.Path("piped.prn") + "'"}});
  EXPECT_EQ(ports.State(1), PrinterState::Ready);
  int error = -1;
  auto out = ports.Open(1, error);
  ASSERT_TRUE(out) << error;
  // The 10-byte text contains a NUL, so its length is given explicitly, and the check shows the
  // bytes arrive unaltered.
  EXPECT_EQ(out->Write(std::string("page\0one\r\n", 10)), 0);
  EXPECT_EQ(out->Close(), 0);
  EXPECT_EQ(t.Read("piped.prn"), std::string("page\0one\r\n", 10));
}

TEST(PrinterPorts, FailingCommandsAreDeviceErrors) {
  const PrinterPorts ports = PortsTo({{1, "|exit 3"}, {2, "|true"}, {3, "|"}});
  int error = -1;
  auto failing = ports.Open(1, error);
  ASSERT_TRUE(failing);
  // Close reports the command's nonzero exit as 57.
  EXPECT_EQ(failing->Close(), 57);

  // A command that stops reading must give an error, not end the program.
  auto gone = ports.Open(2, error);
  ASSERT_TRUE(gone);
  const std::string block(1 << 16, 'x');
  int result = 0;
  // true exits without reading, so writes fail once the pipe has no reader; up to 64 blocks of 64
  // KiB are tried, and the failure must come back as 57 instead of a signal ending the test.
  for (int i = 0; i < 64 && result == 0; ++i) result = gone->Write(block);
  EXPECT_EQ(result, 57);
  // Close then reports 0, since the command itself exited successfully.
  EXPECT_EQ(gone->Close(), 0);

  // A bare "|" names no command, so the port is not ready and cannot be opened.
  EXPECT_EQ(ports.State(3), PrinterState::NotReady);
  EXPECT_EQ(ports.Open(3, error), nullptr);
}

TEST(ProgramDirectory, IsTheDirectoryOfTheExecutable) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '/');
  // KLUX_EXE holds the executable's path; canonical resolves links on both sides before they are
  // compared.
  EXPECT_EQ(std::filesystem::canonical(dir),
            std::filesystem::canonical(std::filesystem::path(KLUX_EXE).parent_path()));
}

}  // namespace
}  // namespace klux
