// The render module's entry points, found with dlsym by the program
// (render_module.cpp). Built only into klux-render.so.
#include "render/batch_render.h"

extern "C" {

// Exported with C linkage and default visibility so that dlsym finds it by its plain name. It
// returns the batch render's status.
__attribute__((visibility("default"))) int KluxRenderRunBatch(const klux::HostOptions* options) {
  return klux::RunBatchRender(*options);
}

// Answers through the result pointer, so the entry takes and gives only pointers. Each pointer is
// dereferenced and must not be null.
__attribute__((visibility("default"))) void KluxRenderDesign(const klux::MapDesign* design,
                                                             const klux::DosSystem* dos,
                                                             const klux::RenderDisplay* display,
                                                             const klux::RenderRequest* request,
                                                             klux::RenderReport* report,
                                                             klux::RenderResult* result) {
  *result = klux::RenderDesign(*design, *dos, *display, *request, *report);
}
}
