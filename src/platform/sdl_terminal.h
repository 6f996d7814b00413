#pragma once
#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "platform/script_player.h"
#include "platform/terminal.h"

namespace klux {

// The emulated display in an SDL window: the framebuffer scaled to a 4:3
// picture with nearest-pixel scaling, PC keyboard codes, the mouse mapped back
// to mode pixels, and the beeps through SDL audio. A key script, when given,
// plays first; then the keyboard takes over.
class SdlTerminal : public Terminal {
 public:
  // Initialises SDL video; on failure `error` says why and the terminal is
  // unusable.
  SdlTerminal(std::vector<ScriptItem> script, bool mousePresent, std::string& error);
  ~SdlTerminal() override;

  void Attach(Screen* screen, TextLayer* text) override;
  InputEvent WaitEvent() override;
  int PollKey() override;
  MouseState Mouse() const override { return mouse_; }
  void SetMousePosition(int x, int y) override;
  void WaitMouseRelease() override;
  void PlayTones(const std::vector<Tone>& tones) override;
  void Present() override;

 private:
  void PresentIfDue();
  // Handles one SDL event, queueing what the program should hear.
  void Translate(const SDL_Event& e);
  void ToModePixels(int wx, int wy, int& mx, int& my) const;
  void Pump(int timeoutMs);

  ScriptPlayer player_;
  MouseState mouse_;
  Screen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int logicalW_ = 640, logicalH_ = 480;
  std::deque<InputEvent> queue_;
  bool altDown_ = false, altAlone_ = false;
  int altDigits_ = -1;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace klux
