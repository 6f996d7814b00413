// The program's run from start-up analysis to the main loop's exit status.
#include "app/program_entry.h"

#include "app/main_menu.h"
#include "app/startup.h"
#include "model/map_rgb.h"
#include "platform/dos/dos_system.h"
#include "platform/host.h"
#include "ui/map_area.h"
#include "ui/program.h"
#include "ui/start_screen.h"

namespace klux {

std::string FillOptionsProblem(const HostOptions& options) {
  for (auto [name, word] : {std::pair{"--land", &options.land}, std::pair{"--water", &options.water}})
    if (!word->empty() && !ParseHexColor(*word))
      return std::string(name) + " " + *word + ": give the colour as #rrggbb";
  return {};
}

int RunProgram(Host& host) {
  DosSystem dos(host.Options());
  Program p(host, dos);
  if (std::optional<int> status = StartUpAnalysis(p, host.Options().CommandTail())) return *status;
  // The fills the session starts with, as a design file's would be.
  if (!host.Options().land.empty()) p.Design.Fills.Land = ParseHexColor(host.Options().land);
  if (!host.Options().water.empty()) p.Design.Fills.Water = ParseHexColor(host.Options().water);
  std::unique_ptr<Window> startScreen = DrawStartScreen(p);
  DefineMenus(p);
  SetMapViewport(p);
  p.Kit->ShowPointer();
  return MainLoop(p);
}

}  // namespace klux
