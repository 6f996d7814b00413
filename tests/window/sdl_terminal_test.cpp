// The window terminal's translation of keyboard and mouse events, fed with
// synthetic SDL events on SDL's dummy video driver.
#include "platform/sdl/sdl_terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace klux {
namespace {

class SdlTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    term_ = std::make_unique<SdlTerminal>(true, error);
    if (!error.empty()) GTEST_SKIP() << error;
    term_->Attach(&screen_, &text_);
  }
  void TearDown() override {
    if (term_) term_->Attach(nullptr, nullptr);
    term_.reset();
    // The programs the other tests start find a real display or none.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  static void Key(SDL_Keycode sym, bool down, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    SDL_PushEvent(&e);
  }

  Screen screen_{*ModeForWord("CGA")};
  TextLayer text_{screen_, GlyphSet(8)};
  std::unique_ptr<SdlTerminal> term_;
};

TEST_F(SdlTerminalTest, AltAloneAltLetterAndKeypadCodes) {
  Key(SDLK_LALT, true, KMOD_LALT);
  Key(SDLK_LALT, false);
  EXPECT_EQ(term_->WaitKey(), key::AltAlone);

  Key(SDLK_LALT, true, KMOD_LALT);
  Key(SDLK_p, true, KMOD_LALT);
  Key(SDLK_LALT, false);
  EXPECT_EQ(term_->WaitKey(), key::AltLetter('P'));

  // Alt held while 2, 5, 1 are typed on the keypad gives character 251.
  Key(SDLK_LALT, true, KMOD_LALT);
  Key(SDLK_KP_2, true, KMOD_LALT);
  Key(SDLK_KP_5, true, KMOD_LALT);
  Key(SDLK_KP_1, true, KMOD_LALT);
  Key(SDLK_LALT, false);
  EXPECT_EQ(term_->WaitKey(), 251);
}

TEST_F(SdlTerminalTest, SpecialKeysAndTypedText) {
  Key(SDLK_TAB, true, KMOD_LSHIFT);
  Key(SDLK_F10, true);
  Key(SDLK_c, true, KMOD_LCTRL);
  Text("a°");
  EXPECT_EQ(term_->WaitKey(), key::ShiftTab);
  EXPECT_EQ(term_->WaitKey(), key::F10);
  EXPECT_EQ(term_->WaitKey(), 3);
  EXPECT_EQ(term_->WaitKey(), 'a');
  EXPECT_EQ(term_->WaitKey(), 248);
}

TEST_F(SdlTerminalTest, RightAltIsAltGrAndTypesCharacters) {
  // AltGr+Q on a German layout: right Alt held, text "@"; the key itself is
  // no Alt+Q and right Alt alone opens no menu.
  Key(SDLK_RALT, true, KMOD_RALT);
  Key(SDLK_q, true, KMOD_RALT);
  Text("@");
  Key(SDLK_RALT, false);
  // Characters code page 437 lacks are refused (with the error beep).
  Text("\xE2\x82\xAC\xC3\xA9");  // euro sign, e acute
  Key(SDLK_LALT, true, KMOD_LALT);
  Key(SDLK_f, true, KMOD_LALT);
  Key(SDLK_LALT, false);
  EXPECT_EQ(term_->WaitKey(), '@');
  EXPECT_EQ(term_->WaitKey(), 130);  // e acute
  EXPECT_EQ(term_->WaitKey(), key::AltLetter('F'));
}

TEST_F(SdlTerminalTest, MouseInModePixels) {
  // The renderer's logical picture is 640 x 480 for CGA's 640 x 200 raster.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 320;
  e.button.y = 240;
  SDL_PushEvent(&e);
  InputEvent down = term_->WaitEvent();
  EXPECT_EQ(down.kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(down.x, 320);
  EXPECT_EQ(down.y, 100);
  EXPECT_EQ(term_->Mouse().buttons, 1);
}

// What waits is taken without waiting, from the front and only while it is
// wanted; waiting for the display's next refresh loses nothing that comes
// meanwhile.
TEST_F(SdlTerminalTest, WaitingEventsAreTakenInOrderAndTheRefreshKeepsThem) {
  const EventWanted turning = [](const InputEvent& e) {
    return e.kind == InputEvent::Kind::Key && (e.key == key::CtrlRight || e.key == key::CtrlLeft);
  };
  EXPECT_FALSE(term_->TakeWaitingEvent(turning).has_value());
  Key(SDLK_RIGHT, true, KMOD_LCTRL);
  Key(SDLK_LEFT, true, KMOD_LCTRL);
  Key(SDLK_a, true);
  Text("a");
  Key(SDLK_RIGHT, true, KMOD_LCTRL);
  EXPECT_EQ(term_->TakeWaitingEvent(turning)->key, key::CtrlRight);
  EXPECT_EQ(term_->TakeWaitingEvent(turning)->key, key::CtrlLeft);
  EXPECT_FALSE(term_->TakeWaitingEvent(turning).has_value());
  term_->Present();
  Key(SDLK_b, true);
  Text("b");
  term_->AwaitFrame();
  EXPECT_EQ(term_->WaitKey(), 'a');
  EXPECT_EQ(term_->WaitKey(), key::CtrlRight);
  EXPECT_EQ(term_->WaitKey(), 'b');
}

}  // namespace
}  // namespace klux
