// Which paths read as a key script file.
#include "platform/key_script_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace klux {
namespace {

namespace fs = std::filesystem;

TEST(KeyScriptFile, OnlyWhatReadsAsAFileIsAScript) {
  // Named with the process id so that runs at the same time do not share the folder.
  const fs::path dir = fs::temp_directory_path() / ("klux-keys-" + std::to_string(getpid()));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "k.keys", std::ios::binary) << "<Alt>\r\nR";
  std::ofstream(dir / "empty.keys", std::ios::binary);
  std::string text = "left over";
  EXPECT_TRUE(ReadKeyScriptFile((dir / "k.keys").string(), text));
  EXPECT_EQ(text, "<Alt>\r\nR");
  EXPECT_TRUE(ReadKeyScriptFile((dir / "empty.keys").string(), text));
  EXPECT_EQ(text, "");
  // A directory, a missing file and a path through a regular file all fail, and each failure
  // leaves text empty rather than keeping the old value.
  for (const fs::path& bad : {dir / "sub", dir, dir / "missing.keys", dir / "k.keys" / "x"}) {
    text = "left over";
    EXPECT_FALSE(ReadKeyScriptFile(bad.string(), text)) << bad;
    EXPECT_EQ(text, "") << bad;
  }
  // A pipe, as a shell's process substitution gives, is read to its end.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "<Esc>", 5), 5);
  // The write end is closed first so that the read reaches end of file instead of waiting.
  close(fds[1]);
  // The /dev/fd path names the pipe's read end in this process.
  EXPECT_TRUE(ReadKeyScriptFile("/dev/fd/" + std::to_string(fds[0]), text));
  EXPECT_EQ(text, "<Esc>");
  close(fds[0]);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace klux
