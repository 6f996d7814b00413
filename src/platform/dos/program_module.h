// One of the program's loadable modules, opened where the program's files lie.
#pragma once
#include <string>

namespace klux {

// One of the program's modules (klux-sdl.so, klux-gis.so, ...), opened from
// where ProgramModulePath finds it, beside the program or in the installed
// module folder. Its entries are looked up by name. The handle is never
// closed: the libraries behind a module (GDAL, Cairo, SDL) keep threads,
// caches and handlers for the life of the process.
class ProgramModule {
 public:
  explicit ProgramModule(const std::string& name);

  bool Opened() const { return handle_ != nullptr; }
  // Sets `entry` to the module's function `symbol`, or to null when the
  // module lacks it (or was not opened); true when found.
  template <typename Function>
  bool Find(Function*& entry, const char* symbol) const {
    entry = reinterpret_cast<Function*>(Symbol(symbol));
    return entry != nullptr;
  }

  // The module file tried.
  const std::string& Path() const { return path_; }
  // Why it could not be opened: the loader's words, or else its path.
  const std::string& OpenError() const { return openError_; }
  // "<neededFor> <name> beside the program or in <module folder> (<why>)",
  // the words a user is told when the module could not be opened, where
  // `neededFor` says what needs it ("pictures need", "--crs needs"); when
  // the module is there but a library it links is not, "<neededFor>
  // <libraries> (<why>)", where `libraries` says what to install.
  std::string NeededBeside(const std::string& neededFor, const std::string& libraries = "") const;

 private:
  void* Symbol(const char* symbol) const;

  std::string name_, path_, openError_;
  void* handle_ = nullptr;
};

// A module's entries as its loader keeps them: `Entries` holds a function
// pointer per entry and `std::string error`. Opens the module `name` and
// has `findAll(module, entries)` look every entry up (ProgramModule::Find,
// true when all were found). When the module cannot be opened the error says
// what needs it (`neededFor`, "GIS files need": NeededBeside); when an entry is missing the
// result has none and the error says `moduleWords` (such as "the GIS
// module") is incomplete. `libraries` says what to install when the module
// is there but a library it links is not (NeededBeside).
template <typename Entries, typename FindAll>
Entries LoadModuleEntries(const char* name, const char* neededFor, const char* moduleWords, FindAll findAll,
                          const char* libraries = "") {
  Entries entries;
  const ProgramModule module(name);
  if (!module.Opened()) {
    entries.error = module.NeededBeside(neededFor, libraries);
  } else if (!findAll(module, entries)) {
    entries = Entries{};
    entries.error = std::string(moduleWords) + " " + module.Path() + " is incomplete";
  }
  return entries;
}

}  // namespace klux
