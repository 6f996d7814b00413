// What the program gets from the machine: the terminal, the host options and the display.
#pragma once
#include <memory>
#include <optional>

#include "platform/host_options.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "platform/text_cells.h"

namespace klux {

// What the program gets from the machine: the terminal the user sits at, the
// host options, and the display once the program has chosen its mode.
class Host {
 public:
  Host(const HostOptions& options, Terminal& terminal) : options_(options), terminal_(terminal) {}
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host() { terminal_.Attach(nullptr, nullptr); }

  const HostOptions& Options() const { return options_; }
  Terminal& Term() { return terminal_; }

  // Switches to a graphics mode with text cells of 8 or 14 pixels; what was
  // on the screen is gone.
  void SetMode(const VideoMode& mode, int charHeight);
  bool HasDisplay() const { return screen_ != nullptr; }
  Screen& GetScreen() { return *screen_; }
  TextLayer& Text() { return *text_; }

 private:
  const HostOptions& options_;
  Terminal& terminal_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<TextLayer> text_;
};

}  // namespace klux
