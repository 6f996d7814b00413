// Opening a module with dlopen and naming what it lacks.
#include "platform/dos/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/dos/program_directory.h"
#include "platform/dos/program_files.h"

namespace klux {

ProgramModule::ProgramModule(const std::string& name) : name_(name) {
  path_ = ProgramModulePath(ProgramDirectory(), name);
  // RTLD_NOW resolves every symbol at load, so a missing library fails here rather than at the
  // first call. RTLD_LOCAL keeps the module's symbols from resolving other modules' symbols.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    // The loader's message is preferred; without one the path stands in.
    openError_ = why ? why : path_;
  }
}

std::string ProgramModule::NeededBeside(const std::string& neededFor, const std::string& libraries) const {
  std::error_code ec;
  // When the file is there yet failed to open, and the caller named libraries, the libraries are
  // blamed; otherwise the module itself is reported missing.
  if (!libraries.empty() && std::filesystem::is_regular_file(path_, ec))
    return neededFor + " " + libraries + " (" + openError_ + ")";
  return neededFor + " " + name_ + " beside the program or in " + ProgramModuleDirectory(ProgramDirectory()) + " (" +
         openError_ + ")";
}

// Gives null when the module was not opened, so Find reports the entry missing.
void* ProgramModule::Symbol(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

}  // namespace klux
