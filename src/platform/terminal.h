// What every terminal (window, headless, page) gives the program: events, mouse, sound.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace klux {

class Screen;
class TextLayer;

struct MouseState {
  bool present = false;
  int x = 0, y = 0;  // pixels of the current mode
  int buttons = 0;   // bit 0 left, bit 1 right
};

// Something the user did, delivered to a blocking read.
struct InputEvent {
  enum class Kind { Key, MouseDown, MouseUp, MouseMove, Wheel };
  Kind kind = Kind::Key;
  int key = 0;       // Key: DOS-style code (platform/keys.h)
  int x = 0, y = 0;  // mouse events: mode pixels
  int buttons = 0;   // mouse buttons after the event
  int steps = 0;     // Wheel: notches turned away from the user (negative: towards)
};

// Which events a caller takes without waiting (TakeWaitingEvent).
using EventWanted = bool (*)(const InputEvent&);

struct Tone {
  int frequency;  // Hz
  int millis;
};

// Thrown by a terminal when the session is over: the user closed the window,
// a key script ran out or said <Quit>. The entry ends the program with it.
struct SessionEnd {
  int status = 0;
};

// The user's side of the emulated PC: keyboard, mouse, speaker and the
// picture they look at. The program talks to it only through this.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // The display the terminal shows and takes pictures of.
  virtual void Attach(Screen* screen, TextLayer* text) = 0;

  // Waits for the next key or mouse action. Throws SessionEnd.
  virtual InputEvent WaitEvent() = 0;
  // A key if one is waiting, else 0; never waits.
  virtual int PollKey() = 0;
  // The next event when it has come already and `wanted` takes it, taken;
  // nothing otherwise (from a key script: when its next step is no event,
  // or is a mouse step and no mouse is present). Never waits: what came
  // while the program was busy is added up (presses of the keys that turn
  // the map, while it was drawn), without the events behind it.
  virtual std::optional<InputEvent> TakeWaitingEvent(EventWanted wanted) { return std::nullopt; }
  // Returns once the display can show another picture: at the page's next
  // animation frame, the window's next refresh; at once without a display
  // of its own. A drag draws no more pictures than these, each from where
  // the pointer is by then.
  virtual void AwaitFrame() {}

  virtual MouseState Mouse() const = 0;
  virtual void SetMousePosition(int x, int y) = 0;
  // Returns once no mouse button is held.
  virtual void WaitMouseRelease() = 0;

  virtual void PlayTones(const std::vector<Tone>& tones) = 0;

  // Shows the current picture (now, not at the next wait).
  virtual void Present() = 0;

  // The next wait is for typing into a text field: a terminal whose
  // keyboard has to be asked for (a phone's) may offer it then.
  virtual void ExpectText() {}

  // A file the key script asked for (<Shot>, <Cells>) could not be
  // written: the program's status says so when it ends.
  virtual bool ScriptOutputFailed() const { return false; }

  // Waits for a key, passing over mouse events.
  int WaitKey();
};

// The wheel turned `steps` notches where the pointer is.
InputEvent WheelEvent(const MouseState& mouse, int steps);

// Takes the first event of a terminal's queue. Moves that came one after
// the other while the program was busy (drawing a frame of a drag) are one
// move to where the pointer is now: the program catches up instead of
// drawing every place the pointer passed.
InputEvent TakeEvent(std::deque<InputEvent>& queue);

}  // namespace klux
