// The program's own folder (fonts, the default world map). A page has them
// preloaded into /klux; a build run by node has them beside its script, as
// the native program has them beside itself.
#include <emscripten.h>

#include "platform/dos/program_directory.h"

namespace klux {

EM_JS(void, klux_program_directory, (char* buffer, int size), {
  let dir = '/klux';
  if (typeof ENVIRONMENT_IS_NODE !== 'undefined' && ENVIRONMENT_IS_NODE && typeof __dirname !== 'undefined')
    dir = __dirname;
  stringToUTF8(dir, buffer, size);
});

std::string ProgramDirectory() {
  char buffer[4096] = {};
  klux_program_directory(buffer, int(sizeof buffer));
  return buffer;
}

}  // namespace klux
