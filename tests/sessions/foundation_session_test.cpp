// The whole program, headless: host options, key scripts and screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "session.h"

namespace klux::testing {
namespace {

// Each mode word sets the size of the screen that "<Shot>" saves, so the PNG must match it
// exactly: HGC gives 720 by 348, while MCGA shares CGA's 640 by 200.
TEST(FoundationSession, ShotAtTheModesOwnResolution) {
  struct Case {
    const char* word;
    int w, h;
  } cases[] = {{"VGA", 640, 480}, {"EGA", 640, 350}, {"CGA", 640, 200},
               {"HGC", 720, 348}, {"MCGA", 640, 200}, {"EGA64", 640, 350}, {"EGAMONO", 640, 350}};
  for (const auto& c : cases) {
    Session s;
    RunResult r = s.Run({"--headless", c.word, "--keys", "<Shot a.png>"});
    EXPECT_EQ(r.status, 0) << c.word << r.err;
    EXPECT_EQ(PngSize(s.ReadFile("a.png")), std::make_pair(c.w, c.h)) << c.word;
  }
}

// The "--screenshot" file is written once the key script ends. "EGA" still picks the mode when it
// comes after the other options, so the PNG is 640 by 350 and the cell dump has 25 rows.
TEST(FoundationSession, ScreenshotOptionWrittenAtTheEnd) {
  Session s;
  RunResult r = s.Run({"--headless", "--screenshot", "end.png", "--keys", "<Cells c.txt>", "EGA"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PngSize(s.ReadFile("end.png")), std::make_pair(640, 350));
  EXPECT_EQ(s.CellRows("c.txt").size(), 25u);
}

TEST(FoundationSession, BadHostInputEndsWithStatus2BeforeAnyWindow) {
  Session s;
  s.WriteFile("bad.keys", "<Alt>\n<Nonsense>");
  std::filesystem::create_directories(s.Path("adir"));
  // An unknown option, an unclosed key, a key file with bad keys, a missing key file or a
  // directory given as one must each end with status 2 and a "klux: " message on stderr;
  // args.back() labels the failing case.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},
      {"--headless", "--keys", "<Enter"},
      {"--headless", "--keys-file", "bad.keys"},
      {"--headless", "--keys-file", "missing.keys"},
      {"--headless", "--keys-file", "."},
      {"--headless", "--keys-file", "adir"},
      {"--lpt", "9=x"},
  };
  for (const auto& args : cases) {
    RunResult r = s.Run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("klux: "), std::string::npos) << args.back();
  }
}

// The session goes on past the shot it could not write, and its status at
// the end says that one failed.
TEST(FoundationSession, UnwritableShotIsReportedAndTheSessionGoesOn) {
  Session s;
  // The first shot's directory does not exist, yet b.png is still written. The run ends with
  // status 1 and names the failed path on stderr.
  RunResult r = s.RunKeys("<Shot no/such/dir/a.png><Shot b.png>");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no/such/dir/a.png"), std::string::npos);
  EXPECT_EQ(PngSize(s.ReadFile("b.png")).first, 640);
}

TEST(FoundationSession, HelpListsTheHostOptions) {
  Session s;
  RunResult r = s.Run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Every host option must appear in the "--help" text on stdout.
  for (const char* opt : {"--headless", "--keys", "--keys-file", "--screenshot", "--drive", "--lpt",
                          "--mouse", "--no-mouse", "--version"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace klux::testing
