#pragma once
// The emulated display on a page: the framebuffer drawn to the page's canvas,
// PC key codes from its keyboard events, the mouse mapped to mode pixels,
// beeps through WebAudio. While the program waits or works, the page gets
// its turn (the program is built with Asyncify). A key script from the
// page's address plays first; then the keyboard takes over.
#include <deque>
#include <string>
#include <vector>

#include "platform/script_player.h"
#include "platform/terminal.h"
#include "platform/web/browser_keys.h"
#include "platform/web/canvas_view.h"

namespace klux {

class WebTerminal : public Terminal {
 public:
  WebTerminal(std::vector<ScriptItem> script, bool mousePresent);
  ~WebTerminal() override;

  void Attach(Screen* screen, TextLayer* text) override;
  InputEvent WaitEvent() override;
  int PollKey() override;
  std::optional<InputEvent> TakeWaitingEvent(EventWanted wanted) override;
  void AwaitFrame() override;
  MouseState Mouse() const override { return mouse_; }
  void SetMousePosition(int x, int y) override;
  void WaitMouseRelease() override;
  void PlayTones(const std::vector<Tone>& tones) override;
  void Present() override;
  void ExpectText() override { textExpected_ = true; }

  // Tells the page that the program is over, with its exit status.
  void Ended(int status);

  // From the page's event handlers. Key returns whether the page should
  // keep the browser from acting on the key.
  bool Key(bool down, const BrowserKey& k);
  void Blur() { keyboard_.Blur(); }
  // kind: 0 move, 1 button down, 2 button up; canvas pixels; DOM buttons.
  void Mouse(int kind, double x, double y, int buttons);
  // The wheel turned `steps` notches away from the user (negative: towards).
  void Wheel(int steps);
  void Resize(int canvasWidth, int canvasHeight);
  // Waiting for input with nothing queued.
  bool Idle() const { return waiting_ && queue_.empty(); }

 private:
  // Lets the page draw and deliver events while the program works.
  void YieldToPage();
  CanvasPicture Picture() const;

  ScriptPlayer player_;
  BrowserKeyboard keyboard_;
  MouseState mouse_;
  Screen* screen_ = nullptr;
  std::deque<InputEvent> queue_;
  std::vector<unsigned char> rgba_;
  int canvasWidth_ = 640, canvasHeight_ = 480;
  bool bare_ = false;
  bool waiting_ = false;
  bool textExpected_ = false;  // the coming wait is in a text field
  double lastYield_ = 0;
};

}  // namespace klux
