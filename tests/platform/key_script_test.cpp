// Parsing key scripts: named keys, characters, mouse steps, polls, actions and malformed texts.
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace klux {
namespace {

using K = ScriptItem::Kind;

// Lists each item's key field in order. Items of other kinds still add their key field, so the
// result means something only for scripts made of keys.
std::vector<int> Keys(const KeyScript& s) {
  std::vector<int> keys;
  for (const auto& i : s.items) keys.push_back(i.key);
  return keys;
}

TEST(KeyScript, NamedKeysAndCharacters) {
  // Names match without regard to case (esc, TAB, ALT-R), and <lt> stands for the '<' that
  // otherwise opens a name. Function keys, Alt keys and Ctrl-arrow keys are expected as 256 plus
  // an offset, written here as sums.
  struct Case {
    const char* script;
    std::vector<int> keys;
  } cases[] = {
      {"ab", {'a', 'b'}},
      {"<Enter><esc><TAB><S-Tab><Bksp>", {13, 27, 9, key::ShiftTab, 8}},
      {"<Del><Ins><Home><End><PgUp><PgDn>", {key::Del, key::Ins, key::Home, key::End, key::PgUp, key::PgDn}},
      {"<Up><Down><Left><Right><Space>", {key::Up, key::Down, key::Left, key::Right, ' '}},
      {"<F1><F10>", {256 + 59, 256 + 68}},
      {"<Alt>P<Alt-x><ALT-R>", {key::AltAlone, 'P', 256 + 45, 256 + 19}},
      {"<Ctrl-C><Char 248><lt>", {3, 248, '<'}},
      {"a b", {'a', ' ', 'b'}},
      {"<Alt-1><Alt-0>", {256 + 120, 256 + 129}},
      {"<Ctrl-Left><ctrl-right><CTRL-UP><Ctrl-Down>", {256 + 115, 256 + 116, 256 + 141, 256 + 145}},
  };
  for (const auto& c : cases) {
    KeyScript s = ParseKeyScript(c.script);
    ASSERT_TRUE(s.Ok()) << c.script << ": " << s.error;
    EXPECT_EQ(Keys(s), c.keys) << c.script;
  }
}

TEST(KeyScript, MouseActionsAndPolls) {
  // <Click x y> becomes two items, a press and then a release at the same point, so seven tags
  // give eight items. A poll without a count polls once, and a space may follow the '!'.
  KeyScript s = ParseKeyScript("<Click 10 20><Press 1 2><Release 3 4><Move 5 6><!Esc><!Esc 5><! Enter 2>");
  ASSERT_TRUE(s.Ok()) << s.error;
  ASSERT_EQ(s.items.size(), 8u);
  EXPECT_EQ(s.items[0].kind, K::MousePress);
  EXPECT_EQ(s.items[1].kind, K::MouseRelease);
  EXPECT_EQ(s.items[1].x, 10);
  EXPECT_EQ(s.items[1].y, 20);
  EXPECT_EQ(s.items[2].kind, K::MousePress);
  EXPECT_EQ(s.items[3].kind, K::MouseRelease);
  EXPECT_EQ(s.items[4].kind, K::MouseMove);
  EXPECT_EQ(s.items[5].kind, K::PollKey);
  EXPECT_EQ(s.items[5].pollCount, 1);
  EXPECT_EQ(s.items[6].pollCount, 5);
  EXPECT_EQ(s.items[7].key, 13);
  EXPECT_EQ(s.items[7].pollCount, 2);
}

TEST(KeyScript, WheelNotchesEitherWay) {
  // The notch count is kept in the key field, and its sign gives the direction.
  KeyScript s = ParseKeyScript("<Wheel 1><wheel -3>");
  ASSERT_TRUE(s.Ok()) << s.error;
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_EQ(s.items[0].kind, K::MouseWheel);
  EXPECT_EQ(s.items[0].key, 1);
  EXPECT_EQ(s.items[1].key, -3);
}

// The message says what is wrong with the number given: out of range, not a
// number, missing, or the one number that turns nothing.
TEST(KeyScript, AWheelOutOfRangeIsToldWhatItIs) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"<Wheel 101>", "key script, character 1: <Wheel 101>: N must be from -100 to 100"},
      {"<Wheel 2147483647>", "key script, character 1: <Wheel 2147483647>: N must be from -100 to 100"},
      {"<Wheel -101>", "key script, character 1: <Wheel -101>: N must be from -100 to 100"},
      {"<Wheel up>", "key script, character 1: <Wheel up>: N must be from -100 to 100"},
      {"<Wheel 0>", "key script, character 1: <Wheel 0>: N must not be 0"},
      {"<Wheel>", "key script, character 1: <Wheel N> needs one number of notches"},
      {"<Wheel 1 2>", "key script, character 1: <Wheel N> needs one number of notches"},
  };
  // Each message names the character where the bad tag starts, which is the first character in
  // every case here.
  for (const auto& c : cases) EXPECT_EQ(ParseKeyScript(c.script).error, c.error);
}

TEST(KeyScript, ActionsKeepFileNames) {
  // Everything after the action word up to '>' is the file name, inner spaces included. Only the
  // space after the word and the one before '>' are dropped, as "out dir/a b.png" shows.
  KeyScript s = ParseKeyScript("<Shot out dir/a b.png ><cells c.txt><QUIT>");
  ASSERT_TRUE(s.Ok()) << s.error;
  ASSERT_EQ(s.items.size(), 3u);
  EXPECT_EQ(s.items[0].kind, K::Shot);
  EXPECT_EQ(s.items[0].file, "out dir/a b.png");
  EXPECT_EQ(s.items[1].kind, K::Cells);
  EXPECT_EQ(s.items[1].file, "c.txt");
  EXPECT_EQ(s.items[2].kind, K::Quit);
}

TEST(KeyScript, LineEndsIgnoredInFiles) {
  // Passing true as the second argument drops CR and LF even inside a tag, so <En, newline, ter>
  // still reads as Enter. Inline, a newline is a key of its own.
  KeyScript fromFile = ParseKeyScript("<Alt>\r\nP\n<En\nter>", true);
  ASSERT_TRUE(fromFile.Ok()) << fromFile.error;
  EXPECT_EQ(Keys(fromFile), (std::vector<int>{key::AltAlone, 'P', 13}));
  KeyScript inline_ = ParseKeyScript("a\nb");
  EXPECT_EQ(Keys(inline_), (std::vector<int>{'a', '\n', 'b'}));
}

TEST(KeyScript, MalformedScriptsAreRejected) {
  const char* bad[] = {
      "<Enter",         "<>",           "<Foo>",         "<Char>",        "<Char 0>",
      "<Char 256>",     "<Char x>",     "<Click 1>",     "<Click a b>",   "<Click -1 5>",
      "<Move 1 2 3>",   "<Shot>",       "<Cells   >",    "<Quit now>",    "<!>",
      "<!Esc 0>",       "<!Esc x>",     "<F11>",         "<Alt-!>",       "<Enter Enter>",
      "<Click 99999999999 1>", "<Wheel>",   "<Wheel 0>",     "<Wheel 101>",   "<Wheel 1 2>",
      "<Ctrl-Leftt>",
  };
  // A failed parse keeps no items, and its message names a character position.
  for (const char* script : bad) {
    KeyScript s = ParseKeyScript(script);
    EXPECT_FALSE(s.Ok()) << script;
    EXPECT_TRUE(s.items.empty()) << script;
    EXPECT_NE(s.error.find("character"), std::string::npos) << s.error;
  }
}

// A NUL byte is no key, as <Char 0> is none, typed or read from a file.
TEST(KeyScript, ANulCharacterIsRefused) {
  // In both modes the NUL, the third byte, is refused, and the good keys a and b before it are
  // dropped too.
  for (const bool fromFile : {false, true}) {
    const KeyScript s = ParseKeyScript(std::string_view("ab\0c", 4), fromFile);
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(s.items.empty());
    EXPECT_NE(s.error.find("character 3"), std::string::npos) << s.error;
  }
}

}  // namespace
}  // namespace klux
