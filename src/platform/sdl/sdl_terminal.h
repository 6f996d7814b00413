#pragma once
// The only place besides sdl_terminal.cpp that sees SDL: it is built into the
// window module the program loads when it opens a window.
#include <SDL.h>

#include <chrono>
#include <deque>
#include <string>

#include "platform/terminal.h"
#include "platform/window_scaling.h"

namespace klux {

// The emulated display in an SDL window: the framebuffer shown as a sharp 4:3
// picture at any window size, F11 for full screen, PC keyboard codes with
// typed text in code page 437, and the mouse mapped back to mode pixels. The
// window opens when the first display is attached.
class SdlTerminal : public Terminal {
 public:
  // Initialises SDL video; on failure `error` says why and the terminal is
  // unusable.
  SdlTerminal(bool mousePresent, std::string& error);
  ~SdlTerminal() override;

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

 private:
  void OpenWindow(PixelSize picture);
  void PresentIfDue();
  // Handles one SDL event, queueing what the program should hear.
  void Translate(const SDL_Event& e);
  void TranslateMouse(const SDL_Event& e);
  void TranslateWheel(const SDL_Event& e);
  void ToggleFullScreen();
  PictureLayout CurrentLayout() const;
  // Window coordinates (points) to output pixels and back.
  void ToOutputPixels(int wx, int wy, int& px, int& py) const;
  void Pump(int timeoutMs);
  void PushKey(int code);
  // Ends the session when the window has gone away under the program.
  void CheckWindowAlive() const;

  MouseState mouse_;
  Screen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;       // the raster, one texel per mode pixel
  SDL_Texture* intermediate_ = nullptr;  // the raster enlarged by whole factors
  PixelSize intermediateSize_;
  bool targetTextures_ = false;
  bool trace_ = false;
  std::deque<InputEvent> queue_;
  bool altDown_ = false, altAlone_ = false;
  int altDigits_ = -1;
  std::chrono::steady_clock::time_point lastPresent_{};
};

// The beeps, for the terminal and for text screens shown before any window:
// the audio device opens at the first beep; with none, beeps are silent.
void SdlBeep(const std::vector<Tone>& tones);
// Lets queued beeps finish, then closes audio and SDL.
void SdlShutdown();

}  // namespace klux
