// DOS files on a scratch drive: text and binary modes, replacing and appending, and each
// failure with its error number.
#include "platform/dos/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos_system.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

class DosFiles : public ::testing::Test {
 protected:
  // The comma expression runs MakeTree before the drive C path is passed, so the tree exists when
  // DosSystem is built; this works because t is declared before dos and members are initialised in
  // declaration order.
  DosFiles() : dos(HostOptions{}, (MakeTree(t), t.Path("c")), DosSettings{}) {}
  static void MakeTree(ScratchDir& t) {
    t.MakeDir("c/MAPS");
    t.File("c/old.txt", "a much longer old text");
  }
  // Opens through the drive mapping and fails the test if any error number comes back; error
  // starts at -1, so a call that never sets it also fails the check.
  std::unique_ptr<DosFile> Open(const char* dosPath, FileMode mode) {
    int error = -1;
    auto f = dos.OpenFile(dosPath, mode, error);
    EXPECT_EQ(error, 0) << dosPath;
    return f;
  }
  ScratchDir t;
  DosSystem dos;
};

TEST_F(DosFiles, TextWrittenIsReadBack) {
  auto out = Open("C:\\MAPS\\NEW.TXT", FileMode::Output);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Write("first\r\nsecond\r\n"), 0);
  EXPECT_EQ(out->Close(), 0);
  // Text mode writes the CR LF pairs unchanged, and the upper-case path lands in the existing MAPS
  // directory, whose host spelling is the same.
  EXPECT_EQ(t.Read("c/MAPS/NEW.TXT"), "first\r\nsecond\r\n");
  // Reopened with a lower-case drive and names to show that lookup ignores case.
  auto in = Open("c:\\maps\\new.txt", FileMode::Input);
  ASSERT_TRUE(in);
  char buffer[32] = {};
  size_t got = 0;
  EXPECT_EQ(in->Read(buffer, sizeof buffer, got), 0);
  EXPECT_EQ(std::string(buffer, got), "first\r\nsecond\r\n");
  // A second read at end of file succeeds with zero bytes instead of returning an error.
  EXPECT_EQ(in->Read(buffer, sizeof buffer, got), 0);
  EXPECT_EQ(got, 0u);
}

TEST_F(DosFiles, OutputReplacesAndAppendAdds) {
  auto out = Open("C:\\OLD.TXT", FileMode::Output);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Write("new"), 0);
  // Destroying the handle without calling Close still leaves the written bytes in the host file,
  // as the next check shows.
  out.reset();
  // Output truncates: the 22-character old text is replaced by the 3 bytes written.
  EXPECT_EQ(t.Read("c/old.txt"), "new");
  auto app = Open("C:\\OLD.TXT", FileMode::Append);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->Write(" more"), 0);
  EXPECT_EQ(app->Close(), 0);
  EXPECT_EQ(t.Read("c/old.txt"), "new more");
  // Append on a name that does not exist yet creates the file.
  auto created = Open("C:\\MAPS\\APPENDED.TXT", FileMode::Append);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Write("x"), 0);
  created.reset();
  EXPECT_EQ(t.Read("c/MAPS/APPENDED.TXT"), "x");
}

TEST_F(DosFiles, BinaryAtOneBasedPositions) {
  t.File("c/data.bin", "12345678");
  auto f = Open("C:\\DATA.BIN", FileMode::Binary);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Length(), 8);
  // Positions are one-based, so 5 is the fifth byte and "12345678" becomes "1234XY78".
  EXPECT_EQ(f->Seek(5), 0);
  EXPECT_EQ(f->Write("XY"), 0);
  char buffer[8] = {};
  size_t got = 0;
  EXPECT_EQ(f->Seek(1), 0);
  EXPECT_EQ(f->Read(buffer, 4, got), 0);
  EXPECT_EQ(std::string(buffer, got), "1234");
  EXPECT_EQ(f->Read(buffer, 8, got), 0);  // on from position 5
  EXPECT_EQ(std::string(buffer, got), "XY78");
  // Seeking past the end is accepted; reading there gives zero bytes.
  EXPECT_EQ(f->Seek(20), 0);
  EXPECT_EQ(f->Read(buffer, 8, got), 0);
  EXPECT_EQ(got, 0u);
  // Position 0 is refused with 63 because the first byte is position 1.
  EXPECT_EQ(f->Seek(0), 63);
  // Position 9 is one past the 8-byte end, so writing there grows the file to 9 bytes.
  EXPECT_EQ(f->Seek(9), 0);
  EXPECT_EQ(f->Write("Z"), 0);
  EXPECT_EQ(f->Length(), 9);
  EXPECT_EQ(f->Close(), 0);
  EXPECT_EQ(t.Read("c/data.bin"), "1234XY78Z");

  // Binary mode creates a missing file with length 0.
  auto made = Open("C:\\MADE.BIN", FileMode::Binary);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Length(), 0);
  auto reader = Open("C:\\DATA.BIN", FileMode::BinaryRead);
  ASSERT_TRUE(reader);
  // BinaryRead refuses a write with 54.
  EXPECT_EQ(reader->Write("no"), 54);
}

TEST_F(DosFiles, FailuresCarryTheirErrorNumbers) {
  t.File("c/plain.txt", "x");
  struct Case {
    const char* dosPath;
    FileMode mode;
    int error;
  } cases[] = {
      {"C:\\MISSING.TXT", FileMode::Input, 53},
      {"C:\\MISSING.BIN", FileMode::BinaryRead, 53},
      {"C:\\NODIR\\NEW.TXT", FileMode::Output, 76},
      {"C:\\NODIR\\OLD.TXT", FileMode::Input, 76},
      {"C:\\PLAIN.TXT\\NEW.TXT", FileMode::Output, 76},
      {"C:\\MAPS", FileMode::Output, 75},
      {"C:\\MAPS", FileMode::Input, 75},
      {"C:\\", FileMode::Append, 75},
      {"C:\\..\\OUT.TXT", FileMode::Output, 76},
      {"Q:\\NEW.TXT", FileMode::Output, 68},
      {"C:\\BAD+NAME.TXT", FileMode::Output, 64},
      {"C:\\*.TXT", FileMode::Input, 64},
  };
  // Each case must return null and set its number; error starts at 0, so an unset error cannot
  // match. As in the errno table of the settings tests, 53 is a missing file, 76 a missing path, a
  // file used as a directory or a step above the root, 75 a directory opened as a file, 68 an
  // unmapped drive and 64 a forbidden character or wildcard.
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_EQ(dos.OpenFile(c.dosPath, c.mode, error), nullptr) << c.dosPath;
    EXPECT_EQ(error, c.error) << c.dosPath;
  }
  auto in = Open("C:\\PLAIN.TXT", FileMode::Input);
  ASSERT_TRUE(in);
  // A handle opened for Input refuses Write with 54, and one opened for Append refuses Read with
  // the same number.
  EXPECT_EQ(in->Write("x"), 54);
  auto out = Open("C:\\PLAIN.TXT", FileMode::Append);
  ASSERT_TRUE(out);
  char byte = 0;
  size_t got = 0;
  EXPECT_EQ(out->Read(&byte, 1, got), 54);
}

TEST_F(DosFiles, ReadOnlyFileIsPermissionDenied) {
  // A kernel setting that nobody may write, the superuser (as whom CI runs)
  // included.
  int error = 0;
  // DosFile::Open takes a host path directly, without the drive map; the kernel refuses writes
  // here even to root, so 70 is checked for every user.
  EXPECT_EQ(DosFile::Open("/proc/sys/kernel/ostype", FileMode::Output, error), nullptr);
  EXPECT_EQ(error, 70);
  // A file without write permission, which binds everyone else.
  if (geteuid() == 0) return;
  // Reached only by a user other than root, since root would get past the 0444 mode bits.
  t.File("c/locked.txt", "x");
  chmod(t.Path("c/locked.txt").c_str(), 0444);
  error = 0;
  EXPECT_EQ(dos.OpenFile("C:\\LOCKED.TXT", FileMode::Output, error), nullptr);
  EXPECT_EQ(error, 70);
}

TEST_F(DosFiles, FullDiskShowsWhenWritten) {
  int error = 0;
  // /dev/full opens normally, but writes to it fail for lack of space.
  auto f = DosFile::Open("/dev/full", FileMode::Output, error);
  ASSERT_TRUE(f) << error;
  std::string block(1 << 16, 'x');
  // The 64 KiB block may be buffered, so the disk-full number 61 can surface from Write or only
  // from Close; the first nonzero result is checked.
  const int written = f->Write(block);
  const int closed = f->Close();
  EXPECT_EQ(written ? written : closed, 61);
}

TEST_F(DosFiles, PipesAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(t.Path("c/PIPE").c_str(), 0666), 0);
  int error = 0;
  // Opening a FIFO for reading could block until a writer appears; instead DosFile::Open returns
  // at once with 75.
  EXPECT_EQ(DosFile::Open(t.Path("c/PIPE"), FileMode::Input, error), nullptr);
  EXPECT_EQ(error, 75);
  // Not listed, so the name is a new file that cannot be made over the pipe.
  EXPECT_FALSE(dos.FileExists("C:\\PIPE"));
  EXPECT_EQ(dos.OpenFile("C:\\PIPE", FileMode::Output, error), nullptr);
  // Only the failure is checked, not its number.
  EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace klux
