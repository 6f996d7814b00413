// The program on a page: the page's address gives the display word, a key
// script and the mouse (klux_page.js turns them into these arguments).
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "platform/dos/drive_map.h"
#include "platform/host.h"
#include "platform/host_options.h"
#include "platform/key_script.h"
#include "platform/web/web_terminal.h"

int main(int argc, char** argv) {
  using namespace klux;
  HostOptions options;
  // Drops argv[0], so only the arguments the page supplies reach the option parser.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string err = ParseHostOptions(args, options);
  std::vector<ScriptItem> script;
  for (const auto& source : options.scripts) {
    // After the first error no further script is parsed, and an error from option parsing skips
    // every script.
    if (!err.empty()) break;
    if (source.isFile) {
      err = "a key script comes in the address, as keys=...";
      break;
    }
    KeyScript parsed = ParseKeyScript(source.text);
    if (!parsed.Ok()) err = "keys: " + parsed.error;
    script.insert(script.end(), parsed.items.begin(), parsed.items.end());
  }
  // Each check runs only if all before it passed, so the first problem found is the one reported.
  if (err.empty()) err = ValidateDriveOptions(options);
  if (err.empty()) err = FillOptionsProblem(options);

  // The terminal is built even when an argument is wrong, so Ended(2) can still tell the page that
  // the run failed.
  WebTerminal terminal(std::move(script), options.MousePresent());
  if (!err.empty()) {
    std::fprintf(stderr, "klux: %s\n", err.c_str());
    terminal.Ended(2);
    return 2;
  }
  int status = 0;
  {
    Host host(options, terminal);
    try {
      status = RunProgram(host);
    } catch (const SessionEnd& end) {
      status = end.status;
    }
    terminal.Ended(status);
  }
  return status;
}
