// The terminal on a page: the picture handed to the canvas, events from the page, and yields
// so long work lets the page draw.
#include "platform/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/screen.h"

namespace klux {

namespace {

WebTerminal* g_terminal = nullptr;

// How often long work lets the page draw and deliver events.
constexpr double kYieldEveryMs = 25;

}  // namespace

// The page's side lives in page/klux_page.js, as Module.kluxPage.
EM_JS(int, klux_page_bare, (), { return Module.kluxPage.bare ? 1 : 0; });
EM_JS(void, klux_page_present,
      (const unsigned char* rgba, int w, int h, int px, int py, int pw, int ph, int fx, int fy, int exact),
      { Module.kluxPage.present(rgba, w, h, px, py, pw, ph, fx, fy, exact); });
EM_JS(void, klux_page_tones, (const int* pairs, int count), { Module.kluxPage.tones(pairs, count); });
EM_JS(void, klux_page_waiting, (int textExpected), { Module.kluxPage.waiting(textExpected); });
EM_JS(void, klux_page_ended, (int status), { Module.kluxPage.ended(status); });
EM_JS(void, klux_page_mouse, (int present), { Module.kluxPage.mouse(present); });
// The program is there for the page's events; the canvas is laid out.
EM_JS(void, klux_page_started, (int* size), {
  const s = Module.kluxPage.started();
  HEAP32[size >> 2] = s[0];
  HEAP32[(size >> 2) + 1] = s[1];
});
// Sleeps until the page has handed the program a key or mouse event:
// waiting costs nothing while the user does nothing.
EM_ASYNC_JS(void, klux_page_next_input, (), { await Module.kluxPage.nextInput(); });
// Sleeps until the browser's next animation frame, the page's events
// delivered meanwhile.
EM_ASYNC_JS(void, klux_page_next_frame, (), { await Module.kluxPage.nextFrame(); });

WebTerminal::WebTerminal(std::vector<ScriptItem> script, bool mousePresent) : player_(std::move(script)) {
  mouse_.present = mousePresent;
  bare_ = klux_page_bare() != 0;
  klux_page_mouse(mousePresent ? 1 : 0);
  g_terminal = this;
  // Fitted from the first picture on: the page has laid out the canvas
  // before the program existed, so its size is asked for here.
  int size[2] = {canvasWidth_, canvasHeight_};
  klux_page_started(size);
  canvasWidth_ = std::max(1, size[0]);
  canvasHeight_ = std::max(1, size[1]);
  lastYield_ = emscripten_get_now();
}

WebTerminal::~WebTerminal() {
  if (g_terminal == this) g_terminal = nullptr;
}

void WebTerminal::Attach(Screen* screen, TextLayer* text) {
  player_.Attach(screen, text);
  screen_ = screen;
  if (screen) Present();
}

CanvasPicture WebTerminal::Picture() const {
  return PlacePicture(screen_->Width(), screen_->Height(), canvasWidth_, canvasHeight_, bare_);
}

void WebTerminal::Present() {
  if (!screen_) return;
  const int w = screen_->Width(), h = screen_->Height();
  rgba_.resize(size_t(w) * size_t(h) * 4);
  const auto& pal = screen_->Palette();
  unsigned char* out = rgba_.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, out += 4) {
      const Rgb c = pal[screen_->At(x, y) & 15];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
  const CanvasPicture p = Picture();
  klux_page_present(rgba_.data(), w, h, p.x, p.y, p.width, p.height, p.factorX, p.factorY, p.exact ? 1 : 0);
}

void WebTerminal::YieldToPage() {
  emscripten_sleep(0);
  lastYield_ = emscripten_get_now();
}

InputEvent WebTerminal::WaitEvent() {
  const bool textExpected = textExpected_;
  textExpected_ = false;
  if (!player_.Done()) {
    Present();
    if (auto e = player_.NextEvent(mouse_.buttons)) {
      if (e->kind == InputEvent::Kind::Wheel) {
        if (!mouse_.present) return WaitEvent();
        e->x = mouse_.x;
        e->y = mouse_.y;
      } else if (e->kind != InputEvent::Kind::Key) {
        if (!mouse_.present) return WaitEvent();
        mouse_.x = e->x;
        mouse_.y = e->y;
        mouse_.buttons = e->buttons;
      }
      return *e;
    }
  }
  Present();
  waiting_ = true;
  klux_page_waiting(textExpected ? 1 : 0);
  while (queue_.empty()) klux_page_next_input();
  waiting_ = false;
  return TakeEvent(queue_);
}

int WebTerminal::PollKey() {
  if (int k = player_.Poll()) return k;
  if (emscripten_get_now() - lastYield_ >= kYieldEveryMs) {
    Present();
    YieldToPage();
  }
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
  return 0;
}

std::optional<InputEvent> WebTerminal::TakeWaitingEvent(EventWanted wanted) {
  if (!player_.Done()) return player_.TakeEventIf(mouse_, wanted);
  if (queue_.empty() || !wanted(queue_.front())) return std::nullopt;
  const InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
}

void WebTerminal::AwaitFrame() {
  // A key script plays at once, as it would headless.
  if (!player_.Done()) return;
  klux_page_next_frame();
  lastYield_ = emscripten_get_now();
}

void WebTerminal::SetMousePosition(int x, int y) {
  // A page cannot move the user's pointer; the program's own pointer moves.
  if (!mouse_.present) return;
  mouse_.x = x;
  mouse_.y = y;
}

void WebTerminal::WaitMouseRelease() {
  if (!player_.Done()) {
    mouse_.buttons = 0;
    return;
  }
  while (mouse_.buttons != 0) {
    klux_page_next_input();
    // Keep the button state but drop the clicks that came before the release.
    while (!queue_.empty() && queue_.front().kind != InputEvent::Kind::Key) queue_.pop_front();
  }
}

void WebTerminal::PlayTones(const std::vector<Tone>& tones) {
  std::vector<int> pairs;
  for (const Tone& t : tones) {
    pairs.push_back(t.frequency);
    pairs.push_back(t.millis);
  }
  if (!pairs.empty()) klux_page_tones(pairs.data(), int(tones.size()));
}

void WebTerminal::Ended(int status) {
  Present();
  klux_page_ended(status);
}

bool WebTerminal::Key(bool down, const BrowserKey& k) {
  BrowserKeyboard::Result r = down ? keyboard_.Down(k) : keyboard_.Up(k);
  for (int code : r.keys) queue_.push_back({InputEvent::Kind::Key, code});
  return r.handled;
}

void WebTerminal::Mouse(int kind, double x, double y, int buttons) {
  if (!mouse_.present || !screen_) return;
  InputEvent ev;
  const bool inside = CanvasToModePixel(Picture(), screen_->Width(), screen_->Height(), x, y, ev.x, ev.y);
  const int held = buttons & 3;  // DOM: 1 left, 2 right, as ours
  if (kind == 1) {
    // A press in the margin is not on the picture.
    if (!inside) return;
    ev.kind = InputEvent::Kind::MouseDown;
  } else if (kind == 2) {
    if (mouse_.buttons == 0) return;
    ev.kind = InputEvent::Kind::MouseUp;
  } else {
    ev.kind = InputEvent::Kind::MouseMove;
  }
  ev.buttons = held;
  mouse_.x = ev.x;
  mouse_.y = ev.y;
  mouse_.buttons = held;
  queue_.push_back(ev);
}

void WebTerminal::Wheel(int steps) {
  if (mouse_.present && screen_ && steps != 0) queue_.push_back(WheelEvent(mouse_, steps));
}

void WebTerminal::Resize(int canvasWidth, int canvasHeight) {
  canvasWidth_ = std::max(1, canvasWidth);
  canvasHeight_ = std::max(1, canvasHeight);
  Present();
}

}  // namespace klux

// Entry points for the page's event handlers.
extern "C" {

EMSCRIPTEN_KEEPALIVE int klux_web_key(int down, const char* code, const char* key, int mods) {
  if (!klux::g_terminal) return 0;
  klux::BrowserKey k;
  k.code = code ? code : "";
  k.key = key ? key : "";
  k.shift = mods & 1;
  k.ctrl = mods & 2;
  k.alt = mods & 4;
  k.altGraph = mods & 8;
  k.repeat = mods & 16;
  return klux::g_terminal->Key(down != 0, k) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void klux_web_blur() {
  if (klux::g_terminal) klux::g_terminal->Blur();
}

EMSCRIPTEN_KEEPALIVE void klux_web_mouse(int kind, double x, double y, int buttons) {
  if (klux::g_terminal) klux::g_terminal->Mouse(kind, x, y, buttons);
}

EMSCRIPTEN_KEEPALIVE void klux_web_wheel(int steps) {
  if (klux::g_terminal) klux::g_terminal->Wheel(steps);
}

EMSCRIPTEN_KEEPALIVE void klux_web_resize(int width, int height) {
  if (klux::g_terminal) klux::g_terminal->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE int klux_web_idle() { return klux::g_terminal && klux::g_terminal->Idle() ? 1 : 0; }

}  // extern "C"
