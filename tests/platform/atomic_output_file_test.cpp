// The file that appears whole and the set of files put in place together:
// what they do with what a name already is, and what they leave behind.
#include "platform/atomic_output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scratch_dir.h"

namespace klux {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AtomicOutputFile, AppearsOnlyWhenCommitted) {
  ScratchDir dir;
  const fs::path target = dir.Path("map.png");
  {
    AtomicOutputFile file(target.string());
    ASSERT_EQ(file.Error(), "");
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(dir.EntryCount(), 1u);  // only the temporary file
    EXPECT_EQ(file.Commit(), "");
  }
  EXPECT_EQ(ReadAll(target), "abc");
  EXPECT_EQ(dir.EntryCount(), 1u);
  {
    AtomicOutputFile file(target.string());
    EXPECT_TRUE(file.Write("partial", 7));
  }  // given up: the old file stays, no temporary is left
  EXPECT_EQ(ReadAll(target), "abc");
  EXPECT_EQ(dir.EntryCount(), 1u);
  EXPECT_NE(AtomicOutputFile(dir.Path("no/such/dir/m.png")).Error(), "");
  EXPECT_EQ(AtomicOutputFile(dir.Path("")).Error(), "not a file name");
}

// A picture and its sidecars go in place together or not at all: a name
// that cannot take its file keeps every old file; old sidecars the new
// output has none of go with the commit.
TEST(OutputSet, PutsAllInPlaceOrNone) {
  ScratchDir dir;
  auto write = [&](const char* name, const char* text) { std::ofstream(dir.Path(name), std::ios::binary) << text; };
  write("m.png", "old png");
  write("m.pgw", "old pgw");
  write("m.png.aux.xml", "old aux");
  fs::create_directory(dir.Path("n.pgw"));
  {
    AtomicOutputFile png(dir.Path("m.png")), world(dir.Path("n.pgw"));
    EXPECT_NE(world.Error(), "");  // a directory: refused at once
    AtomicOutputFile aux(dir.Path("m.png.aux.xml"));
    png.Write("new png", 7);
    aux.Write("new aux", 7);
    OutputSet set;
    set.Add(png);
    set.Add(aux);
    set.Add(world);
    EXPECT_EQ(set.Commit(), dir.Path("n.pgw") + ": Is a directory");
  }
  EXPECT_EQ(ReadAll(dir.Path("m.png")), "old png");
  EXPECT_EQ(ReadAll(dir.Path("m.png.aux.xml")), "old aux");
  EXPECT_EQ(dir.EntryCount(), 4u);
  {
    AtomicOutputFile png(dir.Path("m.png"));
    png.Write("new png", 7);
    OutputSet set;
    set.Add(png);
    set.RemoveOld(dir.Path("m.pgw"));
    set.RemoveOld(dir.Path("m.png.aux.xml"));
    set.RemoveOld(dir.Path("n.pgw"));  // a directory is no sidecar: it stays
    EXPECT_EQ(set.Commit(), "");
  }
  EXPECT_EQ(ReadAll(dir.Path("m.png")), "new png");
  EXPECT_FALSE(fs::exists(dir.Path("m.pgw")));
  EXPECT_FALSE(fs::exists(dir.Path("m.png.aux.xml")));
  EXPECT_EQ(dir.EntryCount(), 2u);  // m.png and the directory: no temporary or lock file
}

// Nothing is on the disk before the first byte: a render that is killed
// while it reads its inputs leaves nothing behind.
TEST(AtomicOutputFile, MakesItsTemporaryFileAtTheFirstWrite) {
  ScratchDir dir;
  AtomicOutputFile file(dir.Path("map.svg"));
  ASSERT_EQ(file.Error(), "");
  EXPECT_EQ(file.TemporaryPath(), "");
  EXPECT_EQ(dir.EntryCount(), 0u);
  EXPECT_TRUE(file.Write("<svg/>", 6));
  EXPECT_EQ(fs::path(file.TemporaryPath()).filename().string().substr(0, 6), ".klux.");
  EXPECT_EQ(dir.EntryCount(), 1u);
  // A file nothing was written to is an empty file.
  AtomicOutputFile empty(dir.Path("empty.txt"));
  EXPECT_EQ(empty.Commit(), "");
  EXPECT_TRUE(fs::exists(dir.Path("empty.txt")));
  EXPECT_EQ(fs::file_size(dir.Path("empty.txt")), 0u);
}

// The replacement keeps the old file's mode, and its owner and group where
// the process may give them; a new file takes the usual rights.
TEST(AtomicOutputFile, KeepsTheModeAndOwnerOfTheFileItReplaces) {
  ScratchDir dir;
  std::ofstream(dir.Path("old.png")) << "old";
  chmod(dir.Path("old.png").c_str(), 0640);
  const bool superuser = geteuid() == 0;
  if (superuser) {
    ASSERT_EQ(chown(dir.Path("old.png").c_str(), 65534, 65534), 0);
  }
  AtomicOutputFile file(dir.Path("old.png"));
  file.Write("new", 3);
  ASSERT_EQ(file.Commit(), "");
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("old.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (superuser) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  const mode_t mask = umask(022);
  AtomicOutputFile fresh(dir.Path("new.png"));
  ASSERT_EQ(fresh.Commit(), "");
  umask(mask);
  ASSERT_EQ(stat(dir.Path("new.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A lock file planted beside the name (a link to where the writer should
// never make a file, or a pipe) is no lock: the set is refused and the old
// files stay.
TEST(OutputSet, RefusesALockFileThatIsNotARegularFile) {
  ScratchDir dir;
  const std::string target = dir.Path("m.png");
  std::ofstream(target) << "old";
  const std::string lock = OutputLockPath(target);
  EXPECT_EQ(fs::path(lock).parent_path(), fs::path(target).parent_path());
  EXPECT_LT(fs::path(lock).filename().string().size(), 32u);
  const std::string line = target + ": the lock file " + fs::path(lock).filename().string() + " is not a regular file";
  fs::create_symlink(dir.Path("elsewhere"), lock);
  {
    AtomicOutputFile file(target);
    file.Write("new", 3);
    EXPECT_EQ(file.Commit(), line.substr(target.size() + 2));
  }
  EXPECT_FALSE(fs::exists(dir.Path("elsewhere")));
  fs::remove(lock);
  ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
  {
    AtomicOutputFile file(target);
    file.Write("new", 3);
    OutputSet set;
    set.Add(file);
    EXPECT_EQ(set.Commit(), line);
  }
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(dir.EntryCount(), 2u);  // the old file and the planted pipe
}

// A device or a pipe is written through and stays what it is; a file
// another writer made (GDAL's sidecar) is taken over and its own name goes.
TEST(AtomicOutputFile, WritesThroughADeviceAndTakesOverAnotherWritersFile) {
  ScratchDir dir;
  fs::create_symlink("/dev/null", dir.Path("null.png"));
  {
    AtomicOutputFile file(dir.Path("null.png"));
    file.Write("png", 3);
    EXPECT_EQ(file.Commit(), "");
  }
  EXPECT_TRUE(fs::is_symlink(dir.Path("null.png")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  std::ofstream(dir.Path(".made.aux.xml")) << "<PAMDataset/>";
  {
    AtomicOutputFile aux = AtomicOutputFile::Adopt(dir.Path(".made.aux.xml"), dir.Path("m.tif.aux.xml"));
    EXPECT_FALSE(fs::exists(dir.Path(".made.aux.xml")));
    EXPECT_EQ(aux.Commit(), "");
  }
  EXPECT_EQ(ReadAll(dir.Path("m.tif.aux.xml")), "<PAMDataset/>");
  EXPECT_EQ(dir.EntryCount(), 2u);
  // A device's copy is made in the temporary folder, which is named when it
  // takes nothing.
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", dir.Path("none").c_str(), 1);
  AtomicOutputFile lost(dir.Path("null.png"));
  EXPECT_FALSE(lost.Write("png", 3));
  EXPECT_EQ(lost.Error(), "the temporary folder " + dir.Path("none") + ": No such file or directory");
  if (before) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
}

// What the name is is looked at again when the files take their places: a
// file that became a pipe while the output was written stays a pipe.
TEST(OutputSet, KeepsANameThatBecameSomethingElse) {
  ScratchDir dir;
  std::ofstream(dir.Path("m.svg")) << "old";
  AtomicOutputFile file(dir.Path("m.svg"));
  file.Write("<svg/>", 6);
  fs::remove(dir.Path("m.svg"));
  ASSERT_EQ(mkfifo(dir.Path("m.svg").c_str(), 0600), 0);
  EXPECT_EQ(file.Commit(), "no longer a regular file");
  EXPECT_TRUE(fs::is_fifo(dir.Path("m.svg")));
  EXPECT_EQ(dir.EntryCount(), 1u);
}

}  // namespace
}  // namespace klux
