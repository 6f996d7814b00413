// The program in a window on a real X server (Xvfb), driven by xdotool: the
// first size, full screen, clicks through the letterbox, AltGr typing, and a
// window destroyed under it. Skipped where the tools are missing.
#include <gtest/gtest.h>

#include "x_display.h"

namespace klux::testing {
namespace {

bool HaveX() { return OnPath("Xvfb") && OnPath("xdotool") && OnPath("xwininfo"); }

#define REQUIRE_X()                                                                  \
  if (!HaveX()) GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo (install-deps.sh --tests)"

std::string Erase(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Bksp>";
  return keys;
}

TEST(WindowSession, FirstSizeIsTheLargestWholeMultipleThatFits) {
  REQUIRE_X();
  const struct {
    int screenW, screenH;
    const char* mode;
    int w, h;
  } cases[] = {
      {1920, 1080, "VGA", 1280, 960},  // 2x
      {1024, 768, "VGA", 640, 480},    // only 1x fits
      {3840, 2160, "VGA", 2560, 1920}, // 4x
      {1920, 1080, "CGA", 1280, 960},  // 640 x 200 shown 4:3
  };
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " " + c.mode;
    XDisplay x(c.screenW, c.screenH);
    ASSERT_TRUE(x.Ok()) << at;
    Session s;
    WindowRun run(x, s, {c.mode});
    const std::string window = run.WaitForWindow();
    ASSERT_FALSE(window.empty()) << at << "\n" << run.Err();
    EXPECT_TRUE(run.WaitForSize(window, c.w, c.h)) << at << ": " << run.Size(window).first << "x"
                                                    << run.Size(window).second;
    // Destroyed from outside, not closed through a window manager: the
    // program ends as if closed, with no X error.
    x.Shell("xdotool windowclose " + window);
    EXPECT_EQ(run.Wait(), 0) << at << "\n" << run.Err();
    EXPECT_EQ(run.Err().find("X Error"), std::string::npos) << run.Err();
  }
}

TEST(WindowSession, F11SwitchesToFullScreenAndBack) {
  REQUIRE_X();
  if (!OnPath("openbox")) GTEST_SKIP() << "full screen needs a window manager (openbox)";
  XDisplay x(1920, 1080, true);
  ASSERT_TRUE(x.Ok());
  Session s;
  WindowRun run(x, s, {"VGA", "--screenshot", "end.png"});
  const std::string window = run.WaitForWindow();
  ASSERT_FALSE(window.empty()) << run.Err();
  ASSERT_TRUE(run.WaitForSize(window, 1280, 960));
  x.Shell("xdotool windowactivate --sync " + window + " key F11");
  EXPECT_TRUE(run.WaitForSize(window, 1920, 1080)) << run.Size(window).first << "x" << run.Size(window).second;
  x.Shell("xdotool key F11");
  EXPECT_TRUE(run.WaitForSize(window, 1280, 960)) << run.Size(window).first << "x" << run.Size(window).second;
  // F11 is no key of the program: nothing reached it.
  EXPECT_EQ(run.Err().find("klux input: key"), std::string::npos) << run.Err();
  // Closed through the window manager: a clean end, the picture kept.
  x.Shell("xdotool key alt+F4");
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_EQ(PngSize(s.ReadFile("end.png")), (std::pair<int, int>{640, 480}));
}

TEST(WindowSession, CornerClicksAtAnOddSizeLandOnTheCornerPixels) {
  REQUIRE_X();
  XDisplay x(1280, 1024);
  ASSERT_TRUE(x.Ok());
  // 1000 x 700 holds a 933 x 700 picture from x = 33: neither a whole
  // multiple nor without margins.
  const struct {
    const char* mode;
    int maxX, maxY;
  } modes[] = {{"VGA", 639, 479}, {"CGA", 639, 199}};
  for (const auto& m : modes) {
    Session s;
    WindowRun run(x, s, {m.mode, "--mouse"});
    const std::string window = run.WaitForWindow();
    ASSERT_FALSE(window.empty()) << run.Err();
    // At the screen's corner, so that the pointer reaches every part of it.
    x.Shell("xdotool windowmove --sync " + window + " 0 0 windowsize " + window + " 1000 700");
    ASSERT_TRUE(run.WaitForSize(window, 1000, 700)) << run.Size(window).first << "x" << run.Size(window).second;
    const struct {
      int wx, wy, mx, my;
    } corners[] = {{33, 0, 0, 0}, {965, 0, m.maxX, 0}, {33, 699, 0, m.maxY}, {965, 699, m.maxX, m.maxY}};
    // A click in the margin is outside the picture: no press at all.
    x.Shell("xdotool mousemove --window " + window + " 10 350 click 1");
    for (const auto& c : corners) {
      x.Shell("xdotool mousemove --window " + window + " " + std::to_string(c.wx) + " " + std::to_string(c.wy) +
              " click 1");
      const std::string press = "klux input: press " + std::to_string(c.mx) + " " + std::to_string(c.my) + "\n";
      EXPECT_TRUE(run.WaitForTrace(press)) << m.mode << " " << c.wx << "," << c.wy << "\n" << run.Err();
    }
    // The margin click came first; the first press is the first corner's.
    const std::string err = run.Err();
    EXPECT_EQ(err.find("klux input: press"), err.find("klux input: press 0 0\n")) << err;
    x.Shell("xdotool windowclose " + window);
    EXPECT_EQ(run.Wait(), 0) << run.Err();
  }
}

TEST(WindowSession, AltGrCharactersTypedIntoAField) {
  REQUIRE_X();
  if (!OnPath("setxkbmap")) GTEST_SKIP() << "needs setxkbmap";
  XDisplay x(1280, 1024);
  ASSERT_TRUE(x.Ok());
  x.Shell("setxkbmap -layout de");
  ASSERT_NE(x.Shell("setxkbmap -query").find("de"), std::string::npos) << "no German layout";
  // "Map Input Filenames", line 1 emptied by the script; then the German
  // keyboard types C, colon (Shift+.), backslash (AltGr+ß), A, @ (AltGr+Q)
  // and the euro sign (AltGr+E), which code page 437 lacks.
  const std::string script = "<Alt>II" + Erase(12);
  Session s;
  WindowRun run(x, s, {"VGA", "--no-mouse", "--keys", script, "--screenshot", "typed.png"});
  const std::string window = run.WaitForWindow();
  ASSERT_FALSE(window.empty()) << run.Err();
  x.Shell("xdotool windowfocus --sync " + window);
  x.Shell("xdotool key c shift+period ISO_Level3_Shift+ssharp a ISO_Level3_Shift+q ISO_Level3_Shift+e");
  ASSERT_TRUE(run.WaitForTrace("klux input: refused U+20AC")) << run.Err();
  EXPECT_NE(run.Err().find("key 99\nklux input: key 58\nklux input: key 92\nklux input: key 97\nklux input: key 64\n"),
            std::string::npos)
      << run.Err();
  x.Shell("xdotool windowclose " + window);
  ASSERT_EQ(run.Wait(), 0) << run.Err();

  // The field holds what the same characters give typed headless.
  Session headless;
  RunResult r = headless.Run({"--headless", "VGA", "--keys", script + "c:\\a@", "--screenshot", "typed.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(s.ReadFile("typed.png").empty());
  EXPECT_TRUE(s.ReadFile("typed.png") == headless.ReadFile("typed.png"));
}

}  // namespace
}  // namespace klux::testing
