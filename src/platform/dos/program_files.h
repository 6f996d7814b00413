// Where the program's own files lie, in a build folder and in an installed tree.
#pragma once
#include <string>
#include <vector>

namespace klux {

// Where the program's own files lie. In a build folder, or a copy with its
// files beside it, everything is beside the executable; in an installed tree
// (PREFIX/bin/klux) the data is in PREFIX/share/klux and the modules in
// PREFIX/lib/klux, found relative to the executable so the tree can be moved.

// The folders searched for the program's data (fonts, world maps), in order:
// beside the program, then the installed tree's data folder. Empty when the
// program's directory is unknown.
std::vector<std::string> ProgramDataDirectories(const std::string& programDirectory);
std::vector<std::string> ProgramDataDirectories();

// The host path of the data file `name` in the first of those folders that
// holds it; when none does, its path beside the program, where the user is
// told to put it (just `name` when the program's directory is unknown).
std::string ProgramDataFile(const std::string& name);

// The installed tree's module folder for a program in `programDirectory`.
std::string ProgramModuleDirectory(const std::string& programDirectory);
// The host path of the module `name` (klux-sdl.so, ...): beside the program
// when it is there, else in the module folder.
std::string ProgramModulePath(const std::string& programDirectory, const std::string& name);
std::string ProgramModulePath(const std::string& name);

}  // namespace klux
