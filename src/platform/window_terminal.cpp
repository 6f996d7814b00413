// Loading klux-sdl.so when a window is first needed and playing the script before the keyboard.
#include "platform/window_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos/program_module.h"
#include "platform/script_player.h"

namespace klux {
namespace {

// This name is handed to ProgramModule, which reports the path it resolved.
constexpr const char* kModuleName = "klux-sdl.so";

// The window module's entry points.
struct WindowModule {
  Terminal* (*open)(bool mousePresent, std::string* error) = nullptr;
  void (*beep)(const std::vector<Tone>* tones) = nullptr;
  void (*shutdown)() = nullptr;
  std::string error;  // why it could not be loaded
};

// Loaded once and kept for the life of the process: SDL leaves threads and
// handlers behind that must not lose their code.
WindowModule& LoadWindowModule() {
  // The lambda runs on the first call only. A failure is kept in error and the load is never
  // retried.
  static WindowModule module = [] {
    WindowModule m;
    const ProgramModule so(kModuleName);
    if (!so.Opened()) {
      m.error = "cannot load the window module (" + so.OpenError() + "); use --headless to run without a window";
      return m;
    }
    // All three entry points must resolve; otherwise the module is reset so no partial set of
    // pointers is left.
    if (!(so.Find(m.open, "KluxSdlOpenTerminal") &&
          so.Find(m.beep, "KluxSdlBeep") &&
          so.Find(m.shutdown, "KluxSdlShutdown"))) {
      m = WindowModule{};
      m.error = "the window module " + so.Path() + " is incomplete; use --headless to run without a window";
    }
    return m;
  }();
  return module;
}

// A key script plays before any input, and the window terminal is created only on the first Attach
// with a screen, or when input is awaited after the script.
class DeferredWindowTerminal : public Terminal {
 public:
  DeferredWindowTerminal(std::vector<ScriptItem> script, bool mousePresent) : player_(std::move(script)) {
    mouse_.present = mousePresent;
  }
  // The window's terminal is destroyed before the module shuts down, and shutdown runs only if
  // open or beep was ever used.
  ~DeferredWindowTerminal() override {
    window_.reset();
    if (moduleUsed_) LoadWindowModule().shutdown();
  }

  void Attach(Screen* screen, TextLayer* text) override {
    player_.Attach(screen, text);
    // Open ends the session with status 2 when the window fails.
    if (screen && !window_) Open();
    if (window_) window_->Attach(screen, text);
  }

  InputEvent WaitEvent() override {
    if (!player_.Done()) {
      if (window_) window_->Present();
      // The loop skips mouse steps when no mouse is present, until a key or the end of the script.
      while (std::optional<InputEvent> e = player_.NextEvent(mouse_.buttons)) {
        if (e->kind == InputEvent::Kind::Key) return *e;
        // Without a mouse the program hears nothing of the script's mouse steps.
        if (!mouse_.present) continue;
        mouse_.x = e->x;
        mouse_.y = e->y;
        mouse_.buttons = e->buttons;
        return *e;
      }
    }
    // A program that attached no screen opens its window here on its first wait for input past the
    // script.
    return Window().WaitEvent();
  }

  int PollKey() override {
    if (int k = player_.Poll()) return k;
    return window_ ? window_->PollKey() : 0;
  }

  std::optional<InputEvent> TakeWaitingEvent(EventWanted wanted) override {
    if (!player_.Done()) return player_.TakeEventIf(mouse_, wanted);
    return window_ ? window_->TakeWaitingEvent(wanted) : std::nullopt;
  }

  void AwaitFrame() override {
    if (!scriptPlaying() && window_) window_->AwaitFrame();
  }

  // While the script plays, the mouse is tracked here and not by the window.
  MouseState Mouse() const override { return scriptPlaying() || !window_ ? mouse_ : window_->Mouse(); }

  void SetMousePosition(int x, int y) override {
    if (!mouse_.present) return;
    mouse_.x = x;
    mouse_.y = y;
    if (window_) window_->SetMousePosition(x, y);
  }

  void WaitMouseRelease() override {
    if (scriptPlaying() || !window_) {
      mouse_.buttons = 0;
      return;
    }
    window_->WaitMouseRelease();
  }

  void PlayTones(const std::vector<Tone>& tones) override {
    if (window_) {
      window_->PlayTones(tones);
      return;
    }
    // A text screen's beep: sound only, no window.
    WindowModule& module = LoadWindowModule();
    if (!module.beep) return;
    moduleUsed_ = true;
    module.beep(&tones);
  }

  void Present() override {
    if (window_) window_->Present();
  }

  bool ScriptOutputFailed() const override { return player_.OutputFailed(); }

 private:
  bool scriptPlaying() const { return !player_.Done(); }

  void Open() {
    WindowModule& module = LoadWindowModule();
    // The load error is the default message, and open may replace it with its own reason.
    std::string error = module.error;
    if (module.open) {
      moduleUsed_ = true;
      window_.reset(module.open(mouse_.present, &error));
    }
    if (!window_) {
      std::fprintf(stderr, "klux: %s\n", error.c_str());
      throw SessionEnd{2};
    }
  }

  Terminal& Window() {
    if (!window_) Open();
    return *window_;
  }

  ScriptPlayer player_;
  MouseState mouse_;
  std::unique_ptr<Terminal> window_;
  bool moduleUsed_ = false;
};

}  // namespace

std::unique_ptr<Terminal> MakeWindowTerminal(std::vector<ScriptItem> script, bool mousePresent) {
  return std::make_unique<DeferredWindowTerminal>(std::move(script), mousePresent);
}

}  // namespace klux
