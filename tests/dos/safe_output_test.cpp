// Output replaces an old file only when it is complete, and the faults a
// test can ask the DOS file layer for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/dos/dos_system.h"
#include "platform/dos/pending_files.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;
namespace fs = std::filesystem;

class SafeOutput : public ::testing::Test {
 protected:
  // The comma expression runs MakeTree before the drive path is passed, so folder c and OLD.CNF
  // exist when DosSystem is built. This works because t is declared before dos, and members are
  // built in declaration order.
  SafeOutput() : dos(HostOptions{}, (MakeTree(t), t.Path("c")), DosSettings{}) {}
  static void MakeTree(ScratchDir& t) {
    t.MakeDir("c");
    t.File("c/OLD.CNF", "the old design\r\n");
  }
  // Every name in drive C:'s directory, hidden ones too.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // Lists the host folder itself, so temporary files that DOS listings hide are counted here
    // too.
    for (const auto& e : fs::directory_iterator(t.Path("c"))) names.insert(e.path().filename().string());
    return names;
  }
  std::unique_ptr<DosFile> Open(const char* name, FileMode mode, Replacing replacing = Replacing::OnClose) {
    // Starts at -1 so a call that never sets the error still fails the check below.
    int error = -1;
    auto f = dos.OpenFile(name, mode, error, replacing);
    EXPECT_EQ(error, 0) << name;
    return f;
  }
  ScratchDir t;
  DosSystem dos;
};

TEST_F(SafeOutput, TheOldFileStaysUntilTheNewOneIsClosed) {
  auto out = Open("C:\\OLD.CNF", FileMode::Output);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->Write("the new design\r\n"), 0);
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
  EXPECT_EQ(Names().size(), 2u);  // the old file and the temporary one beside it
  // The temporary file's host name cannot be reached as a DOS name on drive C:.
  EXPECT_FALSE(dos.FileExists("C:\\" + fs::path(out->TemporaryPath()).filename().string()));
  std::vector<DosDirEntry> listed;
  ASSERT_EQ(dos.FindFiles("C:\\*.*", 0, listed), 0);
  EXPECT_EQ(listed.size(), 1u);  // DOS does not see the temporary file
  // Close is the step that puts the new content in place of OLD.CNF.
  EXPECT_EQ(out->Close(), 0);
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the new design\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"});
}

TEST_F(SafeOutput, ANewFileKeepsTheOldOnesPermissions) {
  chmod(t.Path("c/OLD.CNF").c_str(), 0604);
  auto out = Open("C:\\OLD.CNF", FileMode::Output);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->Close(), 0);
  struct stat st;
  ASSERT_EQ(stat(t.Path("c/OLD.CNF").c_str(), &st), 0);
  // Only the permission bits are compared, so file-type bits in st_mode do not matter.
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

TEST_F(SafeOutput, AFailedOrDiscardedOutputLeavesTheOldFileAndNoTrace) {
  struct Case {
    const char* what;
    // Byte limit passed to FileFaults. A value of -1 sets no disk-full fault, as the Esc case's
    // successful writes show.
    int64_t diskFullAfter;
    bool discard;
    int writeError, closeError;
  } cases[] = {
      {"disk full in the first write", 0, false, 61, 57},
      {"disk full in a later write", 20, false, 61, 57},
      {"Esc", -1, true, 0, 0},
  };
  for (const Case& c : cases) {
    dos.SetFileFaults(FileFaults{c.diskFullAfter, 0});
    auto out = Open("C:\\OLD.CNF", FileMode::Output);
    ASSERT_TRUE(out) << c.what;
    // With a limit of 0, the first 16 bytes fail with 61. With a limit of 20, they fit, and the
    // second write crosses the limit at 32 bytes and fails. With -1, neither write fails.
    EXPECT_EQ(out->Write(std::string(16, 'a')), c.diskFullAfter == 0 ? 61 : 0) << c.what;
    EXPECT_EQ(out->Write(std::string(16, 'b')), c.writeError) << c.what;
    if (c.discard) {
      out->Discard();
    } else {
      EXPECT_EQ(out->Close(), c.closeError) << c.what;
    }
    EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n") << c.what;
    EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"}) << c.what;
  }
  // A new name that fails is not made at all.
  dos.SetFileFaults(FileFaults{4, 0});
  // With a 4-byte limit, the 10-byte write fails and Close reports an error, yet no NEW.PCX is
  // left behind.
  auto out = Open("C:\\NEW.PCX", FileMode::Output);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Write("0123456789"), 61);
  EXPECT_NE(out->Close(), 0);
  EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"});
}

TEST_F(SafeOutput, TheDiskFillsForEveryFileAndPrinterTogether) {
  // One 10-byte limit is shared by all outputs. a takes 6 bytes, so b's 5-byte write fails after
  // storing "7890". a's next byte fails too, and so does the printer opened afterwards.
  dos.SetFileFaults(FileFaults{10, 0});
  auto a = Open("C:\\A.TXT", FileMode::Output);
  auto b = Open("C:\\B.TXT", FileMode::Append);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Write("123456"), 0);
  EXPECT_EQ(b->Write("7890X"), 61);
  EXPECT_EQ(a->Write("Y"), 61);
  // What an appending file took stays, as on a real disk.
  EXPECT_EQ(b->Close(), 0);
  EXPECT_EQ(t.Read("c/B.TXT"), "7890");
  int error = -1;
  auto printer = dos.OpenPrinter(1, error);
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Write("page"), 61);
}

TEST_F(SafeOutput, OpensForWritingFailWithTheErrorAsked) {
  // The second FileFaults value is the error every open for writing reports, the printer included.
  // The -1 limit leaves writes themselves unlimited.
  dos.SetFileFaults(FileFaults{-1, 71});
  for (FileMode mode : {FileMode::Output, FileMode::Append, FileMode::Binary}) {
    int error = 0;
    EXPECT_EQ(dos.OpenFile("C:\\OLD.CNF", mode, error), nullptr);
    EXPECT_EQ(error, 71);
  }
  int error = 0;
  EXPECT_EQ(dos.OpenPrinter(1, error), nullptr);
  EXPECT_EQ(error, 71);
  // Reading goes on.
  EXPECT_TRUE(Open("C:\\OLD.CNF", FileMode::Input));
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
}

TEST_F(SafeOutput, AHeldFileGrowsOverSeveralOpensAndReplacesOnlyWhenCommitted) {
  // With Replacing::Held, Close leaves the output pending. Later Append opens of the same name,
  // even in lower case, add to the pending file rather than the real one until CommitOutput.
  auto header = Open("C:\\OLD.CNF", FileMode::Output, Replacing::Held);
  ASSERT_TRUE(header);
  ASSERT_EQ(header->Write("head "), 0);
  ASSERT_EQ(header->Close(), 0);
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
  for (const char* part : {"one ", "two"}) {
    auto more = Open("c:\\old.cnf", FileMode::Append);
    ASSERT_TRUE(more);
    ASSERT_EQ(more->Write(part), 0);
    ASSERT_EQ(more->Close(), 0);
  }
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
  EXPECT_EQ(dos.CommitOutput("C:\\OLD.CNF"), 0);
  EXPECT_EQ(t.Read("c/OLD.CNF"), "head one two");
  EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"});
  // Committed once: a later Append adds to the file itself.
  EXPECT_NE(dos.CommitOutput("C:\\OLD.CNF"), 0);
}

TEST_F(SafeOutput, AHeldFileNotCommittedIsDropped) {
  // Three ways are tried: drop all held outputs, drop each one by name, or start NEW.PIC again and
  // then drop all. The count of 3 is OLD.CNF plus two temporary files.
  for (int way = 0; way < 3; ++way) {
    auto header = Open("C:\\OLD.CNF", FileMode::Output, Replacing::Held);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->Close(), 0);
    auto fresh = Open("C:\\NEW.PIC", FileMode::Output, Replacing::Held);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->Close(), 0);
    EXPECT_EQ(Names().size(), 3u);
    if (way == 0) {
      dos.DiscardHeldOutputs();
    } else if (way == 1) {
      dos.DiscardOutput("C:\\OLD.CNF");
      dos.DiscardOutput("C:\\NEW.PIC");
    } else {
      // A second start of the same picture replaces the first.
      auto again = Open("C:\\NEW.PIC", FileMode::Output, Replacing::Held);
      ASSERT_TRUE(again);
      ASSERT_EQ(again->Close(), 0);
      EXPECT_EQ(Names().size(), 3u);
      dos.DiscardHeldOutputs();
    }
    EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"}) << way;
    EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
  }
  // The DOS system going away drops what it still held.
  {
    // A second DosSystem on the same folder. Its destruction at the closing brace must remove its
    // held file, which the check after the block confirms.
    DosSystem other(HostOptions{}, t.Path("c"), DosSettings{});
    int error = 0;
    auto held = other.OpenFile("C:\\OLD.CNF", FileMode::Output, error, Replacing::Held);
    ASSERT_TRUE(held);
    held->Close();
  }
  EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"});
}

TEST_F(SafeOutput, ASignalRemovesTheFilesBeingWritten) {
  auto out = Open("C:\\OLD.CNF", FileMode::Output);
  auto held = Open("C:\\NEW.PIC", FileMode::Output, Replacing::Held);
  ASSERT_TRUE(out && held);
  held->Close();
  EXPECT_EQ(Names().size(), 3u);
  // Deletes the temporary files of both the open output and the held one. The calls after it then
  // let go of them in the fixture's DosSystem.
  RemovePendingFilesNow();
  EXPECT_EQ(Names(), std::set<std::string>{"OLD.CNF"});
  EXPECT_EQ(t.Read("c/OLD.CNF"), "the old design\r\n");
  out->Discard();
  dos.DiscardHeldOutputs();
}

TEST_F(SafeOutput, LinksAndDirectoriesAreNotReplaced) {
  t.File("outside.txt", "outside");
  t.Link("c/LINK.TXT", t.Path("outside.txt"));
  t.MakeDir("c/SUB");
  // A link is listed under its name only while it stays inside the drive;
  // opened by its host path it is never written through.
  int error = 0;
  // Opened directly by host path. Both the link and the folder are refused with error 75, and the
  // link's target and the link itself stay as they were.
  EXPECT_EQ(DosFile::Open(t.Path("c/LINK.TXT"), FileMode::Output, error), nullptr);
  EXPECT_EQ(error, 75);
  EXPECT_EQ(DosFile::Open(t.Path("c/SUB"), FileMode::Output, error), nullptr);
  EXPECT_EQ(error, 75);
  EXPECT_EQ(t.Read("outside.txt"), "outside");
  EXPECT_TRUE(fs::is_symlink(t.Path("c/LINK.TXT")));
}

}  // namespace
}  // namespace klux
