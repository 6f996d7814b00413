// Text screens and the failure screens need no display and open no window;
// a headless run loads nothing of the window system.
#include <gtest/gtest.h>

#include "sessions/session.h"

namespace klux::testing {
namespace {

// No display of any kind, and no sound card either (SDL's own search).
const std::vector<std::pair<std::string, std::string>> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", "/nonexistent"}, {"SDL_VIDEODRIVER", ""}};

TEST(TextScreens, WorkWithNoDisplayAndSayNothingElse) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int status;
    const char* shows;
  } cases[] = {
      {{"HELP"}, {}, 0, "HELP"},
      {{"?"}, {}, 0, "HELP"},
      {{"VIDEO"}, {}, 0, "VGA"},
      {{"FOO"}, {}, 1, ""},
      {{"VGA"}, {{"KLUX_DOS_VERSION", "2.10"}}, 1, "2.1"},
      {{"HGC"}, {{"KLUX_HERCULES_DRIVER", "0"}}, 1, ""},
  };
  for (const auto& c : cases) {
    Session s;
    auto env = kNoDisplay;
    env.insert(env.end(), c.env.begin(), c.env.end());
    RunResult r = s.Run(c.args, 60, env);
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.err;
    EXPECT_FALSE(r.out.empty()) << c.args[0];
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.args[0] << "\n" << r.out;
    // Neither "no display available" nor the sound system's complaints.
    EXPECT_EQ(r.err, "") << c.args[0];
  }
}

TEST(TextScreens, GraphicsWithNoDisplayStillFailsPlainly) {
  Session s;
  RunResult r = s.Run({"VGA"}, 60, kNoDisplay);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("klux: no display available"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(TextScreens, HeadlessRunsLoadNoWindowSystem) {
  // The dynamic loader lists every object it opens.
  Session s;
  RunResult r = s.Run({"--headless", "VGA", "--keys", "<Alt>R<Enter>"}, 60, {{"LD_DEBUG", "files"}});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "LD_DEBUG said nothing";
  // Neither SDL nor its sound libraries, nor the renderer with Cairo and
  // what Cairo brings (fonts, X11).
  for (const char* library : {"libSDL2", "klux-sdl", "libpulse", "libasound", "libwayland", "klux-render",
                              "libcairo", "libfontconfig", "libfreetype", "libX11"})
    EXPECT_EQ(r.err.find(library), std::string::npos) << library;
}

}  // namespace
}  // namespace klux::testing
