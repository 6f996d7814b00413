// Save as picture (Ctrl+S) in the browser: the pictures are drawn through
// Cairo, which the page does not have, so the key only gets the error beep.
#include "platform/kit/window_kit.h"
#include "render/save_picture.h"
#include "ui/program.h"

namespace klux {

void SavePicture(Program& p) {
  if (p.Kit) p.Kit->ErrorBeep();
}

}  // namespace klux
