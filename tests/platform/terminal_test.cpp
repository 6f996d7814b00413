// The headless terminal playing a key script, and the host options taken off the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_terminal.h"
#include "platform/host_options.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace klux {
namespace {

// The parse is checked with EXPECT, not ASSERT, so a bad script marks the calling test failed but
// a terminal is still built from the parsed items and returned.
HeadlessTerminal Make(const char* script, bool mouse = false) {
  KeyScript s = ParseKeyScript(script);
  EXPECT_TRUE(s.Ok()) << s.error;
  return HeadlessTerminal(s.items, mouse);
}

// Polls between the waits return 0 and leave the keys queued, so 'a' and 'b' still reach WaitKey
// in order; a third wait past the end of the script throws SessionEnd.
TEST(HeadlessTerminal, KeysGoToBlockingReadsAndPollsSeeNothing) {
  HeadlessTerminal t = Make("ab");
  EXPECT_EQ(t.PollKey(), 0);
  EXPECT_EQ(t.WaitKey(), 'a');
  EXPECT_EQ(t.PollKey(), 0);
  EXPECT_EQ(t.WaitKey(), 'b');
  EXPECT_THROW(t.WaitKey(), SessionEnd);
}

// The script's next steps are taken without waiting while they are inputs
// the caller wants: an action (a picture of the screen) waits for the
// program to wait, and without a mouse its steps are nobody's.
TEST(HeadlessTerminal, WaitingStepsAreTakenUpToTheNextAction) {
  const EventWanted keys = [](const InputEvent& e) { return e.kind == InputEvent::Kind::Key; };
  const EventWanted wheel = [](const InputEvent& e) { return e.kind == InputEvent::Kind::Wheel; };
  // After 'a', the key 'b' is waiting and wanted; the <Cells> action then stops TakeWaitingEvent
  // until a WaitKey runs it and yields 'c'. With no mouse the <Wheel 2> step is passed over, so
  // the last wait gives 'd'.
  HeadlessTerminal t = Make("ab<Cells /dev/null>c<Wheel 2>d");
  EXPECT_EQ(t.WaitKey(), 'a');
  EXPECT_EQ(t.TakeWaitingEvent(keys)->key, 'b');
  EXPECT_FALSE(t.TakeWaitingEvent(keys).has_value());
  EXPECT_EQ(t.WaitKey(), 'c');
  EXPECT_FALSE(t.TakeWaitingEvent(wheel).has_value()) << "no mouse";
  EXPECT_EQ(t.WaitKey(), 'd');

  // With a mouse, the leading <Move> is not a wheel, so the wheel filter takes nothing until
  // WaitEvent has consumed the move. The two wheel steps then come out one at a time, each
  // carrying the pointer position 30, 40 that the move left.
  HeadlessTerminal m = Make("<Move 30 40><Wheel 2><Wheel -1>x", true);
  EXPECT_FALSE(m.TakeWaitingEvent(wheel).has_value());
  EXPECT_EQ(m.WaitEvent().kind, InputEvent::Kind::MouseMove);
  const std::optional<InputEvent> first = m.TakeWaitingEvent(wheel);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->steps, 2);
  EXPECT_EQ(first->x, 30);
  EXPECT_EQ(first->y, 40);
  EXPECT_EQ(m.TakeWaitingEvent(wheel)->steps, -1);
  EXPECT_FALSE(m.TakeWaitingEvent(wheel).has_value());
  EXPECT_EQ(m.WaitKey(), 'x');
}

TEST(HeadlessTerminal, PollKeysArriveAtTheCountedPoll) {
  // The 3 in <!Esc 3> delivers Esc at the third poll after the wait that reached it: polls one and
  // two give 0, poll three gives Esc, and poll four gives 0 again.
  HeadlessTerminal t = Make("x<!Esc 3>y");
  EXPECT_EQ(t.WaitKey(), 'x');
  EXPECT_EQ(t.PollKey(), 0);
  EXPECT_EQ(t.PollKey(), 0);
  EXPECT_EQ(t.PollKey(), key::Esc);
  EXPECT_EQ(t.PollKey(), 0);
  EXPECT_EQ(t.WaitKey(), 'y');
  // A blocking read passing a poll key arms it for the polls after it.
  HeadlessTerminal u = Make("<!Enter>z");
  // WaitKey steps past <!Enter> to reach 'z', and Enter is kept for the next poll.
  EXPECT_EQ(u.WaitKey(), 'z');
  EXPECT_EQ(u.PollKey(), key::Enter);
}

TEST(HeadlessTerminal, MouseStepsNeedAMouse) {
  // Without a mouse, the <Click> and <Wheel> steps are dropped, so the first event is the key 'k'.
  HeadlessTerminal none = Make("<Click 5 6><Wheel 1>k");
  EXPECT_FALSE(none.Mouse().present);
  EXPECT_EQ(none.WaitEvent().key, 'k');

  // Press sets button 1 and position 5, 6; Release clears the buttons and moves the pointer to 7,
  // 8.
  HeadlessTerminal t = Make("<Press 5 6><Release 7 8>", true);
  InputEvent down = t.WaitEvent();
  EXPECT_EQ(down.kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(t.Mouse().buttons, 1);
  EXPECT_EQ(t.Mouse().x, 5);
  InputEvent up = t.WaitEvent();
  EXPECT_EQ(up.kind, InputEvent::Kind::MouseUp);
  EXPECT_EQ(t.Mouse().buttons, 0);
  EXPECT_EQ(t.Mouse().y, 8);
  t.SetMousePosition(100, 50);
  EXPECT_EQ(t.Mouse().x, 100);

  // The wheel turns where the pointer is, and leaves it there.
  HeadlessTerminal w = Make("<Press 5 6><Wheel -2>", true);
  w.WaitEvent();
  const InputEvent wheel = w.WaitEvent();
  EXPECT_EQ(wheel.kind, InputEvent::Kind::Wheel);
  EXPECT_EQ(wheel.steps, -2);
  EXPECT_EQ(wheel.x, 5);
  EXPECT_EQ(wheel.y, 6);
  EXPECT_EQ(wheel.buttons, 1);
  EXPECT_EQ(w.Mouse().x, 5);
}

// A window's queue after a frame of a drag: the moves in a row are one,
// the last; a change of the buttons or anything else ends the row.
TEST(TerminalQueue, MovesInARowAreTheLastOfThem) {
  using K = InputEvent::Kind;
  // The fifth field is the only one that differs between the moves at x 3 and x 4. The three moves
  // that share it collapse into the last of them, at x 3, and the move at x 4 starts a run of its
  // own. After that, MouseUp, the move at 5, the key and the move at 6 each come out alone.
  std::deque<InputEvent> queue = {
      {K::MouseMove, 0, 1, 1, 1}, {K::MouseMove, 0, 2, 2, 1}, {K::MouseMove, 0, 3, 3, 1}, {K::MouseMove, 0, 4, 4, 0},
      {K::MouseUp, 0, 4, 4, 0},   {K::MouseMove, 0, 5, 5, 0}, {K::Key, 'a'},             {K::MouseMove, 0, 6, 6, 0}};
  std::vector<std::pair<K, int>> taken;
  while (!queue.empty()) {
    const InputEvent e = TakeEvent(queue);
    taken.emplace_back(e.kind, e.x);
  }
  EXPECT_EQ(taken, (std::vector<std::pair<K, int>>{
                       {K::MouseMove, 3}, {K::MouseMove, 4}, {K::MouseUp, 4}, {K::MouseMove, 5}, {K::Key, 0},
                       {K::MouseMove, 6}}));
}

TEST(HeadlessTerminal, ActionsRunAtTheNextWait) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "klux_terminal_test";
  fs::create_directories(dir);
  std::string cells = (dir / "c.txt").string(), shot = (dir / "s.png").string();
  // The Cells dump and both shots run at the program's first wait, before 'q' is returned. The
  // shot into a missing directory fails without ending the session.
  std::string script = "<Cells " + cells + "><Shot " + shot + "><Shot /nonexistent/dir/x.png>q<Quit>z";
  KeyScript s = ParseKeyScript(script);
  ASSERT_TRUE(s.Ok());
  HeadlessTerminal t(s.items, false);
  Screen screen(*ModeForWord("EGA"));
  TextLayer text(screen, GlyphSet(14));
  // Attach has to come before the wait, so that the queued actions have a screen and a text layer
  // to capture.
  t.Attach(&screen, &text);
  text.PutText(0, 0, "HELLO", 7);
  EXPECT_EQ(t.WaitKey(), 'q');  // the failing shot is reported, the session goes on
  std::ifstream in(cells);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 5), "HELLO");
  // Each dumped line is as wide as the EGA text grid's 80 columns, so "HELLO" is followed by
  // padding.
  EXPECT_EQ(first.size(), 80u);
  EXPECT_GT(fs::file_size(shot), 100u);
  EXPECT_THROW(t.WaitKey(), SessionEnd);  // <Quit>
  fs::remove_all(dir);
}

TEST(HostOptions, OptionsAreTakenOffTheCommandLine) {
  HostOptions o;
  // The host options are taken out of the list, and the leftovers "vga" and "extra" become the
  // command tail, joined by a space. The --keys-file= form adds a script item marked as a file,
  // and the drive letter comes back upper-cased.
  std::vector<std::string> args = {"--headless", "vga", "--keys", "<Esc>", "--keys-file=k.txt",
                                   "--drive", "d=/tmp", "--lpt", "2=|lpr", "--screenshot", "a.png",
                                   "--mouse", "extra"};
  ASSERT_EQ(ParseHostOptions(args, o), "");
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.MousePresent());
  EXPECT_EQ(o.CommandTail(), "vga extra");
  ASSERT_EQ(o.scripts.size(), 2u);
  EXPECT_FALSE(o.scripts[0].isFile);
  EXPECT_TRUE(o.scripts[1].isFile);
  EXPECT_EQ(o.scripts[1].text, "k.txt");
  ASSERT_EQ(o.drives.size(), 1u);
  EXPECT_EQ(o.drives[0].letter, 'D');
  EXPECT_EQ(o.drives[0].directory, "/tmp");
  ASSERT_EQ(o.printers.size(), 1u);
  EXPECT_EQ(o.printers[0].port, 2);
  EXPECT_EQ(o.printers[0].destination, "|lpr");
  EXPECT_EQ(o.screenshot, "a.png");

  HostOptions h;
  // --headless on its own gives no mouse and leaves version unset.
  ASSERT_EQ(ParseHostOptions({"--headless"}, h), "");
  EXPECT_FALSE(h.MousePresent());
  EXPECT_FALSE(h.version);

  HostOptions v;
  ASSERT_EQ(ParseHostOptions({"--version", "vga"}, v), "");
  EXPECT_TRUE(v.version);
  EXPECT_EQ(v.CommandTail(), "vga");
}

TEST(HostOptions, BadOptionsAreRefused) {
  // These are refused: an unknown option, options missing their value, drive specs that are not a
  // letter followed by '=', printer port 4 or a port with no '=', and a value attached to the
  // flags --headless and --version.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"--keys"},          {"--drive", "CC"},  {"--drive", "1=/tmp"},
      {"--lpt", "4=x"}, {"--lpt", "1"},      {"--screenshot"},   {"--headless=yes"},
      {"--version=2"},
  };
  for (const auto& args : bad) {
    HostOptions o;
    EXPECT_NE(ParseHostOptions(args, o), "") << args[0];
  }
}

}  // namespace
}  // namespace klux
