// Setting the display mode: a new screen and text layer attached to the terminal.
#include "platform/host.h"

namespace klux {

void Host::SetMode(const VideoMode& mode, int charHeight) {
  terminal_.Attach(nullptr, nullptr);
  text_.reset();
  screen_ = std::make_unique<Screen>(mode);
  text_ = std::make_unique<TextLayer>(*screen_, GlyphSet(charHeight));
  terminal_.Attach(screen_.get(), text_.get());
}

}  // namespace klux
