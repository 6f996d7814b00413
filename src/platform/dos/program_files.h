// Where the program's own files lie, in a build folder and in an installed tree.
#pragma once
#include <string>
#include <vector>

namespace klux {

// Where the program's own files lie. In a build folder the modules are
// beside the executable and the data in its share/klux; in an installed tree
// (PREFIX/bin/klux) the data is in PREFIX/share/klux and the modules in
// PREFIX/lib/klux, found relative to the executable so the tree can be moved.
// A copy of the program may also have its files beside it.

// The folders searched for the program's data (fonts, world maps), in order:
// beside the program, the build folder's data folder, then the installed
// tree's. Empty when the program's directory is unknown.
std::vector<std::string> ProgramDataDirectories(const std::string& programDirectory);
std::vector<std::string> ProgramDataDirectories();

// The default world map, whose folder is the program's data folder.
inline constexpr const char* kWorldMapFileName = "KLUX4.MAP";
// The first of `directories` that holds the default world map: the folder
// the window, headless and a render reach as a drive of their own (D:
// unless that letter is taken); "" when none holds it.
std::string ProgramDataFolder(const std::vector<std::string>& directories);
// The folder the process's drives include (DosSystem): the program's data
// folder; none in the browser, whose page copies the world map into its
// drive C: on the first visit. The environment variable KLUX_TEST_DATA_DIR,
// when set, stands for the folders beside the program, so that a test gives
// the program its own data folder, or none (set to nothing), in any build
// folder.
inline constexpr const char* kTestDataDirVariable = "KLUX_TEST_DATA_DIR";
std::string ProgramDataDriveFolder();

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
