// Playing script items to blocking reads and polls, and the shots and cell dumps they ask for.
#include "platform/script_player.h"

#include <cstdio>

#include "platform/png_writer.h"
#include "platform/text_cells.h"

namespace klux {

// The key waits with its poll count; Poll counts the count down and hands over the key when it
// runs out.
void ScriptPlayer::Arm(const ScriptItem& item) { armed_.push_back({item.key, item.pollCount}); }

// Shot and Cells write at once, and their failures only set outputFailed_. Quit ends the session
// by throwing SessionEnd with status 0. A missing text layer still writes a dump, just an empty
// one.
void ScriptPlayer::RunAction(const ScriptItem& item) {
  // A file that cannot be written is told, and the script goes on as a
  // user's session would; the program's status then says it failed.
  auto told = [&](const char* action, const std::string& error) {
    if (error.empty()) return;
    std::fprintf(stderr, "klux: <%s %s>: %s\n", action, item.file.c_str(), error.c_str());
    outputFailed_ = true;
  };
  switch (item.kind) {
    case ScriptItem::Kind::Shot:
      told("Shot", screen_ ? WriteScreenPng(*screen_, item.file) : "no screen to take");
      break;
    case ScriptItem::Kind::Cells:
      told("Cells", WriteCellDump(text_ ? text_->DumpUtf8() : std::string(), item.file));
      break;
    case ScriptItem::Kind::Quit:
      throw SessionEnd{0};
    default:
      break;
  }
}

std::optional<InputEvent> ScriptPlayer::EventOf(const ScriptItem& item, int currentButtons) {
  using K = ScriptItem::Kind;
  switch (item.kind) {
    case K::Key: return InputEvent{InputEvent::Kind::Key, item.key};
    // Only the left button bit changes. With the right button held (2), a press gives 3 and a
    // release gives 2.
    case K::MousePress: return InputEvent{InputEvent::Kind::MouseDown, 0, item.x, item.y, currentButtons | 1};
    case K::MouseRelease: return InputEvent{InputEvent::Kind::MouseUp, 0, item.x, item.y, currentButtons & ~1};
    case K::MouseMove: return InputEvent{InputEvent::Kind::MouseMove, 0, item.x, item.y, currentButtons};
    case K::MouseWheel: {
      // Where the pointer is, the terminal knows.
      InputEvent e{InputEvent::Kind::Wheel};
      e.buttons = currentButtons;
      e.steps = item.key;
      return e;
    }
    default: return std::nullopt;
  }
}

std::optional<InputEvent> ScriptPlayer::NextEvent(int currentButtons) {
  // Actions and PollKey items met on the way are carried out or armed as they are consumed. The
  // loop returns at the first input step.
  while (next_ < items_.size()) {
    const ScriptItem& item = items_[next_++];
    if (std::optional<InputEvent> e = EventOf(item, currentButtons)) return e;
    if (item.kind == ScriptItem::Kind::PollKey) Arm(item);
    else RunAction(item);
  }
  return std::nullopt;
}

std::optional<InputEvent> ScriptPlayer::TakeEventIf(MouseState& mouse, EventWanted wanted) {
  // The step is only looked at here, not consumed, so an action, a PollKey item or an unwanted
  // event stays for a later read.
  if (next_ >= items_.size()) return std::nullopt;
  std::optional<InputEvent> e = EventOf(items_[next_], mouse.buttons);
  if (!e || (e->kind != InputEvent::Kind::Key && !mouse.present)) return std::nullopt;
  // Wheel steps carry no place of their own, so they take the pointer's current one.
  if (e->kind == InputEvent::Kind::Wheel) e->x = mouse.x, e->y = mouse.y;
  if (!wanted(*e)) return std::nullopt;
  ++next_;
  // Only press, release and move steps move the tracked mouse; keys and the wheel leave it as it
  // was.
  if (e->kind != InputEvent::Kind::Key && e->kind != InputEvent::Kind::Wheel) {
    mouse.x = e->x;
    mouse.y = e->y;
    mouse.buttons = e->buttons;
  }
  return e;
}

// A PollKey is armed here only when nothing is armed and it is the very next item, and this same
// poll already counts. With a count of 3 the polls return 0, 0, then the key; with a count of 1 or
// 0 the first poll gets it.
int ScriptPlayer::Poll() {
  if (armed_.empty() && next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::PollKey)
    Arm(items_[next_++]);
  if (armed_.empty()) return 0;
  if (--armed_.front().remaining > 0) return 0;
  int k = armed_.front().key;
  armed_.pop_front();
  return k;
}

}  // namespace klux
