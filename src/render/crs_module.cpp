/*
 * Loads klux-crs.so on first use and keeps either its one entry point or the reason it has none.
 * Both functions read that one static. A failed load is reported on every later call and is not
 * retried.
 */
#include "render/crs_module.h"

#include "platform/dos/program_module.h"

namespace klux {
namespace {

struct CrsModule {
  void (*sidecarWkt)(const std::string*, std::string*, std::string*) = nullptr;
  std::string error;
};

// Loaded once and kept, as every module.
const CrsModule& Module() {
  // A function-local static runs its initialiser once, even when the first calls come together.
  static const CrsModule module = [] {
    CrsModule m;
    const ProgramModule so("klux-crs.so");
    if (!so.Opened()) m.error = so.NeededBeside("world files");
    else if (!so.Find(m.sidecarWkt, "KluxCrsSidecarWkt")) m.error = "the module " + so.Path() + " is incomplete";
    return m;
  }();
  return module;
}

}  // namespace

std::string CrsModuleProblem() { return Module().error; }

std::string CrsSidecarWktInModule(const std::string& projString, std::string& wkt) {
  const CrsModule& m = Module();
  // Without the entry, the load error is returned and wkt is left untouched.
  if (!m.sidecarWkt) return m.error;
  std::string error;
  m.sidecarWkt(&projString, &wkt, &error);
  return error;
}

}  // namespace klux
