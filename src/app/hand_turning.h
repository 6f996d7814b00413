#pragma once
// Turning the drawn map by hand, from the main loop: a drag with the left
// button, the wheel, + and -, Ctrl+arrows. Its own file: the menu loop only
// hands it what the menus did not use.
#include <memory>

#include "mapdata/map_frame.h"
#include "platform/terminal.h"

namespace klux {

struct Program;
class DragFollower;

class HandTurning {
 public:
  explicit HandTurning(Program& p);
  ~HandTurning();

  // A press of a mouse button, the menus idle. The left button on a drawn
  // map turns the design while it is held: an azimuthal map keeps the point
  // of the globe under the pointer, the others move their western and
  // eastern limits with the pointer across and their northern and southern
  // limits with it up and down, as far as the checks allow. Frames follow
  // the pointer; the release draws the whole map as Run does, writing no
  // file. Esc while the button is held puts the design back.
  void Press(const InputEvent& press);

  // The wheel turned `steps` notches away from the user: an azimuthal map's
  // range smaller (towards: larger), the map drawn again.
  void Wheel(int steps);

  // Ctrl+arrows turn a drawn map by one grid spacing, + and - are the wheel
  // by a notch. True when the key is one of these, whether or not it could
  // change anything.
  bool Key(int key);

  // The steps of a drag, for a caller that plays the pointer itself (Press
  // reads it from the user): the press, false when it holds nothing of a
  // drawn map; each place of the pointer, true when the design turned (and
  // then, unless `last`, a frame is drawn); the end, with the design put
  // back when `cancel`, and the whole map drawn when anything changed.
  bool BeginDrag(const InputEvent& press);
  bool DragTo(int x, int y, bool last);
  void EndDrag(bool cancel);
  // How much of each file the last frame drew.
  const FramePlan::Details& LastFrame() const { return lastFrame_; }

 private:
  bool MapDrawn() const;
  void DrawFrame();
  // The whole map of the turned design, as Run draws it.
  void Redraw();

  Program& p_;
  FramePlan plan_;
  std::unique_ptr<DragFollower> drag_;  // while a drag lasts
  bool changed_ = false;
  FramePlan::Details lastFrame_{};
};

}  // namespace klux
