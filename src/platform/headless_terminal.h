// The terminal of a run without a window, where the key script is the user.
#pragma once
#include "platform/script_player.h"
#include "platform/terminal.h"

namespace klux {

// No window and no sound: the key script is the user. When it runs out the
// session ends as through "Exit".
class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal(std::vector<ScriptItem> script, bool mousePresent)
      : player_(std::move(script)) {
    mouse_.present = mousePresent;
  }

  void Attach(Screen* screen, TextLayer* text) override { player_.Attach(screen, text); }
  InputEvent WaitEvent() override;
  int PollKey() override { return player_.Poll(); }
  std::optional<InputEvent> TakeWaitingEvent(EventWanted wanted) override {
    return player_.TakeEventIf(mouse_, wanted);
  }
  MouseState Mouse() const override { return mouse_; }
  void SetMousePosition(int x, int y) override;
  void WaitMouseRelease() override { mouse_.buttons = 0; }
  void PlayTones(const std::vector<Tone>& tones) override { tonesPlayed_ += int(tones.size()); }
  void Present() override {}
  bool ScriptOutputFailed() const override { return player_.OutputFailed(); }

  int TonesPlayed() const { return tonesPlayed_; }

 private:
  ScriptPlayer player_;
  MouseState mouse_;
  int tonesPlayed_ = 0;
};

}  // namespace klux
