// The SDL window: the picture scaled into it, keyboard and mouse as key codes, and beeps,
// built into klux-sdl.so so that only windowed runs load SDL.
#include "platform/sdl/sdl_terminal.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen.h"

// Last: the X headers it brings define words like None and Status.
#include <SDL_syswm.h>

namespace klux {

namespace {
constexpr int kAudioRate = 22050;

// ---- Beeps -----------------------------------------------------------------

// ALSA writes its complaints ("cannot find card") straight to standard error
// while SDL looks for a device; a machine without sound should just be quiet.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(SilentAlsaError);
  // Kept loaded: the handler must outlive SDL's use of the library.
}

struct Beeper {
  bool tried = false;
  SDL_AudioDeviceID device = 0;

  void Play(const std::vector<Tone>& tones) {
    if (!tried) Open();
    if (!device) return;
    std::vector<int16_t> samples;
    for (const Tone& t : tones) {
      const int n = kAudioRate * std::max(0, t.millis) / 1000;
      const double period = t.frequency > 0 ? double(kAudioRate) / t.frequency : 0;
      for (int i = 0; i < n; ++i) {
        // A square wave, as the PC speaker makes.
        bool high = period > 0 && std::fmod(double(i), period) < period / 2;
        samples.push_back(int16_t(period > 0 ? (high ? 3000 : -3000) : 0));
      }
    }
    SDL_QueueAudio(device, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
  }

  void Open() {
    tried = true;
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device) SDL_PauseAudioDevice(device, 0);
  }

  void Close() {
    if (device) {
      // A beep just before the end is still heard, up to a second of it.
      for (int i = 0; i < 100 && SDL_GetQueuedAudioSize(device) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      SDL_CloseAudioDevice(device);
    }
    device = 0;
    tried = false;
  }
};

Beeper& TheBeeper() {
  static Beeper beeper;
  return beeper;
}

// ---- A window that vanishes ------------------------------------------------

// A window destroyed under the program (not closed through the window
// manager) makes X report errors on it, which by default end the process
// with status 1. The window's end is the session's end instead.
struct XWatch {
  ::Display* display = nullptr;
  ::Window window = 0;
  bool gone = false;        // our window no longer exists
  bool otherError = false;  // some other error: look whether the window is there
};

XWatch& TheXWatch() {
  static XWatch watch;
  return watch;
}

int OnXError(::Display*, XErrorEvent* e) {
  XWatch& w = TheXWatch();
  if (w.gone) return 0;
  if (e->error_code == BadWindow || e->error_code == BadDrawable) {
    if (e->resourceid == w.window) w.gone = true;
    else w.otherError = true;
    return 0;
  }
  // Errors of extensions (the GL drawable of a vanished window) say little;
  // whether the window still exists is checked outside the handler.
  w.otherError = true;
  return 0;
}

template <typename F>
F XFunction(const char* name) {
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  return x11 ? reinterpret_cast<F>(dlsym(x11, name)) : nullptr;
}

void WatchXWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto setHandler = XFunction<XErrorHandler (*)(XErrorHandler)>("XSetErrorHandler");
  if (!setHandler) return;
  XWatch& w = TheXWatch();
  w.display = info.info.x11.display;
  w.window = info.info.x11.window;
  w.gone = w.otherError = false;
  setHandler(OnXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Lets X deliver the errors of what was sent so far to the handler.
void SyncX() {
  XWatch& w = TheXWatch();
  if (!w.display) return;
  if (auto sync = XFunction<int (*)(::Display*, Bool)>("XSync")) sync(w.display, False);
}

bool XWindowGone() {
  XWatch& w = TheXWatch();
  if (!w.display) return false;
  if (w.otherError && !w.gone) {
    w.otherError = false;
    XWindowAttributes attributes;
    if (auto get = XFunction<Status (*)(::Display*, ::Window, XWindowAttributes*)>("XGetWindowAttributes"))
      get(w.display, w.window, &attributes);
    SyncX();
  }
  return w.gone;
}

// ---- Keys ------------------------------------------------------------------

// Right Alt is AltGr on most layouts: it makes characters, it is no Alt key.
// Windows reports AltGr as left Ctrl with right Alt.
bool AltHeld(Uint16 mod) { return (mod & KMOD_LALT) != 0; }
bool CtrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0; }

// The DOS code of a key that text input does not deliver; 0 for the rest.
int SpecialKey(const SDL_Keysym& k) {
  const bool shift = k.mod & KMOD_SHIFT, ctrl = CtrlHeld(k.mod), alt = AltHeld(k.mod);
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_ESCAPE: return key::Esc;
    case SDLK_TAB: return shift ? key::ShiftTab : key::Tab;
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_UP: return ctrl ? key::CtrlUp : key::Up;
    case SDLK_DOWN: return ctrl ? key::CtrlDown : key::Down;
    case SDLK_LEFT: return ctrl ? key::CtrlLeft : key::Left;
    case SDLK_RIGHT: return ctrl ? key::CtrlRight : key::Right;
    case SDLK_HOME: return key::Home;
    case SDLK_END: return key::End;
    case SDLK_PAGEUP: return key::PgUp;
    case SDLK_PAGEDOWN: return key::PgDn;
    case SDLK_INSERT: return key::Ins;
    case SDLK_DELETE: return key::Del;
    default: break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return key::Fn(int(k.sym - SDLK_F1) + 1);
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
    char letter = char('A' + (k.sym - SDLK_a));
    if (alt) return key::AltLetter(letter);
    if (ctrl) return letter - 'A' + 1;
  }
  if (alt && k.sym >= SDLK_1 && k.sym <= SDLK_9) return key::kExtended + 120 + int(k.sym - SDLK_1);
  if (alt && k.sym == SDLK_0) return key::kExtended + 129;
  return 0;
}

int KeypadDigit(SDL_Keycode sym) {
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return int(sym - SDLK_KP_1) + 1;
  if (sym == SDLK_KP_0) return 0;
  return -1;
}

const std::vector<Tone> kErrorBeep = {{440, 60}, {440, 60}};

}  // namespace

void SdlBeep(const std::vector<Tone>& tones) { TheBeeper().Play(tones); }

void SdlShutdown() {
  TheBeeper().Close();
  if (!TheXWatch().gone) SDL_Quit();
}

SdlTerminal::SdlTerminal(bool mousePresent, std::string& error) {
  mouse_.present = mousePresent;
  const char* trace = std::getenv("KLUX_TRACE_INPUT");
  trace_ = trace && *trace && std::string(trace) != "0";
  // The picture is sized in real pixels on scaled desktops too.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() +
            "); use --headless to run without a window";
    return;
  }
  // SDL falls back to drivers that show nothing; a user asking for a window
  // would wait in front of an empty terminal.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display available; use --headless to run without a window";
    return;
  }
}

SdlTerminal::~SdlTerminal() {
  // SDL waits for a vanished window to be unmapped, for ever: what belongs to
  // it is left for the end of the process.
  if (TheXWatch().gone) return;
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    // Errors about what was sent so far arrive now, while our handler listens.
    SyncX();
  }
  TheXWatch().display = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlTerminal::OpenWindow(PixelSize picture) {
  window_ = SDL_CreateWindow("KARTOLUX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.w, picture.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) return;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return;
  SDL_RendererInfo info{};
  targetTextures_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);

  // The first size: the largest whole multiple of the picture that fits in
  // nine tenths of the display, counted in real pixels (a scaled desktop
  // counts in points).
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const double pixelsPerPoint = ww > 0 && ow > 0 ? double(ow) / double(ww) : 1.0;
  SDL_Rect usable{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const PixelSize usablePixels{int(usable.w * pixelsPerPoint), int(usable.h * pixelsPerPoint)};
    const int factor = FirstWindowFactor(picture, usablePixels);
    SDL_SetWindowSize(window_, int(std::lround(picture.w * factor / pixelsPerPoint)),
                      int(std::lround(picture.h * factor / pixelsPerPoint)));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
  SDL_ShowWindow(window_);
  WatchXWindow(window_);
}

void SdlTerminal::Attach(Screen* screen, TextLayer*) {
  screen_ = screen;
  if (!screen) return;
  const PixelSize raster{screen->Width(), screen->Height()};
  if (!window_) OpenWindow(PictureSize(raster));
  if (!renderer_) return;
  if (texture_) SDL_DestroyTexture(texture_);
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  intermediate_ = nullptr;
  intermediateSize_ = {};
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, raster.w, raster.h);
  if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_ShowCursor(mouse_.present ? SDL_DISABLE : SDL_ENABLE);
  SDL_StartTextInput();
  Present();
}

PictureLayout SdlTerminal::CurrentLayout() const {
  if (!screen_ || !renderer_) return {};
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return LayoutPicture({screen_->Width(), screen_->Height()}, {ow, oh});
}

void SdlTerminal::CheckWindowAlive() const {
  if (window_ && XWindowGone()) throw SessionEnd{0};
}

void SdlTerminal::Present() {
  lastPresent_ = std::chrono::steady_clock::now();
  CheckWindowAlive();
  if (!screen_ || !texture_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const auto& pal = screen_->Palette();
    for (int y = 0; y < screen_->Height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
      for (int x = 0; x < screen_->Width(); ++x) {
        Rgb c = pal[screen_->At(x, y) & 15];
        row[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
      }
    }
    SDL_UnlockTexture(texture_);
  }
  const PictureLayout layout = CurrentLayout();
  const SDL_Rect target{layout.target.x, layout.target.y, layout.target.w, layout.target.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (layout.exact || !targetTextures_) {
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  } else {
    // Sharp bilinear: whole factors with nearest pixels, then the small rest
    // with linear filtering, so no line comes out thicker than its neighbour.
    const PixelSize size{screen_->Width() * layout.prescaleX, screen_->Height() * layout.prescaleY};
    if (!intermediate_ || !(intermediateSize_ == size)) {
      if (intermediate_) SDL_DestroyTexture(intermediate_);
      intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
      intermediateSize_ = size;
      if (intermediate_) SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    }
    if (intermediate_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, intermediate_, nullptr, &target);
    } else {
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
  }
  SDL_RenderPresent(renderer_);
}

void SdlTerminal::PresentIfDue() {
  if (std::chrono::steady_clock::now() - lastPresent_ >= std::chrono::milliseconds(16)) Present();
}

void SdlTerminal::ToOutputPixels(int wx, int wy, int& px, int& py) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  px = ww > 0 ? int(int64_t(wx) * ow / ww) : wx;
  py = wh > 0 ? int(int64_t(wy) * oh / wh) : wy;
}

void SdlTerminal::ToggleFullScreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Present();
}

void SdlTerminal::PushKey(int code) {
  if (code <= 0) return;
  if (trace_) std::fprintf(stderr, "klux input: key %d\n", code);
  queue_.push_back({InputEvent::Kind::Key, code});
}

void SdlTerminal::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw SessionEnd{0};
    case SDL_SYSWMEVENT:
      if (e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = e.syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && x.xdestroywindow.window == TheXWatch().window) {
          TheXWatch().gone = true;
          throw SessionEnd{0};
        }
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Present();
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.sym == SDLK_F11) {
        // Not a key of the program: full screen and back.
        if (!e.key.repeat) ToggleFullScreen();
        break;
      }
      if (k.sym == SDLK_RALT || k.sym == SDLK_MODE) break;  // AltGr only shifts
      if (k.sym == SDLK_LALT) {
        if (!e.key.repeat) {
          altDown_ = true;
          altAlone_ = true;
          altDigits_ = -1;
        }
        break;
      }
      altAlone_ = false;
      if (altDown_) {
        int d = KeypadDigit(k.sym);
        if (d >= 0) {
          altDigits_ = (std::max(altDigits_, 0) * 10 + d) % 1000;
          break;
        }
      }
      PushKey(SpecialKey(k));
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_LALT) {
        if (altDigits_ >= 0)
          PushKey(altDigits_ % 256);
        else if (altAlone_)
          PushKey(key::AltAlone);
        altDown_ = altAlone_ = false;
        altDigits_ = -1;
      }
      break;
    case SDL_TEXTINPUT: {
      const Uint16 mod = Uint16(SDL_GetModState());
      if (AltHeld(mod) || CtrlHeld(mod)) break;
      for (char32_t u : Utf8ToUnicode(e.text.text)) {
        if (int code = TypedCharacterCode(u)) {
          PushKey(code);
        } else {
          if (trace_) std::fprintf(stderr, "klux input: refused U+%04X\n", unsigned(u));
          SdlBeep(kErrorBeep);
        }
      }
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouse(e);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(e);
      break;
    default:
      break;
  }
}

void SdlTerminal::TranslateMouse(const SDL_Event& e) {
  if (!mouse_.present || !screen_ || !renderer_) return;
  const bool motion = e.type == SDL_MOUSEMOTION;
  int px = 0, py = 0;
  ToOutputPixels(motion ? e.motion.x : e.button.x, motion ? e.motion.y : e.button.y, px, py);
  InputEvent ev;
  const PictureLayout layout = CurrentLayout();
  // A button held (a drag) follows the pointer into the margins, on the
  // picture's edge.
  if (motion && mouse_.buttons != 0 && layout.target.w > 0 && layout.target.h > 0) {
    px = std::clamp(px, layout.target.x, layout.target.x + layout.target.w - 1);
    py = std::clamp(py, layout.target.y, layout.target.y + layout.target.h - 1);
  }
  const bool inside = ModePixelAt(layout, {screen_->Width(), screen_->Height()}, px, py, ev.x, ev.y);
  int bit = 0;
  if (!motion) bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
  ev.buttons = mouse_.buttons;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // The margins are no part of the picture: a click there is nobody's.
    if (!inside || bit == 0) return;
    ev.kind = InputEvent::Kind::MouseDown;
    ev.buttons |= bit;
  } else if (e.type == SDL_MOUSEBUTTONUP) {
    if ((mouse_.buttons & bit) == 0) return;
    ev.kind = InputEvent::Kind::MouseUp;
    ev.buttons &= ~bit;
    if (!inside) {
      ev.x = mouse_.x;
      ev.y = mouse_.y;
    }
  } else {
    if (!inside) return;
    ev.kind = InputEvent::Kind::MouseMove;
  }
  mouse_.x = ev.x;
  mouse_.y = ev.y;
  mouse_.buttons = ev.buttons;
  if (trace_ && !motion)
    std::fprintf(stderr, "klux input: %s %d %d\n", ev.kind == InputEvent::Kind::MouseDown ? "press" : "release", ev.x,
                 ev.y);
  queue_.push_back(ev);
}

void SdlTerminal::TranslateWheel(const SDL_Event& e) {
  if (!mouse_.present || !screen_) return;
  int steps = e.wheel.y;
  if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
  if (steps != 0) queue_.push_back(WheelEvent(mouse_, steps));
}

void SdlTerminal::Pump(int timeoutMs) {
  CheckWindowAlive();
  SDL_Event e;
  if (timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e)) {
    Translate(e);
    while (SDL_PollEvent(&e)) Translate(e);
  }
}

InputEvent SdlTerminal::WaitEvent() {
  Present();
  Pump(0);
  while (queue_.empty()) Pump(100);
  return TakeEvent(queue_);
}

int SdlTerminal::PollKey() {
  PresentIfDue();
  Pump(0);
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
  return 0;
}

std::optional<InputEvent> SdlTerminal::TakeWaitingEvent(EventWanted wanted) {
  Pump(0);
  if (queue_.empty() || !wanted(queue_.front())) return std::nullopt;
  const InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
}

void SdlTerminal::AwaitFrame() {
  // The display's refresh, 60 a second where it does not say.
  SDL_DisplayMode mode{};
  const int rate =
      window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const auto due = lastPresent_ + std::chrono::microseconds(1000000 / rate);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    Pump(int(left.count()));
  }
}

void SdlTerminal::SetMousePosition(int x, int y) {
  if (!mouse_.present) return;
  mouse_.x = x;
  mouse_.y = y;
  if (!window_ || !screen_ || !renderer_) return;
  // Back from mode pixels to output pixels, then to the window's points.
  int px = 0, py = 0;
  OutputPixelOf(CurrentLayout(), {screen_->Width(), screen_->Height()}, x, y, px, py);
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ow > 0 && oh > 0) SDL_WarpMouseInWindow(window_, int(int64_t(px) * ww / ow), int(int64_t(py) * wh / oh));
}

void SdlTerminal::WaitMouseRelease() {
  while (mouse_.buttons != 0) {
    Pump(50);
    // Keep the button state but drop the clicks that came before the release.
    while (!queue_.empty() && queue_.front().kind != InputEvent::Kind::Key) queue_.pop_front();
    if ((SDL_GetMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) == 0) mouse_.buttons = 0;
  }
}

void SdlTerminal::PlayTones(const std::vector<Tone>& tones) { SdlBeep(tones); }

}  // namespace klux

// The window module's entry points, found with dlsym by the program.
extern "C" {

__attribute__((visibility("default"))) klux::Terminal* KluxSdlOpenTerminal(bool mousePresent, std::string* error) {
  auto* terminal = new klux::SdlTerminal(mousePresent, *error);
  if (!error->empty()) {
    delete terminal;
    return nullptr;
  }
  return terminal;
}

__attribute__((visibility("default"))) void KluxSdlBeep(const std::vector<klux::Tone>* tones) { klux::SdlBeep(*tones); }

__attribute__((visibility("default"))) void KluxSdlShutdown() { klux::SdlShutdown(); }
}
