// The paper and ink colours of a rendered map.
#pragma once
#include <cstdint>

#include "platform/video_mode.h"
#include "render/render_request.h"

namespace klux {

// The colours of a rendered map: its paper, and the ink of each of the 16
// device colours the program draws in (the VGA screen's colours).
class PaperColors {
 public:
  explicit PaperColors(PaperScheme scheme) : scheme_(scheme) {}
  Rgb Paper() const;
  // A device colour outside 0..15 draws as the screen would show its low
  // four bits.
  Rgb Ink(int deviceColor) const;

 private:
  PaperScheme scheme_;
};

}  // namespace klux
