#include "render/render_module.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/dos/program_directory.h"
#include "platform/dos/program_files.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-render.so";

// The renderer module's two entries, or why it could not be loaded.
struct RenderModule {
  int (*runBatch)(const HostOptions*) = nullptr;
  void (*renderDesign)(const MapDesign*, const DosSystem*, const RenderDisplay*, const RenderRequest*,
                       RenderReport*, RenderResult*) = nullptr;
  std::string error;
};

// Loaded once and kept: fontconfig and Cairo keep caches for the life of
// the process.
const RenderModule& Module() {
  static const RenderModule module = [] {
    RenderModule m;
    const std::string directory = ProgramDirectory();
    const std::string path = ProgramModulePath(directory, kModuleName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      m.error = "pictures need " + std::string(kModuleName) + " beside the program or in " +
                ProgramModuleDirectory(directory) + " (" +
                std::string(why ? why : path) + ")";
      return m;
    }
    m.runBatch = reinterpret_cast<decltype(m.runBatch)>(dlsym(handle, "KluxRenderRunBatch"));
    m.renderDesign = reinterpret_cast<decltype(m.renderDesign)>(dlsym(handle, "KluxRenderDesign"));
    if (!m.runBatch || !m.renderDesign) {
      m = RenderModule{};
      m.error = "the render module " + path + " is incomplete";
    }
    return m;
  }();
  return module;
}

}  // namespace

std::string RenderModuleProblem() { return Module().error; }

int RunBatchRenderInModule(const HostOptions& options) {
  const RenderModule& m = Module();
  if (!m.runBatch) {
    std::fprintf(stderr, "klux: %s\n", m.error.c_str());
    return 1;
  }
  return m.runBatch(&options);
}

RenderResult RenderDesignInModule(const MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                                  const RenderRequest& request, RenderReport& report) {
  RenderResult result;
  const RenderModule& m = Module();
  if (!m.renderDesign) {
    result.Error = m.error;
    return result;
  }
  m.renderDesign(&design, &dos, &display, &request, &report, &result);
  return result;
}

}  // namespace klux
