#pragma once
// The default design as the program starts with it, C: on the data folder.
#include <string>

#include "app/startup.h"
#include "platform/headless_terminal.h"
#include "ui/program.h"

namespace klux {

struct DefaultDesign {
  HostOptions options;
  HeadlessTerminal terminal{{}, false};
  Host host{options, terminal};
  DosSystem dos{options, std::string(KLUX_SOURCE_DIR) + "/data", DosSettings{}};
  Program program{host, dos};
  bool ok = !StartUpAnalysis(program, "VGA").has_value();
};

}  // namespace klux
