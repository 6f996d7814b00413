// Ctrl+C, SIGTERM, SIGHUP and SIGQUIT end the program with 128 + the
// signal's number, and take with them the output files that were not
// complete; a closed pipe ends nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

// Starts klux in the session's directory and returns its process id.
pid_t Start(const Session& s, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(s.Dir().c_str()) != 0) _exit(127);
    s.SetDataFolderInChild();
    std::vector<std::string> all = {KLUX_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(KLUX_EXE, argv.data());
    _exit(127);
  }
  return pid;
}

// The design the program starts with, saved as D.CNF.
void SaveDefaultDesign(const Session& s) { ASSERT_EQ(s.RunKeys("<Alt>MVD.CNF<Enter><Enter>").status, 0); }

bool HasTemporaryFile(const Session& s) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(s.Dir(), ec))
    if (e.path().filename().string().rfind(".klux-", 0) == 0) return true;
  return false;
}

// Waits for the process to end; its status as a shell shows it.
int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status) + 1000;
}

TEST(SignalSession, ASignalDuringARunEndsWithItsStatusAndKeepsTheOldFile) {
  for (const int signal : {SIGINT, SIGTERM}) {
    Session s;
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    s.WriteFile("OLD.PIC", "old picture");
    s.WriteFile("OLD.CNF", "old design");
    // A picture of the world over the old one, Run again and again.
    std::string keys = "<Alt>ICOLD.PIC<Enter><Tab><Enter><Enter>";
    for (int i = 0; i < 20; ++i) keys += "<Alt>R<Enter><Alt>ICOLD.PIC<Enter><Tab><Enter><Enter>";
    const pid_t pid = Start(s, {"--headless", "--keys", keys});
    ASSERT_GT(pid, 0);
    // The picture is being written beside the old file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HasTemporaryFile(s) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(HasTemporaryFile(s));
    kill(pid, signal);
    EXPECT_EQ(Wait(pid), 128 + signal);
    EXPECT_FALSE(HasTemporaryFile(s));
    EXPECT_EQ(s.ReadFile("OLD.CNF"), "old design");
    // The picture is either the old one or a whole new one, never a part.
    const std::string pic = s.ReadFile("OLD.PIC");
    if (pic != "old picture") {
      ASSERT_GT(pic.size(), 2u);
      EXPECT_EQ(uint8_t(pic[pic.size() - 1 - (pic.back() == 0)]), 0x60);
    }
  }
}

// Esc keeps the ASCII map file of a stopped Run; a signal does not: the file
// is the old one or the whole map, never a part.
TEST(SignalSession, ASignalDuringARunLeavesNoPartOfAnAsciiMapFile) {
  const std::string request = "<Alt>IA<Enter>OLD.TXT<Enter><Tab><Enter><Enter>";
  Session whole;
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", whole.Path("KLUX4.MAP"));
  whole.WriteFile("OLD.TXT", "old map");
  ASSERT_EQ(whole.RunKeys(request + "<Alt>R<Enter>").status, 0);
  const std::string map = whole.ReadFile("OLD.TXT");
  ASSERT_GT(map.size(), 1000u);
  for (const int signal : {SIGINT, SIGTERM}) {
    Session s;
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    s.WriteFile("OLD.TXT", "old map");
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += request + "<Alt>R<Enter>";
    const pid_t pid = Start(s, {"--headless", "--keys", keys});
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HasTemporaryFile(s) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(HasTemporaryFile(s));
    kill(pid, signal);
    EXPECT_EQ(Wait(pid), 128 + signal);
    EXPECT_FALSE(HasTemporaryFile(s));
    const std::string left = s.ReadFile("OLD.TXT");
    EXPECT_TRUE(left == "old map" || left == map) << signal << ": " << left.size() << " of " << map.size() << " bytes";
  }
}

// The renderer's file too: whatever signal ends a render, the hidden file
// it was writing goes and the old output stays.
TEST(SignalSession, ASignalDuringARenderKeepsTheOldFileAndLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    Session s;
    fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
    SaveDefaultDesign(s);
    s.WriteFile("map.gpkg", "old");
    auto writing = [&] {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(s.Dir(), ec))
        if (e.path().filename().string().rfind(".klux.", 0) == 0) return true;
      return false;
    };
    const pid_t pid = Start(s, {"--render", "D.CNF", "--output", "map.gpkg"});
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!writing() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(writing());
    kill(pid, signal);
    const int status = Wait(pid);
    // The render may have ended before the signal came.
    if (status == 0) continue;
    EXPECT_EQ(status, 128 + signal);
    EXPECT_FALSE(writing());
    EXPECT_EQ(s.ReadFile("map.gpkg"), "old");
  }
}

// Standard error a pipe nobody reads: the warnings are lost, the picture is
// not.
TEST(SignalSession, AClosedStandardErrorNeverEndsARender) {
  Session s;
  // The default design, its world map missing and skipped: a warning comes
  // first.
  SaveDefaultDesign(s);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  close(pipeFds[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 2);
    close(pipeFds[1]);
    signal(SIGPIPE, SIG_DFL);
    if (chdir(s.Dir().c_str()) != 0) _exit(127);
    s.SetDataFolderInChild();
    execl(KLUX_EXE, KLUX_EXE, "--render", "D.CNF", "--output", "m.png", "--width", "100", "--skip-missing",
          nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  EXPECT_EQ(Wait(pid), 0);
  EXPECT_EQ(PngSize(s.ReadFile("m.png")), std::make_pair(100, 72));
  for (const auto& e : fs::directory_iterator(s.Dir()))
    EXPECT_NE(e.path().filename().string().rfind(".klux", 0), 0u) << e.path();
}

TEST(SignalSession, AnIgnoredSignalStaysIgnored) {
  // A job started so that Ctrl+C does not reach it is not ended by one.
  Session s;
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_IGN);
    if (chdir(s.Dir().c_str()) != 0) _exit(127);
    s.SetDataFolderInChild();
    std::string keys;
    for (int i = 0; i < 30; ++i) keys += "<Alt>R<Enter>";
    execl(KLUX_EXE, KLUX_EXE, "--headless", "--keys", keys.c_str(), nullptr);
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(pid, SIGINT);
  EXPECT_EQ(Wait(pid), 0);
}

}  // namespace
}  // namespace klux::testing
