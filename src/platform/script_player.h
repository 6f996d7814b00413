// Playing a key script as a user who waits until the program asks, for every terminal.
#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "platform/key_script.h"
#include "platform/terminal.h"

namespace klux {

// Plays a key script as a user who waits until the program asks: keys and
// mouse actions go to blocking reads, <!KEY> keys to non-blocking polls, and
// <Shot>, <Cells> and <Quit> happen when the program next waits.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptItem> items) : items_(std::move(items)) {}

  void Attach(Screen* screen, TextLayer* text) {
    screen_ = screen;
    text_ = text;
  }
  // Nothing left for blocking reads (armed poll keys may remain).
  bool Done() const { return next_ >= items_.size(); }

  // The next input for a blocking read, after carrying out the actions before
  // it; nothing when the script has run out. Throws SessionEnd on <Quit>.
  std::optional<InputEvent> NextEvent(int currentButtons);
  // The key for this poll, or 0.
  int Poll();
  // A <Shot> or <Cells> file could not be written.
  bool OutputFailed() const { return outputFailed_; }
  // The next step when it is an input step (a key, or with a mouse present
  // a mouse step or the wheel) and `wanted` takes the event it makes,
  // taken, the mouse following a mouse step; nothing otherwise. An action
  // (<Shot>, <Cells>, <Quit>) stops it: it happens when the program next
  // waits.
  std::optional<InputEvent> TakeEventIf(MouseState& mouse, EventWanted wanted);

 private:
  // The event of an input step; nothing for any other.
  static std::optional<InputEvent> EventOf(const ScriptItem& item, int currentButtons);
  void Arm(const ScriptItem& item);
  void RunAction(const ScriptItem& item);

  std::vector<ScriptItem> items_;
  size_t next_ = 0;
  struct Armed {
    int key;
    int remaining;
  };
  std::deque<Armed> armed_;
  Screen* screen_ = nullptr;
  TextLayer* text_ = nullptr;
  bool outputFailed_ = false;
};

}  // namespace klux
