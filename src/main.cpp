// klux: host options and the platform, then the program.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/gis_file_reader.h"
#include "platform/ascii.h"
#include "platform/dos/dos_settings.h"
#include "platform/dos/drive_map.h"
#include "platform/headless_terminal.h"
#include "platform/host.h"
#include "platform/host_options.h"
#include "platform/key_script.h"
#include "platform/key_script_file.h"
#include "platform/png_writer.h"
#include "platform/signal_exit.h"
#include "platform/window_terminal.h"
#include "render/crs_command.h"
#include "render/render_module.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "klux: %s\n", message.c_str());
  return 2;
}

// The extensions of the GIS boundary files, as GDAL's drivers name them.
void PrintGisExtensions() {
  std::string line = "\nGIS boundary files (through GDAL's vector drivers) end in:\n ";
  size_t width = 1;
  for (const std::string& e : klux::GisFileExtensions()) {
    // Those of the program's own formats (".map") stay its own.
    if (&klux::ReaderFor("X." + e.substr(0, 3)) != &klux::kGisReader) continue;
    if (width + e.size() + 2 > 78) {
      line += "\n ";
      width = 1;
    }
    line += " .";
    for (char c : e) line += klux::AsciiLower(c);
    width += e.size() + 2;
  }
  std::puts(line.c_str());
}

// A standard descriptor the shell closed would be the next file opened, and
// what is printed would go into it (a picture, a design): each is held by
// /dev/null opened for reading, so that printing fails as it would have.
void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

// The status of a command whose answer is on standard output: failed, with
// one line, when the answer did not all arrive (a full disk, a closed
// descriptor, a reader gone).
int EndStandardOutput(int status) {
  errno = 0;
  int why = std::fflush(stdout) == 0 ? 0 : errno;
  const bool lost = std::ferror(stdout) != 0;
  if (std::fclose(stdout) != 0 && why == 0) why = errno;
  if (!lost && why == 0) return status;
  std::fprintf(stderr, "klux: standard output: %s\n", why ? std::strerror(why) : "not all was written");
  return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace klux;
  HoldClosedStandardDescriptors();
  HostOptions options;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::string err = ParseHostOptions(args, options); !err.empty()) return Fail(err);
  if (options.help) {
    std::fputs(kHostUsage, stdout);
    PrintGisExtensions();
    return EndStandardOutput(0);
  }
  if (options.version) {
    // The package's version, and the program's own, which its start screen,
    // VIDEO, design files and CGM files show.
    std::puts("klux " KLUX_VERSION " (KARTOLUX version 1.30)");
    return EndStandardOutput(0);
  }

  if (std::string err = ValidateDriveOptions(options); !err.empty()) return Fail(err);
  if (std::string err = FillOptionsProblem(options); !err.empty()) return Fail(err);
  if (std::string err = DosSettingsProblem(); !err.empty()) return Fail(err);
  EndOnSignals();
  // A batch render draws one design into a picture and ends: no window, no
  // key script.
  if (options.listProjections) return EndStandardOutput(RunListProjectionsCommand(options));
  if (!options.crs.empty()) return EndStandardOutput(RunCrsCommand(options));
  if (options.proj && !options.render) return Fail("--proj goes with --render or --crs");
  if (options.render) return RunBatchRenderInModule(options);

  std::vector<ScriptItem> script;
  for (const auto& source : options.scripts) {
    std::string text = source.text;
    if (source.isFile && !ReadKeyScriptFile(source.text, text))
      return Fail("cannot read the key script file " + source.text);
    KeyScript parsed = ParseKeyScript(text, source.isFile);
    if (!parsed.Ok()) return Fail(parsed.error);
    script.insert(script.end(), parsed.items.begin(), parsed.items.end());
  }

  std::unique_ptr<Terminal> terminal;
  if (options.headless) {
    terminal = std::make_unique<HeadlessTerminal>(std::move(script), options.MousePresent());
  } else {
    terminal = MakeWindowTerminal(std::move(script), options.MousePresent());
  }

  int status = 0;
  Host host(options, *terminal);
  try {
    status = RunProgram(host);
  } catch (const SessionEnd& end) {
    status = end.status;
  }
  // A file the script or --screenshot could not write fails the run, which
  // went on to its end as the user's session would.
  bool outputFailed = terminal->ScriptOutputFailed();
  if (!options.screenshot.empty() && host.HasDisplay()) {
    if (std::string err = WriteScreenPng(host.GetScreen(), options.screenshot); !err.empty()) {
      std::fprintf(stderr, "klux: --screenshot %s: %s\n", options.screenshot.c_str(), err.c_str());
      outputFailed = true;
    }
  }
  return status == 0 && outputFailed ? 1 : status;
}
