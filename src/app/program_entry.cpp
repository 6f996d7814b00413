// The program's run from start-up analysis to the main loop's exit status.
#include "app/program_entry.h"

#include "app/main_menu.h"
#include "app/startup.h"
#include "platform/dos/dos_system.h"
#include "platform/host.h"
#include "ui/map_area.h"
#include "ui/program.h"
#include "ui/start_screen.h"

namespace klux {

int RunProgram(Host& host) {
  DosSystem dos(host.Options());
  Program p(host, dos);
  if (std::optional<int> status = StartUpAnalysis(p, host.Options().CommandTail())) return *status;
  std::unique_ptr<Window> startScreen = DrawStartScreen(p);
  DefineMenus(p);
  SetMapViewport(p);
  p.Kit->ShowPointer();
  return MainLoop(p);
}

}  // namespace klux
