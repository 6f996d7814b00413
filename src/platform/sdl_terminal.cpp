/*
 * Shows the emulated screen in an SDL window, turns SDL input into the program's key and mouse
 * events, and plays beeps through SDL audio. Present copies the screen's palette-indexed pixels
 * into a streaming texture that SDL stretches to a 4:3 logical size. Pump fetches SDL events,
 * Translate turns them into InputEvents in queue_, and WaitEvent, PollKey and WaitMouseRelease
 * drain that queue. While player_ is not done, its events are served before real ones. Until
 * Attach supplies a screen and the texture exists, Present draws nothing.
 */
#include "platform/sdl_terminal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace klux {

namespace {
// Used both to open the device and to size tones; for example, 100 ms at this rate is 2205
// samples.
constexpr int kAudioRate = 22050;
}

SdlTerminal::SdlTerminal(std::vector<ScriptItem> script, bool mousePresent, std::string& error)
    : player_(std::move(script)) {
  mouse_.present = mousePresent;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() +
            "); use --headless to run without a window";
    return;
  }
  // SDL falls back to drivers that show nothing; a user asking for a window
  // would wait in front of an empty terminal.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Such a driver is accepted only when SDL_VIDEODRIVER names exactly that driver.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display available; use --headless to run without a window";
    return;
  }
  // Audio is optional: a failure here leaves error untouched, and PlayTones returns early when
  // audio_ is null.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // SDL opens devices paused; unpausing lets queued samples play as soon as PlayTones queues
    // them.
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
  }
}

// The texture is destroyed before the renderer that owns it, and SDL_Quit runs last.
SdlTerminal::~SdlTerminal() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// May run again with a new screen: the window and renderer are kept and only the texture is
// rebuilt at the new raster size. A null screen is just recorded, so Present then draws nothing.
void SdlTerminal::Attach(Screen* screen, TextLayer* text) {
  player_.Attach(screen, text);
  screen_ = screen;
  if (!screen) return;
  // A 4:3 picture whatever the raster: CGA's 640 x 200 is stretched.
  logicalW_ = screen->Width();
  // For a 640-wide raster the logical picture is 640 x 480, and a new window opens at 960 x 720.
  logicalH_ = screen->Width() * 3 / 4;
  // Nearest-neighbour scaling keeps mode pixels sharp when stretched.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (!window_) {
    window_ = SDL_CreateWindow("KARTOLUX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               logicalW_ * 3 / 2, logicalH_ * 3 / 2,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // If both renderers fail, no texture is made and Present stays a no-op.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
  }
  if (texture_) SDL_DestroyTexture(texture_);
  // The logical size makes SDL letterbox the picture and report mouse coordinates in logical
  // units, which ToModePixels relies on.
  SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               screen->Width(), screen->Height());
  SDL_ShowCursor(mouse_.present ? SDL_DISABLE : SDL_ENABLE);
  // Needed so typed characters arrive as SDL_TEXTINPUT events.
  SDL_StartTextInput();
  Present();
}

void SdlTerminal::Present() {
  // Stamped even when nothing is drawn, so PresentIfDue throttles from this call.
  lastPresent_ = std::chrono::steady_clock::now();
  if (!screen_ || !texture_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const auto& pal = screen_->Palette();
    for (int y = 0; y < screen_->Height(); ++y) {
      // Rows are addressed by pitch, which may exceed four bytes per pixel.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
      for (int x = 0; x < screen_->Width(); ++x) {
        // Only the low four bits index the palette; the colour is packed as 0x00RRGGBB for RGB888.
        Rgb c = pal[screen_->At(x, y) & 15];
        row[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
      }
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlTerminal::PresentIfDue() {
  // At most one redraw per 16 ms while the program polls keys.
  if (std::chrono::steady_clock::now() - lastPresent_ >= std::chrono::milliseconds(16)) Present();
}

void SdlTerminal::ToModePixels(int wx, int wy, int& mx, int& my) const {
  // Event coordinates arrive in the renderer's logical size.
  int w = screen_ ? screen_->Width() : logicalW_, h = screen_ ? screen_->Height() : logicalH_;
  // For a 640 x 200 screen with logical 640 x 480, wy 240 gives 240 * 200 / 480 = 100; the clamp
  // keeps letterbox edges inside the raster.
  mx = std::clamp(wx * w / std::max(1, logicalW_), 0, w - 1);
  my = std::clamp(wy * h / std::max(1, logicalH_), 0, h - 1);
}

namespace {

// The DOS code of a key that text input does not deliver; 0 for the rest.
int SpecialKey(const SDL_Keysym& k) {
  // Named keys come first, then F1 to F10, then letters, where Alt wins over Ctrl; Ctrl+letter
  // gives codes 1 to 26 (Ctrl+C is 3). Plain letters return 0 because they come through text
  // input.
  const bool shift = k.mod & KMOD_SHIFT, ctrl = k.mod & KMOD_CTRL, alt = k.mod & KMOD_ALT;
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_ESCAPE: return key::Esc;
    case SDLK_TAB: return shift ? key::ShiftTab : key::Tab;
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_UP: return key::Up;
    case SDLK_DOWN: return key::Down;
    case SDLK_LEFT: return key::Left;
    case SDLK_RIGHT: return key::Right;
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
  // Alt+1 to Alt+9 become extended codes 120 to 128, and Alt+0 continues the run at 129.
  if (alt && k.sym >= SDLK_1 && k.sym <= SDLK_9) return key::kExtended + 120 + int(k.sym - SDLK_1);
  if (alt && k.sym == SDLK_0) return key::kExtended + 129;
  return 0;
}

int KeypadDigit(SDL_Keycode sym) {
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return int(sym - SDLK_KP_1) + 1;
  if (sym == SDLK_KP_0) return 0;
  return -1;
}

// Code page 437 code of a Unicode character, or 0.
int Cp437Code(char32_t u) {
  // Printable ASCII maps to itself; control characters and characters missing from the table give
  // 0, which pushKey drops.
  if (u >= 32 && u < 127) return int(u);
  for (int c = 128; c < 256; ++c)
    if (kCp437Unicode[c] == u) return c;
  return 0;
}

std::vector<char32_t> DecodeUtf8(const char* s) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    char32_t u = *p;
    // The lead byte sets the continuation count and the mask keeps its payload bits: 0xC3 0xA9
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. A non-continuation byte stops the loop early.
    int extra = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
    if (extra) u &= (0x3F >> extra);
    ++p;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) u = (u << 6) | (*p & 0x3F);
    out.push_back(u);
  }
  return out;
}
}  // namespace

void SdlTerminal::Translate(const SDL_Event& e) {
  auto pushKey = [&](int code) {
    // Codes of 0 or below are dropped, so keys with no translation vanish.
    if (code > 0) queue_.push_back({InputEvent::Kind::Key, code});
  };
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window ends the session by an exception out of whichever call is pumping
      // events.
      throw SessionEnd{0};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Present();
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.sym == SDLK_LALT || k.sym == SDLK_RALT) {
        // Key repeat is ignored so that holding Alt does not reset digits already typed.
        if (!e.key.repeat) {
          altDown_ = true;
          altAlone_ = true;
          altDigits_ = -1;
        }
        break;
      }
      // Any other key means Alt was not pressed on its own.
      altAlone_ = false;
      if (altDown_) {
        int d = KeypadDigit(k.sym);
        if (d >= 0) {
          // Alt with keypad 1, 3, 0 builds 1, 13, 130; the modulus keeps the last three digits,
          // and on release 300 becomes 300 % 256 = 44.
          altDigits_ = (std::max(altDigits_, 0) * 10 + d) % 1000;
          break;
        }
      }
      pushKey(SpecialKey(k));
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT) {
        // A composed code of 0 is dropped by pushKey.
        if (altDigits_ >= 0)
          pushKey(altDigits_ % 256);
        else if (altAlone_)
          pushKey(key::AltAlone);
        altDown_ = altAlone_ = false;
        altDigits_ = -1;
      }
      break;
    case SDL_TEXTINPUT:
      // Alt and Ctrl combinations are left to SpecialKey, which already produced their codes.
      if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;
      for (char32_t u : DecodeUtf8(e.text.text)) pushKey(Cp437Code(u));
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!mouse_.present) break;
      int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      InputEvent ev;
      ToModePixels(x, y, ev.x, ev.y);
      int bit = 0;
      if (e.type != SDL_MOUSEMOTION)
        bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
      ev.buttons = mouse_.buttons;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        ev.kind = InputEvent::Kind::MouseDown;
        ev.buttons |= bit;
      } else if (e.type == SDL_MOUSEBUTTONUP) {
        ev.kind = InputEvent::Kind::MouseUp;
        ev.buttons &= ~bit;
      } else {
        ev.kind = InputEvent::Kind::MouseMove;
      }
      // mouse_ is updated when the event is queued, so Mouse() can be ahead of what the program
      // has read.
      mouse_.x = ev.x;
      mouse_.y = ev.y;
      mouse_.buttons = ev.buttons;
      queue_.push_back(ev);
      break;
    }
    default:
      break;
  }
}

void SdlTerminal::Pump(int timeoutMs) {
  SDL_Event e;
  // A positive timeout blocks up to that long for the first event, while 0 only polls; after the
  // first event, everything pending is drained without waiting.
  if (timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e)) {
    Translate(e);
    while (SDL_PollEvent(&e)) Translate(e);
  }
}

InputEvent SdlTerminal::WaitEvent() {
  if (!player_.Done()) {
    Present();
    if (auto e = player_.NextEvent(mouse_.buttons)) {
      if (e->kind != InputEvent::Kind::Key) {
        // Without a mouse, mouse events from player_ are skipped by asking for the next one.
        if (!mouse_.present) return WaitEvent();
        mouse_.x = e->x;
        mouse_.y = e->y;
        mouse_.buttons = e->buttons;
      }
      return *e;
    }
  }
  Present();
  while (queue_.empty()) Pump(100);
  InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
}

int SdlTerminal::PollKey() {
  if (int k = player_.Poll()) return k;
  PresentIfDue();
  Pump(0);
  // Mouse events ahead of the first key are discarded; later ones stay queued.
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
  return 0;
}

void SdlTerminal::SetMousePosition(int x, int y) {
  if (!mouse_.present) return;
  mouse_.x = x;
  mouse_.y = y;
  if (window_ && screen_) {
    // Back from mode pixels to the window's own coordinates.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mirrors SDL's letterbox: a 1000 x 600 window with logical 640 x 480 gives scale 1.25, offX
    // 100, offY 0, so mode pixel (320, 100) on 640 x 200 warps to (500, 300).
    float scale = std::min(float(ww) / float(logicalW_), float(wh) / float(logicalH_));
    float offX = (float(ww) - float(logicalW_) * scale) / 2, offY = (float(wh) - float(logicalH_) * scale) / 2;
    float lx = float(x) * float(logicalW_) / float(screen_->Width());
    float ly = float(y) * float(logicalH_) / float(screen_->Height());
    SDL_WarpMouseInWindow(window_, int(offX + lx * scale), int(offY + ly * scale));
  }
}

void SdlTerminal::WaitMouseRelease() {
  if (!player_.Done()) {
    // While player_ is not done, the buttons count as released at once.
    mouse_.buttons = 0;
    return;
  }
  while (mouse_.buttons != 0) {
    Pump(50);
    // Keep the button state but drop the clicks that came before the release.
    while (!queue_.empty() && queue_.front().kind != InputEvent::Kind::Key) queue_.pop_front();
    // The real button state is checked each 50 ms slice, so a release that no event reports still
    // ends the wait.
    if ((SDL_GetMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) == 0)
      mouse_.buttons = 0;
  }
}

void SdlTerminal::PlayTones(const std::vector<Tone>& tones) {
  if (!audio_) return;
  std::vector<int16_t> samples;
  for (const Tone& t : tones) {
    // 440 Hz for 100 ms gives 2205 samples with a period near 50.1; a frequency of 0 or below
    // gives silence, and negative durations give no samples.
    const int n = kAudioRate * std::max(0, t.millis) / 1000;
    const double period = t.frequency > 0 ? double(kAudioRate) / t.frequency : 0;
    for (int i = 0; i < n; ++i) {
      // A square wave, as the PC speaker makes.
      bool high = period > 0 && std::fmod(double(i), period) < period / 2;
      samples.push_back(int16_t(period > 0 ? (high ? 3000 : -3000) : 0));
    }
  }
  // Appends to whatever is already queued and returns without waiting for playback.
  SDL_QueueAudio(audio_, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
}

}  // namespace klux
