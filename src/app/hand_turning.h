#pragma once
// Turning the drawn map by hand, from the main loop: a drag with the left
// button, the wheel, + and -, Ctrl+arrows. Its own file: the menu loop only
// hands it what the menus did not use.
#include "mapdata/map_frame.h"
#include "platform/terminal.h"

namespace klux {

struct Program;

class HandTurning {
 public:
  explicit HandTurning(Program& p) : p_(p) {}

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

 private:
  bool MapDrawn() const;
  void DrawFrame();
  // The whole map of the turned design, as Run draws it.
  void Redraw();

  Program& p_;
  FramePlan plan_;
};

}  // namespace klux
