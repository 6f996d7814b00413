// Loading klux-render.so once and calling its entries, or saying why it cannot be loaded.
#include "render/render_module.h"

#include <cstdio>

#include "platform/dos/program_module.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-render.so";

// The renderer module's entries, or why it could not be loaded.
struct RenderModule {
  int (*runBatch)(const HostOptions*) = nullptr;
  void (*renderDesign)(const MapDesign*, const DosSystem*, const RenderDisplay*, const RenderRequest*,
                       RenderReport*, RenderResult*) = nullptr;
  std::string error;
};

// Loaded once and kept: fontconfig and Cairo keep caches for the life of
// the process.
const RenderModule& Module() {
  static const RenderModule module = LoadModuleEntries<RenderModule>(
      kModuleName, "pictures need", "the render module",
      [](const ProgramModule& so, RenderModule& m) {
        return so.Find(m.runBatch, "KluxRenderRunBatch") && so.Find(m.renderDesign, "KluxRenderDesign");
      },
      "Cairo: install libcairo2 and libxml2");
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
